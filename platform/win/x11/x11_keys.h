// X keysyms as the layer's virtual keys.
#pragma once

#include <X11/X.h>

#include <cstdint>

namespace vexo::win::detail {

// 0 for a keysym without a virtual key.
int32_t VirtualKeyOfKeysym(KeySym keysym);

}  // namespace vexo::win::detail
