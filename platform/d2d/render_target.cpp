/*
 * Draws shapes, geometries and bitmaps onto a Cairo surface behind a Direct2D-style render target,
 * and creates the brushes, bitmaps and layers used with it. Drawing happens between BeginDraw and
 * EndDraw: a primitive calls PrepareToDraw to set up the context, builds a path and paints it
 * through FillPath or StrokePath; bitmaps use a pattern of their own. Drawing methods return
 * nothing, so the first error is kept in fError for EndDraw to return. Clips and layers share one
 * stack, fClips, which RebuildClip replays onto the context.
 */
#include "vexo/d2d/render_target.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "clip_entry.h"
#include "fault_points.h"
#include "geometry_path.h"
#include "vexo/d2d/helpers.h"
#include "vexo/d2d/imaging.h"

namespace vexo::d2d {

namespace {

// Both structs keep their six values in the same order: m11, m21 and dx, which make up the new x,
// fall on Cairo's xx, xy and x0.
cairo_matrix_t CairoMatrix(const TD2D_MATRIX_3X2_F& m) {
  return {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
}

cairo_antialias_t CairoAntialias(D2D1_ANTIALIAS_MODE mode) {
  return mode == D2D1_ANTIALIAS_MODE::ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY;
}

TGeometryFigure RectangleFigure(const TD2D_RECT_F& r) {
  TGeometryFigure figure;
  figure.Start = {r.left, r.top};
  // Three lines are enough, as Closed supplies the fourth side from bottom left back to the start.
  figure.Segments = {{false, {{r.right, r.top}, {}, {}}},
                     {false, {{r.right, r.bottom}, {}, {}}},
                     {false, {{r.left, r.bottom}, {}, {}}}};
  figure.Closed = true;
  return figure;
}

// Device-space rectangles beyond this are cut, so "infinite" bounds stay within Cairo's range.
constexpr float kDeviceReach = 1 << 22;

// The limit is 4194304, so an edge at -1e30 becomes -4194304 while one at 500 stays. Edges are cut
// one by one, so a rectangle wholly out of reach collapses to no width or height.
TD2D_RECT_F CutToReach(TD2D_RECT_F r) {
  r.left = std::clamp(r.left, -kDeviceReach, kDeviceReach);
  r.top = std::clamp(r.top, -kDeviceReach, kDeviceReach);
  r.right = std::clamp(r.right, -kDeviceReach, kDeviceReach);
  r.bottom = std::clamp(r.bottom, -kDeviceReach, kDeviceReach);
  return r;
}

// The device bounding box of `rect` under `transform`, as a clip part in device space.
TClipPart AxisAlignedPart(const TD2D_RECT_F& rect, const TD2D_MATRIX_3X2_F& transform,
                          D2D1_ANTIALIAS_MODE mode) {
  TClipPart part;
  // Under a rotation the clip is the box around the turned rectangle: a 100 by 100 square turned
  // by 45 degrees clips to about 141 by 141. Cutting comes after the transform because the limit
  // applies to device coordinates.
  part.Figures.push_back(RectangleFigure(CutToReach(Matrix3X2F_TransformRect(transform, rect))));
  part.Antialias = mode;
  return part;
}

// A gradient brush of `shape` over `stops`, which it needs.
template <class TGradientBrush, class TShape>
HRESULT MakeGradientBrush(const TShape& shape, const D2D1_BRUSH_PROPERTIES* properties,
                          TGradientStopCollection* stops, rtl::TRefPtr<TGradientBrush>& out) {
  out = nullptr;
  if (!stops) return E_INVALIDARG;
  out = new TGradientBrush(shape, properties ? *properties : D2D1_BRUSH_PROPERTIES{}, stops);
  return S_OK;
}

}  // namespace

TRenderTarget::TRenderTarget(D2D1_PIXEL_FORMAT pixelFormat) : fPixelFormat(pixelFormat) {}

TRenderTarget::~TRenderTarget() {
  // Only set between BeginDraw and EndDraw, so this matters for a target destroyed in the middle
  // of drawing.
  if (fContext) cairo_destroy(fContext);
}

HRESULT TRenderTarget::CreateSolidColorBrush(const TD3DCOLORVALUE& color,
                                             const D2D1_BRUSH_PROPERTIES* properties,
                                             rtl::TRefPtr<TSolidColorBrush>& out) {
  out = new TSolidColorBrush(color, properties ? *properties : D2D1_BRUSH_PROPERTIES{});
  return S_OK;
}

HRESULT TRenderTarget::CreateGradientStopCollection(const D2D1_GRADIENT_STOP* stops, uint32_t count,
                                                    D2D1_GAMMA gamma, D2D1_EXTEND_MODE extendMode,
                                                    rtl::TRefPtr<TGradientStopCollection>& out) {
  out = nullptr;
  if (!stops || count == 0) return E_INVALIDARG;
  std::vector<D2D1_GRADIENT_STOP> sorted(stops, stops + count);
  // Stops may be given in any order. The stable sort keeps stops at the same position as given,
  // which matters for a hard edge: red then blue, both at 0.5, must not swap.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const D2D1_GRADIENT_STOP& a, const D2D1_GRADIENT_STOP& b) { return a.position < b.position; });
  out = new TGradientStopCollection(std::move(sorted), gamma, extendMode);
  return S_OK;
}

HRESULT TRenderTarget::CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& line,
                                                 const D2D1_BRUSH_PROPERTIES* properties,
                                                 TGradientStopCollection* stops,
                                                 rtl::TRefPtr<TLinearGradientBrush>& out) {
  return MakeGradientBrush(line, properties, stops, out);
}

HRESULT TRenderTarget::CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& ellipse,
                                                 const D2D1_BRUSH_PROPERTIES* properties,
                                                 TGradientStopCollection* stops,
                                                 rtl::TRefPtr<TRadialGradientBrush>& out) {
  return MakeGradientBrush(ellipse, properties, stops, out);
}

HRESULT TRenderTarget::CreateBitmapBrush(TBitmap* bitmap,
                                         const D2D1_BITMAP_BRUSH_PROPERTIES* bitmapProperties,
                                         const D2D1_BRUSH_PROPERTIES* properties,
                                         rtl::TRefPtr<TBitmapBrush>& out) {
  out = new TBitmapBrush(bitmap, bitmapProperties ? *bitmapProperties : D2D1_BITMAP_BRUSH_PROPERTIES{},
                         properties ? *properties : D2D1_BRUSH_PROPERTIES{});
  return S_OK;
}

HRESULT TRenderTarget::CreateBitmap(D2D_SIZE_U size, const void* data, uint32_t pitch,
                                    const D2D1_BITMAP_PROPERTIES& properties, rtl::TRefPtr<TBitmap>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateBitmap)) return fault;
  // The bitmap takes signed 32-bit sizes, so anything larger would not survive the casts below.
  if (size.width > uint32_t(INT32_MAX) || size.height > uint32_t(INT32_MAX)) return E_INVALIDARG;
  if (data && pitch < size.width * sizeof(gfx::TRGBA)) return E_INVALIDARG;
  const gfx::TPixelFormat format = properties.pixelFormat.alphaMode == D2D1_ALPHA_MODE::IGNORE
                                       ? gfx::TPixelFormat::pf24bit
                                       : gfx::TPixelFormat::pf32bit;
  auto pixels = std::make_shared<gfx::TBitmap32>(int32_t(size.width), int32_t(size.height), format);
  if (data) {
    // Copied row by row because the caller's pitch and the bitmap's stride may differ. With null
    // `data` the bitmap stays as constructed.
    for (int32_t y = 0; y < pixels->Height(); ++y)
      std::memcpy(pixels->ScanLine(y), static_cast<const uint8_t*>(data) + size_t(y) * pitch,
                  size.width * sizeof(gfx::TRGBA));
  }
  out = new TBitmap(std::move(pixels), properties.pixelFormat, properties.dpiX, properties.dpiY);
  return S_OK;
}

HRESULT TRenderTarget::CreateBitmapFromWicBitmap(const TBitmapSource& source,
                                                 const D2D1_BITMAP_PROPERTIES* properties,
                                                 rtl::TRefPtr<TBitmap>& out) {
  out = nullptr;
  const std::shared_ptr<gfx::TBitmap32>& pixels = source.Pixels();
  if (!pixels) return E_INVALIDARG;
  const D2D1_BITMAP_PROPERTIES taken =
      properties
          ? *properties
          : D2D1_BITMAP_PROPERTIES{{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}, 96, 96};
  // Going through CreateBitmap gives the result pixels of its own and makes it subject to the same
  // injected fault. An empty bitmap passes null, so no scan line is asked for.
  return CreateBitmap({uint32_t(pixels->Width()), uint32_t(pixels->Height())},
                      pixels->Empty() ? nullptr : pixels->ScanLine(0), uint32_t(pixels->Stride()), taken,
                      out);
}

HRESULT TRenderTarget::CreateCompatibleRenderTarget(TD2D_SIZE_F desiredSize,
                                                    rtl::TRefPtr<TBitmapRenderTarget>& out) {
  out = nullptr;
  // Written as a negated "at least 0" so that NaN, which fails every comparison, is rejected along
  // with negative sizes.
  if (!(desiredSize.width >= 0 && desiredSize.height >= 0) || desiredSize.width > float(INT32_MAX) ||
      desiredSize.height > float(INT32_MAX))
    return E_INVALIDARG;
  // Part pixels round up, so 10.2 by 5 gives 11 by 5. If either side is 0 the whole request is
  // dropped and this target's own pixel size is used.
  D2D_SIZE_U size{uint32_t(std::ceil(desiredSize.width)), uint32_t(std::ceil(desiredSize.height))};
  if (size.width == 0 || size.height == 0) size = GetPixelSize();
  out = new TBitmapRenderTarget(size, {DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED});
  return S_OK;
}

HRESULT TRenderTarget::CreateLayer(const TD2D_SIZE_F*, rtl::TRefPtr<TLayer>& out) {
  out = new TLayer;
  return S_OK;
}

// Only the pointer is stored and no Cairo reference is taken, so the surface must stay alive while
// it is set. `origin` is where the target's (0, 0) falls on the surface; `visible` is in surface
// coordinates.
void TRenderTarget::SetSurface(cairo_surface_t* surface, rtl::TPoint origin, D2D_SIZE_U size,
                               rtl::TRect visible) {
  fSurface = surface;
  fOrigin = origin;
  fSize = size;
  fVisible = visible;
}

void TRenderTarget::RecordError(HRESULT error) {
  // The first error wins, since later ones are often just its consequences.
  if (fError == S_OK) fError = error;
}

void TRenderTarget::BeginDraw() {
  // A nested call is recorded as an error, but the drawing already under way goes on.
  if (fDrawing) return RecordError(D2DERR_WRONG_STATE);
  fDrawing = true;
  fError = S_OK;
  // With nothing to draw on, the target still counts as drawing but has no context: primitives
  // quietly do nothing, clips are still tracked, and EndDraw can succeed.
  if (!fSurface || fVisible.Right <= fVisible.Left || fVisible.Bottom <= fVisible.Top) return;
  fContext = cairo_create(fSurface);
  RebuildClip();
}

HRESULT TRenderTarget::EndDraw() {
  if (!fDrawing) return D2DERR_WRONG_STATE;
  HRESULT result = fError;
  // Clips left on the stack are dropped so that the next BeginDraw starts clean. They are reported
  // only if no earlier error is waiting.
  if (!fClips.empty()) {
    fClips.clear();
    if (result == S_OK) result = D2DERR_PUSH_POP_UNBALANCED;
  }
  if (fContext) {
    cairo_destroy(std::exchange(fContext, nullptr));
    // Makes Cairo finish pending work, so code that reads the surface's memory directly sees the
    // drawing.
    cairo_surface_flush(fSurface);
  }
  fDrawing = false;
  fError = S_OK;
  // Asked only after an otherwise good drawing, so a failed one doesn't use up an injected fault.
  if (result == S_OK) result = TakeFault(TFaultPoint::EndDraw);
  return result;
}

void TRenderTarget::SetTransform(const TD2D_MATRIX_3X2_F& transform) {
  fTransform = transform;
}

// Has to come before any path is built, as it sets the context state afresh and discards the
// current path. False means that the caller must not touch fContext: either this is outside
// BeginDraw and EndDraw, which is an error, or there is nothing to draw on, which is not.
bool TRenderTarget::PrepareToDraw() {
  if (!fDrawing) {
    RecordError(D2DERR_WRONG_STATE);
    return false;
  }
  if (!fContext) return false;
  // The user's transform applies first, then the shift to the target's origin. With a scale of 2
  // and an origin of (10, 0), x = 5 lands at 20, and the origin itself isn't scaled.
  const cairo_matrix_t world =
      CairoMatrix(Matrix3X2F_Multiply(fTransform, Matrix3x2F_Translation(fOrigin.X, fOrigin.Y)));
  cairo_set_matrix(fContext, &world);
  cairo_set_antialias(fContext, CairoAntialias(fAntialiasMode));
  cairo_set_operator(fContext, CopiesPrimitives() ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_new_path(fContext);
  return true;
}

// Cairo can only narrow a clip, so popping one means resetting and applying the whole stack again
// from the visible rectangle. This leaves the context with the matrix, antialiasing and fill rule
// of the last part, which is why primitives start with PrepareToDraw.
void TRenderTarget::RebuildClip() {
  if (!fContext) return;
  cairo_reset_clip(fContext);
  // `visible` is already in surface coordinates, so neither the transform nor the origin may apply
  // to it.
  cairo_identity_matrix(fContext);
  cairo_new_path(fContext);
  cairo_rectangle(fContext, fVisible.Left, fVisible.Top, fVisible.Right - fVisible.Left,
                  fVisible.Bottom - fVisible.Top);
  cairo_clip(fContext);
  for (const TClipEntry& entry : fClips) {
    for (const TClipPart& part : entry.Parts) {
      // Each part carries the transform captured when it was pushed, so a later SetTransform
      // doesn't move an existing clip.
      const cairo_matrix_t m =
          CairoMatrix(Matrix3X2F_Multiply(part.Transform, Matrix3x2F_Translation(fOrigin.X, fOrigin.Y)));
      cairo_set_matrix(fContext, &m);
      cairo_set_antialias(fContext, CairoAntialias(part.Antialias));
      cairo_set_fill_rule(fContext, part.FillMode == D2D1_FILL_MODE::WINDING ? CAIRO_FILL_RULE_WINDING
                                                                             : CAIRO_FILL_RULE_EVEN_ODD);
      AppendFigures(fContext, part.Figures, nullptr, false);
      // Intersects with what is already there and clears the path for the next part. A part with
      // no figures gives an empty clip, which hides everything.
      cairo_clip(fContext);
    }
  }
}

void TRenderTarget::PushClip(TClipEntry entry) {
  if (!fDrawing) return RecordError(D2DERR_WRONG_STATE);
  fClips.push_back(std::move(entry));
  RebuildClip();
}

void TRenderTarget::PopClip(bool layer) {
  // The pop must match the kind of the top entry. On a mismatch the stack stays as it was, so the
  // right pop can still follow.
  if (!fDrawing || fClips.empty() || fClips.back().Layer != layer) return RecordError(D2DERR_WRONG_STATE);
  fClips.pop_back();
  RebuildClip();
}

void TRenderTarget::PushAxisAlignedClip(const TD2D_RECT_F& rect, D2D1_ANTIALIAS_MODE mode) {
  PushClip({false, {AxisAlignedPart(rect, fTransform, mode)}});
}

void TRenderTarget::PopAxisAlignedClip() {
  PopClip(false);
}

void TRenderTarget::PushLayer(const D2D1_LAYER_PARAMETERS& parameters, TLayer*) {
  // Layers act purely as clips here, so anything but full opacity is recorded as an error. The
  // clip is pushed all the same, so that the matching PopLayer finds its entry.
  if (parameters.opacity != 1 || parameters.opacityBrush) RecordError(E_INVALIDARG);
  TClipEntry entry{true,
                   {AxisAlignedPart(parameters.contentBounds, fTransform, D2D1_ANTIALIAS_MODE::ALIASED)}};
  if (const TGeometry* mask = parameters.geometricMask) {
    if (!mask->Ready()) RecordError(D2DERR_WRONG_STATE);
    // The mask goes through its own transform first, then the target's. A mask that isn't ready
    // contributes no figures, so everything in the layer is clipped away until PopLayer.
    entry.Parts.push_back({Matrix3X2F_Multiply(parameters.maskTransform, fTransform),
                           mask->Ready() ? mask->Figures() : std::vector<TGeometryFigure>{}, mask->FillMode(),
                           parameters.maskAntialiasMode});
  }
  PushClip(std::move(entry));
}

void TRenderTarget::PopLayer() {
  PopClip(true);
}

// Needs the matrix set by PrepareToDraw, since Cairo fixes a pattern to the user space in force
// when it is made the source.
void TRenderTarget::SetSource(TBrush& brush) {
  // What can be painted at all: the clip's extent in user space, then in brush space.
  double x1, y1, x2, y2;
  cairo_clip_extents(fContext, &x1, &y1, &x2, &y2);
  TD2D_RECT_F cover{float(x1), float(y1), float(x2), float(y2)};
  TD2D_MATRIX_3X2_F toBrush = brush.GetTransform();
  // On success `toBrush` holds the inverse, user space to brush space. When the transform can't be
  // inverted it is ignored: the brush gets the extent in user space and its pattern keeps its own
  // matrix.
  const bool invertible = Matrix3X2F_Invert(toBrush);
  if (invertible) cover = Matrix3X2F_TransformRect(toBrush, cover);
  cairo_pattern_t* pattern = brush.CreatePattern(cover);
  if (invertible) {
    cairo_matrix_t patternMatrix, inverse = CairoMatrix(toBrush), combined;
    cairo_pattern_get_matrix(pattern, &patternMatrix);
    // A Cairo pattern matrix maps user space to pattern space, so the inverse comes first and the
    // pattern's own matrix second; swapping them would apply the brush transform in the wrong
    // space.
    cairo_matrix_multiply(&combined, &inverse, &patternMatrix);
    cairo_pattern_set_matrix(pattern, &combined);
  }
  // The context takes its own reference, so the one from CreatePattern can be released straight
  // away.
  cairo_set_source(fContext, pattern);
  cairo_pattern_destroy(pattern);
}

void TRenderTarget::FillPath(TBrush& brush) {
  SetSource(brush);
  cairo_fill(fContext);
}

void TRenderTarget::StrokePath(TBrush& brush, float width, const TStrokeStyle* style) {
  SetSource(brush);
  TStrokeStyle::Apply(style, width, fContext);
  cairo_stroke(fContext);
}

void TRenderTarget::Clear(const TD3DCOLORVALUE* color) {
  if (!PrepareToDraw()) return;
  cairo_save(fContext);
  // SOURCE replaces pixels, alpha included; with OVER, clearing to a transparent colour would
  // change nothing. The paint is still limited to the current clip, and a null colour means
  // transparent black.
  cairo_set_operator(fContext, CAIRO_OPERATOR_SOURCE);
  if (color)
    cairo_set_source_rgba(fContext, color->r, color->g, color->b, color->a);
  else
    cairo_set_source_rgba(fContext, 0, 0, 0, 0);
  cairo_paint(fContext);
  cairo_restore(fContext);
}

void TRenderTarget::DrawLine(TD2D_POINT_2F from, TD2D_POINT_2F to, TBrush& brush, float width,
                             const TStrokeStyle* style) {
  if (!PrepareToDraw()) return;
  cairo_move_to(fContext, from.x, from.y);
  cairo_line_to(fContext, to.x, to.y);
  StrokePath(brush, width, style);
}

void TRenderTarget::DrawRectangle(const TD2D_RECT_F& r, TBrush& brush, float width,
                                  const TStrokeStyle* style) {
  if (!PrepareToDraw()) return;
  cairo_rectangle(fContext, r.left, r.top, r.right - r.left, r.bottom - r.top);
  StrokePath(brush, width, style);
}

void TRenderTarget::FillRectangle(const TD2D_RECT_F& r, TBrush& brush) {
  if (!PrepareToDraw()) return;
  cairo_rectangle(fContext, r.left, r.top, r.right - r.left, r.bottom - r.top);
  FillPath(brush);
}

void TRenderTarget::DrawRoundedRectangle(const D2D1_ROUNDED_RECT& rect, TBrush& brush, float width,
                                         const TStrokeStyle* style) {
  DrawGeometry(TRoundedRectangleGeometry(rect), brush, width, style);
}

void TRenderTarget::FillRoundedRectangle(const D2D1_ROUNDED_RECT& rect, TBrush& brush) {
  FillGeometry(TRoundedRectangleGeometry(rect), brush);
}

namespace {

void AppendEllipse(cairo_t* cr, const D2D1_ELLIPSE& e) {
  // Scaling by 0 would put the context into an error state that blocks all later drawing. The path
  // stays empty instead, so nothing is painted.
  if (e.radiusX == 0 || e.radiusY == 0) return;
  cairo_save(cr);
  cairo_translate(cr, e.point.x, e.point.y);
  // A unit circle is stretched into the ellipse. The matrix is restored before the caller strokes;
  // otherwise radii of 40 and 10 would stretch the pen as well, making it four times as thick one
  // way as the other.
  cairo_scale(cr, e.radiusX, e.radiusY);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace

void TRenderTarget::DrawEllipse(const D2D1_ELLIPSE& ellipse, TBrush& brush, float width,
                                const TStrokeStyle* style) {
  if (!PrepareToDraw()) return;
  AppendEllipse(fContext, ellipse);
  StrokePath(brush, width, style);
}

void TRenderTarget::FillEllipse(const D2D1_ELLIPSE& ellipse, TBrush& brush) {
  if (!PrepareToDraw()) return;
  AppendEllipse(fContext, ellipse);
  FillPath(brush);
}

void TRenderTarget::DrawGeometry(const TGeometry& geometry, TBrush& brush, float width,
                                 const TStrokeStyle* style) {
  // Checked before PrepareToDraw, so an unfinished geometry is recorded as an error even when
  // there is no context to draw on.
  if (!geometry.Ready()) return RecordError(D2DERR_WRONG_STATE);
  if (!PrepareToDraw()) return;
  // Outlines include hollow figures; FillGeometry leaves them out.
  AppendFigures(fContext, geometry.Figures(), nullptr, true);
  StrokePath(brush, width, style);
}

void TRenderTarget::FillGeometry(const TGeometry& geometry, TBrush& brush) {
  if (!geometry.Ready()) return RecordError(D2DERR_WRONG_STATE);
  if (!PrepareToDraw()) return;
  AppendFigures(fContext, geometry.Figures(), nullptr, false);
  // Set for each fill because the rule persists on the context, and RebuildClip may have left that
  // of a clip part.
  cairo_set_fill_rule(fContext, geometry.FillMode() == D2D1_FILL_MODE::WINDING ? CAIRO_FILL_RULE_WINDING
                                                                               : CAIRO_FILL_RULE_EVEN_ODD);
  FillPath(brush);
}

void TRenderTarget::DrawBitmap(const TBitmap& bitmap, const TD2D_RECT_F* destRect, float opacity,
                               D2D1_BITMAP_INTERPOLATION_MODE mode, const TD2D_RECT_F* sourceRect) {
  if (!PrepareToDraw()) return;
  const gfx::TBitmap32& pixels = *bitmap.Pixels();
  if (pixels.Empty()) return;
  const TD2D_RECT_F source =
      sourceRect ? *sourceRect : TD2D_RECT_F{0, 0, float(pixels.Width()), float(pixels.Height())};
  const TD2D_RECT_F dest =
      destRect ? *destRect : TD2D_RECT_F{0, 0, source.right - source.left, source.bottom - source.top};
  const double sw = source.right - source.left, sh = source.bottom - source.top;
  const double dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  // An empty or reversed source draws nothing, but a reversed destination is allowed and mirrors
  // the picture, as the scale below turns negative.
  if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0) return;
  // Only the source rectangle is sampled: a part is cut out first, so its edges repeat outward. The
  // whole bitmap is drawn from its own surface, which Cairo copies straight when nothing is scaled.
  const bool whole = source.left == 0 && source.top == 0 && sw == pixels.Width() && sh == pixels.Height();
  cairo_surface_t* part =
      whole ? cairo_surface_reference(pixels.Surface())
            : cairo_surface_create_for_rectangle(pixels.Surface(), source.left, source.top, sw, sh);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  // The pattern holds its own reference, so this gives back only the one taken above, in both
  // cases.
  cairo_surface_destroy(part);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, mode == D2D1_BITMAP_INTERPOLATION_MODE::NEAREST_NEIGHBOR
                                        ? CAIRO_FILTER_NEAREST
                                        : CAIRO_FILTER_BILINEAR);
  // Maps destination to source, the way Cairo wants it: the shift applies first, then the scale.
  // With a 20 wide source drawn from x = 100 to 140, x = 120 samples (120 - 100) * 0.5 = 10. A
  // cut-out part starts at 0, so the source offset doesn't appear here.
  cairo_matrix_t toSource;
  cairo_matrix_init_scale(&toSource, sw / dw, sh / dh);
  cairo_matrix_translate(&toSource, -dest.left, -dest.top);
  cairo_pattern_set_matrix(pattern, &toSource);
  cairo_rectangle(fContext, dest.left, dest.top, dw, dh);
  // Without this clip the padded pattern would smear its edge pixels over the whole visible area.
  cairo_clip(fContext);
  cairo_set_source(fContext, pattern);
  cairo_paint_with_alpha(fContext, std::clamp(opacity, 0.0f, 1.0f));
  cairo_pattern_destroy(pattern);
  // Removes the destination clip added above, so that it doesn't limit later drawing.
  RebuildClip();
}

TD2D_SIZE_F TRenderTarget::GetSize() const {
  // The same numbers as GetPixelSize, as floats; the DPI plays no part, so 800 by 600 pixels gives
  // 800 by 600 at any setting.
  return {float(fSize.width), float(fSize.height)};
}

D2D_SIZE_U TRenderTarget::GetPixelSize() const {
  return fSize;
}

void TRenderTarget::GetDpi(float& dpiX, float& dpiY) const {
  dpiX = fDpiX;
  dpiY = fDpiY;
}

void TRenderTarget::SetDpi(float dpiX, float dpiY) {
  // 0 stands for the default of 96, separately for each axis.
  fDpiX = dpiX == 0 ? 96 : dpiX;
  fDpiY = dpiY == 0 ? 96 : dpiY;
}

TBitmapRenderTarget::TBitmapRenderTarget(D2D_SIZE_U size, D2D1_PIXEL_FORMAT pixelFormat)
    : TRenderTarget(pixelFormat),
      fPixels(std::make_shared<gfx::TBitmap32>(int32_t(size.width), int32_t(size.height))) {
  // Drawing goes straight into fPixels, whose surface SetSurface doesn't own, so fPixels must not
  // be replaced while this target is in use.
  SetSurface(fPixels->Surface(), {0, 0}, size, {0, 0, fPixels->Width(), fPixels->Height()});
}

HRESULT TBitmapRenderTarget::GetBitmap(rtl::TRefPtr<TBitmap>& out) {
  // Hands over the target's own pixel pointer without copying here, always labelled 96 DPI
  // whatever SetDpi was given.
  out = new TBitmap(fPixels, GetPixelFormat(), 96, 96);
  return S_OK;
}

}  // namespace vexo::d2d
