// Pixels copied into a bitmap of their own.
#pragma once

#include <memory>

#include "vexo/gfx/bitmap32.h"

namespace vexo::d2d {

std::shared_ptr<gfx::TBitmap32> CopyOf(const gfx::TBitmap32& pixels);

}  // namespace vexo::d2d
