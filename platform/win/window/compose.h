// A window as the screen shows it, composed from the buffers of the window and its children.
#pragma once

#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "window_record.h"

namespace vexo::win::detail {

std::unique_ptr<gfx::TBitmap32> ComposeWindow(const TWindow& window);

}  // namespace vexo::win::detail
