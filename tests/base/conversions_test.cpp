/*
 * Pins lenient conversions from text to numbers and to enum values. The number functions return
 * zero for text they reject instead of throwing, while the hex reader gives a value to any
 * character. The enum lookup goes through the names registered for a small test enum.
 */
#include "vexo/core/base/conversions.h"

#include <gtest/gtest.h>

namespace vexo {
enum TConvTestDisplay { dsNone, dsBlock, dsInlineBlock };
}  // namespace vexo

// The names follow the order of the enumerators, so the position of a name matches its value.
VEXO_ENUM_INFO(vexo::TConvTestDisplay, u"dsNone", u"dsBlock", u"dsInlineBlock")

namespace vexo {
namespace {

TEST(HexToDec, DigitsOfZeroToZWithOptionalMarkers) {
  struct Case {
    std::u16string_view s;
    int32_t expected;
  };
  // Digits run from 0 to z with values up to 35, each step multiplies by 16, and "-" counts as -1.
  // So "1-" is 16 - 1 = 15, and "0X1F" is 33 * 256 + 16 + 15 = 8479.
  const Case cases[] = {
      {u"", 0},
      {u"0x1F", 31},
      {u"1fh", 31},
      {u"1FH", 31},
      {u"ff", 255},
      {u"0x", 0},
      {u"h", 0},
      {u"g", 16},
      {u"z", 35},
      {u"-", -1},
      {u"1-", 15},
      {u"0X1F", 8479},  // only "0x" is a marker: "X" is the digit 33
      {u"ffffffff", -1},
      {u"100000000", 0},  // wraps at 32 bits
      {u"123456789abcdef0", static_cast<int32_t>(0x9ABCDEF0u)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HexToDec(c.s), c.expected) << ::testing::PrintToString(String(c.s));
}

TEST(iStrtoFloat, PointOrFirstCommaAsDecimalSeparator) {
  struct Case {
    std::u16string_view s;
    long double expected;
  };
  // A leading comma is not converted, so ",5" gives 0 although ".5" gives 0.5. "1,000,5" turns
  // into "1.000,5", which is no number.
  const Case
      cases[] =
          {
              {u"1,5", 1.5L}, {u"1.5", 1.5L},  {u"-2,25", -2.25L}, {u"+3", 3.0L},
              {u".5", 0.5L},  {u"1e3", 1000},  {u"abc", 0},        {u"", 0},
              {u",5", 0},     {u" 1", 0},      {u"1,000,5", 0},  // only the first comma becomes a point
              {u"1.5x", 0},   {u"1e99999", 0},
          };
  for (const auto& c : cases)
    EXPECT_EQ(iStrtoFloat(c.s), c.expected) << ::testing::PrintToString(String(c.s));
}

TEST(iStrtoInt, PinnedIntegerConversionOrZero) {
  // A value beyond 32 bits gives 0 here, whereas HexToDec wraps.
  EXPECT_EQ(iStrtoInt(u"42"), 42);
  EXPECT_EQ(iStrtoInt(u" -7"), -7);
  EXPECT_EQ(iStrtoInt(u"$1F"), 31);
  EXPECT_EQ(iStrtoInt(u""), 0);
  EXPECT_EQ(iStrtoInt(u"12abc"), 0);
  EXPECT_EQ(iStrtoInt(u"99999999999"), 0);
}

TEST(IsEnum, KeywordsWithoutHyphensIgnoringCase) {
  const rtl::TEnumInfo& info = rtl::EnumInfo<TConvTestDisplay>();
  int32_t ordinal = 99;
  // The prefix is joined to the keyword and hyphens are dropped, so "ds" and "inline-block" match
  // dsInlineBlock. A miss sets the ordinal to -1.
  EXPECT_TRUE(IsEnum2(u"ds", u"inline-block", info, ordinal));
  EXPECT_EQ(ordinal, dsInlineBlock);
  EXPECT_TRUE(IsEnum(u"DS-BLOCK", info, ordinal));
  EXPECT_EQ(ordinal, dsBlock);
  EXPECT_TRUE(IsEnum2(u"ds", u"in-line-bl-ock", info, ordinal));
  EXPECT_EQ(ordinal, dsInlineBlock);
  EXPECT_FALSE(IsEnum2(u"ds", u"table", info, ordinal));
  EXPECT_EQ(ordinal, -1);
  // The prefix written into the keyword is no keyword.
  EXPECT_FALSE(IsEnum2(u"ds", u"dsblock", info, ordinal));
  EXPECT_FALSE(IsEnum2(u"ds", u"ds-inline-block", info, ordinal));

  // This overload writes the variable on a hit only, so a value set beforehand serves as the
  // default.
  TConvTestDisplay display = dsNone;
  EXPECT_TRUE(IsEnum2(u"ds", u"Block", display));
  EXPECT_EQ(display, dsBlock);
  EXPECT_FALSE(IsEnum2(u"ds", u"table", display));
  EXPECT_EQ(display, dsBlock);  // unchanged
  EXPECT_TRUE(IsEnum(u"dsnone", display));
  EXPECT_EQ(display, dsNone);
}

}  // namespace
}  // namespace vexo
