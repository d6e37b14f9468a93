/*
 * Copies, stretches and blends pixel rectangles between contexts, and fills rectangles with
 * two-colour gradients. The three public copy functions go through one Blit, which checks the
 * source in device pixels and then takes one of two routes: direct pixel work on a bitmap, or
 * Cairo for vector targets and rotated or sheared destinations. GradientFill makes the same choice
 * for each rectangle. Bad arguments fail with ERROR_INVALID_PARAMETER, while a target without a
 * surface or with a singular transform counts as success and draws nothing.
 */
#include "vexo/gdi/blit.h"

#include <algorithm>
#include <cmath>

#include "device_context.h"
#include "drawing.h"
#include "painter.h"
#include "region_data.h"
#include "vexo/gfx/pixels.h"

namespace vexo::gdi {
namespace {

// The clamp keeps the cast inside int32_t, and the difference of two results, at most 2e9, still
// fits too. Ties go to the even pixel in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t RoundToDevice(double v) {
  return int32_t(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

// A logical rectangle of a context without rotation or shear, in device pixels.
rtl::TRect DeviceRectOf(const TTransform& transform, int32_t x, int32_t y, int32_t width, int32_t height) {
  // Two opposite corners are enough without rotation. Minimum and maximum put them in order under
  // a mirroring scale: x 10, width 5 and scale -1 give -10 and -15, so Left is -15 and Right is
  // -10. Which side was which is lost here. The width is added as a double, so x + width can't
  // overflow.
  const TPointD a = transform.Apply({double(x), double(y)});
  const TPointD b = transform.Apply({double(x) + width, double(y) + height});
  return {RoundToDevice(std::min(a.X, b.X)), RoundToDevice(std::min(a.Y, b.Y)),
          RoundToDevice(std::max(a.X, b.X)), RoundToDevice(std::max(a.Y, b.Y))};
}

std::vector<rtl::TRect> DrawableRects(const TDeviceContext& dc) {
  TRegion area;
  DrawableArea(dc, &area.Data().Pixels);
  return area.Rects();
}

enum class TBlitKind { Copy, Blend };

// The two alpha fields are read for Blend alone, so a Copy is fully described by its Kind.
struct TBlit {
  TBlitKind Kind;
  uint8_t ConstantAlpha = 255;
  bool PerPixelAlpha = true;
};

// The source's device rectangle drawn over the destination's logical one through Cairo: vector
// targets and rotated or sheared destinations.
void BlitThroughCairo(TDeviceContext& dst, const TTransform& transform, const rtl::TRect& to,
                      cairo_surface_t* source, const rtl::TRect& from, const TBlit& blit) {
  TCairoPainter painter(dst);
  cairo_t* cr = painter.get();
  TShape target;
  // The corners are already in device units, so the clip has to be set before the world matrix
  // joins cr. It is also what bounds the painting: cairo_paint covers everything inside the clip,
  // and the padded source has no edge of its own.
  target.MoveTo(transform.Apply({double(to.Left), double(to.Top)}));
  target.LineTo(transform.Apply({double(to.Right), double(to.Top)}));
  target.LineTo(transform.Apply({double(to.Right), double(to.Bottom)}));
  target.LineTo(transform.Apply({double(to.Left), double(to.Bottom)}));
  for (size_t i = 0; i < target.Points.size(); ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, target.Points[i].X, target.Points[i].Y);
  cairo_close_path(cr);
  cairo_clip(cr);
  const TXForm& f = transform.Form;
  cairo_matrix_t world;
  cairo_matrix_init(&world, f.eM11, f.eM12, f.eM21, f.eM22, f.eDx, f.eDy);
  // Cairo applies the matrix added last first, so a source pixel is moved by -from, scaled to the
  // logical size, moved to the target's corner and then sent through the world transform. With
  // from 5..15 and to 10..30 the scale is 2, and source x 7 lands on (7 - 5) * 2 + 10 = 14. The
  // divisions need a non-empty from, which Blit ensures.
  cairo_transform(cr, &world);
  cairo_translate(cr, to.Left, to.Top);
  cairo_scale(cr, double(to.Right - to.Left) / (from.Right - from.Left),
              double(to.Bottom - to.Top) / (from.Bottom - from.Top));
  // Without per-pixel alpha the same pixels read as opaque.
  cairo_surface_t* opaque = nullptr;
  if (blit.Kind == TBlitKind::Blend && !blit.PerPixelAlpha) {
    // Cairo may hold pending drawing for the surface; it has to reach memory before the pixels are
    // read directly. The RGB24 surface made next shares that memory rather than copying it, and
    // its format ignores the alpha byte.
    cairo_surface_flush(source);
    opaque = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(source), CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(source),
        cairo_image_surface_get_height(source), cairo_image_surface_get_stride(source));
  }
  cairo_set_source_surface(cr, opaque ? opaque : source, -from.Left, -from.Top);
  cairo_pattern_set_filter(cairo_get_source(cr), dst.State.StretchMode == TStretchMode::Halftone
                                                     ? CAIRO_FILTER_GOOD
                                                     : CAIRO_FILTER_NEAREST);
  // Smooth filtering reads beyond the outermost pixels; padding repeats them, where the default
  // would mix in transparency and fade the edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  if (blit.Kind == TBlitKind::Copy) {
    // SOURCE replaces the destination's alpha along with its colour, so transparent source pixels
    // erase what was there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, blit.ConstantAlpha / 255.0);
  }
  if (opaque) cairo_surface_destroy(opaque);
}

bool Blit(TDC& dstRef, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& srcRef, int32_t xSrc,
          int32_t ySrc, int32_t widthSrc, int32_t heightSrc, const TBlit& blit) {
  TDeviceContext& dst = Internals(dstRef);
  const TDeviceContext& src = Internals(srcRef);
  // Sizes must be positive: a negative one fails instead of mirroring the picture.
  if (width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0) return InvalidParameter();
  const TTransform srcTransform = src.Transform();
  if (!srcTransform.AxisAligned() || !srcTransform.Regular()) return InvalidParameter();
  const rtl::TRect from = DeviceRectOf(srcTransform, xSrc, ySrc, widthSrc, heightSrc);
  const gfx::TBitmap32* srcBitmap = src.Bitmap();
  // A source reaching outside its bitmap fails as a whole and isn't trimmed: reading 20 pixels
  // from x 90 of a bitmap 100 wide gives Right 110 and is refused. As from is ordered, these four
  // tests cover the entire rectangle.
  if (srcBitmap &&
      (from.Left < 0 || from.Top < 0 || from.Right > srcBitmap->Width() || from.Bottom > srcBitmap->Height()))
    return InvalidParameter();
  const TTransform transform = dst.Transform();
  // Tested after the source, so bad source arguments fail even where nothing could be drawn.
  if (!dst.Surface() || !transform.Regular()) return true;
  // A source without pixels is transparent: a blend leaves the destination, a copy clears it.
  if (!srcBitmap || from.Left == from.Right || from.Top == from.Bottom) {
    if (blit.Kind == TBlitKind::Blend || &src == &dst) return true;
    // One pixel is enough, since BlitThroughCairo scales it over the whole destination.
    gfx::TBitmap32 transparent(1, 1);
    const TBlit copy{TBlitKind::Copy};
    BlitThroughCairo(dst, transform, {x, y, x + width, y + height}, transparent.Surface(), {0, 0, 1, 1},
                     copy);
    return true;
  }
  if (dst.IsVector() || !transform.AxisAligned()) {
    BlitThroughCairo(dst, transform, {x, y, x + width, y + height}, srcBitmap->Surface(), from, blit);
    return true;
  }
  const rtl::TRect to = DeviceRectOf(transform, x, y, width, height);
  const std::vector<rtl::TRect> clip = DrawableRects(dst);
  // The options point at clip instead of holding the rectangles, so clip has to outlive the calls
  // below.
  const gfx::TBlitOptions options{dst.State.StretchMode == TStretchMode::Halftone
                                      ? gfx::TStretchFilter::Bilinear
                                      : gfx::TStretchFilter::Nearest,
                                  &clip};
  if (blit.Kind == TBlitKind::Copy)
    gfx::CopyRect(*dst.Bitmap(), to, *srcBitmap, from, options);
  else
    gfx::AlphaBlend(*dst.Bitmap(), to, *srcBitmap, from, blit.ConstantAlpha, blit.PerPixelAlpha, options);
  return true;
}

// The colour of a gradient at t in [0, 1] between two corners, as opaque 0xAARRGGBB.
uint32_t GradientColor(const TTriVertex& a, const TTriVertex& b, double t) {
  // Corner channels have 16 bits; the shift keeps the upper eight after interpolation. From 0 to
  // 65280 at t 0.5 gives 32640, and 32640 >> 8 is 127.
  const auto channel = [t](uint16_t from, uint16_t to) {
    return uint32_t(std::clamp(std::nearbyint(from + (double(to) - from) * t), 0.0, 65535.0)) >> 8;
  };
  return 0xFF000000u | channel(a.Red, b.Red) << 16 | channel(a.Green, b.Green) << 8 | channel(a.Blue, b.Blue);
}

// One gradient rectangle in device pixels on a bitmap, inside the drawable area.
void FillGradientPixels(TDeviceContext& dc, const rtl::TRect& rect, const TTriVertex& from,
                        const TTriVertex& to, TGradientMode mode) {
  gfx::TBitmap32& bitmap = *dc.Bitmap();
  const bool horizontal = mode == TGradientMode::Horizontal;
  const int32_t span = horizontal ? rect.Right - rect.Left : rect.Bottom - rect.Top;
  for (const rtl::TRect& box : DrawableRects(dc)) {
    const int32_t left = std::max(box.Left, rect.Left), right = std::min(box.Right, rect.Right);
    const int32_t top = std::max(box.Top, rect.Top), bottom = std::min(box.Bottom, rect.Bottom);
    for (int32_t y = top; y < bottom; ++y) {
      gfx::TRGBA* row = bitmap.ScanLine(y);
      for (int32_t x = left; x < right; ++x) {
        // The step counts from the gradient's own edge, not from the clipped box, so the colours
        // don't move when the clip changes. With a span of 4 the pixels get t 0, 0.25, 0.5 and
        // 0.75; the end colour itself would belong to the pixel just past the edge.
        const int32_t step = horizontal ? x - rect.Left : y - rect.Top;
        const uint32_t color = GradientColor(from, to, span > 0 ? double(step) / span : 0);
        row[x] = gfx::PremultiplyColor(color);
      }
    }
  }
}

// The same through Cairo: vector targets and rotated or sheared transforms.
void FillGradientShape(TDeviceContext& dc, const TTransform& transform, const rtl::TRect& rect,
                       const TTriVertex& from, const TTriVertex& to, TGradientMode mode) {
  TCairoPainter painter(dc);
  cairo_t* cr = painter.get();
  const TXForm& f = transform.Form;
  cairo_matrix_t world;
  cairo_matrix_init(&world, f.eM11, f.eM12, f.eM21, f.eM22, f.eDx, f.eDy);
  cairo_transform(cr, &world);
  cairo_rectangle(cr, rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  const bool horizontal = mode == TGradientMode::Horizontal;
  // The gradient's axis is in logical coordinates. Cairo ties a pattern to the matrix in force at
  // cairo_set_source, so the world transform must already be set, and a mirroring one turns the
  // colours round without further help.
  cairo_pattern_t* gradient = horizontal ? cairo_pattern_create_linear(rect.Left, 0, rect.Right, 0)
                                         : cairo_pattern_create_linear(0, rect.Top, 0, rect.Bottom);
  for (const auto& [offset, vertex] : {std::pair{0.0, &from}, std::pair{1.0, &to}})
    cairo_pattern_add_color_stop_rgb(gradient, offset, vertex->Red / 65535.0, vertex->Green / 65535.0,
                                     vertex->Blue / 65535.0);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this drops the one from its creation.
  cairo_pattern_destroy(gradient);
}

}  // namespace

bool GradientFill(TDC& dcRef, std::span<const TTriVertex> vertices, std::span<const TGradientRect> rects,
                  TGradientMode mode) {
  // All indices are checked before any drawing, so a bad one leaves the target untouched.
  for (const TGradientRect& r : rects)
    if (r.UpperLeft >= vertices.size() || r.LowerRight >= vertices.size()) return InvalidParameter();
  TDeviceContext& dc = Internals(dcRef);
  const TTransform transform = dc.Transform();
  if (!dc.Surface() || !transform.Regular()) return true;
  for (const TGradientRect& r : rects) {
    const TTriVertex& a = vertices[r.UpperLeft];
    const TTriVertex& b = vertices[r.LowerRight];
    // Corners given the other way round still name the rectangle; its colours follow its edges.
    const bool swapX = a.X > b.X, swapY = a.Y > b.Y;
    // Only the axis the colours run along decides. In a horizontal gradient with a at x 50 and b
    // at x 10, b's colour starts at the left edge, whatever the order of their Y values.
    const bool reversed = mode == TGradientMode::Horizontal ? swapX : swapY;
    const TTriVertex& from = reversed ? b : a;
    const TTriVertex& to = reversed ? a : b;
    const rtl::TRect logical{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    if (dc.IsVector() || !transform.AxisAligned()) {
      FillGradientShape(dc, transform, logical, from, to, mode);
      continue;
    }
    const rtl::TRect device = DeviceRectOf(transform, logical.Left, logical.Top, logical.Right - logical.Left,
                                           logical.Bottom - logical.Top);
    // DeviceRectOf orders the edges, so under a negative scale the logical left edge becomes the
    // device's right one; exchanging the colours makes up for that.
    const bool mirrored =
        mode == TGradientMode::Horizontal ? transform.Form.eM11 < 0 : transform.Form.eM22 < 0;
    FillGradientPixels(dc, device, mirrored ? to : from, mirrored ? from : to, mode);
  }
  return true;
}

// Both rectangles have the same logical size, but each goes through its own context's transform,
// so the pixels can still be scaled.
bool BitBlt(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src, int32_t xSrc,
            int32_t ySrc) {
  return Blit(dst, x, y, width, height, src, xSrc, ySrc, width, height, {TBlitKind::Copy});
}

bool StretchBlt(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src, int32_t xSrc,
                int32_t ySrc, int32_t widthSrc, int32_t heightSrc) {
  return Blit(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, {TBlitKind::Copy});
}

bool AlphaBlend(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src, int32_t xSrc,
                int32_t ySrc, int32_t widthSrc, int32_t heightSrc, const TBlendFunction& blend) {
  return Blit(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc,
              {TBlitKind::Blend, blend.SourceConstantAlpha, blend.PerPixelAlpha});
}

}  // namespace vexo::gdi
