/*
 * Draws shapes and images through a Cairo context under a state that can be saved and restored:
 * transform, clip and drawing modes. Shapes become paths that end in DrawPath or FillPath, and
 * each drawing call runs BeginShape first to load the state into Cairo. The clip takes another
 * route: it is a list of paths in device units, applied to the context as soon as it changes. The
 * list and Cairo's own clip must therefore change together.
 */
#include "vexo/gdiplus/graphics.h"

#include <algorithm>
#include <cmath>

#include "cairo_helpers.h"
#include "image_source.h"
#include "paint_target.h"
#include "stroke.h"

namespace vexo::gdip {

VEXO_IMPLEMENT_CLASS(TGraphics, rtl::TObject)

namespace {

TGraphicsPath RectanglePathOf(float x, float y, float width, float height) {
  TGraphicsPath path;
  path.AddRectangle({x, y, x + width, y + height});
  return path;
}

cairo_filter_t ImageFilterFor(TInterpolationMode mode) {
  return mode == TInterpolationMode::HighQuality ? CAIRO_FILTER_BEST : CAIRO_FILTER_BILINEAR;
}

// Rectangles that do not overlap give a Right below Left or a Bottom below Top, so the caller has
// to test for that.
rtl::TRectF Intersection(const rtl::TRectF& a, const rtl::TRectF& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

}  // namespace

namespace {

// An empty bitmap has no surface; its graphics draws on an empty one.
cairo_t* CreateContext(gfx::TBitmap32& target) {
  if (target.Surface()) return cairo_create(target.Surface());
  // The context takes its own reference to the surface, so this local one may be released on
  // return.
  TCairoSurface empty(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
  return cairo_create(empty.get());
}

}  // namespace

TGraphics::TGraphics(gfx::TBitmap32& target)
    : fTarget(&target), fCr(CreateContext(target)), fWidth(target.Width()), fHeight(target.Height()) {}

TGraphics::TGraphics(cairo_surface_t* surface, int32_t width, int32_t height)
    : fTarget(nullptr), fCr(cairo_create(surface)), fWidth(width), fHeight(height) {}

TGraphics::~TGraphics() {
  cairo_destroy(fCr);
}

// Stores a copy of the whole state, clip list included; drawing goes on with the current state
// unchanged.
TGraphicsState TGraphics::Save() {
  fSaved.push_back({fNextToken, fState});
  return fNextToken++;
}

// Restoring a state also discards those saved after it: with tokens 5, 6 and 7 saved, Restore(5)
// removes all three, and a later Restore(6) finds nothing and changes nothing.
void TGraphics::Restore(TGraphicsState token) {
  const auto saved =
      std::find_if(fSaved.begin(), fSaved.end(), [token](const TSavedState& s) { return s.Token == token; });
  if (saved == fSaved.end()) return;
  fState = std::move(saved->State);
  fSaved.erase(saved, fSaved.end());
  // The context still carries the clip of the state being left, and Cairo cannot widen that in
  // place.
  RebuildClip();
}

// The old clip has to go from both the list and Cairo first, because intersecting could only
// shrink it further.
void TGraphics::SetClip(const rtl::TRectF& rect) {
  fState.Clip.clear();
  RebuildClip();
  IntersectClip(rect);
}

void TGraphics::IntersectClip(const rtl::TRectF& rect) {
  TGraphicsPath path = RectanglePathOf(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  // The transform is applied once, here, so changing it later does not move a clip that is already
  // set.
  path.Transform(fState.Transform);
  AddClip(std::move(path));
}

void TGraphics::IntersectClip(const TRegion& region) {
  TGraphicsPath path = region.Path();
  path.Transform(fState.Transform);
  AddClip(std::move(path));
}

void TGraphics::ResetClip() {
  fState.Clip.clear();
  RebuildClip();
}

void TGraphics::AddClip(TGraphicsPath devicePath) {
  // Cairo can narrow its clip in place; only widening needs the rebuild from the list.
  fState.Clip.push_back(std::move(devicePath));
  // The path is already in device units, so only the unit scale applies. This replaces the matrix
  // in the context, which is why BeginShape sets it anew.
  cairo_identity_matrix(fCr);
  cairo_scale(fCr, fUnitsToSurface, fUnitsToSurface);
  cairo_new_path(fCr);
  AppendToCairoPath(fCr, fState.Clip.back());
  cairo_set_fill_rule(fCr, ToCairoFillRule(fState.Clip.back().FillMode()));
  cairo_set_antialias(fCr, CAIRO_ANTIALIAS_NONE);
  cairo_clip(fCr);
}

void TGraphics::RebuildClip() {
  // AddClip appends to fState.Clip, so the items move to a local list first; looping over the
  // member while it grows would invalidate the iterators.
  std::vector<TGraphicsPath> items = std::move(fState.Clip);
  fState.Clip.clear();
  cairo_reset_clip(fCr);
  for (TGraphicsPath& item : items)
    AddClip(std::move(item));
}

// Works with the bounding box of each clip path, so the answer can be larger than the real clip.
// The result is in world units: on a 100 x 100 target with a clip of 20..60 on both axes and a
// transform that scales by 2, it is 10..30. An empty overlap or a transform without an inverse
// gives an empty rectangle.
rtl::TRectF TGraphics::GetClipBounds() const {
  rtl::TRectF device{0, 0, static_cast<float>(fWidth), static_cast<float>(fHeight)};
  for (const TGraphicsPath& item : fState.Clip)
    device = Intersection(device, item.GetBounds());
  if (device.Right <= device.Left || device.Bottom <= device.Top) return {};
  TMatrix toWorld = fState.Transform;
  if (toWorld.Invert() != TStatus::Ok) return {};
  return RectanglePathOf(device.Left, device.Top, device.Right - device.Left, device.Bottom - device.Top)
      .GetBounds(&toWorld);
}

// Clears the current path and builds the matrix from scratch, since clipping may have left another
// one. Points pass through the world transform first and the unit scale second. Path points must
// be added after this call, or they would be dropped.
void TGraphics::BeginShape() {
  cairo_new_path(fCr);
  const cairo_matrix_t world = ToCairoMatrix(fState.Transform);
  cairo_identity_matrix(fCr);
  cairo_scale(fCr, fUnitsToSurface, fUnitsToSurface);
  cairo_transform(fCr, &world);
  cairo_set_antialias(
      fCr, fState.Smoothing == TSmoothingMode::AntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(
      fCr, fState.Compositing == TCompositingMode::SourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
}

void TGraphics::DrawPath(const TPen& pen, const TGraphicsPath& path) {
  BeginShape();
  StrokePath(fCr, pen, path);
}

void TGraphics::FillPath(const TBrush& brush, const TGraphicsPath& path) {
  BeginShape();
  AppendToCairoPath(fCr, path);
  cairo_set_fill_rule(fCr, ToCairoFillRule(path.FillMode()));
  TPaintTarget target{fCr, fState.Interpolation == TInterpolationMode::HighQuality ? CAIRO_FILTER_BEST
                                                                                   : CAIRO_FILTER_BILINEAR};
  brush.Fill(target);
}

void TGraphics::DrawLine(const TPen& pen, float x1, float y1, float x2, float y2) {
  TGraphicsPath path;
  path.AddLine(x1, y1, x2, y2);
  DrawPath(pen, path);
}

void TGraphics::DrawArc(const TPen& pen, float x, float y, float width, float height, float startAngle,
                        float sweepAngle) {
  TGraphicsPath path;
  path.AddArc(x, y, width, height, startAngle, sweepAngle);
  DrawPath(pen, path);
}

void TGraphics::DrawEllipse(const TPen& pen, float x, float y, float width, float height) {
  TGraphicsPath path;
  path.AddEllipse(x, y, width, height);
  DrawPath(pen, path);
}

void TGraphics::FillEllipse(const TBrush& brush, float x, float y, float width, float height) {
  TGraphicsPath path;
  path.AddEllipse(x, y, width, height);
  FillPath(brush, path);
}

void TGraphics::DrawRectangle(const TPen& pen, float x, float y, float width, float height) {
  DrawPath(pen, RectanglePathOf(x, y, width, height));
}

void TGraphics::FillRectangle(const TBrush& brush, float x, float y, float width, float height) {
  FillPath(brush, RectanglePathOf(x, y, width, height));
}

void TGraphics::DrawImage(const TImage& image, const rtl::TRectF& dest) {
  DrawImage(image, dest, {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())},
            nullptr);
}

void TGraphics::DrawImage(const TImage& image, const rtl::TRectF& dest, const rtl::TRectF& source,
                          const TImageAttributes* attributes) {
  const double destWidth = dest.Right - dest.Left, destHeight = dest.Bottom - dest.Top;
  const double sourceWidth = source.Right - source.Left, sourceHeight = source.Bottom - source.Top;
  // A negative destination extent is let through: it makes the scale below negative and so mirrors
  // the image. Zero would divide by zero.
  if (destWidth == 0 || destHeight == 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  const TImageSource prepared = PrepareImageSource(image, source, attributes);
  if (!prepared.Surface) return;
  BeginShape();
  TCairoPattern pattern(cairo_pattern_create_for_surface(prepared.Surface));
  // Edge pixels repeat outward, so a stretched image does not fade at its border.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern.get(), ImageFilterFor(fState.Interpolation));
  cairo_matrix_t toSource;
  const double sx = sourceWidth / destWidth, sy = sourceHeight / destHeight;
  // Cairo wants the map from destination to source. A source 50 wide drawn to 100..300 has sx
  // 0.25, so x = 100 lands on prepared.X and x = 300 on prepared.X + 50.
  cairo_matrix_init(&toSource, sx, 0, 0, sy, prepared.X - dest.Left * sx, prepared.Y - dest.Top * sy);
  cairo_pattern_set_matrix(pattern.get(), &toSource);
  // The clip to the destination is not in fState.Clip; without the save and restore it would stay
  // in the context and cut later drawing.
  cairo_save(fCr);
  cairo_rectangle(fCr, dest.Left, dest.Top, destWidth, destHeight);
  cairo_clip(fCr);
  cairo_set_source(fCr, pattern.get());
  cairo_paint_with_alpha(fCr, prepared.Alpha);
  cairo_restore(fCr);
}

}  // namespace vexo::gdip
