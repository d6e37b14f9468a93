// Box shadows and the blur of what is drawn: pixel work on bitmaps beside the context.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "backends/gdi/support.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/path.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/path.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/view/surface/shadow_blur.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::Round;

namespace {

// A radius of all corners at once: the helper blurs the bitmap as a whole.
constexpr int32_t kWholeBitmapRadius = 10000;

// Takes 64-bit sizes, so callers can subtract edges that lie far apart without overflow. Empty and
// negative sizes fail too, which lets callers use this as their only test after cutting.
bool Fits(int64_t Width, int64_t Height) {
  return Width >= 1 && Height >= 1 && Width <= gfx::kMaxImageSide && Height <= gfx::kMaxImageSide &&
         gfx::ImageSizeFits(Width, Height);
}

// The pixels the shape's fill painted (opaque) become Inside, the others Outside; both premultiplied.
void Recolor(gfx::TBitmap32& Bitmap, gfx::TRGBA Inside, gfx::TRGBA Outside) {
  // Any alpha above 0 counts as inside, so a smoothed edge pixel would turn fully into the Inside
  // colour; the shape must be drawn without smoothing.
  for (int32_t y = 0; y < Bitmap.Height(); ++y) {
    gfx::TRGBA* row = Bitmap.ScanLine(y);
    for (int32_t x = 0; x < Bitmap.Width(); ++x)
      row[x] = row[x].a != 0 ? Inside : Outside;
  }
}

}  // namespace

void THtCanvasGDI::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  // A device that reports no blending support gets no shadow, since both kinds end in AlphaBlend.
  if (!Canvas || Canvas->GetDeviceCaps(gdi::TDeviceCap::ShadeBlendCaps) == 0) return;
  rtl::TRect clip;
  // The clip box comes in logical units, like Props.R, so both kinds of shadow can cut one by the
  // other directly.
  gdi::GetClipBox(*Canvas, clip);
  if (Props.Inset) {
    DrawInsetShadow(Path, Props, clip);
  } else {
    DrawOuterShadow(Path, Props, clip);
  }
}

// Fills the path in opaque black with a second canvas of this class on a bitmap of its own. That
// canvas has scale 1, so a pixel stands for one scene unit whatever the transform of the target;
// dx and dy move the path into the bitmap.
std::unique_ptr<vcl::TBitmap> THtCanvasGDI::ShapeBitmap(const THtPath& Path, int32_t Width, int32_t Height,
                                                        float dx, float dy) const {
  auto bitmap = std::make_unique<vcl::TBitmap>(Width, Height, vcl::pf32bit);
  THtCanvasGDI shape(&bitmap->DC());
  shape.AfterConstruction();
  shape.SetAllowGDIP(false);
  shape.BeginScene({0, 0, Width, Height}, {0, 0, Width, Height}, 0, 0, 1);
  // Declared after the canvas, so the scene ends before the canvas goes, also when the fill
  // throws.
  const rtl::TScopeExit end([&shape] { shape.EndScene(); });
  // Must follow BeginScene, which turns smoothing on.
  shape.SetSmoothingMode(false);
  shape.TranslateTransform(dx, dy);
  shape.FillPath(*NewBrush(0xFF000000), Path);
  return bitmap;
}

void THtCanvasGDI::DrawOuterShadow(const THtPath& Path, const THtShadowProps& Props,
                                   const rtl::TRect& ClipBox) {
  // The blur is taken to reach twice its radius: Blur 4 gives a margin of 8 on each side.
  const int32_t b = Round(2 * double{Props.Blur});
  const rtl::TRectF& R = Props.R;
  const rtl::TRect shadow{Round(R.Left + Props.HOffset), Round(R.Top + Props.VOffset),
                          Round(R.Right + Props.HOffset), Round(R.Bottom + Props.VOffset)};
  // Cut to what may show, the cuts kept to place the shape, then grown by the blur's reach.
  const int32_t dx = std::max(0, ClipBox.Left - shadow.Left), dy = std::max(0, ClipBox.Top - shadow.Top);
  // With the shadow starting at 10, the clip at 30 and b = 8, dx is 20 and the bitmap starts at 10
  // + 20 - 8 = 22.
  const int64_t left = int64_t{shadow.Left} + dx - b, top = int64_t{shadow.Top} + dy - b;
  const int64_t right = int64_t{std::min(shadow.Right, ClipBox.Right)} + b;
  const int64_t bottom = int64_t{std::min(shadow.Bottom, ClipBox.Bottom)} + b;
  if (!Fits(right - left, bottom - top)) return;
  const auto width = static_cast<int32_t>(right - left), height = static_cast<int32_t>(bottom - top);
  // Puts the box's left edge at b - dx, in the example at 8 - 20 = -12, so its hidden part falls
  // off the bitmap. The shadow's offsets are left out here because the bitmap's own position
  // contains them.
  const std::unique_ptr<vcl::TBitmap> bitmap =
      ShapeBitmap(Path, width, height, b - R.Left - dx, b - R.Top - dy);
  Recolor(bitmap->Bitmap32(), gfx::PremultiplyColor(Props.Color), {});
  vexo::BlurRect(bitmap->Bitmap32(),
                 {Round(b - dx), Round(b - dy), rtl::SaturatedTrunc(R.Right - R.Left + b - dx) + 1,
                  rtl::SaturatedTrunc(R.Bottom - R.Top + b - dy) + 1},
                 Props.Blur, Props.Color, static_cast<int32_t>(std::ceil(Props.MaxBorderRadius)),
                 Props.OneBorderRadius);
  SaveState();
  const rtl::TScopeExit restore([this] { RestoreState(); });
  // The casting box itself shows no shadow.
  if (const auto* path = dynamic_cast<const THtPathGDI*>(&Path); path && path->PointCount() >= 2) {
    // Replayed after SaveState, so that the path is cut from the clip for this shadow only.
    path->ReplayInto(*Canvas, true);
    Check(gdi::SelectClipPath(*Canvas, gdi::TRegionMode::Diff));
  }
  Check(gdi::AlphaBlend(*Canvas, static_cast<int32_t>(left), static_cast<int32_t>(top), width, height,
                        bitmap->DC(), 0, 0, width, height, {Props.Opacity, true}));
}

// The box cut to what may show, grown by the blur's reach, holds the colour except for the shape
// moved by the offsets; blurred whole, it shows inside the shape.
void THtCanvasGDI::DrawInsetShadow(const THtPath& Path, const THtShadowProps& Props,
                                   const rtl::TRect& ClipBox) {
  const int32_t b = Round(2 * double{Props.Blur});
  const rtl::TRectF& R = Props.R;
  const int64_t left = int64_t{std::max(Round(R.Left), ClipBox.Left)} - b;
  const int64_t top = int64_t{std::max(Round(R.Top), ClipBox.Top)} - b;
  const int64_t right = int64_t{std::min(Round(R.Right), ClipBox.Right)} + b;
  const int64_t bottom = int64_t{std::min(Round(R.Bottom), ClipBox.Bottom)} + b;
  // The size less both margins is what can show. A box from 0 to 100, a clip from 40 to 60 and b =
  // 8 give 32 to 68, of which 36 - 16 = 20 show; zero or less means that box and clip do not meet.
  if (right - left <= 2 * int64_t{b} || bottom - top <= 2 * int64_t{b} || !Fits(right - left, bottom - top))
    return;
  const auto width = static_cast<int32_t>(right - left), height = static_cast<int32_t>(bottom - top);
  const std::unique_ptr<vcl::TBitmap> bitmap = ShapeBitmap(
      Path, width, height, static_cast<float>(Props.HOffset - left), static_cast<float>(Props.VOffset - top));
  // The colours are swapped against the outer shadow: the shape becomes a clear hole and its
  // surroundings spread into it.
  Recolor(bitmap->Bitmap32(), {}, gfx::PremultiplyColor(Props.Color));
  vexo::BlurRect(bitmap->Bitmap32(), {0, 0, width, height}, Props.Blur, Props.Color, kWholeBitmapRadius,
                 false);
  SaveState();
  const rtl::TScopeExit restore([this] { RestoreState(); });
  // Clips to the path at its unmoved place; otherwise the coloured margin would show around the
  // box.
  IntersectClip(Path);
  Check(gdi::AlphaBlend(*Canvas, static_cast<int32_t>(left), static_cast<int32_t>(top), width, height,
                        bitmap->DC(), 0, 0, width, height, {Props.Opacity, true}));
}

void THtCanvasGDI::BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) {
  // Written as a negated comparison so that a NaN radius is turned away as well.
  if (!Canvas || !Canvas->HasPixels() || !(BlurRadius > 0)) return;
  const gdi::TXForm m = Canvas->GetWorldTransform();
  // Pixels cannot be read through a rotation or shear.
  if (m.eM12 != 0 || m.eM21 != 0) return;
  SaveState();
  const rtl::TScopeExit restore([this] { RestoreState(); });
  // The clip is given in scene units and must be set before the transform is reset; it keeps its
  // place on the device afterwards.
  if (BorderPath) {
    IntersectClip(*BorderPath);
  } else {
    IntersectClip(R);
  }
  ResetTransform();
  rtl::TRect clip;
  // With the transform reset the clip box comes in device units, as do the edges and copies below.
  gdi::GetClipBox(*Canvas, clip);
  // The radius grows with the horizontal scale: 3 at scale 2 becomes 6 device pixels, with a reach
  // of 12. A mirrored axis has a negative scale, hence the absolute value here and the min and max
  // of the edges below.
  const double radius = double{BlurRadius} * std::abs(m.eM11);
  const int64_t reach = Round(2 * radius);
  const double x0 = R.Left * double{m.eM11} + m.eDx, x1 = R.Right * double{m.eM11} + m.eDx;
  const double y0 = R.Top * double{m.eM22} + m.eDy, y1 = R.Bottom * double{m.eM22} + m.eDy;
  // Grown by the reach, then cut to the clip (grown as far: its pixels blur into it) and the target.
  const int64_t left =
      std::max({int64_t{Round(std::min(x0, x1))} - reach, int64_t{clip.Left} - reach, int64_t{0}});
  const int64_t top =
      std::max({int64_t{Round(std::min(y0, y1))} - reach, int64_t{clip.Top} - reach, int64_t{0}});
  const int64_t right = std::min(
      {int64_t{Round(std::max(x0, x1))} + reach, int64_t{clip.Right} + reach, int64_t{Canvas->Width()}});
  const int64_t bottom = std::min(
      {int64_t{Round(std::max(y0, y1))} + reach, int64_t{clip.Bottom} + reach, int64_t{Canvas->Height()}});
  if (!Fits(right - left, bottom - top)) return;
  const auto width = static_cast<int32_t>(right - left), height = static_cast<int32_t>(bottom - top);
  vcl::TBitmap pixels(width, height, vcl::pf32bit);
  Check(gdi::BitBlt(pixels.DC(), 0, 0, width, height, *Canvas, static_cast<int32_t>(left),
                    static_cast<int32_t>(top)));
  vexo::BlurRect(pixels.Bitmap32(), {0, 0, width, height}, static_cast<float>(radius), 0, kWholeBitmapRadius,
                 true);
  // The whole block is copied back, but the clip lets only the border path or R change; the margin
  // around it merely feeds the blur.
  Check(gdi::BitBlt(*Canvas, static_cast<int32_t>(left), static_cast<int32_t>(top), width, height,
                    pixels.DC(), 0, 0));
}

}  // namespace vexo
