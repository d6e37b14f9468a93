// The back-end on an X server: each window an X window, presents through XShm.
#pragma once

#include <memory>
#include <string>

#include "../window/window_backend.h"

namespace vexo::win::detail {

// Null when the display cannot be opened.
std::unique_ptr<TWindowBackend> OpenX11WindowBackend(const std::string& display);

}  // namespace vexo::win::detail
