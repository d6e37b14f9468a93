// Images and tiled backgrounds of the GDI canvas: graphics blended or copied into the context.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "backends/gdi/support.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/image.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/graphic.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::Round;

namespace {

// A 24-bit bitmap wider than this is copied without the opacity: blending it costs too much.
constexpr int32_t kMaxBlendedOpaqueWidth = 200;

int32_t WidthOf(const rtl::TRect& R) {
  return R.Right - R.Left;
}
int32_t HeightOf(const rtl::TRect& R) {
  return R.Bottom - R.Top;
}

// Blends the whole of Source stretched into r.
void BlendInto(gdi::TDC& DC, const rtl::TRect& r, gdi::TDC& Source, int32_t Width, int32_t Height,
               gdi::TBlendFunction Blend) {
  Check(gdi::AlphaBlend(DC, r.Left, r.Top, WidthOf(r), HeightOf(r), Source, 0, 0, Width, Height, Blend));
}

// The context's stretch mode for a scope.
class TStretchModeScope {
 public:
  // Holds the former mode and puts it back at the end of the scope, also after an exception. The
  // context must outlive the scope.
  TStretchModeScope(gdi::TDC& DC, gdi::TStretchMode Mode) : fDC(DC), fPrevious(DC.SetStretchBltMode(Mode)) {}
  ~TStretchModeScope() { fDC.SetStretchBltMode(fPrevious); }
  TStretchModeScope(const TStretchModeScope&) = delete;
  TStretchModeScope& operator=(const TStretchModeScope&) = delete;

 private:
  gdi::TDC& fDC;
  gdi::TStretchMode fPrevious;
};

}  // namespace

void THtCanvasGDI::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  if (Image.IsMeta()) {
    THtCanvas::DrawImage(Image, R, Opacity);
    return;
  }
  // The unrounded width goes along with the rounded rectangle, because DrawGraphic compares it
  // with the graphic's own width.
  if (Canvas) DrawGraphic(*Canvas, Image, gdicanvas::RoundedRect(R), R.Right - R.Left, Opacity);
}

// Takes the target as a parameter, so that the same choice of drawing serves the scene's context
// and the tile that DoFillImage builds. Missing or empty graphics and empty rectangles draw
// nothing.
void THtCanvasGDI::DrawGraphic(gdi::TDC& DC, const THtImage& Image, const rtl::TRect& r, float Width,
                               float Opacity) {
  const auto* image = dynamic_cast<const THtImageGDI*>(&Image);
  const vcl::TGraphic* graphic = image ? image->Image() : nullptr;
  if (!graphic || graphic->Empty() || WidthOf(r) <= 0 || HeightOf(r) <= 0) return;
  auto* bitmap = const_cast<vcl::TBitmap*>(dynamic_cast<const vcl::TBitmap*>(graphic));
  const bool alphaBitmap = bitmap && bitmap->PixelFormat() == vcl::pf32bit;
  const bool icon = dynamic_cast<const vcl::TIcon*>(graphic) != nullptr;
  const int32_t width = graphic->Width(), height = graphic->Height();
  // The shortcut for what needs neither opacity nor a change of width. A graphic 100 wide drawn at
  // 100.4 does not take it, though its rectangle may round to 100. Metafiles do so at any size and
  // opacity, so Opacity has no effect on them here.
  if ((Opacity == 1 && static_cast<float>(width) == Width && !icon) || graphic->IsMetafile()) {
    if (!alphaBitmap) {
      InternalDrawImage(Image, DC, r);
    } else if (WidthOf(r) == width && HeightOf(r) == height) {
      Check(
          gdi::AlphaBlend(DC, r.Left, r.Top, width, height, bitmap->DC(), 0, 0, width, height, {255, true}));
    } else {
      // Taller or shorter than the bitmap: the whole of it, stretched.
      BlendInto(DC, r, bitmap->DC(), width, height, {255, true});
    }
    return;
  }
  // Clamped first, as a value outside 0 to 1 would wrap in the byte: 0.2 gives 51, and 1.5 gives
  // 255.
  const auto alpha = static_cast<uint8_t>(Round(std::clamp(Opacity, 0.0f, 1.0f) * 255));
  if (alphaBitmap) {
    BlendInto(DC, r, bitmap->DC(), width, height, {alpha, true});
  } else if (bitmap && width > kMaxBlendedOpaqueWidth) {
    // Taken from a width of 201 on; a bitmap of exactly 200 is still blended below.
    Check(gdi::StretchBlt(DC, r.Left, r.Top, WidthOf(r), HeightOf(r), bitmap->DC(), 0, 0, width, height));
  } else {
    // Drawn on transparent pixels at its own size, the graphic keeps its alpha: blended per pixel,
    // it shows what lies below wherever it is clear, whatever the opacity.
    vcl::TBitmap own(width, height, vcl::pf32bit);
    InternalDrawImage(Image, own.DC(), {0, 0, width, height});
    const TStretchModeScope halftone(DC, gdi::TStretchMode::Halftone);
    BlendInto(DC, r, own.DC(), width, height, {alpha, true});
  }
}

// The parameter hides the member of the same name, so everything here goes to the context passed
// in, which may belong to a temporary bitmap.
void THtCanvasGDI::InternalDrawImage(const THtImage& Image, gdi::TDC& Canvas, const rtl::TRect& R) {
  const auto* image = dynamic_cast<const THtImageGDI*>(&Image);
  const vcl::TGraphic* graphic = image ? image->Image() : nullptr;
  if (!graphic) return;
  if (graphic->IsMetafile()) {
    // Playing a metafile can change the context's state and draw beyond its frame, hence the saved
    // state and the clip to R.
    const int32_t saved = Canvas.SaveDC();
    Check(saved != 0);
    const rtl::TScopeExit restore([&Canvas, saved] { Canvas.RestoreDC(saved); });
    gdi::IntersectClipRect(Canvas, R.Left, R.Top, R.Right, R.Bottom);
    // Only the width is compared. A 100 x 80 metafile in a 100 x 60 rectangle keeps its height of
    // 80, and the clip cuts off the last 20.
    const bool natural = graphic->Width() == WidthOf(R);
    graphic->Draw(
        Canvas,
        natural ? rtl::TRect{R.Left, R.Top, R.Left + graphic->Width(), R.Top + graphic->Height()} : R);
  } else if (dynamic_cast<const vcl::TIcon*>(graphic)) {
    graphic->Draw(Canvas, R);
  } else {
    const TStretchModeScope halftone(Canvas, gdi::TStretchMode::Halftone);
    try {
      graphic->Draw(Canvas, R);
    } catch (const std::exception&) {
      // A graphic that cannot draw leaves its place empty.
    }
  }
}

void THtCanvasGDI::DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                               const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                               float Radius) {
  if (!Canvas) return;
  const gdi::TXForm m = Canvas->GetWorldTransform();
  // A pattern lies in device space along its axes.
  if (m.eM12 != 0 || m.eM21 != 0 || m.eM11 <= 0 || m.eM22 <= 0) {
    // The base class takes over for rotated, sheared or mirrored transforms.
    THtCanvas::DoFillImage(Image, TileWidth, TileHeight, R, Origin, RepeatX, RepeatY, Opacity, Radius);
    return;
  }
  const THtTiling tiling = HtTiling(TileWidth, TileHeight, R, Origin, RepeatX, RepeatY);
  if (tiling.Empty() || Opacity <= 0) return;
  // The part of R that the tiles cover: three columns of 40 starting at 10 end at 130, so an R
  // that reaches to 200 is filled up to 130 only.
  const rtl::TRectF area{static_cast<float>(std::max<double>(R.Left, tiling.Left)),
                         static_cast<float>(std::max<double>(R.Top, tiling.Top)),
                         static_cast<float>(std::min<double>(
                             R.Right, tiling.Left + static_cast<double>(tiling.Columns) * TileWidth)),
                         static_cast<float>(std::min<double>(
                             R.Bottom, tiling.Top + static_cast<double>(tiling.Rows) * TileHeight))};
  const rtl::TRect fill = gdicanvas::RoundedRect(area);
  if (WidthOf(fill) <= 0 || HeightOf(fill) <= 0) return;
  // The transform does not scale a pattern brush, so the tile is built in device pixels: 20 units
  // at scale 1.5 make a tile of 30.
  const int64_t tileWidth = Round(double{TileWidth} * m.eM11),
                tileHeight = Round(double{TileHeight} * m.eM22);
  if (tileWidth < 1 || tileHeight < 1 || !gfx::ImageSizeFits(tileWidth, tileHeight)) return;
  // The tile as the image would be drawn alone at that size.
  vcl::TBitmap tile(static_cast<int32_t>(tileWidth), static_cast<int32_t>(tileHeight), vcl::pf32bit);
  // Drawn at full opacity, since Opacity is applied once to the finished area further down.
  DrawGraphic(tile.DC(), Image, {0, 0, tile.Width(), tile.Height()}, static_cast<float>(tileWidth), 1);
  const gdi::TBrush pattern = gdi::TBrush::Pattern(tile.Bitmap32());
  // The brush origin is in device units too: a tiling that starts at 5, under scale 2 and shift
  // 10, has its origin at 20.
  const rtl::TPoint origin{Round(tiling.Left * m.eM11 + m.eDx), Round(tiling.Top * m.eM22 + m.eDy)};
  // The restore undoes the brush origin and, for a translucent fill, the reset of the transform.
  SaveState();
  const rtl::TScopeExit restore([this] { RestoreState(); });
  if (Opacity >= 1) {
    Canvas->SetBrushOrgEx(origin.X, origin.Y);
    // The rectangle stays in scene units and passes through the transform, unlike the pattern that
    // fills it.
    Check(gdi::FillRect(*Canvas, fill, pattern));
    return;
  }
  // Translucent: the tiles on a transparent bitmap of the area's device size, blended.
  const rtl::TRect device{Round(fill.Left * m.eM11 + m.eDx), Round(fill.Top * m.eM22 + m.eDy),
                          Round(fill.Right * m.eM11 + m.eDx), Round(fill.Bottom * m.eM22 + m.eDy)};
  if (WidthOf(device) <= 0 || HeightOf(device) <= 0 || !gfx::ImageSizeFits(WidthOf(device), HeightOf(device)))
    return;
  vcl::TBitmap tiles(WidthOf(device), HeightOf(device), vcl::pf32bit);
  // Device coordinates less the bitmap's corner keep the tiles in step with the opaque fill:
  // origin 20 and a left edge of 50 give -30.
  tiles.DC().SetBrushOrgEx(origin.X - device.Left, origin.Y - device.Top);
  Check(gdi::FillRect(tiles.DC(), {0, 0, tiles.Width(), tiles.Height()}, pattern));
  // The device rectangle has already been transformed; without the reset it would be scaled and
  // moved a second time.
  ResetTransform();
  BlendInto(*Canvas, device, tiles.DC(), tiles.Width(), tiles.Height(),
            {static_cast<uint8_t>(Round(Opacity * 255)), true});
}

}  // namespace vexo
