// Documents filled through SetInnerHTML, and what their style sheet gives one element.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

// The declarations Sheet gives the element with the id, as "name:value;" in cascade order; none
// when no element has it.
inline std::vector<String> MatchedDeclarations(const TCSSStyleSheet& Sheet, const THtDocument& Doc,
                                               const String& Id, TCSSMedia Media = cmScreen) {
  const auto* element = dynamic_cast<const TElement*>(Doc.FindNodebyAttr(u"", u"id", Id));
  std::vector<String> declarations;
  if (!element) return declarations;
  TCSSWeightList list(8, nullptr);
  Sheet.GetElementSelectors(*element, list, {}, Media);
  for (int32_t i = 0; i < list.Count(); ++i)
    declarations.push_back(CSSValuetoString(*list.GetValue(i)));
  return declarations;
}

class ParseTimeTest : public ::testing::Test {
 protected:
  // The document's own sheet's declarations for the element with the id.
  std::vector<String> Matched(const String& Id) const {
    return MatchedDeclarations(*Doc.Styles, Doc, Id, Doc.Media());
  }

  THtDocument Doc;
};

}  // namespace vexo::tests
