// Binds a declaration to its apply routine and pre-decodes the keyword of the frequent properties.
#include <string_view>

#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_parser.h"

namespace vexo {
namespace {

// The member's ordinal, or kCSSUnknownKeyword.
template <class E>
int32_t PrepKeyword(std::u16string_view Prefix, const TCSSToken& T) {
  E member{};
  return IsEnum2(Prefix, T.Name, member) ? static_cast<int32_t>(member) : kCSSUnknownKeyword;
}

int32_t PrepTextAlign(const TCSSToken& T) {
  switch (T.Name.empty() ? u'\0' : rtl::LowerCase(T.Name.substr(0, 1))[0]) {
    case u'c':
      return thCenter;
    case u'j':
      return thJustify;
    case u'r':
      return thRightJustify;
    case u'x':
      return thXCenter;
    default:
      return thLeftJustify;
  }
}

int32_t PrepTextDecoration(const TCSSTokens& Tokens) {
  int32_t code = 0;
  for (const TCSSToken& t : Tokens) {
    if (rtl::SameText(t.Name, u"underline")) code |= kCSSDecorationUnderline;
    if (rtl::SameText(t.Name, u"line-through")) code |= kCSSDecorationLineThrough;
  }
  return code;
}

int32_t PrepVerticalAlign(const TCSSToken& T) {
  if (rtl::SameText(T.Name, u"center")) return vaMiddle;
  if (rtl::SameText(T.Name, u"inherit")) return kCSSInheritKeyword;
  return PrepKeyword<TVAlign>(u"va", T);
}

bool PrepStartsWith(std::u16string_view Name, std::u16string_view Prefix) {
  return Name.substr(0, Prefix.size()) == Prefix;
}

// Properties bound to a routine of their own, by whole name or by prefix.
struct TPrepRoutine {
  std::u16string_view Name;
  bool Whole;
  TCSSApplyProc Proc;
};
constexpr TPrepRoutine kPrepRoutines[] = {
    {u"background", true, TCSSApplyProc::DoApplyBackground},
    {u"color", true, TCSSApplyProc::DoApplyColor},
    {u"font-family", true, TCSSApplyProc::DoApplyFontFamily},
    {u"font-size", true, TCSSApplyProc::DoApplyFontSize},
    {u"margin", false, TCSSApplyProc::DoApplyMargins},
    {u"padding", false, TCSSApplyProc::DoApplyPaddings},
};

}  // namespace

void TCSSParser::PrepareValue(TCSSValue& V) {
  V.Name = rtl::LowerCase(V.Prop.Name);
  if (V.Name.empty() || V.Value.empty()) {
    V.Proc = TCSSApplyProc::None;
    return;
  }
  V.Proc = TCSSApplyProc::DoApplyValue;
  TCSSToken& first = V.Value.front();
  const std::u16string_view name = V.Name;
  int32_t code = 0;
  for (const TPrepRoutine& routine : kPrepRoutines) {
    if (routine.Whole ? name == routine.Name : PrepStartsWith(name, routine.Name)) {
      V.Proc = routine.Proc;
      return;
    }
  }
  if (name == u"display") {
    // One keyword: a value of more, such as "flex inline-flex", names no display and is dropped.
    code = V.Value.size() == 1 ? PrepKeyword<TDisplayStyle>(u"ds", first) : kCSSUnknownKeyword;
    V.Proc = code == kCSSUnknownKeyword ? TCSSApplyProc::None : TCSSApplyProc::DoApplyDisplay;
  } else if (name == u"direction") {
    code = PrepKeyword<TCSSDirection>(u"cd", first);
  } else if (name == u"draggable") {
    code = PrepKeyword<TCSSDraggable>(u"dg", first);
  } else if (name == u"text-align") {
    code = PrepTextAlign(first);
  } else if (name == u"text-decoration") {
    code = PrepTextDecoration(V.Value);
  } else if (name == u"text-transform") {
    code = PrepKeyword<TCSSTextTransform>(u"ctt", first);
  } else if (name == u"text-overflow") {
    code = PrepKeyword<TCSSTextOverflow>(u"to", first);
  } else if (name == u"vertical-align") {
    // A length or percentage keeps its number in the slot.
    if (first.CType != ctIdent) return;
    code = PrepVerticalAlign(first);
  } else if (name == u"white-space") {
    code = PrepKeyword<TWhiteSpace>(u"ws", first);
  } else {
    return;
  }
  first.SetCode(code);
  first.Flags &= ~kCSSTokenColorDecoded;  // the slot holds a code now, not a colour
}

}  // namespace vexo
