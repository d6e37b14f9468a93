/*
 * Keeps one last-error code per thread, so a failure recorded on one thread never shows on
 * another, and raises it as an exception on request.
 */
#include "vexo/gdi/errors.h"

#include <string>

#include "vexo/rtl/exceptions.h"

namespace vexo::gdi {

namespace {
thread_local uint32_t lastError = 0;
}  // namespace

uint32_t GetLastError() {
  return lastError;
}

void SetLastError(uint32_t code) {
  lastError = code;
}

void RaiseLastOSError() {
  const std::string text = "System Error.  Code: " + std::to_string(lastError) + ".";
  throw rtl::EOSError(String(text.begin(), text.end()), int32_t(lastError));
}

}  // namespace vexo::gdi
