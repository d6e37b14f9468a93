/*
 * Makes and holds the Direct3D, Direct2D, DXGI and DirectWrite objects the canvases share. One
 * helper serves the whole process: D2DHelper builds it on first use, and FinalizeDeviceLayer
 * deletes it. Its constructor works from the Direct3D device to the factories and ends with the DC
 * render target. The Direct2D 1.1 device context is optional, and the methods that make bitmaps
 * check for it.
 */
#include "vexo/backends/d2d/device_layer.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "vexo/d2d/results.h"

namespace vexo {
namespace {

using d2d::Check;
using d2d::Succeeded;

// The render target properties of every DC target: premultiplied B8G8R8A8 at the system DPI,
// GDI-compatible.
d2d::D2D1_RENDER_TARGET_PROPERTIES DCTargetProperties() {
  return {d2d::D2D1_RENDER_TARGET_TYPE::DEFAULT,
          {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED},
          0,
          0,
          d2d::D2D1_RENDER_TARGET_USAGE::GDI_COMPATIBLE,
          d2d::D2D1_FEATURE_LEVEL::DEFAULT};
}

void UseDefaultAntialiasing(d2d::TRenderTarget& target) {
  target.SetAntialiasMode(d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  target.SetTextAntialiasMode(d2d::D2D1_TEXT_ANTIALIAS_MODE::CLEARTYPE);
}

// The lock covers making and deleting the helper; the atomic pointer lets calls that find it ready
// go without the lock.
std::mutex gHelperLock;
std::atomic<THtD2DHelper*> gHelper{nullptr};

}  // namespace

// Floating-point exceptions stay masked on this platform, so device creation needs no mask change.
THtD2DHelper::THtD2DHelper() {
  rtl::TRefPtr<rtl::IInterface> immediateContext;
  // Without a usable hardware device, WARP, the software rasterizer, takes over; only its failure
  // is an error.
  if (!Succeeded(d2d::D3D11CreateDevice(d2d::D3D_DRIVER_TYPE::HARDWARE, FD3DDevice, immediateContext)))
    Check(d2d::D3D11CreateDevice(d2d::D3D_DRIVER_TYPE::WARP, FD3DDevice, immediateContext));

  // FFactory is set on either branch, while FFactory1 stays null where only the older factory can
  // be made. That null is what later rules out the 1.1 device.
  if (Succeeded(d2d::D2D1CreateFactory(d2d::D2D1_FACTORY_TYPE::SINGLE_THREADED, FFactory1)))
    FFactory = FFactory1;
  else
    Check(d2d::D2D1CreateFactory(d2d::D2D1_FACTORY_TYPE::SINGLE_THREADED, FFactory));

  if (!Succeeded(d2d::QueryInterface(immediateContext, FD3DDeviceContext)))
    throw ENotSupportedException(u"ID3D11DeviceContext not supported");
  if (!Succeeded(d2d::QueryInterface(FD3DDevice, FDXGIDevice)))
    throw ENotSupportedException(u"IDXGIDevice not supported");

  // Without the 1.1 device the canvases use the DC render target only.
  if (FFactory1 && Succeeded(FFactory1->CreateDevice(*FDXGIDevice, FD2D1Device)) &&
      Succeeded(FD2D1Device->CreateDeviceContext(d2d::D2D1_DEVICE_CONTEXT_OPTIONS::NONE, FDeviceContext)))
    UseDefaultAntialiasing(*FDeviceContext);

  if (!Succeeded(d2d::DWriteCreateFactory(d2d::DWRITE_FACTORY_TYPE::SHARED, FDWriteFactory)))
    throw ENotSupportedException(u"IDWriteFactory not supported");

  // DXGI wants a swap chain made by the factory its device came from, so the factory is reached
  // through the device's adapter and not created anew.
  Check(FDXGIDevice->GetAdapter(FDXGIAdapter));
  Check(FDXGIAdapter->GetParent(FDXGIFactory));
  RecreateDCTarget();
}

void THtD2DHelper::RecreateDCTarget() {
  // The old target is let go first, so a failed creation leaves none. The new one starts with
  // default modes and has to be given the antialiasing again.
  FDCRenderTarget = nullptr;
  Check(FFactory->CreateDCRenderTarget(DCTargetProperties(), FDCRenderTarget));
  UseDefaultAntialiasing(*FDCRenderTarget);
}

void THtD2DHelper::CreateSwapChain(win::HWND window, int32_t width, int32_t height) {
  FSwapChain = nullptr;
  d2d::TDXGI_SWAP_CHAIN_DESC desc;
  desc.BufferDesc.Width = uint32_t(width);
  desc.BufferDesc.Height = uint32_t(height);
  desc.BufferDesc.Format = d2d::DXGI_FORMAT::B8G8R8A8_UNORM;
  desc.SampleDesc = {1, 0};
  desc.BufferUsage = d2d::DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.BufferCount = 2;
  desc.OutputWindow = window;
  desc.Windowed = true;
  // The sequential effect keeps the back buffer's contents after a present.
  desc.SwapEffect = d2d::DXGI_SWAP_EFFECT::SEQUENTIAL;
  Check(FDXGIFactory->CreateSwapChain(*FD3DDevice, desc, FSwapChain));
}

// Reports failure by returning false, with targetBitmap null when there is no swap chain, device
// context or buffer. At 96 DPI one drawing unit is one pixel. A bitmap on a swap chain's buffer
// must be marked CANNOT_DRAW: it can be drawn to, but not used as a source.
bool THtD2DHelper::CreateTargetBitmap(d2d::TSwapChain* swapChain, rtl::TRefPtr<d2d::TBitmap1>& targetBitmap) {
  targetBitmap = nullptr;
  LSurface_ = nullptr;
  if (!swapChain || !FDeviceContext || !Succeeded(swapChain->GetBuffer(0, LSurface_))) return false;
  const d2d::TD2D1_BITMAP_PROPERTIES1 properties{
      {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED},
      96,
      96,
      d2d::D2D1_BITMAP_OPTIONS::TARGET | d2d::D2D1_BITMAP_OPTIONS::CANNOT_DRAW};
  return Succeeded(FDeviceContext->CreateBitmapFromDxgiSurface(*LSurface_, &properties, targetBitmap));
}

void THtD2DHelper::CreateMemoryBitmap(int32_t width, int32_t height,
                                      rtl::TRefPtr<d2d::TBitmap1>& targetBitmap) {
  targetBitmap = nullptr;
  // A missing device context is an error here, whereas CreateTargetBitmap returns false for it.
  if (!FDeviceContext) Check(d2d::E_NOINTERFACE);
  // Alpha is ignored, so the bitmap counts as opaque. Without CANNOT_DRAW it can also be drawn
  // onto another target.
  const d2d::TD2D1_BITMAP_PROPERTIES1 properties{
      {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::IGNORE},
      96,
      96,
      d2d::D2D1_BITMAP_OPTIONS::TARGET};
  Check(FDeviceContext->CreateBitmap({uint32_t(width), uint32_t(height)}, nullptr, 0, properties,
                                     targetBitmap));
}

THtD2DHelper& D2DHelper() {
  if (THtD2DHelper* made = gHelper.load(std::memory_order_acquire)) return *made;
  std::lock_guard lock(gHelperLock);
  // Another thread may have made the helper while this one waited for the lock, so the pointer is
  // read again.
  if (THtD2DHelper* made = gHelper.load(std::memory_order_relaxed)) return *made;
  // The pointer is published only after the constructor has finished. If that throws, gHelper
  // stays null and the next call tries again.
  auto helper = std::make_unique<THtD2DHelper>();
  gHelper.store(helper.get(), std::memory_order_release);
  return *helper.release();
}

rtl::TRefPtr<d2d::TDWriteFactory> DWriteFactory() {
  return D2DHelper().DWriteFactory();
}

// References from D2DHelper end here, so no canvas may still be using one. With no helper the
// delete does nothing, and a later D2DHelper call would build a new one.
void FinalizeDeviceLayer() {
  std::lock_guard lock(gHelperLock);
  delete gHelper.exchange(nullptr, std::memory_order_acq_rel);
}

}  // namespace vexo
