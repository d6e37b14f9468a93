/*
 * Tests small helpers for strings, numbers and object lists, mostly through tables of inputs and
 * expected results. Several cases pin behaviour that differs from what a reader may expect, such
 * as empty affixes, positions counted from 1, and two kinds of rounding. The byte-string overloads
 * are checked beside the UTF-16 ones. The final test counts destructor calls to show what freeing
 * a list's objects leaves behind.
 */
#include "vexo/core/base/string_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

TEST(StringAffixes, PrefixAndSuffixTests) {
  struct Case {
    std::u16string_view s, affix;
    bool startsWith, endsWith;
  };
  // The two functions disagree on an empty affix: no string starts with it, but every string ends
  // with it, even an empty one.
  const Case cases[] = {
      {u"abc", u"ab", true, false},  {u"abc", u"bc", false, true},  {u"abc", u"", false, true},
      {u"", u"", false, true},       {u"ab", u"abc", false, false}, {u"abc", u"abc", true, true},
      {u"abc", u"AB", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiStartsWith(c.s, c.affix), c.startsWith)
        << "starts " << ::testing::PrintToString(String(c.affix));
    EXPECT_EQ(AnsiEndsWith(c.s, c.affix), c.endsWith) << "ends " << ::testing::PrintToString(String(c.affix));
  }
  EXPECT_TRUE(AnsiStartsWith(std::string_view("abc"), std::string_view("ab")));
  EXPECT_FALSE(AnsiStartsWith(std::string_view("abc"), std::string_view("")));
  EXPECT_FALSE(AnsiStartsWith(std::string_view("a"), std::string_view("ab")));
}

TEST(StringSearch, StrInAndFindChar) {
  EXPECT_TRUE(StrIn(u"b", {u"a", u"b"}));
  EXPECT_FALSE(StrIn(u"B", {u"a", u"b"}));
  EXPECT_FALSE(StrIn(u"a", {}));

  struct Case {
    std::u16string_view s;
    int32_t start, expected;
  };
  // Positions count from 1 and 0 means not found. In "abcb" a search from 3 gives 4, because the
  // start itself is included; a start of 0 or below acts like 1, and one past the end finds
  // nothing.
  const Case cases[] = {
      {u"abcb", 1, 2}, {u"abcb", 3, 4},  {u"abcb", 4, 4}, {u"abcb", 5, 0},
      {u"abcb", 0, 2}, {u"abcb", -7, 2}, {u"", 1, 0},     {u"acd", 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindChar(u'b', c.s, c.start), c.expected) << c.start;
    // Copying unit by unit into bytes loses nothing, as the inputs are plain ASCII.
    const std::string bytes(c.s.begin(), c.s.end());
    EXPECT_EQ(FindChar('b', bytes, c.start), c.expected) << "bytes " << c.start;
  }
}

TEST(ReplaceStr, ReplacesNonOverlappingOccurrencesLeftToRight) {
  struct Case {
    String s;
    std::u16string_view oldPattern, newPattern;
    String expected;
  };
  // The search goes on after the replaced text: in "aaa" the first two letters become "b" and the
  // single "a" left over cannot match "aa". An empty pattern leaves the string unchanged.
  const Case cases[] = {
      {u"aXbXc", u"X", u"--", u"a--b--c"}, {u"aaa", u"aa", u"b", u"ba"}, {u"abab", u"ab", u"", u""},
      {u"a.b.c", u".", u"/", u"a/b/c"},    {u"abc", u"", u"x", u"abc"},  {u"ab", u"abc", u"x", u"ab"},
      {u"abc", u"B", u"x", u"abc"},        {u"abc", u"abc", u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceStr(c.s, c.oldPattern, c.newPattern), c.expected) << ::testing::PrintToString(c.s);

  String grown;
  for (int i = 0; i < 100000; ++i)
    grown += u"yz";
  // Each of 100000 matches grows from one unit to two, so the result is twice as long as the
  // input.
  EXPECT_EQ(ReplaceStr(String(100000, u'x'), u"x", u"yz"), grown);
}

TEST(StringEdits, ReplaceCharAndAddStr) {
  String s = u"a-b-c";
  // ReplaceChar edits its argument in place, and a copy taken earlier must not change with it.
  const String copy = s;
  ReplaceChar(s, u'-', u'+');
  EXPECT_EQ(s, u"a+b+c");
  EXPECT_EQ(copy, u"a-b-c");

  String list;
  // The separator goes in only when the list already has text, so the first call adds "x" alone.
  AddStr(list, u"x", u", ");
  AddStr(list, u"y", u", ");
  EXPECT_EQ(list, u"x, y");
}

TEST(BlankStrings, ControlCharactersAndNoBreakSpaces) {
  struct Case {
    String s;
    bool blank, blankOrNbsp;
  };
  // BlankString accepts control characters but not U+00A0; BlankOrNBSP does the reverse for \x01
  // and U+00A0. The last string needs its explicit length, or it would end at the embedded zero.
  const Case cases[] = {
      {u"", true, true},           {u" \t\r\n", true, true},
      {u"\x01\x1f ", true, false},  // control characters are blank, but not white space
      {u" a", false, false},       {u"\u00A0 ", false, true},
      {u"\u00A0x", false, false},  {String(u" \0x", 3), false, true},  // BlankOrNBSP stops at a code unit 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlankString(c.s), c.blank) << ::testing::PrintToString(c.s);
    EXPECT_EQ(BlankOrNBSP(c.s), c.blankOrNbsp) << ::testing::PrintToString(c.s);
  }
  EXPECT_TRUE(BlankString(std::string_view(" \x1f")));
  EXPECT_FALSE(BlankString(std::string_view("\xA0")));  // a high byte is not a control character
}

TEST(CharLower, OnlyAsciiLetters) {
  EXPECT_EQ(CharLower(u'A'), u'a');
  EXPECT_EQ(CharLower(u'Z'), u'z');
  // '@' and '[' sit directly before 'A' and after 'Z', so they catch a range that is one too wide.
  EXPECT_EQ(CharLower(u'@'), u'@');
  EXPECT_EQ(CharLower(u'['), u'[');
  EXPECT_EQ(CharLower(u'\u00C9'), u'\u00C9');
  EXPECT_EQ(AnsiCharLower('Q'), 'q');
  EXPECT_EQ(AnsiCharLower('\xC9'), '\xC9');
}

TEST(NumberHelpers, CompCardinalAndBetween) {
  EXPECT_EQ(CompCardinal(1, 2), -1);
  EXPECT_EQ(CompCardinal(0x80000000u, 1), 1);  // unsigned, not signed
  EXPECT_EQ(CompCardinal(7, 7), 0);
  // Both bounds belong to the range.
  EXPECT_TRUE(Between(3, 3, 5));
  EXPECT_TRUE(Between(5, 3, 5));
  EXPECT_FALSE(Between(6, 3, 5));
  EXPECT_TRUE(Between(0.5, 0.0, 0.5));
  EXPECT_FALSE(Between(-0.1, 0.0, 0.5));
}

TEST(MathRound, HalvesAwayFromZeroUnlikeRound) {
  struct Case {
    double x;
    int32_t mathRound, round;
  };
  // rtl::Round sends halves to the even neighbour, so 2.5 gives 2 where MathRound gives 3. For 1.5
  // both give 2, because the even neighbour is also the one away from zero.
  const Case cases[] = {
      {0.5, 1, 0}, {-0.5, -1, 0}, {1.5, 2, 2}, {-1.5, -2, -2}, {2.5, 3, 2}, {-2.5, -3, -2}, {2.49, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathRound(c.x), c.mathRound) << c.x;
    EXPECT_EQ(rtl::Round(c.x), c.round) << c.x;
  }
  // Values outside the int32_t range are clamped to its limits, and NaN becomes 0.
  EXPECT_EQ(MathRound(1e20), INT32_MAX);
  EXPECT_EQ(MathRound(-1e20), INT32_MIN);
  EXPECT_EQ(MathRound(std::nan("")), 0);
}

TEST(Q_FillLong, FillsOnlyCountWords) {
  uint32_t words[5] = {1, 2, 3, 4, 5};
  // The count is in 32-bit words, not bytes: 3 fills indexes 1 to 3, and the words on either side
  // act as guards.
  Q_FillLong(0xDEADBEEF, words + 1, 3);
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words[1], 0xDEADBEEFu);
  EXPECT_EQ(words[3], 0xDEADBEEFu);
  EXPECT_EQ(words[4], 5u);
  Q_FillLong(0, words, 0);
  EXPECT_EQ(words[0], 1u);
}

// Counts destructions through a reference, so the counter must outlive the objects.
class StringUtilsCounted : public rtl::TObject {
 public:
  explicit StringUtilsCounted(int& destroyed) : fDestroyed(destroyed) {}
  ~StringUtilsCounted() override { ++fDestroyed; }

 private:
  int& fDestroyed;
};

TEST(FreeListObjects, FreesEveryItemButKeepsTheEntries) {
  int destroyed = 0;
  rtl::TList list;
  list.Add(new StringUtilsCounted(destroyed));
  list.Add(nullptr);
  list.Add(new StringUtilsCounted(destroyed));
  FreeListObjects(list);
  EXPECT_EQ(destroyed, 2);
  // The null entry is skipped and still counted. Freeing the objects does not shorten the list, so
  // its old entries must not be used as live objects afterwards.
  EXPECT_EQ(list.Count(), 3);

  rtl::TStringList strings;
  strings.AddObject(u"a", new StringUtilsCounted(destroyed));
  strings.Add(u"b");
  FreeStringListObjects(strings);
  // The counter carries on from 2; "b" has no object and adds nothing.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(strings.Count(), 2);
}

}  // namespace
}  // namespace vexo
