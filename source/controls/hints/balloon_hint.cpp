#include "vexo/controls/hints/balloon_hint.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtBalloonHint, vcl::TBalloonHint)

THtBalloonHint::THtBalloonHint(vcl::TComponent* AOwner) : vcl::TBalloonHint(AOwner) {}

}  // namespace vexo
