/*
 * Holds one graphic of whatever kind its data turns out to be, and shows it in an image control.
 * Loading picks the class by the leading bytes, reads the data, and only then replaces the old
 * graphic. Each replacement calls OnChange, through which TImage repaints.
 */
#include "vexo/vcl/picture.h"

#include "stream_bytes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vexo::vcl {
namespace {

constexpr int32_t kImageSide = 105;

bool StartsWith(std::span<const uint8_t> Data, std::initializer_list<uint8_t> Signature) {
  // The size test comes first, so short data is not read past its end.
  return Data.size() >= Signature.size() && std::equal(Signature.begin(), Signature.end(), Data.begin());
}

// A graphic of the kind Data's signature names, Data read into it.
std::unique_ptr<TGraphic> GraphicOf(std::span<const uint8_t> Data) {
  // Loads while the concrete class is still known, then hands the graphic on as its base.
  const auto read = [&](auto Graphic) {
    Graphic->LoadFromBytes(Data);
    return std::unique_ptr<TGraphic>(std::move(Graphic));
  };
  if (StartsWith(Data, {0x89, 'P', 'N', 'G'})) return read(std::make_unique<TPngImage>());
  if (StartsWith(Data, {0xFF, 0xD8, 0xFF})) return read(std::make_unique<TJPEGImage>());
  if (StartsWith(Data, {'G', 'I', 'F', '8'})) return read(std::make_unique<TGIFImage>());
  if (StartsWith(Data, {'B', 'M'})) return read(std::make_unique<TBitmap>());
  if (StartsWith(Data, {0, 0, 1, 0})) return read(std::make_unique<TIcon>());
  // Thrown before SetGraphic is reached, so the picture keeps its old graphic.
  throw EInvalidGraphic("Unknown picture format");
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
  fGraphic = std::move(Value);
  Changed();
}

TBitmap& TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(fGraphic.get())) return *bitmap;
  // A graphic of another kind is discarded for a new bitmap, not converted.
  SetGraphic(std::make_unique<TBitmap>());
  return static_cast<TBitmap&>(*fGraphic);
}

void TPicture::LoadFromBytes(std::span<const uint8_t> Data) {
  SetGraphic(GraphicOf(Data));
}

void TPicture::LoadFromStream(rtl::TStream& Stream) {
  LoadFromBytes(RestOfStream(Stream));
}

void TPicture::Changed() {
  if (OnChange) OnChange(nullptr);
}

VEXO_IMPLEMENT_CLASS(TImage, TGraphicControl)

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, kImageSide, kImageSide);
  ClearMoveLog();
  fPicture.OnChange = [this](rtl::TObject*) { Invalidate(); };
}

void TImage::SetStretch(bool Value) {
  if (Value == fStretch) return;
  fStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  if (Value == fCenter) return;
  fCenter = Value;
  Invalidate();
}

void TImage::Paint() {
  const TGraphic* graphic = fPicture.Graphic();
  if (!graphic) return;
  // Stretching wins when both options are set.
  if (fStretch) {
    Canvas().StretchDraw(ClientRect(), *graphic);
  } else if (fCenter) {
    // A 45-pixel image in a 105-pixel control starts at 30; one of 205 starts at -50, so its
    // middle shows.
    Canvas().Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, *graphic);
  } else {
    Canvas().Draw(0, 0, *graphic);
  }
}

}  // namespace vexo::vcl
