// The text of generated content: the page number and page count placeholders, then each
// counter() or counters() form replaced by the counters of the element and its ancestors.
#include <algorithm>
#include <string_view>
#include <vector>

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

// A counter() or counters() form in the text: where it starts, its arguments (up to its ")") and
// where the text after it starts.
struct TCounterForm {
  size_t Start = String::npos;
  bool Nested = false;
  String Arguments;
  size_t End = String::npos;
};

TCounterForm NextCounterForm(const String& s, size_t From) {
  TCounterForm form;
  const size_t single = s.find(kCounter, From);
  const size_t nested = s.find(kCounters, From);
  form.Nested = nested < single;
  form.Start = std::min(single, nested);
  if (form.Start == String::npos) return form;
  const size_t open = form.Start + (form.Nested ? kCounters : kCounter).size();
  const size_t close = s.find(u')', open);
  form.Arguments = s.substr(open, close == String::npos ? String::npos : close - open);
  form.End = close == String::npos ? s.size() : close + 1;
  return form;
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

// counter(name[, style]): the innermost counter's value; nothing without one in scope.
String CounterFormText(TElement& E, const String& Arguments) {
  String name = Arguments;
  TListStyleType kind = lstDecimal;
  if (const size_t comma = name.find(u','); comma != String::npos) {
    kind = CounterStyle(name.substr(comma + 1));
    name.resize(comma);
  }
  const std::vector<TCSSCounter*> scope = E.CountersInScope(name);
  return scope.empty() ? String() : CounterText(kind, scope.front()->Value);
}

// counters(name, separator[, style]): every level's value from the outermost, each followed by the
// separator.
String CountersFormText(TElement& E, const String& Arguments) {
  const size_t comma = Arguments.find(u',');
  const String name = Arguments.substr(0, comma);
  String separator = comma == String::npos ? String() : Arguments.substr(comma + 1);
  // A list style may follow the separator after a second comma.
  TListStyleType kind = lstDecimal;
  if (const size_t last = separator.rfind(u','); last != String::npos && last > 0) {
    kind = CounterStyle(separator.substr(last + 1));
    separator.resize(last);
  }
  String result;
  for (const TCSSCounter* counter : E.CountersInScope(name))
    result = CounterText(kind, counter->Value) + separator + result;
  return result;
}

}  // namespace

// Every counter() and counters() form is replaced, wherever it stands among the strings of the
// value.
String TElement::GetCSSContent(const String& s) {
  const int32_t page = Document ? Document->Page + 1 : 1;
  String text = ReplaceStr(s, u"counter(page)", rtl::IntToStr(page));
  text = ReplaceStr(text, u"counter(pagecount)", kPageCountPlaceholder);
  String result;
  for (size_t at = 0;;) {
    const TCounterForm form = NextCounterForm(text, at);
    result.append(text, at, form.Start == String::npos ? String::npos : form.Start - at);
    if (form.Start == String::npos) return result;
    result += form.Nested ? CountersFormText(*this, form.Arguments) : CounterFormText(*this, form.Arguments);
    at = form.End;
  }
}

}  // namespace vexo
