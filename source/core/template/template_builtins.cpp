// The built-in template functions.
#include <algorithm>
#include <exception>

#include "core/template/template_number.h"
#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/core/template/template_functions.h"
#include "vexo/core/template/template_include.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Wider padding is not honoured: the count comes from template data.
constexpr int32_t kTemplatePadLeftMax = 65536;

// Wraps each code point in its own div. A surrogate pair is one code point of two units, so its
// halves stay together.
String TemplateCharsToRects(const String& s) {
  String Result;
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t Length = rtl::CodePointLength(s, i);
    Result += u"<div class=\"charrect\">";
    Result.append(s, i, Length);
    Result += u"</div>";
    // The loop's own step adds the last unit: a pair at index 1 moves i to 2 here and to 3 there.
    i += Length - 1;
  }
  return Result;
}

// The argument is a width, a space and the text: "5 ab" gives "ab" with three spaces in front.
// Text at least as long as the width comes back whole, and an argument without a space comes back
// unchanged.
String TemplatePadLeft(const String& s) {
  const size_t Space = s.find(u' ');
  if (Space == String::npos) return s;
  const int32_t Width = std::min(rtl::StrToInt(std::u16string_view(s).substr(0, Space)), kTemplatePadLeftMax);
  const String Text = s.substr(Space + 1);
  // The length is limited before the cast to keep it within 32 bits. The width has the same limit,
  // so a longer text still yields no padding.
  const int32_t Missing = Width - static_cast<int32_t>(std::min<size_t>(Text.size(), kTemplatePadLeftMax));
  return Missing > 0 ? rtl::StringOfChar(u' ', Missing) + Text : Text;
}

String TemplateFormatMoney(const String& s) {
  if (!detail::TemplateReadsAsNumber(s)) return s;
  try {
    return rtl::FormatFloat(u"# ### ### ##0.##", iStrtoFloat(s));
  } catch (const std::exception&) {
    // A number that fails to convert is returned as it came, like text that is no number.
    return s;
  }
}

String TemplateFormatDate(const String& s) {
  // A "|" anywhere wins over a space, so a date that itself contains a space needs "|" before its
  // format.
  size_t Split = s.find(u'|');
  if (Split == String::npos) Split = s.find(u' ');
  if (Split == String::npos) return s;
  try {
    const rtl::TDateTime Date = StrtoDateFmt(s.substr(0, Split), String());
    // A date value of 0 counts as unread and gives back the whole argument, format included.
    return Date == 0 ? s : rtl::FormatDateTime(std::u16string_view(s).substr(Split + 1), Date);
  } catch (const std::exception&) {
    return s;
  }
}

// "a=a:yes" gives "yes" and "a=b:yes" gives nothing. Without "=" the argument comes back
// unchanged; with "=" but no colon after it the result is empty. The compared value ends at the
// first colon after "=", and later colons belong to the result.
String TemplateEq(const String& s) {
  const size_t Equals = s.find(u'=');
  if (Equals == String::npos) return s;
  const size_t Colon = s.find(u':', Equals + 1);
  if (Colon == String::npos) return {};
  const std::u16string_view Text = s;
  return Text.substr(0, Equals) == Text.substr(Equals + 1, Colon - Equals - 1)
             ? String(Text.substr(Colon + 1))
             : String();
}

}  // namespace

void RegisterHtTemplateBuiltins() {
  RegisterHtTemplateFunction(u"upper", [](const String& s) { return rtl::AnsiUpperCase(s); });
  RegisterHtTemplateFunction(u"lower", [](const String& s) { return rtl::AnsiLowerCase(s); });
  RegisterHtTemplateFunction(u"trim", [](const String& s) { return rtl::Trim(s); });
  RegisterHtTemplateFunction(u"include", ReadHtTemplateInclude);
  RegisterHtTemplateFunction(u"charstorects", TemplateCharsToRects);
  RegisterHtTemplateFunction(u"padleft", TemplatePadLeft);
  // The argument is the format for the current time, whereas "formatdate" also reads the date from
  // its argument.
  RegisterHtTemplateFunction(u"date", [](const String& s) { return rtl::FormatDateTime(s, rtl::Now()); });
  RegisterHtTemplateFunction(u"formatmoney", TemplateFormatMoney);
  RegisterHtTemplateFunction(u"formatdate", TemplateFormatDate);
  RegisterHtTemplateFunction(u"eq", TemplateEq);
}

}  // namespace vexo
