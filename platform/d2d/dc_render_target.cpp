/*
 * Points a render target at the bitmap selected into a GDI device context, so that later scenes
 * land in a rectangle of that bitmap.
 */
#include "vexo/d2d/dc_render_target.h"

#include <algorithm>

#include "fault_points.h"
#include "vexo/gdi/dc.h"

namespace vexo::d2d {

TDCRenderTarget::TDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES& properties)
    : TRenderTarget(properties.pixelFormat), fProperties(properties) {
  SetDpi(properties.dpiX, properties.dpiY);
}

HRESULT TDCRenderTarget::BindDC(gdi::TDC& dc, const rtl::TRect& rect) {
  // The scene draws on the surface it began with: a new one takes effect from the next scene.
  if (Drawing()) return D2DERR_WRONG_STATE;
  if (const HRESULT fault = TakeFault(TFaultPoint::BindDC)) return fault;
  const D2D_SIZE_U size{uint32_t(std::max(0, rect.Right - rect.Left)),
                        uint32_t(std::max(0, rect.Bottom - rect.Top))};
  gfx::TBitmap32* pixels = dc.SelectedBitmap();
  // With no pixels or no area the binding still succeeds, leaving the target without a surface.
  if (!pixels || pixels->Empty() || size.width == 0 || size.height == 0) {
    SetSurface(nullptr, {rect.Left, rect.Top}, size, {});
    return S_OK;
  }
  // Origin and size stay those of the full rectangle: (-10, 0, 50, 40) on a 30 by 30 bitmap has
  // size 60 by 40 and is visible in (0, 0, 30, 30).
  const rtl::TRect visible{std::max(rect.Left, 0), std::max(rect.Top, 0),
                           std::min(rect.Right, pixels->Width()), std::min(rect.Bottom, pixels->Height())};
  SetSurface(pixels->Surface(), {rect.Left, rect.Top}, size, visible);
  return S_OK;
}

}  // namespace vexo::d2d
