// THtScrollingStyleHook: the viewer panel's vertical scroll bar under a style other than the
// system's, drawn off-screen so that the panel's OnVScrollBarPaint can add marks (search hits,
// changes) before it reaches the window.
#pragma once

#include "vexo/vcl/style_hooks.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtScrollingStyleHook : public vcl::TScrollingStyleHook {
 public:
  using vcl::TScrollingStyleHook::TScrollingStyleHook;

 protected:
  // The bar into a bitmap of its size, OnVScrollBarPaint on the bitmap's canvas, then the bitmap
  // onto the window at the bar's place.
  void DrawVertScroll(const win::TWindowBuffer& DC) override;
};

}  // namespace vexo
