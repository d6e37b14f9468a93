// The character classes that drive the HTML tokenizer: one row for the cursor inside a tag and one
// for outside, 256 entries each. Characters above U+00FF are hcOther in both rows.
#pragma once

#include <array>
#include <cstdint>

#include "vexo/rtl/types.h"

namespace vexo {

enum THtmlCharClass : uint8_t {
  hcOther,     // everything not listed below
  hcName,      // inside a tag: "#", "%", "-", ".", "0"-"9", ":", "@", "A"-"Z", "_", "a"-"z"
  hcBlank,     // inside a tag: TAB, LF, CR, space
  hcQuote,     // inside a tag: double and single quote
  hcTagStart,  // "<", inside and outside
  hcTagEnd,    // inside a tag: ">"
  hcSlash,     // inside a tag: "/"
  hcEquals,    // inside a tag: "="
};

using THtmlCharClassRow = std::array<THtmlCharClass, 256>;

namespace detail {

constexpr std::array<THtmlCharClassRow, 2> MakeHtmlCharClasses() {
  std::array<THtmlCharClassRow, 2> rows{};
  for (auto& row : rows)
    row.fill(hcOther);
  THtmlCharClassRow& inside = rows[1];
  for (char c : {'#', '%', '-', '.', ':', '@', '_'})
    inside[static_cast<uint8_t>(c)] = hcName;
  for (int c = '0'; c <= '9'; ++c)
    inside[c] = hcName;
  for (int c = 'A'; c <= 'Z'; ++c)
    inside[c] = hcName;
  for (int c = 'a'; c <= 'z'; ++c)
    inside[c] = hcName;
  for (char c : {'\t', '\n', '\r', ' '})
    inside[static_cast<uint8_t>(c)] = hcBlank;
  inside['"'] = hcQuote;
  inside['\''] = hcQuote;
  inside['<'] = hcTagStart;
  inside['>'] = hcTagEnd;
  inside['/'] = hcSlash;
  inside['='] = hcEquals;
  rows[0]['<'] = hcTagStart;
  return rows;
}

}  // namespace detail

// HtmlCharClasses[InTag][c]: a constant table, so it needs no start-up and is ready in every unit.
inline constexpr std::array<THtmlCharClassRow, 2> HtmlCharClasses = detail::MakeHtmlCharClasses();

inline THtmlCharClass HtmlCharClass(bool InTag, Char c) {
  return c <= 0xFF ? HtmlCharClasses[InTag][c] : hcOther;
}

}  // namespace vexo
