#include "vexo/rtl/formatfloat.h"

#include <gtest/gtest.h>

#include <limits>

namespace vexo::rtl {
namespace {

struct FormatFloatCase {
  const char16_t* format;
  long double value;
  const char16_t* expected;
};

void FormatFloatExpectAll(std::initializer_list<FormatFloatCase> cases,
                          const TFormatSettings& settings = InvariantFormatSettings()) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, c.value, settings), c.expected)
        << ::testing::PrintToString(String(c.format)) << " of " << static_cast<double>(c.value);
  }
}

TEST(FormatFloatPictures, PlaceholdersRoundingAndGrouping) {
  FormatFloatExpectAll({
      {u"#0.00", 3.5L, u"3.50"},
      {u"0.00", 1.005L, u"1.01"},
      {u"0", 2.5L, u"3"},
      {u"0", -2.5L, u"-3"},
      {u"#,##0.00", 1234567.891L, u"1,234,567.89"},
      {u"#,##0.00", -1234.5L, u"-1,234.50"},
      {u"#,##0", 999.5L, u"1,000"},
      {u"00", 7, u"07"},
      {u"0.###", 2, u"2"},
      {u"#.##", 0.5L, u".5"},
      {u"0;(0)", -5, u"(5)"},
      {u"0.00;-0.00;'nil'", 0, u"nil"},
      {u"0'%'", 12, u"12%"},
      {u"0.0E+00", 1234, u"1.2E+03"},
      {u"#,##0", 1E20L, u"1E20"},
      {u"", 0.1L, u"0.1"},
      {u"# ### ### ##0.##", 1234567.891L, u" 1 234 567.89"},
      {u"# ### ### ##0.##", 1234.5L, u"  1 234.5"},
      {u"# ### ### ##0.##", 0, u"   0"},
      // Halves go away from zero, also where the binary value is an exact half.
      {u"0.0", 0.25L, u"0.3"},
      {u"0.0", -0.25L, u"-0.3"},
      {u"0.00", 0.285L, u"0.29"},
      // The 18-digit step does not hide the error of a double: 1.005 is 1.00499999999999989...
      {u"0.00", static_cast<long double>(1.005), u"1.00"},
      {u"0.0##", 2.5L, u"2.5"},
      {u"0.0##", 2, u"2.0"},
      {u"#", 0, u""},
      {u"#,###", 0.4L, u""},
      {u"0#", 5, u"05"},
      // Digits beyond the integer places are written at the first one, grouped there too.
      {u"0", 12345, u"12345"},
      {u"x0-0", 12345, u"x1234-5"},
      {u"#,#0", 1234567, u"1,234,567"},
      {u"0,", 1234567, u"1,234,567"},
      {u"0,000", 5, u"0,005"},
      // Only the first "." places the separator; a picture without integer places writes them there.
      {u"0.0.0", 1.25L, u"1.25"},
      {u".00", 12.5L, u"12.50"},
      {u"0", 999999999999999999.0L, u"999999999999999999"},
      {u"0", 1E18L, u"1E18"},
      {u"", -1.5L, u"-1.5"},
      {u"", 0.0001L, u"0.0001"},
      {u"", 0.00001L, u"1E-5"},
      {u"", 123456789012345678.0L, u"1.23456789012346E17"},
      {u"", 0, u"0"},
      {u"0.00", std::numeric_limits<long double>::quiet_NaN(), u"NAN"},
      {u"0.00", std::numeric_limits<long double>::infinity(), u"INF"},
      {u"0.00", -std::numeric_limits<long double>::infinity(), u"-INF"},
  });
}

TEST(FormatFloatPictures, Sections) {
  FormatFloatExpectAll({
      {u"0;(0);'zero'", 5, u"5"},
      {u"0;(0);'zero'", -5, u"(5)"},
      {u"0;(0);'zero'", 0, u"zero"},
      // An empty section falls back to the positive one, which then writes the sign.
      {u"0;;'zero'", -5, u"-5"},
      {u"0;(0);", 0, u"0"},
      {u";(0)", 5, u"5"},
      {u";;'zero'", 0, u"zero"},
      // A value that rounds to zero counts as zero, without a sign.
      {u"0.00;(0.00);'zero'", -0.001L, u"zero"},
      {u"0.0;(0.0)", -0.01L, u"0.0"},
      {u"0.0", -0.01L, u"0.0"},
      {u"0", -0.0L, u"0"},
      // Each section rounds at its own places.
      {u"0;-0.000", -1.23456L, u"-1.235"},
      // A fourth section is ignored; ";" inside quotes does not split.
      {u"0;-0;'z';'w'", 0, u"z"},
      {u"'a;b'0;'-'0", -3, u"-3"},
      {u"'a;b'0;'-'0", 3, u"a;b3"},
      // The sign goes before anything the positive section writes.
      {u"'$'#,##0.00", -1234.5L, u"-$1,234.50"},
  });
}

TEST(FormatFloatPictures, QuotesAndLiterals) {
  FormatFloatExpectAll({
      {u"\"#\"0", 5, u"#5"},
      {u"0'.'00", 5, u"0.05"},  // a quoted "." is text, so all three are integer places
      {u"0' \"'", 5, u"5 \""},  // the other quote is text inside quotes
      {u"0'abc", 5, u"5abc"},   // an unclosed quote runs to the end
      {u"[0]", 5, u"[5]"},
      {u"0 kg", 2.4L, u"2 kg"},
      {u"0.0 'units'", 2.46L, u"2.5 units"},
      {u"0E0", 5, u"0E5"},  // "E" without a sign is text
  });
}

TEST(FormatFloatPictures, Exponents) {
  FormatFloatExpectAll({
      {u"0.00E-00", 1234, u"1.23E03"},
      {u"0.00E-00", 0.001234L, u"1.23E-03"},
      {u"0.0e+0", 0.00012L, u"1.2e-4"},
      {u"00.0E+0", 1234, u"12.3E+2"},
      {u"0.0E+0000", 1234, u"1.2E+0003"},
      {u"0.0E+00", 9.96L, u"1.0E+01"},  // the carry moves the exponent
      {u"0.0E+00", -1234, u"-1.2E+03"},
      {u"0.0E+00", 0, u"0.0E+00"},
      {u"#.##E+00", 0.5L, u"5E-01"},
      {u"0E+0", 1E300L, u"1E+300"},
      {u"0.00E+00", 1E20L, u"1.00E+20"},  // an exponent keeps large values in the picture
  });
}

TEST(FormatFloatSettings, SeparatorsComeFromTheSettings) {
  TFormatSettings settings = InvariantFormatSettings();
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u'.';
  FormatFloatExpectAll(
      {{u"#,##0.00", 1234567.891L, u"1.234.567,89"}, {u"0.0E+00", 1234, u"1,2E+03"}, {u"", 0.5L, u"0,5"}},
      settings);
  settings.ThousandSeparator = 0;
  FormatFloatExpectAll({{u"#,##0", 1234567, u"1234567"}}, settings);
}

}  // namespace
}  // namespace vexo::rtl
