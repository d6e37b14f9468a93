#include "vexo/controls/hints/float_window.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtFloatWindow, vcl::TComponent)

void THtFloatWindow::Show(int32_t X, int32_t Y, int32_t W, int32_t H, const String& HTML,
                          THtDocument* MainDoc, bool Animated) {
  fShownBounds = {X, Y, X + W, Y + H};
  fHTML = HTML;
  fMainDoc = MainDoc;
  fAnimated = Animated;
  fShowing = true;
}

void THtFloatWindow::Hide(bool /*Force*/) {
  fShowing = false;
}

}  // namespace vexo
