// The text of generated content: the page number and page count placeholders, then a leading
// counter() or counters() form replaced by the counters of the element and its ancestors.
#include <string_view>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {

namespace {

constexpr std::u16string_view kCounter = u"counter(";
constexpr std::u16string_view kCounters = u"counters(";
// The recording canvases put the page count in its place when paging ends.
constexpr std::u16string_view kPageCountPlaceholder = u"$$|$#";

// The arguments of a leading function form (up to its ")") and the text after it.
struct TCounterForm {
  String Arguments;
  String Rest;
};

TCounterForm SplitForm(const String& s, size_t Open) {
  const size_t close = s.find(u')', Open);
  if (close == String::npos) return {s.substr(Open), {}};
  return {s.substr(Open, close - Open), s.substr(close + 1)};
}

// A list style name as CSS writes it ("lower-roman"); decimal when it names none.
TListStyleType CounterStyle(const String& Name) {
  String key = rtl::Trim(Name);
  std::erase(key, u'-');
  if (rtl::SameText(key, u"disc")) return lstDisk;
  TListStyleType kind = lstDecimal;
  if (!IsEnum2(u"lst", key, kind)) return lstDecimal;
  return kind;
}

// A counter in a list style: the bullet styles give their bullet whatever the value, none gives
// nothing, the others the value written in the style.
String CounterText(TListStyleType Kind, int32_t Value) {
  switch (Kind) {
    case lstDisk:
      return u"\u2022";
    case lstCircle:
      return u"\u25E6";
    case lstSquare:
      return u"\u25AA";
    case lstNone:
      return String();
    default:
      return TElement::ListCountertoString(Kind, Value);
  }
}

}  // namespace

String TElement::GetCSSContent(const String& s) {
  const int32_t page = Document ? Document->Page + 1 : 1;
  String text = ReplaceStr(s, u"counter(page)", rtl::IntToStr(page));
  text = ReplaceStr(text, u"counter(pagecount)", kPageCountPlaceholder);
  if (text.starts_with(kCounter)) {
    const TCounterForm form = SplitForm(text, kCounter.size());
    String name = form.Arguments;
    TListStyleType kind = lstDecimal;
    if (const size_t comma = name.find(u','); comma != String::npos) {
      kind = CounterStyle(name.substr(comma + 1));
      name.resize(comma);
    }
    const std::vector<TCSSCounter*> scope = CountersInScope(name);
    if (scope.empty()) return form.Rest;
    return CounterText(kind, scope.front()->Value) + form.Rest;
  }
  if (text.starts_with(kCounters)) {
    const TCounterForm form = SplitForm(text, kCounters.size());
    const size_t comma = form.Arguments.find(u',');
    const String name = form.Arguments.substr(0, comma);
    String separator = comma == String::npos ? String() : form.Arguments.substr(comma + 1);
    // A list style may follow the separator after a second comma.
    TListStyleType kind = lstDecimal;
    if (const size_t last = separator.rfind(u','); last != String::npos && last > 0) {
      kind = CounterStyle(separator.substr(last + 1));
      separator.resize(last);
    }
    String result = form.Rest;
    for (const TCSSCounter* counter : CountersInScope(name))
      result = CounterText(kind, counter->Value) + separator + result;
    return result;
  }
  return text;
}

}  // namespace vexo
