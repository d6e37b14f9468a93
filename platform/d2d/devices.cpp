/*
 * Provides the chain that leads from a Direct3D device to a window: the device yields an adapter,
 * the adapter a factory, the factory a swap chain. The swap chain owns one bitmap in memory, lends
 * it out as a surface to draw on and copies it to the window in Present. Device and swap chain
 * creation first ask Support() what is available, and TakeFault lets chosen steps fail on purpose.
 */
#include "vexo/d2d/devices.h"

#include "fault_points.h"
#include "vexo/d2d/support.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"

namespace vexo::d2d {
namespace {

// The usual device: also a DXGI device.
class TDXGIBackedDevice : public TD3DDevice, public TDXGIDevice {
 public:
  using TD3DDevice::TD3DDevice;
  HRESULT GetAdapter(rtl::TRefPtr<TDXGIAdapter>& out) override {
    out = nullptr;
    if (const HRESULT fault = TakeFault(TFaultPoint::GetAdapter)) return fault;
    out = new TDXGIAdapter;
    return S_OK;
  }
};

// A driver type other than HARDWARE is judged by the software support. Without support the fault
// point is not consulted, so a fault waiting there is not taken.
HRESULT SupportedDriver(D3D_DRIVER_TYPE driverType) {
  const TSupport support = Support();
  if (driverType == D3D_DRIVER_TYPE::HARDWARE)
    return support.HardwareDevice ? TakeFault(TFaultPoint::CreateHardwareDevice) : DXGI_ERROR_UNSUPPORTED;
  return support.SoftwareDevice ? TakeFault(TFaultPoint::CreateWarpDevice) : DXGI_ERROR_UNSUPPORTED;
}

}  // namespace

HRESULT D3D11CreateDevice(D3D_DRIVER_TYPE driverType, rtl::TRefPtr<TD3DDevice>& device,
                          rtl::TRefPtr<rtl::IInterface>& immediateContext) {
  // Both outputs are cleared first, so a failure cannot leave an earlier object in either.
  device = nullptr;
  immediateContext = nullptr;
  if (const HRESULT failure = SupportedDriver(driverType)) return failure;
  // An injected query fault stands for a device or context that lacks the interface asked for.
  if (TakeFault(TFaultPoint::QueryDXGIDevice))
    device = new TD3DDevice(driverType);
  else
    device = new TDXGIBackedDevice(driverType);
  if (TakeFault(TFaultPoint::QueryD3DDeviceContext))
    immediateContext = new rtl::TInterfacedObject;
  else
    immediateContext = new TD3DDeviceContext;
  return S_OK;
}

HRESULT TDXGIAdapter::GetParent(rtl::TRefPtr<TDXGIFactory>& out) {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::GetParent)) return fault;
  out = new TDXGIFactory;
  return S_OK;
}

HRESULT TDXGIFactory::CreateSwapChain(TD3DDevice&, const TDXGI_SWAP_CHAIN_DESC& desc,
                                      rtl::TRefPtr<TSwapChain>& out) {
  out = nullptr;
  if (!Support().SwapChains) return DXGI_ERROR_UNSUPPORTED;
  if (!win::IsWindow(desc.OutputWindow)) return DXGI_ERROR_INVALID_CALL;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateSwapChain)) return fault;
  // The bitmap takes int32_t sizes; larger unsigned values would turn negative in the casts below.
  if (desc.BufferDesc.Width > uint32_t(INT32_MAX) || desc.BufferDesc.Height > uint32_t(INT32_MAX))
    return E_INVALIDARG;
  auto buffer =
      std::make_shared<gfx::TBitmap32>(int32_t(desc.BufferDesc.Width), int32_t(desc.BufferDesc.Height));
  out = new TSwapChain(desc.OutputWindow, std::move(buffer));
  return S_OK;
}

TSwapChain::TSwapChain(win::HWND window, std::shared_ptr<gfx::TBitmap32> buffer)
    : fWindow(window), fBuffer(std::move(buffer)) {}

HRESULT TSwapChain::GetBuffer(uint32_t index, rtl::TRefPtr<TDXGISurface>& out) {
  out = nullptr;
  if (index != 0) return E_INVALIDARG;
  if (const HRESULT fault = TakeFault(TFaultPoint::GetBuffer)) return fault;
  // Repeated calls give new surface objects on the same pixels, so whatever is drawn through one
  // of them is what Present shows.
  out = new TDXGISurface(fBuffer);
  return S_OK;
}

// The two arguments have no influence here, and a failing PresentClient is reported as an invalid
// call.
HRESULT TSwapChain::Present(uint32_t, uint32_t) {
  return win::PresentClient(fWindow, *fBuffer) ? S_OK : DXGI_ERROR_INVALID_CALL;
}

}  // namespace vexo::d2d
