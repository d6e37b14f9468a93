// The library-host flag.
#include "vexo/rtl/libraryhost.h"

#include <atomic>

namespace vexo::rtl {

namespace {
// False until SetIsLibrary is called. Relaxed access suffices for a lone flag, but orders no other
// data.
std::atomic<bool> gIsLibrary{false};
}  // namespace

bool IsLibrary() {
  return gIsLibrary.load(std::memory_order_relaxed);
}

void SetIsLibrary(bool value) {
  gIsLibrary.store(value, std::memory_order_relaxed);
}

}  // namespace vexo::rtl
