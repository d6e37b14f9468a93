// Writing a file so that it is replaced only when the whole write succeeded.
#pragma once

#include <functional>

#include "vexo/rtl/export.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// Write fills a fresh temporary beside FileName, which then replaces FileName; when Write raises,
// the temporary goes and FileName is untouched. Raises EFCreateError when FileName exists but
// cannot be written, or when the temporary cannot be made or renamed.
VEXO_RTL_API void HtWriteFileReplacing(const String& FileName, const std::function<void(TStream&)>& Write);

}  // namespace vexo::rtl
