// The folder that the template function "include" reads from.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Empty: the folder of the running program.
extern VEXO_CORE_API String HtTemplateIncludeFolder;

// The file Name inside HtTemplateIncludeFolder, read as bytes in the system ANSI code page.
// Absolute names, ".." segments, names whose real path leaves the folder and anything but a
// regular file raise rtl::EFOpenError naming the file, as a missing or unreadable file does.
VEXO_CORE_API String ReadHtTemplateInclude(const String& Name);

}  // namespace vexo
