// The text factory: fonts, text formats and layouts.
#pragma once

#include <cstdint>

#include "vexo/d2d/export.h"
#include "vexo/d2d/results.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

enum class DWRITE_FACTORY_TYPE : uint32_t { SHARED, ISOLATED };

// Serves several threads at once.
class VEXO_D2D_API TDWriteFactory : public rtl::TInterfacedObject {};

// Fails (E_NOINTERFACE) on a machine without the text factory.
VEXO_D2D_API HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE type, rtl::TRefPtr<TDWriteFactory>& out);

}  // namespace vexo::d2d
