// Paint values written as compact text, so that tables of cases read as what they hold.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "css_test_util.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/values/gradient.h"
#include "vexo/style/values/measure.h"

namespace vexo::csstest {

// The declaration "x:Text" as a style sheet keeps it, with a cursor on its first token.
struct TValueCursor {
  explicit TValueCursor(const String& Text) : Value(ParseValue(Text)) { TS.Init(Value.Value); }
  TCSSValue Value;
  TCSSTokenSequence TS;
};

inline std::string Hex(uint32_t Color) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", Color);
  return text;
}

// "auto", "0" or the value with its unit, followed by the keyword flags of a position: l r c t b.
inline std::string DescribeMeasure(const TMeasure& M) {
  std::string out = rtl::UTF8Encode(M.AsString());
  constexpr struct {
    TMeasureFlag Flag;
    char Letter;
  } kFlags[] = {{mfLeft, 'l'}, {mfRight, 'r'}, {mfCenter, 'c'}, {mfTop, 't'}, {mfBottom, 'b'}};
  for (const auto& f : kFlags)
    if (M.Flags.Contains(f.Flag)) out += f.Letter;
  return out;
}

template <class E>
std::string MemberName(E Member) {
  return rtl::UTF8Encode(rtl::EnumInfo<E>().Name(Member));
}

// "gsBottom 180: FFEEEEEE@0%, FFCCCCDD@100%".
inline std::string DescribeGradient(const TGradient& G) {
  char angle[32];
  std::snprintf(angle, sizeof angle, "%g", G.Angle);
  std::string out = MemberName(G.Direction) + ' ' + angle + ':';
  for (size_t i = 0; i < G.Colors.size(); ++i)
    out += std::string(i ? ", " : " ") + (G.Colors[i].Hint ? "hint" : Hex(G.Colors[i].Color)) + '@' +
           DescribeMeasure(G.Colors[i].Pos);
  return out;
}

}  // namespace vexo::csstest
