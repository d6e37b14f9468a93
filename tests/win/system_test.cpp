/*
 * Checks the rounding and failure results of MulDiv, and reading and overriding system colours.
 */
#include "vexo/win/system.h"

#include <gtest/gtest.h>

namespace vexo::win {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int32_t a, b, c, expected;
  };
  // 5 * 1 / 2 = 2.5 gives 3, and -2.5 gives -3. INT32_MAX * 2 / 2 passes only if the product is
  // wider than 32 bits; a zero divisor or a result that does not fit gives -1.
  const Case cases[] = {
      {5, 1, 2, 3},     {-5, 1, 2, -3},
      {5, -1, 2, -3},   {7, 3, 2, 11},
      {1, 1, 3, 0},     {2, 1, 3, 1},
      {10, 50, 100, 5}, {INT32_MAX, 2, 2, INT32_MAX},
      {1, 1, 0, -1},    {INT32_MAX, INT32_MAX, 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(SysColor, DefaultsAndHostOverride) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00FFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x00D77800u);
  EXPECT_EQ(GetSysColor(31), 0u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  // Colours are shared by the whole process, so the old one is put back at the end.
  const uint32_t saved = GetSysColor(COLOR_BTNFACE);
  SetSysColor(COLOR_BTNFACE, 0x00123456);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00123456u);
  EXPECT_EQ(GetSysColorArgb(COLOR_BTNFACE), 0xFF563412u) << "red and blue trade places";
  SetSysColor(COLOR_BTNFACE, saved);
}

}  // namespace
}  // namespace vexo::win
