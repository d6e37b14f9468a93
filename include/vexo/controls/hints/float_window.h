// THtFloatWindow: a floating window that shows an element's "floathint" HTML near the pointer. Here
// it keeps what it was asked to show; the window itself comes with its document.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtFloatWindow : public vcl::TComponent {
  VEXO_CLASS(THtFloatWindow)

 public:
  using vcl::TComponent::TComponent;

  // Shows HTML in a W x H window at (X, Y) on the screen; MainDoc is the document it belongs to.
  void Show(int32_t X, int32_t Y, int32_t W, int32_t H, const String& HTML, THtDocument* MainDoc,
            bool Animated);
  // Hides the window; without Force a window the pointer is over stays.
  void Hide(bool Force);
  bool Showing() const { return fShowing; }
  // What the last Show asked.
  rtl::TRect ShownBounds() const { return fShownBounds; }
  const String& HTML() const { return fHTML; }
  THtDocument* MainDoc() const { return fMainDoc; }
  bool Animated() const { return fAnimated; }

  // http and https resources of the shown HTML may be downloaded.
  bool WebLoading = true;
  // The window hides when the pointer leaves it.
  bool HideOnLeave = true;

 private:
  String fHTML;
  THtDocument* fMainDoc = nullptr;
  rtl::TRect fShownBounds;
  bool fAnimated = false;
  bool fShowing = false;
};

}  // namespace vexo
