// TScreen and TMouse: the screen the forms stand on and the pointer over it.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TScreen {
 public:
  int32_t Width() const;
  int32_t Height() const;
  int32_t PixelsPerInch() const;
  // The screen less what the desktop keeps for itself: the whole screen here.
  rtl::TRect WorkAreaRect() const;
};

class VEXO_VCL_API TMouse {
 public:
  // On the screen.
  rtl::TPoint CursorPos() const;
};

VEXO_VCL_API TScreen& Screen();
VEXO_VCL_API TMouse& Mouse();

}  // namespace vexo::vcl
