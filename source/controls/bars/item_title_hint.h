// The balloon a bar shows for the item under the pointer: the "title" of the item document's first
// element.
#pragma once

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"

namespace vexo::detail {

// Where the pointer is reported to the document of an item it left, off every element.
constexpr int32_t kItemAwayPoint = -1000;
// Where it is reported when it left the control.
constexpr int32_t kControlAwayPoint = -100;

// Shows the title, when the first element has one, at the middle of Item (client coordinates of
// Control): at its top edge, or at its bottom edge when the top lies in the upper half of the screen.
void ShowItemTitle(THtBalloonHint& Hint, const THtDocument& Doc, const vcl::TControl& Control,
                   const rtl::TRect& Item, const rtl::TStrings& Styles, const TGetUrlEvent& OnGetURL);
void HideItemTitle(THtBalloonHint& Hint);

}  // namespace vexo::detail
