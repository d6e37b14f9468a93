// A control style that fills each element it is asked to draw with a colour of its own, so a test
// reads back which element a canvas chose.
#pragma once

#include <cstdint>

#include "vexo/gfx/pixels.h"
#include "vexo/vcl/style_services.h"

namespace vexo::tests {

class TElementColorStyle : public vcl::TCustomStyleServices {
 public:
  static uint32_t ColorOf(vcl::TThemedButton Element) { return 0xFF102000 + Element; }
  uint32_t GetSystemColor(uint32_t Color) const override { return Color; }
  void DrawElement(gfx::TBitmap32& Bitmap, vcl::TThemedButton Element, const rtl::TRect& R) const override {
    gfx::Fill(Bitmap, R, ColorOf(Element));
  }
};

}  // namespace vexo::tests
