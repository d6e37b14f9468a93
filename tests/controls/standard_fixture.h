// The standard HTML controls on a shown headless form: a pinned font, the pointer moved and the
// buttons pressed through the headless input, and the form's pixels under a control.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "panel_offscreen.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"

namespace vexo::tests {

// The pixels of R in Image that are exactly Color.
inline int32_t CountPixels(const gfx::TBitmap32& Image, const rtl::TRect& R, uint32_t Color) {
  int32_t count = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      count += Image.Pixel(x, y) == Color;
  return count;
}

class StandardControlsTest : public ::testing::Test {
 protected:
  StandardControlsTest() {
    InitializeView();
    form.SetBounds(0, 0, 400, 300);
    form.SetColor(0x00D0E0F0);
    form.Show();
  }
  ~StandardControlsTest() override { vcl::ProcessMessages(); }

  // Control on the form at (Left, Top) with the pinned font.
  template <class TControlClass>
  TControlClass& Make(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    auto* control = new TControlClass(&form);
    control->Font().SetName(u"Arial");
    control->SetBounds(Left, Top, Width, Height);
    control->SetParent(&form);
    return *control;
  }

  static void MoveTo(const vcl::TControl& Control, int32_t X, int32_t Y) {
    const rtl::TPoint at = Control.ClientToScreen({X, Y});
    win::headless::MoveMouse(at.X, at.Y);
    vcl::ProcessMessages();
  }
  static void Click(const vcl::TControl& Control, int32_t X, int32_t Y) {
    MoveTo(Control, X, Y);
    win::headless::Press(win::headless::TMouseButton::Left);
    win::headless::Release(win::headless::TMouseButton::Left);
    vcl::ProcessMessages();
  }

  // The form's pixels under Control, as shown.
  std::unique_ptr<gfx::TBitmap32> Shot(const vcl::TControl& Control) {
    vcl::ProcessMessages();
    const std::unique_ptr<gfx::TBitmap32> whole = win::CaptureWindow(form.Handle());
    auto part = std::make_unique<gfx::TBitmap32>(Control.Width(), Control.Height());
    const rtl::TRect bounds = Control.BoundsRect();
    gfx::CopyRect(*part, {0, 0, Control.Width(), Control.Height()}, *whole, bounds);
    return part;
  }

  vcl::TForm form{nullptr};
};

}  // namespace vexo::tests
