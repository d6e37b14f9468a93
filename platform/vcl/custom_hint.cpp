/*
 * Records where a hint was last shown and whether it is showing, without drawing anything here.
 */
#include "vexo/vcl/custom_hint.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TCustomHint, TComponent)
VEXO_IMPLEMENT_CLASS(TBalloonHint, TCustomHint)

void TCustomHint::ShowHint(rtl::TPoint Point) {
  fShownAt = Point;
  fShowing = true;
}

void TCustomHint::HideHint() {
  fShowing = false;
}

}  // namespace vexo::vcl
