/*
 * Draws bitmaps, command lists and effect results onto a chosen target. SetTarget picks the Cairo
 * surface to draw on: a bitmap's pixels, an open command list's recording, or none. DrawImage
 * resolves its image to one source surface, narrows the clip to what is to be covered and paints
 * with the requested operator. Closing a command list turns it from a target into a source:
 * SetTarget refuses it afterwards, DrawImage before.
 */
#include "vexo/d2d/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "fault_points.h"
#include "vexo/d2d/helpers.h"

namespace vexo::d2d {
namespace {

// A command list's reach: far beyond any page, well inside Cairo's coordinate range.
constexpr int32_t kRecordingReach = 1 << 22;

// Under SOURCE and DEST_IN a transparent source clears the target, so the clip in force while
// painting decides how far these modes reach.
cairo_operator_t CairoOperator(TCompositeMode mode) {
  switch (mode) {
    case TCompositeMode::SourceCopy:
      return CAIRO_OPERATOR_SOURCE;
    case TCompositeMode::DestinationIn:
      return CAIRO_OPERATOR_DEST_IN;
    case TCompositeMode::DestinationOut:
      return CAIRO_OPERATOR_DEST_OUT;
    case TCompositeMode::SourceOver:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

// Cuts drawing to the whole device pixels around a recording's ink, and a pixel beyond for filtering:
// Cairo replays a recording through a temporary as large as what the clip leaves.
void ClipToInk(cairo_t* cr, const TD2D_RECT_F& Ink) {
  // The inverted infinities let the first corner set the four limits.
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  // Any corner may lead under a turning or mirroring transform.
  for (auto [x, y] : {std::pair<double, double>{Ink.left, Ink.top},
                      {Ink.right, Ink.top},
                      {Ink.left, Ink.bottom},
                      {Ink.right, Ink.bottom}}) {
    cairo_user_to_device(cr, &x, &y);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  // Ink from 10.2 to 20.7 in device pixels gives a left edge of 9 and a right edge of 22.
  left = std::floor(left) - 1;
  top = std::floor(top) - 1;
  // The limits are device pixels, so the rectangle is built under the identity matrix.
  // cairo_restore brings back the transform but keeps the path, which is not part of Cairo's saved
  // state. Clipping before the restore would lose the clip again.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, left, top, std::ceil(right) + 1 - left, std::ceil(bottom) + 1 - top);
  cairo_restore(cr);
  cairo_clip(cr);
}

gfx::TPixelFormat BitmapFormat(const D2D1_PIXEL_FORMAT& format) {
  return format.alphaMode == D2D1_ALPHA_MODE::IGNORE ? gfx::TPixelFormat::pf24bit
                                                     : gfx::TPixelFormat::pf32bit;
}

}  // namespace

TDeviceContext::TDeviceContext()
    : TRenderTarget({DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}) {}

HRESULT TDeviceContext::CreateBitmap(D2D_SIZE_U size, const void* data, uint32_t pitch,
                                     const TD2D1_BITMAP_PROPERTIES1& properties,
                                     rtl::TRefPtr<TBitmap1>& out) {
  out = nullptr;
  rtl::TRefPtr<TBitmap> plain;
  const HRESULT result = TRenderTarget::CreateBitmap(
      size, data, pitch, {properties.pixelFormat, properties.dpiX, properties.dpiY}, plain);
  if (Failed(result)) return result;
  // The base class does the checking and copying; the result then uses the pixels of `plain`
  // together with the fuller properties.
  out = new TBitmap1(plain->Pixels(), properties);
  return S_OK;
}

HRESULT TDeviceContext::CreateBitmapFromDxgiSurface(TDXGISurface& surface,
                                                    const TD2D1_BITMAP_PROPERTIES1* properties,
                                                    rtl::TRefPtr<TBitmap1>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateBitmapFromDxgiSurface)) return fault;
  TD2D1_BITMAP_PROPERTIES1 taken = properties ? *properties : TD2D1_BITMAP_PROPERTIES1{};
  if (taken.pixelFormat.format == DXGI_FORMAT::UNKNOWN)
    taken.pixelFormat.format = DXGI_FORMAT::B8G8R8A8_UNORM;
  // The alpha mode has to agree with the surface: IGNORE asks for 24-bit pixels, PREMULTIPLIED for
  // 32-bit ones. UNKNOWN is accepted with either.
  if (BitmapFormat(taken.pixelFormat) != surface.Pixels()->PixelFormat() &&
      taken.pixelFormat.alphaMode != D2D1_ALPHA_MODE::UNKNOWN)
    return E_INVALIDARG;
  out = new TBitmap1(surface.Pixels(), taken);
  return S_OK;
}

HRESULT TDeviceContext::CreateCommandList(rtl::TRefPtr<TCommandList>& out) {
  out = new TCommandList;
  return S_OK;
}

void TDeviceContext::SetTarget(TImage* image) {
  if (auto* list = dynamic_cast<TCommandList*>(image)) {
    // A refused list leaves the earlier target and surface in place.
    if (list->Closed()) return RecordError(D2DERR_WRONG_STATE);
    fTarget = image;
    // A recording has no size of its own, so the size is empty and the visible area reaches far in
    // both directions, negative coordinates included.
    SetSurface(list->Recording(), {0, 0}, {},
               {-kRecordingReach, -kRecordingReach, kRecordingReach, kRecordingReach});
    return;
  }
  fTarget = image;
  if (auto* bitmap = dynamic_cast<TBitmap*>(image)) {
    const gfx::TBitmap32& pixels = *bitmap->Pixels();
    SetSurface(pixels.Surface(), {0, 0}, bitmap->GetPixelSize(), {0, 0, pixels.Width(), pixels.Height()});
    return;
  }
  SetSurface(nullptr, {0, 0}, {}, {});
}

void TDeviceContext::DrawImage(TImage& image, const TD2D_POINT_2F* offset, const TD2D_RECT_F* imageRect,
                               D2D1_INTERPOLATION_MODE mode, TCompositeMode compositeMode) {
  auto* list = dynamic_cast<TCommandList*>(&image);
  if (list && !list->Closed()) return RecordError(D2DERR_WRONG_STATE);
  if (!PrepareToDraw()) return;
  // Owns the bitmap an effect computes until painting is done, since `bitmap` below is a bare
  // pointer. The effect is worked out anew at each call.
  rtl::TRefPtr<TBitmap> output;
  if (auto* effect = dynamic_cast<TEffect*>(&image)) {
    if (const HRESULT result = effect->GetOutput(output); Failed(result)) return RecordError(result);
  }
  cairo_t* cr = Context();
  const TD2D_POINT_2F at = offset ? *offset : TD2D_POINT_2F{};
  cairo_surface_t* source = list ? list->Recording() : nullptr;
  auto* bitmap = output ? output.Get() : dynamic_cast<TBitmap*>(&image);
  if (bitmap) {
    if (bitmap->Pixels()->Empty()) return;
    source = bitmap->Pixels()->Surface();
  }
  if (!source) return;
  // Keeps the translation, clips and operator out of later drawing. The early returns come before
  // this point, so the save is always matched by the restore.
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // A bitmap covers its own rectangle only, so even the copying modes leave the rest alone.
  if (bitmap) {
    cairo_rectangle(cr, 0, 0, bitmap->Pixels()->Width(), bitmap->Pixels()->Height());
    cairo_clip(cr);
  }
  // The rectangle is in the image's own coordinates and clips without moving anything: with left =
  // 20, column 20 still appears at offset x + 20.
  if (imageRect) {
    cairo_rectangle(cr, imageRect->left, imageRect->top, imageRect->right - imageRect->left,
                    imageRect->bottom - imageRect->top);
    cairo_clip(cr);
  }
  if (list) ClipToInk(cr, list->InkBounds());
  // The source is anchored by the transform in force now, so it follows the translation above. The
  // filter belongs to the pattern created here and must be set after it.
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), mode == D2D1_INTERPOLATION_MODE::NEAREST_NEIGHBOR
                                                     ? CAIRO_FILTER_NEAREST
                                                     : CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr, CairoOperator(compositeMode));
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace vexo::d2d
