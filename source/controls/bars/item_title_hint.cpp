/*
 * Shows and hides the balloon with a bar item's title. Without a title nothing is touched;
 * otherwise the hint gets its styles, URL handler and text before it is shown at a screen
 * position.
 */
#include "controls/bars/item_title_hint.h"

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/core/tree/node.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::detail {

void ShowItemTitle(THtBalloonHint& Hint, const THtDocument& Doc, const vcl::TControl& Control,
                   const rtl::TRect& Item, const rtl::TStrings& Styles, const TGetUrlEvent& OnGetURL) {
  const THtNode* first = Doc.Body() ? Doc.Body()->FirstChildTag() : nullptr;
  const String title = first ? first->GetAttribute(u"title") : String();
  if (title.empty()) return;
  Hint.Styles().Assign(Styles);
  Hint.OnGetURL = OnGetURL;
  Hint.SetDescription(title);
  const int32_t middle = (Item.Left + Item.Right) / 2;
  rtl::TPoint at = Control.ClientToScreen({middle, Item.Top});
  // On a screen 1080 high the limit is 540: an item whose top is at 500 gets the balloon at its
  // bottom edge, one at 900 keeps it at the top.
  if (at.Y < vcl::Screen().Height() / 2) at = Control.ClientToScreen({middle, Item.Bottom});
  Hint.ShowHint(at);
}

void HideItemTitle(THtBalloonHint& Hint) {
  if (Hint.Showing()) Hint.HideHint();
}

}  // namespace vexo::detail
