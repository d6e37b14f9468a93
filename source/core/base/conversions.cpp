#include "vexo/core/base/conversions.h"

#include <algorithm>

#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

String ConvWithoutHyphens(std::u16string_view s) {
  String result(s);
  std::erase(result, u'-');
  return result;
}

// Whether Name is Prefix followed by s without its hyphens, ignoring ASCII case. Keywords are read
// for every declaration a style applies: this builds no string.
bool ConvNamesKeyword(std::u16string_view Name, std::u16string_view Prefix, std::u16string_view s) {
  if (Name.size() < Prefix.size() || !rtl::SameText(Name.substr(0, Prefix.size()), Prefix)) return false;
  size_t at = Prefix.size();
  for (const Char c : s) {
    if (c == u'-') continue;
    if (at == Name.size() || CharLower(c) != CharLower(Name[at])) return false;
    ++at;
  }
  return at == Name.size();
}

}  // namespace

int32_t HexToDec(std::u16string_view s) {
  if (s.starts_with(u"0x")) s.remove_prefix(2);
  if (s.ends_with(u'h') || s.ends_with(u'H')) s.remove_suffix(1);
  // Unsigned arithmetic gives the 32-bit wrap of the platform without overflow.
  uint32_t result = 0;
  uint32_t weight = 1;
  for (auto it = s.rbegin(); it != s.rend(); ++it, weight *= 16) {
    result += static_cast<uint32_t>(rtl::DigitValue(*it)) * weight;
  }
  return static_cast<int32_t>(result);
}

long double iStrtoFloat(std::u16string_view s) {
  if (s.empty()) return 0;
  const Char first = s[0];
  if (first != u'+' && first != u'-' && first != u'.' && !(first >= u'0' && first <= u'9')) return 0;
  String text(s);
  if (const size_t comma = text.find(u','); comma != text.npos) text[comma] = u'.';
  long double value;
  return rtl::TryStrToFloat(text, value) ? value : 0;
}

int32_t iStrtoInt(std::u16string_view s) {
  int32_t value;
  return rtl::TryStrToInt(s, value) ? value : 0;
}

bool IsEnum(std::u16string_view s, const rtl::TEnumInfo& info, int32_t& value) {
  value = info.IndexOf(ConvWithoutHyphens(s));
  return value >= 0;
}

// Only names of the one length that Prefix and s without hyphens make are compared.
bool IsEnum2(std::u16string_view prefix, std::u16string_view s, const rtl::TEnumInfo& info, int32_t& value) {
  const size_t length = prefix.size() + s.size() - static_cast<size_t>(std::ranges::count(s, u'-'));
  for (value = 0; value < info.Count(); ++value)
    if (info.Name(value).size() == length && ConvNamesKeyword(info.Name(value), prefix, s)) return true;
  value = -1;
  return false;
}

}  // namespace vexo
