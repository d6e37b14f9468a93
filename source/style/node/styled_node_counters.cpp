// CSS counters and list markers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_tables.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/node/counter_scope_cache.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// Letters as CSS's alphabetic counter style writes them: "a" to "z", then "aa", "ab" ... "zz", "aaa".
String AlphabeticMarker(int32_t Value, char16_t First) {
  String letters;
  // There is no zero digit, hence the n - 1 before both the remainder and the division. For 28, 27
  // % 26 is 1 and gives "b", then 27 / 26 leaves 1, which gives "a" in front: "ab".
  for (int64_t n = Value; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(First + (n - 1) % 26));
  return letters;
}

// The Greek small letters without the final sigma, counted as the alphabetic style counts.
String GreekMarker(int32_t Value) {
  String letters;
  for (int64_t n = Value; n > 0; n = (n - 1) / 24) {
    const auto index = static_cast<char16_t>((n - 1) % 24);
    // The final sigma is the eighteenth code point from alpha, so indexes from 17 on move up by
    // one: 18 gives U+03C3 instead of U+03C2. After 24 letters, 25 starts the two-letter markers.
    letters.insert(letters.begin(), static_cast<char16_t>(u'\u03B1' + index + (index >= 17 ? 1 : 0)));
  }
  return letters;
}

// Armenian numerals up to 9999: one letter per decimal digit that is not zero, the nine letters of
// each place following those of the place below, from ones at First.
String ArmenianMarker(int32_t Value, char16_t First) {
  // Digits are taken from the ones upwards and put in front, so the highest place comes first. For
  // 23 with First at U+0531, the 3 gives U+0533 and the 2, nine letters on, gives U+053B before
  // it.
  String letters;
  for (int32_t place = 0; Value > 0; ++place, Value /= 10)
    if (const int32_t digit = Value % 10; digit > 0)
      letters.insert(letters.begin(), static_cast<char16_t>(First + place * 9 + digit - 1));
  return letters;
}

// Georgian numerals up to 19999: letters by place as Armenian ones, but not in alphabet order, and
// one letter for ten thousand.
String GeorgianMarker(int32_t Value) {
  static constexpr char16_t kLetters[4][9] = {
      {u'\u10D0', u'\u10D1', u'\u10D2', u'\u10D3', u'\u10D4', u'\u10D5', u'\u10D6', u'\u10F1', u'\u10D7'},
      {u'\u10D8', u'\u10D9', u'\u10DA', u'\u10DB', u'\u10DC', u'\u10F2', u'\u10DD', u'\u10DE', u'\u10DF'},
      {u'\u10E0', u'\u10E1', u'\u10E2', u'\u10F3', u'\u10E4', u'\u10E5', u'\u10E6', u'\u10E7', u'\u10E8'},
      {u'\u10E9', u'\u10EA', u'\u10EB', u'\u10EC', u'\u10ED', u'\u10EE', u'\u10F4', u'\u10EF', u'\u10F0'}};
  // The ten-thousands letter is written here, and the % 10 below then drops that digit from the
  // thousands: 10001 gives U+10F5 and U+10D0. Rows of the table go by place, starting with the
  // ones.
  String letters = Value >= 10000 ? String(1, u'\u10F5') : String();
  for (int32_t place = 3, unit = 1000; place >= 0; --place, unit /= 10)
    if (const int32_t digit = Value / unit % 10; digit > 0) letters += kLetters[place][digit - 1];
  return letters;
}

String RomanMarker(int32_t Value, bool Lower) {
  String text;
  // Each value is subtracted as often as it fits, so the largest must be met first. The backward
  // walk therefore relies on RomanNumerals being in ascending order.
  for (auto it = RomanNumerals.rbegin(); it != RomanNumerals.rend(); ++it)
    for (; Value >= it->Value; Value -= it->Value)
      text += it->Letters;
  return Lower ? rtl::LowerCase(text) : text;
}

int32_t CounterNumber(const TCSSToken& Token) {
  if (Token.CType != ctNumber) return 0;
  const float n = Token.AsFloat();
  // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
  if (std::isnan(n)) return 0;
  // The clamp works in double because the largest int32_t has no exact float value. 3e9 becomes
  // 2147483647, and fractions are cut off towards zero.
  return static_cast<int32_t>(
      std::clamp<double>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The three steps belong together: OwnCounter does not look at Counters unless the flag is set,
// and the scope cache has to hear that a node now holds this name. Callers first make sure the
// node has no counter of that name.
void StartCounter(TStyledHTMLNode& Node, const String& Name, int32_t Value) {
  Node.Counters.push_back({Name, Value});
  Node.Flags.Include(efHasCounters);
  TCounterScopeCache::CounterChanged(Name);
}

}  // namespace

// Each style is used only within the range it can write. Outside it, and for kinds not listed, the
// decimal number is returned: 4000 in Roman gives "4000", and 0 in an alphabetic style gives "0".
String TStyledHTMLNode::ListCountertoString(TListStyleType Kind, int32_t Value) {
  constexpr int32_t kLargestRoman = 3999;
  constexpr int32_t kLargestArmenian = 9999;
  constexpr int32_t kLargestGeorgian = 19999;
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
    case lstLowerGreek:
      if (Value >= 1) return GreekMarker(Value);
      break;
    case lstArmenian:
    case lstUpperArmenian:
    case lstLowerArmenian:
      if (Value >= 1 && Value <= kLargestArmenian)
        return ArmenianMarker(Value, Kind == lstLowerArmenian ? u'\u0561' : u'\u0531');
      break;
    case lstGeorgian:
      if (Value >= 1 && Value <= kLargestGeorgian) return GeorgianMarker(Value);
      break;
    default:
      break;
  }
  return rtl::IntToStr(Value);
}

void TStyledHTMLNode::ResetCSSCounter(TCSSTokenSequence& Sequence) {
  if (!Sequence.T) return;
  // The name is copied before Next moves the sequence on to the value. "item 3" starts at 3, and
  // "item" alone starts at 0.
  const String name = Sequence.T->Name;
  const int32_t value = Sequence.Next() ? CounterNumber(*Sequence.T) : 0;
  // Only this node's own counter is overwritten. One of the same name further out stays as it is,
  // and a new counter here nests inside it.
  if (TCSSCounter* own = OwnCounter(name)) {
    own->Value = value;
    return;
  }
  StartCounter(*this, name, value);
}

// The flag spares a search on nodes without counters. The pointer returned aims into Counters, so
// it is good only as long as that element stays in place.
TCSSCounter* TStyledHTMLNode::OwnCounter(const String& Name) {
  if (!Flags.Contains(efHasCounters)) return nullptr;
  for (TCSSCounter& counter : Counters)
    if (counter.Name == Name) return &counter;
  return nullptr;
}

namespace {

TCSSCounter* OwnCounter(THtNode* Node, const String& Name) {
  TStyledHTMLNode* styled = AsStyledNode(Node);
  return styled ? styled->OwnCounter(Name) : nullptr;
}

// The slow walk, which a style pass's cache stands in for: the counter Name of Node or of the
// nearest preceding sibling that has one.
TCSSCounter* CounterAtLevel(THtNode* Node, const String& Name) {
  if (TCSSCounter* own = OwnCounter(Node, Name)) return own;
  THtNode* parent = Node->Parent();
  if (!parent) return nullptr;
  // Going backwards from the node finds the nearest preceding sibling first; later siblings are
  // not considered.
  for (int32_t i = Node->NodeIndex() - 1; i >= 0; --i)
    if (TCSSCounter* sibling = OwnCounter(parent->GetNode(i), Name)) return sibling;
  return nullptr;
}

// With a scope cache active, the cache names the holding node and the counter is read from that
// node. Otherwise each level is searched from Node up to the root, so an ancestor's preceding
// siblings count too.
TCSSCounter* InnermostCounter(TStyledHTMLNode& Node, const String& Name) {
  if (TCounterScopeCache* cache = TCounterScopeCache::Active()) {
    TStyledHTMLNode* holder = cache->InnermostHolder(Node, Name);
    return holder ? holder->OwnCounter(Name) : nullptr;
  }
  for (THtNode* node = &Node; node; node = node->Parent())
    if (TCSSCounter* counter = CounterAtLevel(node, Name)) return counter;
  return nullptr;
}

}  // namespace

// The result runs from the innermost counter to the outermost, with at most one per level. Text
// that shows the outer number first has to read it backwards. It is empty when nothing is in
// scope.
std::vector<TCSSCounter*> TStyledHTMLNode::CountersInScope(const String& Name) {
  std::vector<TCSSCounter*> result;
  if (TCounterScopeCache* cache = TCounterScopeCache::Active()) {
    for (TStyledHTMLNode* holder = cache->InnermostHolder(*this, Name); holder;
         holder = cache->OuterHolder(*holder, Name))
      result.push_back(holder->OwnCounter(Name));
    return result;
  }
  for (THtNode* node = this; node; node = node->Parent())
    if (TCSSCounter* counter = CounterAtLevel(node, Name)) result.push_back(counter);
  return result;
}

void TStyledHTMLNode::IncrementCSSCounter(const String& Name) {
  TCSSCounter* counter = InnermostCounter(*this, Name);
  if (!counter) {
    // A name without a counter in scope starts on this node, as if from 0 and then raised by one.
    StartCounter(*this, Name, 1);
    return;
  }
  // At the largest int32_t the counter stays put, since signed overflow is undefined.
  if (counter->Value < std::numeric_limits<int32_t>::max()) ++counter->Value;
}

}  // namespace vexo
