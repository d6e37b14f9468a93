// TMetafile: a page's vector picture in file form, a one-page PDF document. It draws by replaying
// the page through the routine its maker hands over, so it draws at any size as sharply as the page.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "vexo/gdi/dc.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphic.h"

namespace vexo::vcl {

class VEXO_VCL_API TMetafile : public TGraphic {
  VEXO_CLASS(TMetafile)

 public:
  // Draws the picture stretched into Rect (logical units of DC).
  using TReplay = std::function<void(gdi::TDC& DC, const rtl::TRect& Rect)>;

  // Empty: no bytes, no size, draws nothing.
  TMetafile() = default;
  // Pdf, a picture of Width x Height pixels and WidthMM x HeightMM on paper, drawn by Replay.
  TMetafile(rtl::TBytes Pdf, int32_t Width, int32_t Height, double WidthMM, double HeightMM, TReplay Replay);

  int32_t Width() const override { return fWidth; }
  int32_t Height() const override { return fHeight; }
  // The size on paper in hundredths of a millimetre, rounded.
  int32_t MMWidth() const { return fMMWidth; }
  int32_t MMHeight() const { return fMMHeight; }
  // The one metafile form there is.
  bool Enhanced() const { return true; }
  bool IsMetafile() const override { return true; }
  const rtl::TBytes& Bytes() const { return fBytes; }

  // Nothing without a replay routine or for an empty Rect.
  void Draw(gdi::TDC& DC, const rtl::TRect& Rect) const override;
  // Bytes alone: kept as they are, with no size and no drawing.
  void LoadFromBytes(std::span<const uint8_t> Data) override;
  rtl::TBytes SaveToBytes() const override { return fBytes; }
  // The bytes as the whole of FileName, replaced only once written whole.
  void SaveToFile(const String& FileName) const;

 private:
  rtl::TBytes fBytes;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  int32_t fMMWidth = 0;
  int32_t fMMHeight = 0;
  TReplay fReplay;
};

}  // namespace vexo::vcl
