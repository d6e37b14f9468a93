// The drawing objects every Direct2D canvas of the process shares: one device, one factory set,
// one text factory, one DC render target and the swap chain of the window being painted.
#pragma once

#include <cstdint>

#include "vexo/d2d/devices.h"
#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/factory.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/refcount.h"
#include "vexo/view/export.h"
#include "vexo/win/window.h"

namespace vexo {

// A capability the machine lacks.
VEXO_DECLARE_EXCEPTION(ENotSupportedException, rtl::Exception)

class VEXO_VIEW_API THtD2DHelper {
 public:
  // Makes every shared object; a failure raises rtl::EOSError (a device, factory or adapter call)
  // or ENotSupportedException (a missing interface). Without the 1.1 device the device context
  // stays null and only the DC render target serves.
  THtD2DHelper();
  THtD2DHelper(const THtD2DHelper&) = delete;
  THtD2DHelper& operator=(const THtD2DHelper&) = delete;

  const rtl::TRefPtr<d2d::TD3DDevice>& D3DDevice() const { return FD3DDevice; }
  const rtl::TRefPtr<d2d::TD3DDeviceContext>& D3DDeviceContext() const { return FD3DDeviceContext; }
  const rtl::TRefPtr<d2d::TDeviceContext>& DeviceContext() const { return FDeviceContext; }
  const rtl::TRefPtr<d2d::TD2D1Device>& D2D1Device() const { return FD2D1Device; }
  const rtl::TRefPtr<d2d::TFactory>& Factory() const { return FFactory; }
  const rtl::TRefPtr<d2d::TFactory1>& Factory1() const { return FFactory1; }
  const rtl::TRefPtr<d2d::TDXGIDevice>& DXGIDevice() const { return FDXGIDevice; }
  const rtl::TRefPtr<d2d::TDWriteFactory>& DWriteFactory() const { return FDWriteFactory; }
  const rtl::TRefPtr<d2d::TDXGIAdapter>& DXGIAdapter() const { return FDXGIAdapter; }
  const rtl::TRefPtr<d2d::TDXGIFactory>& DXGIFactory() const { return FDXGIFactory; }
  const rtl::TRefPtr<d2d::TDXGISurface>& LSurface() const { return LSurface_; }
  const rtl::TRefPtr<d2d::TDCRenderTarget>& DCRenderTarget() const { return FDCRenderTarget; }

  // Releases FSwapChain and makes one for `window` with a back buffer of the size given; a failure
  // raises rtl::EOSError.
  void CreateSwapChain(win::HWND window, int32_t width, int32_t height);
  // Wraps back buffer 0 of `swapChain` as a target bitmap of the device context. Clears
  // `targetBitmap` first; false without a device context, chain or buffer, or when the bitmap
  // fails.
  bool CreateTargetBitmap(d2d::TSwapChain* swapChain, rtl::TRefPtr<d2d::TBitmap1>& targetBitmap);
  // An opaque target bitmap of the device context; a failure (or no device context) raises
  // rtl::EOSError.
  void CreateMemoryBitmap(int32_t width, int32_t height, rtl::TRefPtr<d2d::TBitmap1>& targetBitmap);
  // Replaces the DC render target by a new one of the same properties.
  void RecreateDCTarget();

 private:
  rtl::TRefPtr<d2d::TD3DDevice> FD3DDevice;
  rtl::TRefPtr<d2d::TD3DDeviceContext> FD3DDeviceContext;
  rtl::TRefPtr<d2d::TDeviceContext> FDeviceContext;
  rtl::TRefPtr<d2d::TD2D1Device> FD2D1Device;
  rtl::TRefPtr<d2d::TFactory> FFactory;
  rtl::TRefPtr<d2d::TFactory1> FFactory1;
  rtl::TRefPtr<d2d::TDXGIDevice> FDXGIDevice;
  rtl::TRefPtr<d2d::TDWriteFactory> FDWriteFactory;
  rtl::TRefPtr<d2d::TDXGIAdapter> FDXGIAdapter;
  rtl::TRefPtr<d2d::TDXGIFactory> FDXGIFactory;
  rtl::TRefPtr<d2d::TDXGISurface> LSurface_;
  rtl::TRefPtr<d2d::TDCRenderTarget> FDCRenderTarget;

 public:
  // The chain of the window the last full-window scene painted; canvases release and remake it.
  rtl::TRefPtr<d2d::TSwapChain> FSwapChain;
};

// The process's one helper, made on the first call (under a lock; later calls read it without
// one). A creation that raises leaves none, so the next call tries again.
VEXO_VIEW_API THtD2DHelper& D2DHelper();
// D2DHelper()'s text factory, a new reference.
VEXO_VIEW_API rtl::TRefPtr<d2d::TDWriteFactory> DWriteFactory();
// Frees the helper and everything it holds; the next D2DHelper() makes a new one.
VEXO_VIEW_API void FinalizeDeviceLayer();

}  // namespace vexo
