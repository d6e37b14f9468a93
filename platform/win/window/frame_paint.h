// The default non-client look: a one-pixel border and scroll bars in the classic style, drawn in
// the system colours into the window's frame bitmap.
#pragma once

#include "window_record.h"

namespace vexo::win::detail {

// Draws the frame and presents its parts.
void PaintFrame(TWindow& window);

}  // namespace vexo::win::detail
