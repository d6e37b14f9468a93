/*
 * Decodes image data into a bitmap, keeps the clock of an animation and converts pixels for a
 * render target. OnLoaded resets the object, opens a decoder, loads the first frame and, for
 * several frames, reads a table of their places, delays and disposals. NextFrame moves NewFrame on
 * by elapsed time, and ComposeFrame later draws up to it. Graphics and raw bitmaps passed to
 * Assign are encoded as PNG and take the same loading path.
 */
#include "vexo/backends/d2d/image.h"

#include <algorithm>
#include <optional>

#include "backends/d2d/globals.h"
#include "backends/d2d/image_errors.h"
#include "vexo/gdi/dc.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtImageDX, THtImage, THtImageClass)

namespace {

// GIF stores delays in hundredths of a second: 7 becomes 70 milliseconds.
constexpr int32_t kMillisecondsPerHundredth = 10;
constexpr int32_t kStillDelay = 10;

using d2dcanvas::CheckImage;

// A metadata number, or nothing when the image does not carry it.
std::optional<uint32_t> ReadNumber(const d2d::TMetadataQueryReader& reader, const char16_t* name) {
  d2d::TPropVariant value;
  if (!d2d::Succeeded(reader.GetMetadataByName(name, value)) || value.Kind == d2d::TPropVariant::TKind::Empty)
    return std::nullopt;
  return value.Value;
}

rtl::TRefPtr<d2d::TMetadataQueryReader> MetadataOf(const d2d::TBitmapFrameDecode& frame) {
  rtl::TRefPtr<d2d::TMetadataQueryReader> reader;
  CheckImage(frame.GetMetadataQueryReader(reader));
  return reader;
}

// Missing numbers read as 0, but a missing transparency flag counts as set. Right and bottom are
// sums: Left 10 and Width 30 give a right edge of 40.
TDXFrameProp FramePropOf(const d2d::TMetadataQueryReader& reader) {
  const auto number = [&](const char16_t* name) { return int32_t(ReadNumber(reader, name).value_or(0)); };
  const int32_t left = number(u"/imgdesc/Left");
  const int32_t top = number(u"/imgdesc/Top");
  return {{left, top, left + number(u"/imgdesc/Width"), top + number(u"/imgdesc/Height")},
          number(u"/grctlext/Delay") * kMillisecondsPerHundredth,
          number(u"/grctlext/Disposal"),
          ReadNumber(reader, u"/grctlext/TransparencyFlag").value_or(1) != 0};
}

// The logical screen of a GIF; nothing for other images.
std::optional<rtl::TPoint> ScreenSize(const d2d::TBitmapDecoder& decoder) {
  rtl::TRefPtr<d2d::TMetadataQueryReader> reader;
  CheckImage(decoder.GetMetadataQueryReader(reader));
  const std::optional<uint32_t> width = ReadNumber(*reader, u"/logscrdesc/Width");
  const std::optional<uint32_t> height = ReadNumber(*reader, u"/logscrdesc/Height");
  // A missing or zero extent counts as no screen, and LoadFirstFrame then uses the first frame's
  // own size.
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  return rtl::TPoint{int32_t(*width), int32_t(*height)};
}

}  // namespace

THtImageDX::~THtImageDX() = default;

// Drops everything derived from the data. CurrentFrame -1 means no frame is composed yet. BS is
// left alone; Assign resets it itself for an empty bitmap.
void THtImageDX::Unload() {
  FLoaded = Animated = false;
  Image = nullptr;
  Bitmap = nullptr;
  Decoder = nullptr;
  RT = nullptr;
  fSavedScreen = nullptr;
  Context = nullptr;
  Frames.clear();
  CurrentFrame = -1;
  NewFrame = 0;
  TimeSummator = 0;
  fDelay = 0;
  fFrameCount = 0;
}

// Data no decoder accepts leaves the image unloaded without an exception. Once a decoder has taken
// it, a failing imaging call throws EInvalidGraphic.
void THtImageDX::OnLoaded(const rtl::TBytes& Data) {
  THtImage::OnLoaded(Data);
  Unload();
  rtl::TRefPtr<d2d::TImagingFactory> factory = d2dcanvas::ImagingFactory();
  if (!factory) return;
  BS = std::make_unique<rtl::TBytesStream>(Data);
  if (!d2d::Succeeded(
          factory->CreateDecoderFromStream(Data, d2d::WICDecodeOptions::MetadataCacheOnDemand, Decoder))) {
    Decoder = nullptr;
    return;
  }
  CheckImage(Decoder->GetFrameCount(fFrameCount));
  LoadFirstFrame(*factory);
  if (fFrameCount > 1) {
    ReadFrameTable();
    rtl::TRefPtr<d2d::TBitmapFrameDecode> first;
    CheckImage(Decoder->GetFrame(0, first));
    const std::optional<uint32_t> delay = ReadNumber(*MetadataOf(*first), u"/grctlext/Delay");
    // A delay of 0 that is present stays 0; the still delay stands in only when the first frame
    // carries none.
    fDelay = delay ? int32_t(*delay) * kMillisecondsPerHundredth : kStillDelay;
  } else {
    fDelay = kStillDelay;
  }
  // Set after all decoding, so an exception above leaves FLoaded false, as Unload set it.
  FLoaded = true;
  Animated = fFrameCount > 1;
  CurrentFrame = -1;
}

// A GIF whose first frame covers part of its logical screen shows that frame in its place on the
// whole screen, so later frames are not cut.
void THtImageDX::LoadFirstFrame(d2d::TImagingFactory& factory) {
  rtl::TRefPtr<d2d::TBitmapFrameDecode> first;
  CheckImage(Decoder->GetFrame(0, first));
  uint32_t width = 0, height = 0;
  CheckImage(first->GetSize(width, height));
  const std::optional<rtl::TPoint> screen = ScreenSize(*Decoder);
  if (!screen || (screen->X == int32_t(width) && screen->Y == int32_t(height))) {
    CheckImage(factory.CreateBitmapFromSource(*first, d2d::WICBitmapCreateCacheOption::CacheOnLoad, Image));
    Width = int32_t(width);
    Height = int32_t(height);
    return;
  }
  const rtl::TRect placed = FramePropOf(*MetadataOf(*first)).R;
  auto whole = std::make_shared<gfx::TBitmap32>(screen->X, screen->Y);
  // A 20 x 20 frame at (5, 5) on a 100 x 80 screen lands at (5, 5) to (25, 25), and the image
  // measures 100 x 80.
  gfx::CopyRect(*whole, placed, *first->Pixels(), {0, 0, int32_t(width), int32_t(height)});
  Image = new d2d::TWICBitmap(std::move(whole));
  Width = screen->X;
  Height = screen->Y;
}

// Entry i describes frame i, and NewFrame indexes this table, so it must hold fFrameCount entries.
void THtImageDX::ReadFrameTable() {
  Frames.clear();
  Frames.reserve(fFrameCount);
  for (uint32_t i = 0; i < fFrameCount; ++i) {
    rtl::TRefPtr<d2d::TBitmapFrameDecode> frame;
    CheckImage(Decoder->GetFrame(i, frame));
    Frames.push_back(FramePropOf(*MetadataOf(*frame)));
  }
}

// Moves on by at most one frame a call and returns true when it did. Time beyond the delay is not
// carried over: with a delay of 100, two steps of 60 advance on the second and the sum restarts at
// 0, not 20. Negative steps count as 0.
bool THtImageDX::NextFrame(int32_t StepTime) {
  if (!Animated || Frames.empty()) return false;
  TimeSummator += uint32_t(std::max(StepTime, 0));
  if (int64_t(TimeSummator) < Frames[size_t(NewFrame)].Delay) return false;
  TimeSummator = 0;
  // After the last frame this wraps to 0, which ComposeFrame takes as a restart.
  NewFrame = (NewFrame + 1) % int32_t(fFrameCount);
  return true;
}

void THtImageDX::Assign(const vcl::TGraphic& Source) {
  // Negative sizes become 0, giving an empty bitmap that makes the other Assign unload the image.
  gfx::TBitmap32 pixels(std::max(Source.Width(), 0), std::max(Source.Height(), 0));
  if (!pixels.Empty()) {
    std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(pixels);
    Source.Draw(*dc, {0, 0, pixels.Width(), pixels.Height()});
  }
  Assign(pixels);
}

void THtImageDX::Assign(const gfx::TBitmap32& Source) {
  if (Source.Empty()) {
    Unload();
    BS.reset();
    return;
  }
  OnLoaded(gfx::EncodePng(gfx::ImageOfBitmap(Source)));
}

// Bitmap is cleared first, so a failed conversion leaves no stale one, and Context is set only
// once the new bitmap exists for that target.
void THtImageDX::MakeBitmap(d2d::TRenderTarget& Target) {
  Bitmap = nullptr;
  if (!Image) return;
  Bitmap = ConvertedBitmap(*Image, Target);
  Context = &Target;
}

// Shared by MakeBitmap and, for each animation frame, DrawFrame. A missing imaging factory is
// reported as E_FAIL, since there is no bitmap to return.
rtl::TRefPtr<d2d::TBitmap> THtImageDX::ConvertedBitmap(const d2d::TBitmapSource& Source,
                                                       d2d::TRenderTarget& Target) {
  rtl::TRefPtr<d2d::TImagingFactory> factory = d2dcanvas::ImagingFactory();
  if (!factory) d2d::Check(d2d::E_FAIL);
  rtl::TRefPtr<d2d::TFormatConverter> converter;
  d2d::Check(factory->CreateFormatConverter(converter));
  d2d::Check(
      converter->Initialize(Source, d2d::WICBitmapDitherType::None, d2d::WICBitmapPaletteType::MedianCut));
  rtl::TRefPtr<d2d::TBitmap> bitmap;
  d2d::Check(Target.CreateBitmapFromWicBitmap(*converter, nullptr, bitmap));
  return bitmap;
}

}  // namespace vexo
