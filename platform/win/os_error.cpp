/*
 * Throws an errno value as rtl::EOSError, its text taken from the standard library's generic
 * category.
 */
#include "os_error.h"

#include <system_error>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::win::detail {

void RaiseOSError(int errorCode) {
  throw rtl::EOSError(rtl::UTF8Decode(std::generic_category().message(errorCode)), errorCode);
}

}  // namespace vexo::win::detail
