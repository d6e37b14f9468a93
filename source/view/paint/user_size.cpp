// What the user's resizing leaves in the document: the new size in the style attribute, and the
// orientation an element asks of the page it starts.
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {

void TElement::ApplyUserSize() {
  if (UserWidth() > 0)
    AddCSS(u"width:" + rtl::FloatToStr(UserWidth() + static_cast<float>(InnerDeltaX())) + u"px;", true, 0);
  if (UserHeight() > 0)
    AddCSS(u"height:" + rtl::FloatToStr(UserHeight() + static_cast<float>(InnerDeltaY())) + u"px;", true, 0);
  ChangeNotification(this, hcoSize, 0);
}

void TElement::CheckOrientation() {
  if (!Document) return;
  const String orientation = GetAttribute(u"orientation");
  if (orientation == u"portrait")
    Document->NewPageOrientation = coPortrait;
  else if (orientation == u"landscape")
    Document->NewPageOrientation = coLandscape;
}

}  // namespace vexo
