/*
 * Turns a parsed selector back into CSS text. AsString follows the Parent links from this compound
 * outwards, then writes the chain in reverse through AppendCompoundText, which calls itself for
 * negations. Parts come out in a fixed order whatever the source had, and
 * TCSSStyleSheet::ClearSection compares rules by this text.
 */
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_selector.h"

namespace vexo {

namespace {

constexpr std::u16string_view kCombinatorTexts[] = {u" ", u">", u"+", u"~"};

String NthChildArgument(int32_t Param) {
  switch (Param) {
    case kCSSNthOdd:
      return u"odd";
    case kCSSNthEven:
      return u"even";
    default:
      return rtl::IntToStr(Param);
  }
}

}  // namespace

void TCSSSelector::AppendCompoundText(String& Text) const {
  Text += Tag;
  if (!ID.empty()) Text.append(u"#").append(ID);
  for (const TCSSClassRec& Class : Classes)
    Text.append(u".").append(Class.s);
  if (!Condition.empty()) Text.append(u"[").append(Condition).append(u"]");
  const rtl::TEnumInfo& names = rtl::EnumInfo<TCSSPseudoClass>();
  for (int32_t member = pcNone + 1; member < names.Count(); ++member) {
    if (!Pseudo.Contains(static_cast<TCSSPseudoClass>(member))) continue;
    // The name without its "pc" prefix; nth-child keeps its argument, so that :nth-child(2) and
    // :nth-child(3) stay apart.
    Text.append(u":").append(std::u16string_view(names.Name(member)).substr(2));
    if (member == pcNthChild) Text.append(u"(").append(NthChildArgument(PseudoParam)).append(u")");
  }
  if (!Lang.empty()) Text.append(u":lang(").append(Lang).append(u")");
  for (const std::unique_ptr<TCSSSelector>& Negation : SNot) {
    Text += u":not(";
    Negation->AppendCompoundText(Text);
    Text += u")";
  }
}

String TCSSSelector::AsString() const {
  std::vector<const TCSSSelector*> chain;
  for (const TCSSSelector* S = this; S; S = S->Parent.get())
    chain.push_back(S);
  String text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Position tells how a compound is joined to its Parent, so its combinator goes in front of it
    // and the outermost compound gets none: "ul>li" is li with Parent ul.
    if (it != chain.rbegin()) text += kCombinatorTexts[(*it)->Position];
    (*it)->AppendCompoundText(text);
  }
  return text;
}

}  // namespace vexo
