/*
 * Creates the Direct2D objects that callers ask for and hands each back through a
 * reference-counted `out` with an HRESULT. D2D1CreateFactory is the way in: a factory makes stroke
 * styles, geometries and DC targets, and a TFactory1 also makes a device, which in turn makes
 * device contexts. Creators that can fail set `out` to null first, so a failing call leaves no
 * stale object behind.
 */
#include "vexo/d2d/factory.h"

#include "fault_points.h"
#include "vexo/d2d/support.h"

namespace vexo::d2d {

HRESULT TFactory::CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES& properties,
                                       rtl::TRefPtr<TDCRenderTarget>& out) {
  out = nullptr;
  // Asked before the format check, so a call with a bad format still uses up an injected fault.
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateDCRenderTarget)) return fault;
  const D2D1_PIXEL_FORMAT& format = properties.pixelFormat;
  if (format.format != DXGI_FORMAT::B8G8R8A8_UNORM || format.alphaMode == D2D1_ALPHA_MODE::STRAIGHT)
    return E_INVALIDARG;
  out = new TDCRenderTarget(properties);
  return S_OK;
}

HRESULT TFactory::CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties, const float* dashes,
                                    uint32_t count, rtl::TRefPtr<TStrokeStyle>& out) {
  out = nullptr;
  const bool custom = properties.dashStyle == D2D1_DASH_STYLE::CUSTOM;
  if (custom && (!dashes || count == 0)) return E_INVALIDARG;
  // `dashes` is read only for CUSTOM; with another dash style it may be null, and the style gets
  // an empty list.
  out = new TStrokeStyle(properties,
                         custom ? std::vector<float>(dashes, dashes + count) : std::vector<float>{});
  return S_OK;
}

HRESULT TFactory::CreatePathGeometry(rtl::TRefPtr<TPathGeometry>& out) {
  out = new TPathGeometry;
  return S_OK;
}

HRESULT TFactory::CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& rect,
                                                 rtl::TRefPtr<TRoundedRectangleGeometry>& out) {
  out = new TRoundedRectangleGeometry(rect);
  return S_OK;
}

HRESULT TD2D1Device::CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS, rtl::TRefPtr<TDeviceContext>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateDeviceContext)) return fault;
  out = new TDeviceContext;
  return S_OK;
}

HRESULT TFactory1::CreateDevice(TDXGIDevice&, rtl::TRefPtr<TD2D1Device>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateD2D1Device)) return fault;
  out = new TD2D1Device;
  return S_OK;
}

HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE, rtl::TRefPtr<TFactory1>& out) {
  out = nullptr;
  // Checked before TakeFault, so a call without Direct2D11 support uses up no injected fault.
  if (!Support().Direct2D11) return E_NOINTERFACE;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateFactory1)) return fault;
  out = new TFactory1;
  return S_OK;
}

HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE, rtl::TRefPtr<TFactory>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateFactory)) return fault;
  // A caller asking for the plain factory still gets a TFactory1 where that is supported;
  // otherwise this overload falls back instead of failing.
  out = Support().Direct2D11 ? new TFactory1 : new TFactory;
  return S_OK;
}

}  // namespace vexo::d2d
