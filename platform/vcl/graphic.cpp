/*
 * Loads, draws and saves pictures. Streams are reduced to bytes in the base class, each format
 * decodes them into 32-bit pixels, and raster drawing asks Pixels for the current picture and
 * stretches it over the target. A bitmap owns editable pixels plus a device context and canvas
 * made on demand over them, so its pixels must be swapped through ReplacePixels. The other formats
 * keep the encoded bytes beside the decoded picture, and a failed decode throws before the old
 * picture is touched.
 */
#include "vexo/vcl/graphic.h"

#include <cstring>

#include "stream_bytes.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/errors.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/jpeg.h"
#include "vexo/gfx/png.h"
#include "vexo/vcl/canvas.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TGraphic, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TRasterGraphic, TGraphic)
VEXO_IMPLEMENT_CLASS(TBitmap, TRasterGraphic)
VEXO_IMPLEMENT_CLASS(TDecodedGraphic, TRasterGraphic)
VEXO_IMPLEMENT_CLASS(TIcon, TDecodedGraphic)
VEXO_IMPLEMENT_CLASS(TPngImage, TDecodedGraphic)
VEXO_IMPLEMENT_CLASS(TJPEGImage, TDecodedGraphic)
VEXO_IMPLEMENT_CLASS(TGIFImage, TRasterGraphic)

namespace {

// The bits per pixel of a BMP file's information header (after the 14-byte file header).
int32_t BmpBitCount(std::span<const uint8_t> Data) {
  // The count lies 14 bytes into the information header, so at bytes 28 and 29, low byte first.
  // Data too short to hold it gives 0.
  constexpr size_t kBitCountAt = 14 + 14;
  if (Data.size() < kBitCountAt + 2) return 0;
  return Data[kBitCountAt] | Data[kBitCountAt + 1] << 8;
}

// The pixels in another format; to pf24bit the alpha becomes opaque.
std::unique_ptr<gfx::TBitmap32> Converted(const gfx::TBitmap32& Source, TPixelFormat Format) {
  auto result = std::make_unique<gfx::TBitmap32>(Source.Width(), Source.Height(), Format);
  if (Source.Empty()) return result;
  for (int32_t y = 0; y < Source.Height(); ++y) {
    gfx::TRGBA* row = result->ScanLine(y);
    std::memcpy(row, Source.ScanLine(y), size_t(Source.Width()) * sizeof(gfx::TRGBA));
    // Converting to pf32bit leaves each alpha as it was, which WithoutColor relies on.
    if (Format == pf24bit)
      for (int32_t x = 0; x < Source.Width(); ++x)
        row[x].a = 255;
  }
  return result;
}

// Source with its opaque pixels of Argb made fully transparent.
std::unique_ptr<gfx::TBitmap32> WithoutColor(const gfx::TBitmap32& Source, uint32_t Argb) {
  auto result = Converted(Source, pf32bit);
  for (int32_t y = 0; y < result->Height(); ++y) {
    gfx::TRGBA* row = result->ScanLine(y);
    for (int32_t x = 0; x < result->Width(); ++x)
      if (result->Pixel(x, y) == Argb) row[x] = {0, 0, 0, 0};
  }
  return result;
}

}  // namespace

TGraphic::~TGraphic() = default;

// Reads from the stream's current position, not from its start.
void TGraphic::LoadFromStream(rtl::TStream& Stream) {
  LoadFromBytes(RestOfStream(Stream));
}

void TGraphic::SaveToStream(rtl::TStream& Stream) const {
  const rtl::TBytes bytes = SaveToBytes();
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Without a picture the size is 0 by 0, so callers need no check of their own.
int32_t TRasterGraphic::Width() const {
  const gfx::TBitmap32* pixels = Pixels();
  return pixels ? pixels->Width() : 0;
}

int32_t TRasterGraphic::Height() const {
  const gfx::TBitmap32* pixels = Pixels();
  return pixels ? pixels->Height() : 0;
}

void TRasterGraphic::Draw(gdi::TDC& DC, const rtl::TRect& Rect) const {
  const gfx::TBitmap32* pixels = Pixels();
  if (pixels && !pixels->Empty()) DrawPixels(DC, Rect, *pixels, HasAlpha());
}

// Stretches the whole picture over Rect, whatever its size: a 16 by 16 picture fills a 32 by 32
// rectangle. A failed blit raises the last system error.
void TRasterGraphic::DrawPixels(gdi::TDC& DC, const rtl::TRect& Rect, const gfx::TBitmap32& Pixels,
                                bool Alpha) {
  // The source context only reads the pixels.
  const std::unique_ptr<gdi::TDC> source = gdi::TDC::Bitmap(const_cast<gfx::TBitmap32&>(Pixels));
  const int32_t width = Rect.Right - Rect.Left;
  const int32_t height = Rect.Bottom - Rect.Top;
  const bool drawn = Alpha ? gdi::AlphaBlend(DC, Rect.Left, Rect.Top, width, height, *source, 0, 0,
                                             Pixels.Width(), Pixels.Height(), gdi::TBlendFunction{255, true})
                           : gdi::StretchBlt(DC, Rect.Left, Rect.Top, width, height, *source, 0, 0,
                                             Pixels.Width(), Pixels.Height());
  if (!drawn) gdi::RaiseLastOSError();
}

TBitmap::TBitmap(int32_t Width, int32_t Height, TPixelFormat Format)
    : fPixels(std::make_unique<gfx::TBitmap32>(Width, Height, Format)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t Width, int32_t Height) {
  // The bitmap object stays the same and only its size changes, so no rebinding as in
  // ReplacePixels takes place.
  fPixels->SetSize(Width, Height);
}

void TBitmap::SetPixelFormat(TPixelFormat Format) {
  if (Format != PixelFormat()) ReplacePixels(Converted(*fPixels, Format));
}

gdi::TDC& TBitmap::DC() {
  // Made on first use and kept, so repeated calls and the canvas share one context.
  if (!fDC) fDC = gdi::TDC::Bitmap(*fPixels);
  return *fDC;
}

TCanvas& TBitmap::Canvas() {
  if (!fCanvas) {
    fCanvas = std::make_unique<TCanvas>();
    // The canvas holds a pointer to this context. ReplacePixels selects new pixels into the same
    // context rather than making another, so the pointer stays good.
    fCanvas->SetHandle(&DC());
  }
  return *fCanvas;
}

TColor TBitmap::TransparentColor() const {
  if (fTransparentColor != clDefault) return fTransparentColor;
  if (fPixels->Empty()) return clNone;
  // Without an explicit color the bottom left pixel decides. Its red and blue bytes change places
  // for TColor: 0xFF112233 becomes 0x332211, and the alpha is dropped.
  const uint32_t argb = fPixels->Pixel(0, fPixels->Height() - 1);
  return static_cast<TColor>((argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF));
}

void TBitmap::Draw(gdi::TDC& DC, const rtl::TRect& Rect) const {
  const TColor key = TransparentColor();
  if (!Transparent() || key == clNone || fPixels->Empty()) {
    TRasterGraphic::Draw(DC, Rect);
    return;
  }
  // The keyed copy is built for each draw, so the stored pixels are never altered and later edits
  // show up at once.
  DrawPixels(DC, Rect, *WithoutColor(*fPixels, ColorToArgb(key)), true);
}

void TBitmap::LoadFromBytes(std::span<const uint8_t> Data) {
  std::unique_ptr<gfx::TBitmap32> decoded = gfx::DecodeBmp(Data);
  if (!decoded) throw EInvalidGraphic("Bitmap image is not valid");
  // Only a 32-bit file keeps its alpha; other depths become pf24bit with each pixel opaque.
  if (BmpBitCount(Data) != 32) decoded = Converted(*decoded, pf24bit);
  ReplacePixels(std::move(decoded));
}

rtl::TBytes TBitmap::SaveToBytes() const {
  return gfx::EncodeBmp(*fPixels);
}

void TBitmap::ReplacePixels(std::unique_ptr<gfx::TBitmap32> Pixels) {
  // The context must move to the new pixels first, because the next line frees the old ones it was
  // bound to.
  if (fDC) fDC->SelectBitmap(Pixels.get());
  fPixels = std::move(Pixels);
}

TDecodedGraphic::~TDecodedGraphic() = default;

void TDecodedGraphic::Take(std::unique_ptr<gfx::TBitmap32> Decoded, std::span<const uint8_t> Data,
                           const char* Message) {
  // Throwing before any assignment leaves the earlier picture and its bytes in place.
  if (!Decoded) throw EInvalidGraphic(Message);
  fPixels = std::move(Decoded);
  fBytes.assign(Data.begin(), Data.end());
}

void TIcon::LoadFromBytes(std::span<const uint8_t> Data) {
  Take(gfx::DecodeIco(Data), Data, "Icon image is not valid");
}

void TPngImage::LoadFromBytes(std::span<const uint8_t> Data) {
  Take(gfx::DecodePngBitmap(Data), Data, "PNG image is not valid");
}

void TJPEGImage::LoadFromBytes(std::span<const uint8_t> Data) {
  Take(gfx::DecodeJpeg(Data), Data, "JPEG image is not valid");
}

TGIFImage::TGIFImage() = default;

TGIFImage::~TGIFImage() = default;

void TGIFImage::LoadFromBytes(std::span<const uint8_t> Data) {
  std::unique_ptr<gfx::TGifImage> decoded = gfx::TGifImage::Decode(Data);
  if (!decoded) throw EInvalidGraphic("GIF image is not valid");
  fGif = std::move(decoded);
  fBytes.assign(Data.begin(), Data.end());
  // The new picture may have fewer frames than the old selection, so it starts again at frame 0.
  fSelected = 0;
}

int32_t TGIFImage::FrameCount() const {
  return fGif ? fGif->FrameCount() : 0;
}

int32_t TGIFImage::FrameDelay(int32_t Index) const {
  // With no GIF loaded the count is 0, so each index is refused and fGif is not touched below.
  if (Index < 0 || Index >= FrameCount())
    throw rtl::EArgumentOutOfRangeException("GIF frame index out of range");
  return fGif->Frame(Index).Delay;
}

void TGIFImage::SelectFrame(int32_t Index) {
  if (Index < 0 || Index >= FrameCount())
    throw rtl::EArgumentOutOfRangeException("GIF frame index out of range");
  fSelected = Index;
}

// Composes the selected frame when asked. Width, Height and Draw all come through here, and null
// before a load makes them report 0 or draw nothing.
const gfx::TBitmap32* TGIFImage::Pixels() const {
  // Compositing is the GIF's own cache of the shown screen: drawing does not change the picture.
  return fGif ? &fGif->SelectFrame(fSelected) : nullptr;
}

}  // namespace vexo::vcl
