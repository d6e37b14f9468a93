/*
 * Holds a picture as bytes and, when built from a recording, a function that replays it onto a
 * device context. Drawing uses only the replay, so a metafile loaded from bytes draws nothing.
 */
#include "vexo/vcl/metafile.h"

#include <utility>

#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TMetafile, TGraphic)

namespace {

constexpr double kHundredthsPerMM = 100;

int32_t Hundredths(double MM) {
  // 210 mm becomes 21000.
  return rtl::SaturatedRound(MM * kHundredthsPerMM);
}

}  // namespace

TMetafile::TMetafile(rtl::TBytes Pdf, int32_t Width, int32_t Height, double WidthMM, double HeightMM,
                     TReplay Replay)
    : fBytes(std::move(Pdf)),
      fWidth(Width),
      fHeight(Height),
      fMMWidth(Hundredths(WidthMM)),
      fMMHeight(Hundredths(HeightMM)),
      fReplay(std::move(Replay)) {}

void TMetafile::Draw(gdi::TDC& DC, const rtl::TRect& Rect) const {
  if (fReplay && Rect.Right > Rect.Left && Rect.Bottom > Rect.Top) fReplay(DC, Rect);
}

void TMetafile::LoadFromBytes(std::span<const uint8_t> Data) {
  fBytes.assign(Data.begin(), Data.end());
  // The bytes are not parsed for a size, and the old size and replay belonged to the replaced
  // picture.
  fWidth = fHeight = fMMWidth = fMMHeight = 0;
  fReplay = nullptr;
}

void TMetafile::SaveToFile(const String& FileName) const {
  rtl::HtWriteFileReplacing(FileName, [this](rtl::TStream& Stream) { SaveToStream(Stream); });
}

}  // namespace vexo::vcl
