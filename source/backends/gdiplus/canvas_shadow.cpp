// Box shadows and the blur of what is drawn: pixel work on a bitmap beside the scene.
#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/gdiplus/companion_casts.h"
#include "backends/gdiplus/rounding.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/region.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/surface/bitmap_helpers.h"
#include "vexo/view/surface/shadow_blur.h"

namespace vexo {

namespace {

// A radius of all corners at once: the helper blurs the bitmap as a whole.
constexpr int32_t kWholeBitmapRadius = 10000;
constexpr uint32_t kTransparentWhite = 0x00FFFFFF;

// A bitmap for the area, or null when the area has no pixels or exceeds what a bitmap may hold.
std::unique_ptr<gfx::TBitmap32> ShadowBitmap(const rtl::TRectF& Area, uint32_t Color) {
  const double width = std::ceil(static_cast<double>(Area.Right) - Area.Left);
  const double height = std::ceil(static_cast<double>(Area.Bottom) - Area.Top);
  if (!(width > 0 && height > 0 && width <= gfx::kMaxImageSide && height <= gfx::kMaxImageSide))
    return nullptr;
  const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
  if (!gfx::ImageSizeFits(w, h)) return nullptr;
  return CreateEmptyBitmap(w, h, Color);
}

// Fills the path, moved by (dx, dy), into the bitmap.
void FillPathInto(gfx::TBitmap32& Bitmap, const gdip::TGraphicsPath& Path, float dx, float dy, uint32_t Color,
                  bool Smooth, bool Copy) {
  gdip::TGraphics graphics(Bitmap);
  graphics.TranslateTransform(dx, dy, gdip::TMatrixOrder::Append);
  graphics.SetSmoothingMode(Smooth ? gdip::TSmoothingMode::AntiAlias : gdip::TSmoothingMode::None);
  if (Copy) graphics.SetCompositingMode(gdip::TCompositingMode::SourceCopy);
  graphics.FillPath(gdip::TSolidBrush(Color), Path);
}

float Rounded(float Value) {
  return static_cast<float>(rtl::SaturatedRound(Value));
}

// The device rectangle R covers under the transform, in whole pixels.
rtl::TRect DeviceBounds(const gdip::TMatrix& Transform, const rtl::TRectF& R) {
  return gpcanvas::RoundedRect(Transform.TransformBounds(R));
}

}  // namespace

void THtCanvasGP::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  if (!G) return;
  if (Props.Inset) {
    DrawInsetShadow(Path, Props);
  } else {
    DrawOuterShadow(Path, Props);
  }
}

void THtCanvasGP::DrawOuterShadow(const THtPath& Path, const THtShadowProps& Props) {
  const float b = Props.Blur * 2;
  const rtl::TRectF& R = Props.R;
  // The shadow's box, cut to what may show, then grown by the blur's reach.
  const rtl::TRectF clip = G->GetClipBounds();
  rtl::TRectF box{R.Left + Props.HOffset, R.Top + Props.VOffset, R.Right + Props.HOffset,
                  R.Bottom + Props.VOffset};
  const float dx = std::max(0.0f, clip.Left - box.Left);
  const float dy = std::max(0.0f, clip.Top - box.Top);
  box = {std::max(box.Left, clip.Left) - b, std::max(box.Top, clip.Top) - b,
         std::min(box.Right, clip.Right) + b, std::min(box.Bottom, clip.Bottom) + b};
  std::unique_ptr<gfx::TBitmap32> shadow = ShadowBitmap(box, kTransparentWhite);
  if (!shadow) return;
  const gdip::TGraphicsPath& shape = gpcanvas::GPPathOf(Path).GPPath();
  FillPathInto(*shadow, shape, Rounded(b - R.Left - dx), Rounded(b - R.Top - dy), Props.Color, false, false);
  const rtl::TRect shapeRect{rtl::SaturatedRound(b - dx), rtl::SaturatedRound(b - dy),
                             rtl::SaturatedRound(R.Right - R.Left + b - dx),
                             rtl::SaturatedRound(R.Bottom - R.Top + b - dy)};
  vexo::BlurRect(*shadow, shapeRect, Props.Blur, Props.Color,
                 static_cast<int32_t>(std::ceil(Props.MaxBorderRadius)), Props.OneBorderRadius);
  // The casting box itself shows no shadow.
  FillPathInto(*shadow, shape, Rounded(b - R.Left - Props.HOffset - dx),
               Rounded(b - R.Top - Props.VOffset - dy), kTransparentWhite, Props.MaxBorderRadius > 0, true);
  DrawShadowBitmap(*shadow, {box.Left, box.Top}, Props.Opacity);
}

// The box cut to what may show, grown by the blur's reach, is filled with the colour except for
// the shape moved by the offsets; blurred whole, it shows inside the shape.
void THtCanvasGP::DrawInsetShadow(const THtPath& Path, const THtShadowProps& Props) {
  const float b = Props.Blur * 2;
  const rtl::TRectF& R = Props.R;
  const rtl::TRectF clip = G->GetClipBounds();
  const rtl::TRectF cut{std::max(R.Left, clip.Left), std::max(R.Top, clip.Top), std::min(R.Right, clip.Right),
                        std::min(R.Bottom, clip.Bottom)};
  if (!(cut.Right > cut.Left && cut.Bottom > cut.Top)) return;
  const rtl::TRectF area{cut.Left - b, cut.Top - b, cut.Right + b, cut.Bottom + b};
  std::unique_ptr<gfx::TBitmap32> shadow = ShadowBitmap(area, Props.Color);
  if (!shadow) return;
  const gdip::TGraphicsPath& shape = gpcanvas::GPPathOf(Path).GPPath();
  FillPathInto(*shadow, shape, Rounded(Props.HOffset - area.Left), Rounded(Props.VOffset - area.Top),
               kTransparentWhite, true, true);
  vexo::BlurRect(*shadow, {0, 0, shadow->Width(), shadow->Height()}, Props.Blur, Props.Color,
                 kWholeBitmapRadius, false);
  const gdip::TGraphicsState state = G->Save();
  G->IntersectClip(gdip::TRegion(shape));
  DrawShadowBitmap(*shadow, {area.Left, area.Top}, Props.Opacity);
  G->Restore(state);
}

void THtCanvasGP::DrawShadowBitmap(gfx::TBitmap32& Shadow, const rtl::TPointF& Origin, uint8_t Opacity) {
  const auto width = static_cast<float>(Shadow.Width()), height = static_cast<float>(Shadow.Height());
  // Untransformed, the shadow lands on whole pixels at its own size.
  const rtl::TPointF at =
      G->GetTransform().IsIdentity() ? rtl::TPointF{Rounded(Origin.X), Rounded(Origin.Y)} : Origin;
  gdip::TImageAttributes attributes;
  gdip::TColorMatrix matrix = gdip::IdentityColorMatrix();
  matrix[3][3] = static_cast<float>(Opacity) / 255;
  attributes.SetColorMatrix(matrix);
  const gdip::TBitmap image(Shadow);
  G->DrawImage(image, {at.X, at.Y, at.X + width, at.Y + height}, {0, 0, width, height}, &attributes);
}

void THtCanvasGP::BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) {
  if (!G || !G->HasPixels() || !(BlurRadius > 0)) return;
  gfx::TBitmap32& target = G->Target();
  const float radius = BlurRadius * FScale;
  const int32_t reach = rtl::SaturatedRound(2 * radius);
  const rtl::TRect bounds = DeviceBounds(G->GetTransform(), R);
  // Grown by the blur's reach and cut to the target, in 64 bits: R may lie far outside it.
  const rtl::TRect r{
      static_cast<int32_t>(std::max<int64_t>(int64_t{bounds.Left} - reach, 0)),
      static_cast<int32_t>(std::max<int64_t>(int64_t{bounds.Top} - reach, 0)),
      static_cast<int32_t>(std::min<int64_t>(int64_t{bounds.Right} + reach, target.Width())),
      static_cast<int32_t>(std::min<int64_t>(int64_t{bounds.Bottom} + reach, target.Height()))};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  gfx::TBitmap32 pixels(r.Right - r.Left, r.Bottom - r.Top);
  gfx::CopyRect(pixels, {0, 0, pixels.Width(), pixels.Height()}, target, r);
  vexo::BlurRect(pixels, {0, 0, pixels.Width(), pixels.Height()}, radius, 0, kWholeBitmapRadius, true);
  // The blurred pixels replace the drawn ones inside the shape, its anti-aliased edge included.
  const gdip::TGraphicsState state = G->Save();
  if (BorderPath) {
    G->IntersectClip(gdip::TRegion(gpcanvas::GPPathOf(*BorderPath).GPPath()));
  } else {
    G->IntersectClip(R);
  }
  G->ResetTransform();
  G->SetCompositingMode(gdip::TCompositingMode::SourceCopy);
  const gdip::TBitmap image(pixels);
  const auto left = static_cast<float>(r.Left), top = static_cast<float>(r.Top);
  G->DrawImage(image, {left, top, left + static_cast<float>(pixels.Width()),
                       top + static_cast<float>(pixels.Height())});
  G->Restore(state);
}

}  // namespace vexo
