// Control colours to the ARGB colours the canvases draw with.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/view/export.h"

namespace vexo {

// 0x00BBGGRR to the opaque 0xFFRRGGBB; the high byte is ignored.
VEXO_VIEW_API uint32_t ColorRefToARGB(uint32_t c);

// A control colour (0x00BBGGRR, negative for a system colour) as the active style shows it, always
// opaque. Control is kept for callers that name one; one style serves the whole process.
VEXO_VIEW_API uint32_t ControlColortoARGB(const rtl::TObject* Control, int32_t Color);

}  // namespace vexo
