/*
 * Checks how SplitString cuts a string into text runs and what the run objects hold afterwards.
 * Split calls the splitter and Describe turns each run into a short text, so the table test can
 * compare whole lists at once. Further tests look at the run objects themselves: their class, flag
 * values and owned layouts. The random test gives no exact results; it checks rules that must hold
 * for whatever UTF-16 comes in.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/text_runs.h"

namespace vexo {
namespace {

// A run class of the line layout's kind: derived, with a field of its own.
class TLayoutRun : public THtTextRun {
  VEXO_CLASS_META(TLayoutRun, THtTextRunClass)

 public:
  // A value other than zero shows that this class's own initialiser ran when the splitter made the
  // run.
  int32_t Extra = 7;
};
VEXO_IMPLEMENT_CLASS_OF(TLayoutRun, THtTextRun, THtTextRunClass)

// A run as "text/bidi/flags": bidi L, R, W (weak LTR) or N; flags S (space), B (blank),
// < (break before), > (break after), L (line break).
std::string Describe(const String& s, const THtTextRun& r) {
  std::string text;
  // Start counts from 1 and substr from 0: in "a  b" the blank run has Start 2 and Count 2, so
  // substr(1, 2) yields the two spaces.
  for (Char c : s.substr(static_cast<size_t>(r.Start - 1), static_cast<size_t>(r.Count))) {
    if (c == u'\r')
      text += "\\r";
    else if (c == u'\n')
      text += "\\n";
    else if (c == u'\t')
      text += "\\t";
    else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xA0) {
      // Four hex digits, two brackets and the closing zero fit in eight. The loop sees one UTF-16
      // unit at a time and half a pair has no UTF-8 form, so a pair comes out as two groups.
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(c));
      text += hex;
    } else {
      text += rtl::UTF8Encode(std::u16string_view(&c, 1));
    }
  }
  // Indexed by the run's Bidi value, so the letters must stand in the order of that enumeration.
  const char bidi[] = {'L', 'R', 'W', 'N'};
  std::string flags;
  const std::pair<THtTextRunFlag, char> letters[] = {
      {trfSpace, 'S'}, {trfBlank, 'B'}, {trfBreakBefore, '<'}, {trfBreakAfter, '>'}, {trfLineBreak, 'L'}};
  // The table fixes the order of the letters, as in SB<>L. Other flags are not shown here; the
  // random test checks that none is set.
  for (const auto& [flag, letter] : letters)
    if (r.Flags.Contains(flag)) flags += letter;
  return text + "/" + bidi[r.Bidi] + "/" + flags;
}

std::vector<std::string> Split(const String& s) {
  THtTextRuns runs;
  THtCanvas::StaticClass().SplitString(s, runs, &THtTextRun::StaticClass());
  std::vector<std::string> out;
  for (int32_t i = 0; i < runs.Count(); ++i)
    out.push_back(Describe(s, *runs.GetRun(i)));
  return out;
}

using Runs = std::vector<std::string>;

TEST(TextRuns, TheSevenRules) {
  const String emoji = u"\U0001F600";
  const String high(1, Char(0xD83D)), low(1, Char(0xDE00));
  const std::string e = "<D83D><DE00>";  // the emoji as Describe shows it
  struct Case {
    String text;
    Runs runs;
  };
  // Small differences between rows decide the result. The comma in "1,000.50" stands between
  // digits and stays in the weak run; in "1, 2" a space follows, so it becomes a neutral run with
  // a break after. Carriage return and line feed, in either order, make one line break, but two
  // line feeds make two. An ideograph before U+3002 gets no break after it.
  const Case cases[] = {
      {u"", {}},
      {u"a  b", {"a/L/", "  /N/SB<>", "b/L/"}},
      {u"a\t \tb", {"a/L/", "\\t \\t/N/SB<>", "b/L/"}},
      {u"x\r\ny", {"x/L/", "\\r\\n/N/SB<>L", "y/L/"}},
      {u"x\n\ry", {"x/L/", "\\n\\r/N/SB<>L", "y/L/"}},
      {u"x\n\ny", {"x/L/", "\\n/N/SB<>L", "\\n/N/SB<>L", "y/L/"}},
      {u"\r\r\n", {"\\r/N/SB<>L", "\\r\\n/N/SB<>L"}},
      {u"1,000.50", {"1,000.50/W/"}},
      {u"1, 2", {"1/W/", ",/N/>", " /N/SB<>", "2/W/"}},
      {u"and/or", {"and/L/", "//N/<", "or/L/"}},
      {u"...", {".../N/"}},
      {u"(x)", {"(/N/", "x/L/", ")/N/"}},
      {u"10px", {"10px/W/"}},
      {u"\u4E00\u4E8C\u3002", {"\u4E00/L/<>", "\u4E8C/L/<", "\u3002/N/"}},
      {u"\uF900\u2014\uFA00\u0401\u4E00\u02C7\u9FFF\u3011",
       {"\uF900/L/<", "\u2014/N/", "\uFA00/L/<", "\u0401/L/", "\u4E00/L/<", "\u02C7/L/", "\u9FFF/L/<",
        "\u3011/N/"}},
      {u"\u4E00(\u4E00a", {"\u4E00/L/<>", "(/N/", "\u4E00/L/<>", "a/L/"}},
      {u"\u4E00!", {"\u4E00/L/<", "!/N/>"}},
      {u"a!b%c?d-e", {"a/L/", "!/N/>", "b/L/", "%/N/>", "c/L/", "?/N/>", "d/L/", "-/N/>", "e/L/"}},
      {u"1-2 3,4 5.6 7+8", {"1-2/W/", " /N/SB<>", "3,4/W/", " /N/SB<>", "5.6/W/", " /N/SB<>", "7+8/W/"}},
      {u"-1 ,2", {"-/N/>", "1/W/", " /N/SB<>", ",/N/>", "2/W/"}},
      {u"1.", {"1/W/", "./N/"}},
      {u"1.a", {"1/W/", "./N/", "a/L/"}},
      {u"a.!?b", {"a/L/", ".!?/N/", "b/L/"}},
      {u"a+b", {"a/L/", "+/N/", "b/L/"}},
      {u"~`_x", {"~`_/N/", "x/L/"}},
      {u"#1", {"#/N/", "1/W/"}},
      {u"@ a", {"@/N/", " /N/SB<>", "a/L/"}},
      {u"a\u00A0\u00A0b", {"a/L/", "<00A0><00A0>/N/S", "b/L/"}},
      {u"abc12", {"abc/L/", "12/W/"}},
      {u"12abc d", {"12abc/W/", " /N/SB<>", "d/L/"}},
      {u"caf\u00E9s", {"caf\u00E9s/L/"}},
      {u"\u05E9\u05DC\u05D5\u05DD abc", {"\u05E9\u05DC\u05D5\u05DD/R/", " /N/SB<>", "abc/L/"}},
      {u"x" + emoji + u"y", {"x" + e + "y/L/"}},
      {u"x" + emoji + u" ", {"x" + e + "/L/", " /N/SB<>"}},
      {u"10" + emoji, {"10/W/", e + "/N/"}},
      {emoji + emoji, {e + e + "/N/"}},
      {emoji + u"ab", {e + "/N/", "ab/L/"}},
      {high + u"ab", {"<D83D>/N/", "ab/L/"}},
      {u"ab" + high, {"ab<D83D>/L/"}},
      {low + u"ab", {"<DE00>/N/", "ab/L/"}},
      {u"ab" + low, {"ab/L/", "<DE00>/N/"}},
      {high, {"<D83D>/N/"}},
      {low, {"<DE00>/N/"}},
      {String(u"1") + Char(0) + u"2", {"1/W/", "<0000>/N/", "2/W/"}},
      {String(u"a") + Char(1) + Char(2) + u"b", {"a/L/", "<0001><0002>/N/", "b/L/"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Split(c.text), c.runs) << rtl::UTF8Encode(c.text);
}

// The list already holds one run and "ab cd" adds three, hence four. Start counts within the
// string handed over, not on from the earlier run, so the new runs start at 1, 3 and 4.
TEST(TextRuns, RunsAreMadeByTheRunClassAndAppended) {
  THtTextRuns runs;
  runs.Add(new THtTextRun);
  THtCanvas::StaticClass().SplitString(u"ab cd", runs, &TLayoutRun::StaticClass());
  ASSERT_EQ(runs.Count(), 4);
  for (int32_t i = 1; i < 4; ++i) {
    const auto* run = dynamic_cast<TLayoutRun*>(runs.GetRun(i));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Extra, 7);
    EXPECT_EQ(run->Line, 0);
    EXPECT_EQ(run->Width, 0);
    EXPECT_EQ(run->Layout, nullptr);
  }
  EXPECT_EQ(runs.GetRun(1)->Start, 1);
  EXPECT_EQ(runs.GetRun(2)->Start, 3);
  EXPECT_EQ(runs.GetRun(3)->Start, 4);
  EXPECT_EQ(runs.GetRun(3)->Count, 2);
  THtTextRuns plain;
  THtCanvas::StaticClass().SplitString(u"x", plain, nullptr);
  ASSERT_EQ(plain.Count(), 1);
  EXPECT_EQ(plain.GetRun(0)->ClassType(), &THtTextRun::StaticClass());
}

TEST(TextRuns, FlagMembersInOrder) {
  EXPECT_EQ(trfSpace, 0);
  EXPECT_EQ(trfBreakBefore, 3);
  EXPECT_EQ(trfLineBreak, 5);
  EXPECT_EQ(trfProcessed, 9);
  EXPECT_EQ(trfText, 15);
  EXPECT_EQ(trfSpellIncorrect, 16);
  // Members 0 to 16 are seventeen, so a set of only sixteen bits would lose the last one.
  THtTextRunFlags all;
  for (int i = 0; i <= trfSpellIncorrect; ++i)
    all.Include(static_cast<THtTextRunFlag>(i));
  EXPECT_TRUE(all.Contains(trfSpellIncorrect));
}

TEST(TextRuns, TheRunOwnsItsLayout) {
  struct TCounted : rtl::TObject {
    explicit TCounted(int& n) : n(n) {}
    ~TCounted() override { ++n; }
    int& n;
  };
  // Declared outside the block because the layouts count themselves here while the list is
  // destroyed. Two of the three runs get a layout.
  int freed = 0;
  {
    THtTextRuns runs;
    THtCanvas::StaticClass().SplitString(u"a b", runs, nullptr);
    runs.GetRun(0)->Layout = std::make_unique<TCounted>(freed);
    runs.GetRun(2)->Layout = std::make_unique<TCounted>(freed);
  }
  EXPECT_EQ(freed, 2);
}

// Random UTF-16 from the characters the rules tell apart.
String RandomText(std::mt19937& rng, size_t length) {
  static const std::u16string pool =
      u"\t\n\r !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~09aZ\u00A0\u00E9\u05D0\u0627\u2014\u3002\u300D\u4E00\u9FFF"
      u"\uF900\uFAFF\uFF0C\u0401\u02C7\u3011\u1000\uAC00\u3042";
  std::uniform_int_distribution<int> kind(0, 9);
  String s;
  while (s.size() < length) {
    switch (kind(rng)) {
      case 0:
        s += static_cast<Char>(0xD800 + rng() % 0x400);
        break;  // high half
      case 1:
        s += static_cast<Char>(0xDC00 + rng() % 0x400);
        break;  // low half
      case 2:
        s += u"\U0001F600";
        break;
      case 3:
        s += static_cast<Char>(rng() % 0x10000);
        break;
      case 4:
        s += static_cast<Char>(rng() % 0x80);
        break;
      default:
        s += pool[rng() % pool.size()];
        break;
    }
  }
  // A whole pair adds two units, so the text can be one too long; the cut may then leave a high
  // half at the end.
  s.resize(length);
  return s;
}

TEST(TextRuns, RandomTextIsCoveredInOrder) {
  std::mt19937 rng(4461);
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 39. An empty text has no runs, so next stays 1 and the last check
    // still holds.
    const String s = RandomText(rng, rng() % 40);
    THtTextRuns runs;
    THtCanvas::StaticClass().SplitString(s, runs, &TLayoutRun::StaticClass());
    int32_t next = 1;
    for (int32_t r = 0; r < runs.Count(); ++r) {
      const THtTextRun& run = *runs.GetRun(r);
      ASSERT_EQ(run.ClassType(), &TLayoutRun::StaticClass());
      ASSERT_EQ(run.Start, next) << "in order, without gaps";
      ASSERT_GT(run.Count, 0) << "no empty run";
      const size_t at = static_cast<size_t>(run.Start - 1);
      // The first unit has none before it to compare. A lone low half may start a run.
      if (at > 0) {
        const bool splitsPair =
            s[at] >= 0xDC00 && s[at] <= 0xDFFF && s[at - 1] >= 0xD800 && s[at - 1] <= 0xDBFF;
        ASSERT_FALSE(splitsPair) << "a run starts with the low half of a pair";
      }
      THtTextRunFlags extra = run.Flags;
      for (THtTextRunFlag f : {trfSpace, trfBlank, trfBreakBefore, trfBreakAfter, trfLineBreak})
        extra.Exclude(f);
      ASSERT_TRUE(extra == THtTextRunFlags{}) << "only the splitter's flags";
      ASSERT_EQ(run.Line, 0);
      next += run.Count;
    }
    // For "ab cd" the last run has Start 4 and Count 2, so next ends at 6, the size 5 plus 1.
    ASSERT_EQ(next, static_cast<int32_t>(s.size()) + 1) << "the whole text is covered";
  }
}

}  // namespace
}  // namespace vexo
