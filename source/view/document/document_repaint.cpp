/*
 * A repaint request reaches the host through OnRepaint, or waits in NeedRepaint.
 */
#include "vexo/view/document/document.h"

namespace vexo {

void THtDocument::Repaint() {
  if (Painting || !OnRepaint) {
    NeedRepaint = true;
    return;
  }
  OnRepaint(this);
  NeedRepaint = false;
}

}  // namespace vexo
