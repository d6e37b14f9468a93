#include "vexo/gdiplus/graphics.h"

#include <algorithm>
#include <cmath>

#include "cairo_helpers.h"
#include "paint_target.h"
#include "stroke.h"

VEXO_IMPLEMENT_CLASS(vexo::gdip::TGraphics, vexo::rtl::TObject);

namespace vexo::gdip {

namespace {

TGraphicsPath RectanglePathOf(float x, float y, float width, float height) {
  TGraphicsPath path;
  path.AddRectangle({x, y, x + width, y + height});
  return path;
}

rtl::TRectF Intersection(const rtl::TRectF& a, const rtl::TRectF& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

}  // namespace

namespace {

// An empty bitmap has no surface; its graphics draws on an empty one.
cairo_t* CreateContext(gfx::TBitmap32& target) {
  if (target.Surface()) return cairo_create(target.Surface());
  TCairoSurface empty(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
  return cairo_create(empty.get());
}

}  // namespace

TGraphics::TGraphics(gfx::TBitmap32& target)
    : fCr(CreateContext(target)), fWidth(target.Width()), fHeight(target.Height()) {}

TGraphics::~TGraphics() {
  cairo_destroy(fCr);
}

TGraphicsState TGraphics::Save() {
  fSaved.push_back({fNextToken, fState});
  return fNextToken++;
}

void TGraphics::Restore(TGraphicsState token) {
  const auto saved =
      std::find_if(fSaved.begin(), fSaved.end(), [token](const TSavedState& s) { return s.Token == token; });
  if (saved == fSaved.end()) return;
  fState = std::move(saved->State);
  fSaved.erase(saved, fSaved.end());
  RebuildClip();
}

void TGraphics::SetClip(const rtl::TRectF& rect) {
  fState.Clip.clear();
  RebuildClip();
  IntersectClip(rect);
}

void TGraphics::IntersectClip(const rtl::TRectF& rect) {
  TGraphicsPath path = RectanglePathOf(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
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
  cairo_identity_matrix(fCr);
  cairo_new_path(fCr);
  AppendToCairoPath(fCr, fState.Clip.back());
  cairo_set_fill_rule(fCr, ToCairoFillRule(fState.Clip.back().FillMode()));
  cairo_set_antialias(fCr, CAIRO_ANTIALIAS_NONE);
  cairo_clip(fCr);
}

void TGraphics::RebuildClip() {
  std::vector<TGraphicsPath> items = std::move(fState.Clip);
  fState.Clip.clear();
  cairo_reset_clip(fCr);
  for (TGraphicsPath& item : items)
    AddClip(std::move(item));
}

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

void TGraphics::BeginShape() {
  cairo_new_path(fCr);
  const cairo_matrix_t world = ToCairoMatrix(fState.Transform);
  cairo_set_matrix(fCr, &world);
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

}  // namespace vexo::gdip
