// CSS counters and list markers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_tables.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// Letters as CSS's alphabetic counter style writes them: "a" to "z", then "aa", "ab" ... "zz", "aaa".
String AlphabeticMarker(int32_t Value, char16_t First) {
  String letters;
  for (int64_t n = Value; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(First + (n - 1) % 26));
  return letters;
}

String RomanMarker(int32_t Value, bool Lower) {
  String text;
  for (auto it = RomanNumerals.rbegin(); it != RomanNumerals.rend(); ++it)
    for (; Value >= it->Value; Value -= it->Value)
      text += it->Letters;
  return Lower ? rtl::LowerCase(text) : text;
}

int32_t CounterNumber(const TCSSToken& Token) {
  if (Token.CType != ctNumber) return 0;
  const float n = Token.AsFloat();
  if (std::isnan(n)) return 0;
  return static_cast<int32_t>(
      std::clamp<double>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

String TStyledHTMLNode::ListCountertoString(TListStyleType Kind, int32_t Value) {
  constexpr int32_t kLargestRoman = 3999;
  switch (Kind) {
    case lstUpperAlpha:
    case lstUpperLatin:
      if (Value >= 1) return AlphabeticMarker(Value, u'A');
      break;
    case lstLowerAlpha:
    case lstLowerLatin:
      if (Value >= 1) return AlphabeticMarker(Value, u'a');
      break;
    case lstUpperRoman:
    case lstLowerRoman:
      if (Value >= 1 && Value <= kLargestRoman) return RomanMarker(Value, Kind == lstLowerRoman);
      break;
    default:
      break;
  }
  return rtl::IntToStr(Value);
}

void TStyledHTMLNode::ResetCSSCounter(TCSSTokenSequence& Sequence) {
  if (!Sequence.T) return;
  const String name = Sequence.T->Name;
  const int32_t value = Sequence.Next() ? CounterNumber(*Sequence.T) : 0;
  const auto found =
      std::find_if(Counters.begin(), Counters.end(), [&](const TCSSCounter& c) { return c.Name == name; });
  if (found != Counters.end()) {
    found->Value = value;
    return;
  }
  Counters.push_back({name, value});
  Flags.Include(efHasCounters);
}

namespace {

TCSSCounter* OwnCounter(THtNode* Node, const String& Name) {
  auto* styled = dynamic_cast<TStyledHTMLNode*>(Node);
  if (!styled || !styled->Flags.Contains(efHasCounters)) return nullptr;
  for (TCSSCounter& counter : styled->Counters)
    if (counter.Name == Name) return &counter;
  return nullptr;
}

// The counter Name of Node or of the nearest preceding sibling that has one.
TCSSCounter* CounterAtLevel(THtNode* Node, const String& Name) {
  if (TCSSCounter* own = OwnCounter(Node, Name)) return own;
  THtNode* parent = Node->Parent();
  if (!parent) return nullptr;
  for (int32_t i = Node->NodeIndex() - 1; i >= 0; --i)
    if (TCSSCounter* sibling = OwnCounter(parent->GetNode(i), Name)) return sibling;
  return nullptr;
}

}  // namespace

std::vector<TCSSCounter*> TStyledHTMLNode::CountersInScope(const String& Name) {
  std::vector<TCSSCounter*> result;
  for (THtNode* node = this; node; node = node->Parent())
    if (TCSSCounter* counter = CounterAtLevel(node, Name)) result.push_back(counter);
  return result;
}

void TStyledHTMLNode::IncrementCSSCounter(const String& Name) {
  const std::vector<TCSSCounter*> scope = CountersInScope(Name);
  if (scope.empty()) return;
  TCSSCounter& counter = *scope.front();
  if (counter.Value < std::numeric_limits<int32_t>::max()) ++counter.Value;
}

}  // namespace vexo
