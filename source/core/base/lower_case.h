// Lowering of names read from HTML and CSS text: A-Z only, so every other character, whatever
// its script, is compared as written.
#pragma once

#include "vexo/rtl/types.h"

namespace vexo {

void vLower(String& s);
// The same as vLower: a String owns its units, so there is no shared copy for either to spare.
void hLower(String& s);

}  // namespace vexo
