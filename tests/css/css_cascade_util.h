// Helpers of the style sheet and cascade tests: queries into weight lists, written as text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/css/css_weight_list.h"

namespace vexo::csstest {

struct TCascadeQuery {
  TCSSPseudo Pseudo;
  TCSSMedia Media = cmScreen;
  int32_t Width = 1024;
};

// The list of every sheet's declarations for Node, the sheets queried in turn as a document does.
inline std::unique_ptr<TCSSWeightList> Query(const std::vector<const TCSSStyleSheet*>& Sheets,
                                             const TStyledHTMLNode& Node, const TCascadeQuery& Q = {}) {
  auto list = std::make_unique<TCSSWeightList>(16, nullptr);
  for (const TCSSStyleSheet* sheet : Sheets)
    sheet->GetElementSelectors(Node, *list, Q.Pseudo, Q.Media, Q.Width, 0);
  return list;
}

// Each item as "weight/index name:value;", in list order.
inline std::vector<std::string> Items(const TCSSWeightList& WL) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < WL.Count(); ++i) {
    out.push_back(std::to_string(WL.GetWeight(i)) + "/" + std::to_string(WL.GetSelectorIndex(i)) + " " +
                  rtl::UTF8Encode(CSSValuetoString(*WL.GetValue(i))));
  }
  return out;
}

// The winner of each property: the last item that sets it.
inline std::map<std::string, std::string> Winners(const TCSSWeightList& WL) {
  std::map<std::string, std::string> out;
  for (int32_t i = 0; i < WL.Count(); ++i)
    out[rtl::UTF8Encode(WL.GetValue(i)->Name)] = rtl::UTF8Encode(CSSValuetoString(*WL.GetValue(i)));
  return out;
}

// The position of the last item that sets the property; -1 when none does.
inline int32_t LastIndexOf(const TCSSWeightList& WL, const char16_t* Name) {
  int32_t found = -1;
  for (int32_t i = 0; i < WL.Count(); ++i)
    if (WL.GetValue(i)->Name == Name) found = i;
  return found;
}

inline std::string Winner(const TCSSWeightList& WL, const char* Name) {
  const auto winners = Winners(WL);
  const auto it = winners.find(Name);
  return it == winners.end() ? "-" : it->second;
}

}  // namespace vexo::csstest
