#include "x11_window_backend.h"

namespace vexo::win::detail {

std::unique_ptr<TWindowBackend> OpenX11WindowBackend(const std::string&) {
  return nullptr;
}

}  // namespace vexo::win::detail
