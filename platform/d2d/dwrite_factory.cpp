#include "vexo/d2d/dwrite_factory.h"

#include "fault_points.h"
#include "vexo/d2d/support.h"

namespace vexo::d2d {

HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE, rtl::TRefPtr<TDWriteFactory>& out) {
  out = nullptr;
  if (!Support().DirectWrite) return E_NOINTERFACE;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateDWriteFactory)) return fault;
  out = new TDWriteFactory;
  return S_OK;
}

}  // namespace vexo::d2d
