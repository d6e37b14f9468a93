// The shadow blur's kernel and row blur, which live with the bitmaps they work on.
#pragma once

#include "vexo/core/base/colors.h"
#include "vexo/gfx/blur.h"

namespace vexo {

using gfx::BlurRow;
using gfx::kKernelMaxSize;
using gfx::MakeGaussianKernel;
using gfx::TKernel;

}  // namespace vexo
