// Class operations on the "class" attribute, whole words compared case-sensitively.
#include <algorithm>
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

bool TStyledHTMLNode::HasClass(const String& CSSClass) {
  // Padding both texts with spaces makes the search match whole words, also at either end: "btn"
  // is found in "btn big" but not in "btn-big". Only spaces separate names here.
  return (u" " + GetAttribute(u"class") + u" ").find(u" " + CSSClass + u" ") != String::npos;
}

void TStyledHTMLNode::AddClass(const String& CSSClass) {
  if (HasClass(CSSClass)) return;
  SetStyleClass(GetAttribute(u"class") + u" " + CSSClass);
  StyleChanged();
}

void TStyledHTMLNode::RemoveClass(const String& CSSClass) {
  const String text = GetAttribute(u"class");
  std::vector<String> names;
  // The loop runs while start is at most the size, so the last name, which no space follows, is
  // still collected. Removing "b" from "a b c" leaves "a c".
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(u' ', start), text.size());
    names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const auto found = std::find(names.begin(), names.end(), CSSClass);
  // When the name is absent, neither the attribute nor the style is touched.
  if (found == names.end()) return;
  names.erase(found);
  String joined;
  for (size_t i = 0; i < names.size(); ++i)
    joined += (i ? u" " : u"") + names[i];
  SetStyleClass(rtl::Trim(joined));
  StyleChanged();
}

}  // namespace vexo
