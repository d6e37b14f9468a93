// The drawing factory (1.0 and 1.1), the drawing device and what they make.
#pragma once

#include <cstdint>

#include "vexo/d2d/dc_render_target.h"
#include "vexo/d2d/device_context.h"
#include "vexo/d2d/devices.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/geometry.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/d2d/stroke_style.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

enum class D2D1_FACTORY_TYPE : uint32_t { SINGLE_THREADED, MULTI_THREADED };

class VEXO_D2D_API TFactory : public rtl::TInterfacedObject {
 public:
  // A target for device contexts; the properties' DPI of 0 stands for 96.
  HRESULT CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES& properties,
                               rtl::TRefPtr<TDCRenderTarget>& out);
  // `dashes` (`count` lengths in stroke widths) are read for the custom dash style only, which
  // needs at least one.
  HRESULT CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties, const float* dashes,
                            uint32_t count, rtl::TRefPtr<TStrokeStyle>& out);
  HRESULT CreatePathGeometry(rtl::TRefPtr<TPathGeometry>& out);
  HRESULT CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& rect,
                                         rtl::TRefPtr<TRoundedRectangleGeometry>& out);
};

class VEXO_D2D_API TD2D1Device : public rtl::TInterfacedObject {
 public:
  HRESULT CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS options, rtl::TRefPtr<TDeviceContext>& out);
};

class VEXO_D2D_API TFactory1 : public TFactory {
 public:
  HRESULT CreateDevice(TDXGIDevice& device, rtl::TRefPtr<TD2D1Device>& out);
};

// The 1.1 factory, failing (E_NOINTERFACE) on a machine with only the 1.0 one.
VEXO_D2D_API HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE type, rtl::TRefPtr<TFactory1>& out);
// The factory the machine has: a TFactory1 unless it has only the 1.0 one.
VEXO_D2D_API HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE type, rtl::TRefPtr<TFactory>& out);

}  // namespace vexo::d2d
