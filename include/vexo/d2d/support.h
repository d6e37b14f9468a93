// What the machine offers the layer, and failures a test makes a call answer.
#pragma once

#include <cstdint>

#include "vexo/d2d/export.h"
#include "vexo/d2d/results.h"

namespace vexo::d2d {

// A member set false stands for a machine without that part: no hardware driver (WARP only), no
// software rasteriser, only the 1.0 drawing factory, no text factory, no swap chains.
struct TSupport {
  bool HardwareDevice = true;
  bool SoftwareDevice = true;
  bool Direct2D11 = true;
  bool DirectWrite = true;
  bool SwapChains = true;
};

// Process-wide; every member starts true.
VEXO_D2D_API void SetSupport(const TSupport& support);
VEXO_D2D_API TSupport Support();

// The calls whose failure a caller handles.
enum class TFaultPoint {
  CreateHardwareDevice,
  CreateWarpDevice,
  CreateFactory1,
  CreateFactory,
  QueryD3DDeviceContext,
  QueryDXGIDevice,
  CreateD2D1Device,
  CreateDeviceContext,
  CreateDWriteFactory,
  GetAdapter,
  GetParent,
  CreateDCRenderTarget,
  BindDC,
  CreateSwapChain,
  GetBuffer,
  CreateBitmapFromDxgiSurface,
  CreateBitmap,
  EndDraw,
  GetFrame,
};

// The next `times` calls at `point` answer `result` instead of doing their work.
VEXO_D2D_API void InjectFault(TFaultPoint point, HRESULT result, int32_t times = 1);
VEXO_D2D_API void ClearFaults();

}  // namespace vexo::d2d
