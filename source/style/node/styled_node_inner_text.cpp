// The inner text of styled nodes: undisplayed elements show nothing, and a list item's leading line
// break becomes its marker.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

constexpr std::u16string_view kListItemLineBreak = u"\r\n";

// The number of the Index-th item (0-based) of List: its "start" (1 when absent or no integer) on.
int32_t ListItemNumber(const THtNode& List, int32_t Index) {
  const int64_t start = rtl::StrToIntDef(List.GetAttribute(u"start"), 1);
  return static_cast<int32_t>(std::clamp<int64_t>(start + Index, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool TStyledHTMLNode::InnerTextHidden() const {
  return (fStyle && fStyle->Display() == dsNone) || THtmlNode::InnerTextHidden();
}

void TStyledHTMLNode::InnerTextFinish(String& Text) const {
  THtmlNode::InnerTextFinish(Text);
  if (fStyle && fStyle->Display() == dsListItem) ReplaceListItemLineBreak(Text);
}

// The marker follows the container's list style: none keeps the line break, the numbered kinds
// number the item in this element's own kind, the others give a bullet.
void TStyledHTMLNode::ReplaceListItemLineBreak(String& Text) const {
  if (!Container || !Container->BaseStyle() || !Text.starts_with(kListItemLineBreak)) return;
  const TListStyleType containerKind = Container->BaseStyle()->ListStyleType;
  if (containerKind == lstNone) return;
  String marker(kListItemLineBreak);
  if (containerKind >= lstDecimal)
    marker += ListCountertoString(fStyle->ListStyleType, ListItemNumber(*Container, TagIndex())) + u". ";
  else
    marker += u"* ";
  Text.replace(0, kListItemLineBreak.size(), marker);
}

}  // namespace vexo
