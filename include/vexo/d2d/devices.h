// The device below the drawing layer, the adapter it runs on and the swap chains of windows.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

class TDXGIAdapter;
class TDXGIFactory;
class TDXGISurface;
class TSwapChain;

enum class D3D_DRIVER_TYPE : uint32_t { HARDWARE = 1, WARP = 5 };

// Both kinds rasterise in software here; the kind only says which one was asked for.
class VEXO_D2D_API TD3DDevice : public rtl::TInterfacedObject {
 public:
  explicit TD3DDevice(D3D_DRIVER_TYPE driverType) : fDriverType(driverType) {}
  D3D_DRIVER_TYPE DriverType() const { return fDriverType; }

 private:
  D3D_DRIVER_TYPE fDriverType;
};

// The device's immediate context; nothing is submitted through it here.
class VEXO_D2D_API TD3DDeviceContext : public rtl::TInterfacedObject {};

// The device seen as a DXGI device.
class VEXO_D2D_API TDXGIDevice : public virtual rtl::IInterface {
 public:
  virtual HRESULT GetAdapter(rtl::TRefPtr<TDXGIAdapter>& out) = 0;
};

class VEXO_D2D_API TDXGIAdapter : public rtl::TInterfacedObject {
 public:
  HRESULT GetParent(rtl::TRefPtr<TDXGIFactory>& out);
};

class VEXO_D2D_API TDXGIFactory : public rtl::TInterfacedObject {
 public:
  // A chain of one back buffer of the described size for desc.OutputWindow:
  // DXGI_ERROR_INVALID_CALL for a handle that is no window, DXGI_ERROR_UNSUPPORTED on a machine
  // without swap chains.
  HRESULT CreateSwapChain(TD3DDevice& device, const TDXGI_SWAP_CHAIN_DESC& desc,
                          rtl::TRefPtr<TSwapChain>& out);
};

// A surface of pixels shared with whoever draws on it.
class VEXO_D2D_API TDXGISurface : public rtl::TInterfacedObject {
 public:
  explicit TDXGISurface(std::shared_ptr<gfx::TBitmap32> pixels) : fPixels(std::move(pixels)) {}
  const std::shared_ptr<gfx::TBitmap32>& Pixels() const { return fPixels; }

 private:
  std::shared_ptr<gfx::TBitmap32> fPixels;
};

class VEXO_D2D_API TSwapChain : public rtl::TInterfacedObject {
 public:
  TSwapChain(win::HWND window, std::shared_ptr<gfx::TBitmap32> buffer);
  win::HWND OutputWindow() const { return fWindow; }
  // Buffer 0 is the only one; E_INVALIDARG for any other.
  HRESULT GetBuffer(uint32_t index, rtl::TRefPtr<TDXGISurface>& out);
  // Copies the back buffer into the window's client area and shows it; DXGI_ERROR_INVALID_CALL once
  // the window is gone.
  HRESULT Present(uint32_t syncInterval = 0, uint32_t flags = 0);

 private:
  win::HWND fWindow;
  std::shared_ptr<gfx::TBitmap32> fBuffer;
};

// A device of `driverType` and its immediate context (the context as a bare interface, to be asked
// for TD3DDeviceContext). The hardware kind fails on a machine without a hardware driver.
VEXO_D2D_API HRESULT D3D11CreateDevice(D3D_DRIVER_TYPE driverType, rtl::TRefPtr<TD3DDevice>& device,
                                       rtl::TRefPtr<rtl::IInterface>& immediateContext);

}  // namespace vexo::d2d
