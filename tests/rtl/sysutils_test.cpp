/*
 * Pins the behaviour of string, number and formatting routines, mostly through tables of inputs
 * and expected results that a loop runs through. String positions count from 1, and out-of-range
 * arguments are clamped or ignored instead of raising. Conversions from text come in two forms:
 * the Try functions return false and leave the output alone, while the plain ones raise
 * EConvertError with the text in the message. Rounding likewise has a raising form for 64 bits and
 * a saturating one for 32 bits. The tests share no state, so they can run in any order.
 */
#include "vexo/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {
namespace {

TEST(SysUtilsSubstrings, CopyClampsIndexAndCount) {
  struct Case {
    int64_t index, count;
    String expected;
  };
  // Index and count are clamped separately: from 4, a count of 99 yields the three characters
  // left. The rows with INT64_MAX guard the arithmetic, since computing index + count would
  // overflow a signed 64-bit integer.
  const Case cases[] = {
      {1, 3, u"abc"},
      {0, 3, u"abc"},  // an index below 1 counts as 1, the count stays
      {-5, 2, u"ab"},
      {4, 99, u"def"},
      {6, 1, u"f"},
      {7, 1, u""},
      {3, 0, u""},
      {3, -1, u""},
      {INT64_MAX, INT64_MAX, u""},
      {2, INT64_MAX, u"bcdef"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Copy(u"abcdef", c.index, c.count), c.expected) << c.index << "," << c.count;
  }
  EXPECT_EQ(Copy(u"abcdef", 3), u"cdef");
}

// The result counts from 1 over the whole string, not from the offset, and 0 means not found.
TEST(SysUtilsSubstrings, PosSearchesFromOffset) {
  struct Case {
    std::u16string_view sub, s;
    int32_t offset, expected;
  };
  // "bc" searched from 5 matches at 5, but from 6 just "c" is left and the result is 0. Offsets
  // below 1 also give 0 instead of being raised to 1 as Copy does, and an empty search text is not
  // found anywhere.
  const Case cases[] = {
      {u"b", u"abcabc", 1, 2}, {u"b", u"abcabc", 3, 5}, {u"bc", u"abcabc", 5, 5}, {u"bc", u"abcabc", 6, 0},
      {u"", u"abc", 1, 0},     {u"x", u"abc", 1, 0},    {u"a", u"", 1, 0},        {u"a", u"abc", 0, 0},
      {u"a", u"abc", -1, 0},   {u"c", u"abc", 3, 3},    {u"c", u"abc", 4, 0},     {u"abcd", u"abc", 1, 0},
  };
  for (const auto& c : cases) {
    // The failure text narrows each UTF-16 unit to one char, which works because the table holds
    // ASCII.
    EXPECT_EQ(Pos(c.sub, c.s, c.offset), c.expected)
        << std::string(c.sub.begin(), c.sub.end()) << " in " << std::string(c.s.begin(), c.s.end()) << " @"
        << c.offset;
  }
}

TEST(SysUtilsSubstrings, DeleteAndInsertClamp) {
  struct Case {
    int64_t index, count;
    String expected;
  };
  // Unlike Copy, Delete does nothing for an index below 1: {0, 2} leaves the text whole. A count
  // beyond the end removes what is there, so {5, 99} drops "ef".
  const Case deletes[] = {
      {2, 2, u"adef"},  {5, 99, u"abcd"},  {0, 2, u"abcdef"},  {7, 1, u"abcdef"},
      {6, 1, u"abcde"}, {1, 0, u"abcdef"}, {1, -3, u"abcdef"}, {1, INT64_MAX, u""},
  };
  for (const auto& c : deletes) {
    String s = u"abcdef";
    Delete(s, c.index, c.count);
    EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
  }

  struct InsertCase {
    int64_t index;
    String expected;
  };
  // Insert clamps to both ends: 0 and -7 put the text in front, 99 appends it.
  const InsertCase inserts[] = {
      {1, u"XYabc"}, {2, u"aXYbc"}, {4, u"abcXY"}, {0, u"XYabc"}, {-7, u"XYabc"}, {99, u"abcXY"},
  };
  for (const auto& c : inserts) {
    String s = u"abc";
    Insert(u"XY", s, c.index);
    EXPECT_EQ(s, c.expected) << c.index;
  }
}

TEST(SysUtilsSubstrings, TrimRemovesControlsAndSpacesOnly) {
  // The no-break space is above U+0020, so it stays and trimming from the right stops at it; the
  // control character and the space behind it go.
  const String padded = u"\t \r\n\x01x y\u00a0\x1f ";
  EXPECT_EQ(Trim(padded), u"x y\u00a0");
  EXPECT_EQ(TrimLeft(padded), u"x y\u00a0\x1f ");
  EXPECT_EQ(TrimRight(padded), u"\t \r\n\x01x y\u00a0");
  EXPECT_EQ(Trim(u" \t "), u"");
}

TEST(SysUtilsIntegers, IntToStrIntToHexStringOfChar) {
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(IntToStr(0), u"0");
  // The second argument is a minimum number of digits: 8 pads with zeros, 2 doesn't shorten a
  // five-digit result, and zero or less adds no padding.
  EXPECT_EQ(IntToHex(0xabcdef, 8), u"00ABCDEF");
  EXPECT_EQ(IntToHex(0x12345, 2), u"12345");
  EXPECT_EQ(IntToHex(0, 0), u"0");
  EXPECT_EQ(IntToHex(UINT64_MAX, -5), u"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(StringOfChar(u'-', 3), u"---");
  EXPECT_EQ(StringOfChar(u'-', -1), u"");
}

TEST(SysUtilsCase, AsciiRoutinesLeaveOtherLettersAlone) {
  // Just A to Z change; the accented letters keep their case.
  EXPECT_EQ(LowerCase(u"AbZ\u00c9\u0130"), u"abz\u00c9\u0130");
  EXPECT_EQ(UpperCase(u"aBz\u00e9"), u"ABZ\u00e9");
  EXPECT_TRUE(SameText(u"Inline-Block", u"inline-BLOCK"));
  EXPECT_FALSE(SameText(u"\u00e9", u"\u00c9"));
  EXPECT_EQ(CompareText(u"abc", u"ABC"), 0);
  // With case ignored "ab" is a prefix of "ABC", and the shorter text sorts first.
  EXPECT_LT(CompareText(u"ab", u"ABC"), 0);
  EXPECT_GT(CompareText(u"b", u"A"), 0);
  // Letters compare as upper case, so "_" (after "Z") sorts after every letter.
  EXPECT_GT(CompareText(u"_", u"z"), 0);
  // Here case counts: "B" is 0x42 and "a" is 0x61.
  EXPECT_LT(CompareStr(u"B", u"a"), 0);
  // U+10000 is stored as the pair D800 DC00, and D800 is below FFFF, so the order differs from
  // that of code points.
  EXPECT_GT(CompareStr(u"\uffff", u"\U00010000"), 0);  // code units, not code points
  EXPECT_EQ(CompareStr(u"abc", u"abc"), 0);
}

TEST(SysUtilsCase, AnsiRoutinesMapEveryCodePoint) {
  // The last letters lie outside the basic plane, so a surrogate pair must be joined, mapped and
  // split again. U+0130 becomes a plain "i".
  EXPECT_EQ(AnsiLowerCase(u"A\u00c9\u03a3\u0130\U00010400z"), u"a\u00e9\u03c3i\U00010428z");
  // The sharp s stays as it is: its full upper case is two letters, and the mapping here is one to
  // one.
  EXPECT_EQ(AnsiUpperCase(u"a\u00e9\u03c3\u00df\U00010428"), u"A\u00c9\u03a3\u00df\U00010400");
  // Lone surrogates pass through unchanged.
  EXPECT_EQ(AnsiLowerCase(u"\xd801"
                          u"A\xdc00"),
            u"\xd801"
            u"a\xdc00");
  EXPECT_TRUE(AnsiSameText(u"\u00c4RGER \U00010400", u"\u00e4rger \U00010428"));
  EXPECT_FALSE(AnsiSameText(u"\u00c4", u"A"));
  // The first letters are equal once case is ignored, so "a" against "B" decides.
  EXPECT_LT(AnsiCompareText(u"\u00c4a", u"\u00e4B"), 0);
  EXPECT_GT(AnsiCompareText(u"\u00e4bc", u"\u00c4B"), 0);
}

TEST(SysUtilsRound, HalvesGoToEven) {
  struct Case {
    double x;
    int64_t expected;
  };
  // 0.49999999999999994 is the last double below one half; adding 0.5 and cutting the fraction
  // would wrongly give 1. 4503599627370497 is 2^52 + 1, where adding 0.5 would itself round up to
  // the next even number. The lowest int64 value is a power of two, so a double holds it exactly
  // and it must be accepted.
  const Case cases[] = {
      {0.5, 0},
      {-0.5, 0},
      {1.5, 2},
      {-1.5, -2},
      {2.5, 2},
      {-2.5, -2},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {0.49999999999999994, 0},
      {2.5000000000000004, 3},
      {4503599627370497.0, 4503599627370497},
      {-9223372036854775808.0, INT64_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Round(c.x), c.expected) << c.x;
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(2.9), 2);
}

TEST(SysUtilsRound, ValuesOutsideInt64Raise) {
  // 9223372036854775808 is 2^63, the first double above the int64 range. INT64_MAX itself has no
  // exact double, so a limit check written against it would compare with 2^63 instead.
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 9223372036854775808.0,
                        -9.3e18};
  for (double x : bad) {
    EXPECT_THROW(Round(x), ERangeError) << x;
    EXPECT_THROW(Trunc(x), ERangeError) << x;
  }
}

TEST(SysUtilsRound, SaturatedPairClampsToInt32) {
  struct Case {
    double x;
    int32_t round, trunc;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 2147483646.5 is a tie that goes to the even neighbour below, so it stays under the limit.
  // -2147483648.6 would round to -2147483649 and is clamped, while cutting the fraction lands on
  // the limit itself. NaN has no nearest end and gives 0.
  const Case cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 3},
      {-2.5, -2, -2},
      {-2.7, -3, -2},
      {-3.5, -4, -3},
      {0.5, 0, 0},
      {-0.5, 0, 0},
      {1.5, 2, 1},
      {0.49999999999999994, 0, 0},
      {2147483646.5, 2147483646, 2147483646},
      {1e30, INT32_MAX, INT32_MAX},
      {-1e30, INT32_MIN, INT32_MIN},
      {2147483647.4, INT32_MAX, INT32_MAX},
      {-2147483648.6, INT32_MIN, INT32_MIN},
      {inf, INT32_MAX, INT32_MAX},
      {-inf, INT32_MIN, INT32_MIN},
      {nan, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaturatedRound(c.x), c.round) << c.x;
    EXPECT_EQ(SaturatedTrunc(c.x), c.trunc) << c.x;
  }
}

TEST(SysUtilsStrToInt, AcceptsPinnedSyntax) {
  struct Case {
    std::u16string_view text;
    int64_t expected;
  };
  // Leading spaces, then a sign, then an optional $ or 0x prefix in either case: "-$10" is minus
  // sixteen. Every value fits 32 bits, so one table serves both widths.
  const Case cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"  -17", -17},
      {u"+8", 8},
      {u"007", 7},
      {u"$1F", 31},
      {u"0x1f", 31},
      {u"0XAbC", 0xabc},
      {u"-$10", -16},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483648LL},
      {u"$7FFFFFFF", 2147483647},
  };
  for (const auto& c : cases) {
    // -99 is not an expected result in the table, so an output left unwritten shows up.
    int32_t value32 = -99;
    int64_t value64 = -99;
    EXPECT_TRUE(TryStrToInt(c.text, value32)) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(value32, c.expected);
    EXPECT_TRUE(TryStrToInt64(c.text, value64));
    EXPECT_EQ(value64, c.expected);
  }
}

TEST(SysUtilsStrToInt, RejectsEverythingElse) {
  // Spaces are allowed in front but not behind, and a sign must come before the prefix, not after
  // it. Digits must be ASCII, which the fullwidth one is not. The last three are well formed but
  // need more than 32 bits.
  const std::u16string_view cases[] = {
      u"",     u"   ", u"12 ",        u"1a",          u"--1",        u"+-1", u"- 1",    u"$",
      u"0x",   u"$G",  u"1.0",        u"1e3",         u"\t1",        u"x1",  u"\uff11",  // fullwidth digit
      u"0x-1", u"$+1", u"2147483648", u"-2147483649", u"$100000000",
  };
  for (auto text : cases) {
    int32_t value = 123;
    EXPECT_FALSE(TryStrToInt(text, value)) << std::string(text.begin(), text.end());
    EXPECT_EQ(value, 123);  // left alone on failure
    EXPECT_EQ(StrToIntDef(text, -5), -5);
  }
}

TEST(SysUtilsStrToInt, BitPatternsAndRangesPerWidth) {
  // Hexadecimal text may fill every bit of the type; decimal text must fit the signed range.
  EXPECT_EQ(StrToInt(u"$FFFFFFFF"), -1);
  // The same bits may be negative in 32 bits and positive in 64: $FFFFFFFF is -1 for StrToInt and
  // 4294967295 for StrToInt64.
  EXPECT_EQ(StrToInt(u"$80000000"), INT32_MIN);
  EXPECT_EQ(StrToInt64(u"$FFFFFFFF"), 0xFFFFFFFFLL);
  EXPECT_EQ(StrToInt64(u"2147483648"), 2147483648LL);
  // The magnitude is one more than INT64_MAX, so it can't be parsed as a positive int64 and
  // negated afterwards.
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64(u"$FFFFFFFFFFFFFFFF"), -1);
  int64_t value;
  // One past INT64_MAX in decimal; the next line needs a 65th bit, and the last has too many
  // digits for any 64-bit integer.
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", value));
  EXPECT_FALSE(TryStrToInt64(u"$10000000000000000", value));
  EXPECT_FALSE(TryStrToInt64(u"99999999999999999999999", value));
}

TEST(SysUtilsStrToInt, FailureRaisesConvertErrorNamingText) {
  try {
    StrToInt(u"12x");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'12x' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt64(u""), EConvertError);
}

TEST(SysUtilsStrToFloat, AcceptsDotSyntaxOnly) {
  struct Case {
    std::u16string_view text;
    double expected;
  };
  // Spaces are accepted on both sides here, unlike for integers, and digits may be missing on one
  // side of the dot but not on both.
  const Case cases[] = {
      {u"0", 0.0},
      {u"1.5", 1.5},
      {u"  -2.25  ", -2.25},
      {u"+3", 3.0},
      {u".5", 0.5},
      {u"5.", 5.0},
      {u"1e3", 1000.0},
      {u"1.5E-2", 0.015},
      {u"-1e+2", -100.0},
      {u"0.1", 0.1},
      {u"1.7976931348623157e308", 1.7976931348623157e308},
      {u"007.50", 7.5},
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_TRUE(TryStrToFloat(c.text, value)) << std::string(c.text.begin(), c.text.end());
    // Compared exactly, so parsing has to give the same double as the literal, not just a close
    // one.
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(StrToFloat(c.text), c.expected);
  }
}

TEST(SysUtilsStrToFloat, RejectsOtherTextAndOutOfRange) {
  // Special names and hexadecimal are refused although the C library's strtod takes them. Overflow
  // at 1e400 and underflow at 1e-400 both fail, so a tiny number isn't quietly turned into 0. The
  // no-break space does not count as a space to skip.
  const std::u16string_view cases[] = {
      u"",      u" ",      u"1,5",    u".",   u"-",    u"e5",      u"1e",       u"1e+",
      u"1.5.2", u"--1",    u"1 5",    u"inf", u"-INF", u"nan",     u"infinity", u"0x10",
      u"1e400", u"-1e400", u"1e-400", u"\t1", u"1f",   u"1\u00a0",
  };
  for (auto text : cases) {
    double value = 42;
    EXPECT_FALSE(TryStrToFloat(text, value)) << std::string(text.begin(), text.end());
    EXPECT_EQ(value, 42);
  }
  try {
    StrToFloat(u"1,5");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'1,5' is not a valid floating point value");
  }
}

// Relies on a platform where long double has a wider range than double; where the two are the same
// type, 1e400 would not fit.
TEST(SysUtilsStrToFloat, LongDoubleReachesBeyondDouble) {
  long double value = 0;
  ASSERT_TRUE(TryStrToFloat(u" 1e400 ", value));
  EXPECT_GT(value, static_cast<long double>(std::numeric_limits<double>::max()));
  ASSERT_TRUE(TryStrToFloat(u"0.1", value));
  // 0.1L differs from 0.1 widened from double, so parsing must work at full precision from the
  // start.
  EXPECT_EQ(value, 0.1L);
  EXPECT_FALSE(TryStrToFloat(u"1e99999", value));
  EXPECT_FALSE(TryStrToFloat(u"nan", value));
}

TEST(SysUtilsFloatToStr, ShortestRoundTripInGeneralLayout) {
  struct Case {
    double value;
    std::u16string_view expected;
  };
  // Plain digits are used up to 15 places before the dot; the 16-digit value switches to an
  // exponent. On the small side 0.0001 stays plain and 0.00001 becomes "1E-5". The exponent has no
  // plus sign and no padding.
  const Case cases[] = {
      {0.0, u"0"},
      {1.0, u"1"},
      {-2.5, u"-2.5"},
      {0.1, u"0.1"},
      {100.0, u"100"},
      {1e20, u"1E20"},
      {1e-5, u"1E-5"},
      {1.5e300, u"1.5E300"},
      {123456.789, u"123456.789"},
      {3e9, u"3000000000"},
      {123456789012345.0, u"123456789012345"},
      {1234567890123456.0, u"1.234567890123456E15"},
      {0.00001, u"1E-5"},
      {0.0001, u"0.0001"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::nan(""), u"NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;

  // Includes the smallest and the largest positive double, and 0.1 + 0.2, which needs 17 digits to
  // read back as the same number.
  const double roundTrips[] = {1.0 / 3, 0.1 + 0.2, 5e-324, 1.7976931348623157e308, -123.456e-7};
  for (double x : roundTrips)
    EXPECT_EQ(StrToFloat(FloatToStr(x)), x) << x;
}

// An explicit index also moves the running one: "%1:s %s %0:s %s" takes b, then c, then a, then b.
// For %f the default is two decimals, ties go away from zero (2.5 gives 3, unlike Round), at most
// 18 decimals are written, and a result that rounds to zero loses its minus sign.
TEST(SysUtilsFormat, WritesArguments) {
  const String name = u"div";
  const std::u16string_view view = u"view";
  const uint32_t cardinal = 4000000000u;
  struct Case {
    // The texts are formatted while the table is built, so an exception from one row ends the test
    // before any comparison.
    String actual;
    std::u16string_view expected;
  };
  // Integers are widened to 64 bits, so -1 prints as sixteen F digits. Precision counts digits
  // without the sign (-42 with .6 gives -000042), while zero padding counts the sign as part of
  // the width (-42 in 05 gives -0042). A minus flag wins over the zero flag. For strings,
  // precision cuts the text.
  const Case cases[] = {
      {Format(u"Invalid tag name %s. Line %d position %d", {u"<", 0, 12}),
       u"Invalid tag name <. Line 0 position 12"},
      {Format(u"%s/%s/%s", {name, view, Char(u'c')}), u"div/view/c"},
      {Format(u"100%% %d", {-7}), u"100% -7"},
      {Format(u"%u %x %X", {cardinal, 255, uint8_t{10}}), u"4000000000 FF A"},
      {Format(u"%x %u", {-1, -1}), u"FFFFFFFFFFFFFFFF 18446744073709551615"},
      {Format(u"%.6d|%.6d|%.2d", {103, -42, 12345}), u"000103|-000042|12345"},
      {Format(u"[%5d][%-5d][%05d][%-05d][%05d]", {42, 42, 42, 42, -42}),
       u"[   42][42   ][00042][42   ][-0042]"},
      {Format(u"[%2x][%02x][%.4x]", {10, 10, 10}), u"[ A][0A][000A]"},
      {Format(u"[%6s][%-6s][%.2s]", {u"ab", u"ab", u"abc"}), u"[    ab][ab    ][ab]"},
      {Format(u"%0:dpx %1:dpx %0:d", {3, 4}), u"3px 4px 3"},
      {Format(u"%1:s %s %0:s %s", {u"a", u"b", u"c"}), u"b c a b"},
      {Format(u"no specifiers", {}), u"no specifiers"},
      {Format(u"%d", {INT64_MIN}), u"-9223372036854775808"},
      {Format(u"%d", {UINT64_MAX}), u"18446744073709551615"},
      {Format(u"from %f to %f, time %d", {10.0f, 20.0, 300}), u"from 10.00 to 20.00, time 300"},
      {Format(u"%f|%.0f|%.3f|%.1f", {-0.125, 2.5, 1.0005, 1e20}), u"-0.13|3|1.000|100000000000000000000.0"},
      {Format(u"[%8.1f][%-8.1f][%08.1f][%.30f]", {-3.25, 3.25, -3.25, 0.5}),
       u"[    -3.3][3.3     ][-00003.3][0.500000000000000000]"},
      {Format(u"%f %f %f", {std::nan(""), HUGE_VAL, -HUGE_VAL}), u"NAN INF -INF"},
      {Format(u"%f|%.0f|%f|%.1f|%f", {0.999, 99.5, -0.001, 0.04, 0.0}), u"1.00|100|0.00|0.0|0.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.actual, c.expected);
}

TEST(SysUtilsFormat, MismatchedOrMissingArgumentsRaise) {
  struct Case {
    std::u16string_view format;
    // The list does not own its elements; initialising the table with braces directly is what
    // keeps the argument arrays alive as long as the table. Filling the rows by assignment would
    // leave them dangling.
    std::initializer_list<TVarRec> args;
    std::u16string_view message;
  };
  // Arguments are not converted between kinds: %f refuses the integer 5 and %d refuses 1.5. The
  // messages quote the whole format, as "50%" and "%d %d" show.
  const Case cases[] = {
      {u"%d", {u"text"}, u"Format '%d' invalid or incompatible with argument"},
      {u"%x", {u"text"}, u"Format '%x' invalid or incompatible with argument"},
      {u"%s", {5}, u"Format '%s' invalid or incompatible with argument"},
      {u"%d", {1.5}, u"Format '%d' invalid or incompatible with argument"},
      {u"%f", {5}, u"Format '%f' invalid or incompatible with argument"},
      {u"%q", {5}, u"Format '%q' invalid or incompatible with argument"},
      {u"50%", {}, u"Format '50%' invalid or incompatible with argument"},
      {u"%.d", {5}, u"Format '%.d' invalid or incompatible with argument"},
      {u"%d %d", {5}, u"No argument for format '%d %d'"},
      {u"%2:d", {1, 2}, u"No argument for format '%2:d'"},
  };
  for (const auto& c : cases) {
    try {
      Format(c.format, c.args);
      // A non-fatal failure, so the remaining rows are still checked.
      ADD_FAILURE() << "no exception for " << std::string(c.format.begin(), c.format.end());
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace vexo::rtl
