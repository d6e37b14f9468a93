/*
 * Checks two constant tables of the style code. The page sizes are compared row by row with a
 * literal copy, so order counts as well as content; the Roman numerals are checked by use, through
 * a small greedy writer fed with known numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_tables.h"

namespace vexo {
namespace {

TEST(CSSTables, PageSizes) {
  const TPageSize expected[] = {
      {u"A5", 148, 210},        {u"A4", 210, 297},   {u"A3", 297, 420},     {u"A2", 420, 594},
      {u"B5", 176, 250},        {u"B4", 250, 353},   {u"letter", 216, 279}, {u"legal", 216, 356},
      {u"ledger", 279, 432},    {u"9x11", 229, 279}, {u"10x11", 254, 279},  {u"folio", 216, 330},
      {u"executive", 184, 267},
  };
  ASSERT_EQ(PageSizes.size(), std::size(expected));
  for (size_t i = 0; i < PageSizes.size(); ++i) {
    EXPECT_EQ(PageSizes[i].Name, expected[i].Name) << i;
    EXPECT_EQ(PageSizes[i].Width, expected[i].Width) << i;
    EXPECT_EQ(PageSizes[i].Height, expected[i].Height) << i;
  }
}

// What the table is for: greedy writing from the largest value gives the usual numerals.
TEST(CSSTables, RomanNumeralsWriteNumbers) {
  auto roman = [](int32_t n) {
    std::u16string out;
    // Walking from the back needs values that rise through the table and pairs such as IV with
    // entries of their own: 14 takes X, leaves 4, and IV ends it.
    for (auto it = RomanNumerals.rbegin(); it != RomanNumerals.rend(); ++it)
      for (; n >= it->Value; n -= it->Value)
        out += it->Letters;
    return rtl::UTF8Encode(out);
  };
  const std::pair<int32_t, const char*> rows[] = {
      {1, "I"},   {4, "IV"},   {9, "IX"},         {14, "XIV"},         {40, "XL"},
      {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
  };
  for (const auto& [n, text] : rows)
    EXPECT_EQ(roman(n), text) << n;
}

}  // namespace
}  // namespace vexo
