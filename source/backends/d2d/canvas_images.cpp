// The Direct2D canvas's images: drawn, tiled, and recorded pages drawn from their command lists.
#include <algorithm>

#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/image.h"
#include "vexo/d2d/helpers.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas_state_scope.h"

namespace vexo {
namespace {

bool BelowOnePixel(const THtImage& Image) {
  return Image.Width < 1 || Image.Height < 1;
}

// The image's bitmap is a cache of its pixels for one target, so drawing may remake it.
THtImageDX* LoadedDXImage(const THtImage& Image) {
  const auto* image = dynamic_cast<const THtImageDX*>(&Image);
  return image && image->Loaded() ? const_cast<THtImageDX*>(image) : nullptr;
}

// CLAMP smears the edge pixels outwards instead of stopping, which is why DoFillImage also cuts
// its rectangle at the end of the last tile.
d2d::D2D1_EXTEND_MODE ExtendModeOf(bool Repeat) {
  return Repeat ? d2d::D2D1_EXTEND_MODE::WRAP : d2d::D2D1_EXTEND_MODE::CLAMP;
}

}  // namespace

void THtCanvasDX::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  // Only a device context can play a command list, so this way is open in swap-chain scenes and in
  // scenes nested in them. In a DC scene the image goes on to the tests below.
  if (const auto* commands = dynamic_cast<const IHtImageCommandList*>(&Image);
      commands && FContext && IsDeviceContext) {
    DrawCommandList(Image, *commands, R);
    return;
  }
  if (Image.IsMeta()) {
    THtCanvas::DrawImage(Image, R, Opacity);
    return;
  }
  THtImageDX* image = LoadedDXImage(Image);
  if (!FContext || !image || BelowOnePixel(Image)) return;
  if (image->Animated) image->ComposeFrame(*FContext);
  // A Direct2D bitmap belongs to the target that created it, so a change of context calls for a
  // new one.
  if (!image->Bitmap || image->Context != FContext.Get()) image->MakeBitmap(*FContext);
  if (!image->Bitmap) return;
  d2d::TD2D_RECT_F dest = d2d::D2D1RectF(R.Left, R.Top, R.Right, R.Bottom);
  // At scale 1 the image is moved up or down to a whole pixel row, with its height kept: a top of
  // 10.3 moves by -0.3 to 10, and the bottom moves by the same amount.
  if (FScale == 1) {
    const float shift = float(rtl::Round(R.Top)) - R.Top;
    dest.top += shift;
    dest.bottom += shift;
  }
  FContext->DrawBitmap(*image->Bitmap, &dest, Opacity, d2d::D2D1_BITMAP_INTERPOLATION_MODE::LINEAR);
}

void THtCanvasDX::DrawCommandList(const THtImage& Image, const IHtImageCommandList& Commands,
                                  const rtl::TRectF& R) {
  auto* device = dynamic_cast<d2d::TDeviceContext*>(FContext.Get());
  const rtl::TRefPtr<d2d::TCommandList> list = Commands.GetList();
  if (!device || !list || BelowOnePixel(Image)) return;
  const THtCanvasStateScope state(*this);
  // DrawImage below gets neither an offset nor a source rectangle, so the page lands where the
  // transform puts it.
  PlaceImage(Image, R);
  device->DrawImage(*list, nullptr, nullptr, d2d::D2D1_INTERPOLATION_MODE::LINEAR,
                    d2d::TCompositeMode::SourceOver);
}

// Fills one rectangle with a repeating bitmap brush instead of drawing tile after tile.
void THtCanvasDX::DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                              const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity, float) {
  THtImageDX* image = LoadedDXImage(Image);
  if (!FContext || !image) return;
  const THtTiling tiling = HtTiling(TileWidth, TileHeight, R, Origin, RepeatX, RepeatY);
  if (tiling.Empty()) return;
  // The tiling starts at or before R's corner; a column or row that does not repeat ends early.
  const auto left = float(tiling.Left), top = float(tiling.Top);
  // With one column of width 20 starting at 5, the fill ends at 25 even if R reaches further. The
  // product is taken in double to keep precision over many columns.
  const float right = std::min(R.Right, float(tiling.Left + double(tiling.Columns) * TileWidth));
  const float bottom = std::min(R.Bottom, float(tiling.Top + double(tiling.Rows) * TileHeight));
  if (right <= R.Left || bottom <= R.Top) return;
  image->MakeBitmap(*FContext);
  if (!image->Bitmap) return;
  const d2d::TD2D_SIZE_F size = image->Bitmap->GetSize();
  // Written as a negated comparison so that a NaN size is refused along with zero; both sizes are
  // divisors below.
  if (!(size.width > 0) || !(size.height > 0)) return;
  const d2d::D2D1_BITMAP_BRUSH_PROPERTIES tiles{ExtendModeOf(RepeatX), ExtendModeOf(RepeatY),
                                                d2d::D2D1_BITMAP_INTERPOLATION_MODE::LINEAR};
  d2d::D2D1_BRUSH_PROPERTIES placed;
  placed.opacity = Opacity;
  // The scale comes first, then the move: a bitmap 16 wide with TileWidth 32 is doubled and then
  // shifted to `left`. In the other order the shift would be doubled too.
  placed.transform =
      d2d::Matrix3X2F_Multiply(d2d::Matrix3x2F_Scale(TileWidth / size.width, TileHeight / size.height),
                               d2d::Matrix3x2F_Translation(left, top));
  rtl::TRefPtr<d2d::TBitmapBrush> brush;
  d2d::Check(FContext->CreateBitmapBrush(image->Bitmap.Get(), &tiles, &placed, brush));
  // The fill starts at R's corner, not the tiling's, so the part of the first tile that lies
  // before R is cut off.
  FContext->FillRectangle(d2d::D2D1RectF(R.Left, R.Top, right, bottom), *brush);
}

}  // namespace vexo
