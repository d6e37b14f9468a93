// The folder of the running program, where a program's own relative names are looked up.
#pragma once

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// The folder that holds the executable, without a trailing "/" ("/" for a program at the root);
// "." when the executable cannot be named.
VEXO_RTL_API String ProgramFolder();

}  // namespace vexo::rtl
