// The locale-aware comparison and its sort keys: the byte order of the keys is the comparison's
// order, on every thread that uses them (each has its own collator).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {
namespace {

const String kWords[] = {u"",        u"a",
                         u"A",       u"b",
                         u"B",       u"ab",
                         u"Ab",      u"aB",
                         u"\u00e4",  u"\u00c4",
                         u"a b",     u"a-b",
                         u"10",      u"9",
                         u"\u0436",  u"z",
                         u"Zz",      u"\U0001F600",
                         u"e\u0301", u"\u00e9",
                         u"\xd800",  String(u"a\0b", 3),
                         u"\u00df",  u"ss",
                         u"\u3042",  u"1 234,5",
                         u"999.9"};

int Sign(int x) {
  return (x > 0) - (x < 0);
}

// The pairs of words on which the keys and the comparison disagree, or the comparison is not
// antisymmetric.
int Disagreements() {
  int wrong = 0;
  for (const String& a : kWords)
    for (const String& b : kWords) {
      const int compared = Sign(AnsiCompareStr(a, b));
      wrong += compared != Sign(AnsiSortKey(a).compare(AnsiSortKey(b)));
      wrong += compared != -Sign(AnsiCompareStr(b, a));
    }
  return wrong;
}

TEST(SysUtilsCollation, CaseCountsAndEqualTextsCompareEqual) {
  EXPECT_NE(AnsiCompareStr(u"a", u"A"), 0);
  EXPECT_NE(AnsiSortKey(u"a"), AnsiSortKey(u"A"));
  EXPECT_EQ(AnsiCompareStr(u"same", u"same"), 0);
  // Canonically equivalent texts are the same text to the collator.
  EXPECT_EQ(AnsiCompareStr(u"e\u0301", u"\u00e9"), 0);
  EXPECT_EQ(AnsiSortKey(u"e\u0301"), AnsiSortKey(u"\u00e9"));
  EXPECT_LT(AnsiCompareStr(u"a", u"b"), 0);
  EXPECT_LT(AnsiCompareStr(u"A", u"b"), 0);
  EXPECT_EQ(AnsiSortKey(u"").find('\0'), std::string::npos);
}

TEST(RtlThread, SortKeysAgreeWithTheComparisonOnEveryThread) {
  std::vector<int> wrong(3, -1);
  std::thread first([&] { wrong[1] = Disagreements(); });
  std::thread second([&] { wrong[2] = Disagreements(); });
  wrong[0] = Disagreements();
  first.join();
  second.join();
  EXPECT_EQ(wrong, (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace vexo::rtl
