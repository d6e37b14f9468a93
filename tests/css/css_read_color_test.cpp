/*
 * Reads colours through a token cursor and checks three results that vary independently: the
 * answer of ReadColor, the colour it writes through its reference, and the cursor's index
 * afterwards. A value text is parsed to tokens, Init places the cursor on the first one, and
 * ReadColor works from there. Further tests cover system colours, a conversion handed to Init,
 * positions outside the value, and two threads that share the tokens of one sheet but not their
 * cursors.
 */
#include "vexo/style/css/css_token_sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "css_test_util.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

using csstest::ParseValue;

// No row expects this as a real colour, so a row naming it says that ReadColor left the variable
// alone.
constexpr uint32_t kUnchanged = 0x12345678;

// True does not mean that a colour was written: "nosuchcolour" is accepted yet leaves the
// variable, while "123456" is refused after writing 0xFF123456. Channels are clamped and rounded:
// in rgb(300,-5,50%) 300 becomes FF, -5 becomes 00 and 127.5 becomes 80.
TEST(CSSReadColor, EveryKindOfColourToken) {
  struct Case {
    const char16_t* value;
    bool answer;
    uint32_t color;
    int32_t index;  // of the cursor afterwards
  };
  const Case cases[] = {
      {u"red", true, 0xFFFF0000, 0},
      {u"Inherit", false, kUnchanged, 0},
      {u"nosuchcolour", true, kUnchanged, 0},
      {u"ff8000", true, 0xFFFF8000, 0},  // an identifier of hexadecimal digits
      {u"transparent", true, 0x00FFFFFF, 0},
      {u"#0f0", true, 0xFF00FF00, 0},
      {u"#80ff0000", true, 0x80FF0000, 0},  // alpha first
      {u"#zz", true, kUnchanged, 0},
      {u"#1000000", true, kUnchanged, 0},  // seven digits are no colour
      {u"123456", false, 0xFF123456, 0},   // a number is read but not taken
      {u"10px", false, kUnchanged, 0},
      {u"url(x)", false, kUnchanged, 0},
      {u"rgb(300,-5,50%)", true, 0xFFFF0080, 7},
      {u"rgba(0,0,0,0.3)", true, 0x4D000000, 9},
      {u"RGB(10%, 20%, 30%) x", true, 0xFF1A334C, 7},
      {u"rgba(1,2,3,50%)", true, 0x80010203, 9},
      {u"rgb(1 2 3 4 5)", true, 0xFF010203, 7},  // extra values are ignored
      {u"rgb(1,2)", false, kUnchanged, 5},
      {u"rgb(1,2,3", true, 0xFF010203, 6},
      // hsl rows: Python's colorsys.hls_to_rgb, channels x 255 rounded half to even
      {u"hsl(210,60%,40%)", true, 0xFF2966A3, 7},
      {u"hsl(30deg,50%,75%)", true, 0xFFDFBF9F, 7},
      {u"hsl(0.5turn,100%,50%)", true, 0xFF00FFFF, 7},
      {u"hsl(-90,100%,25%)", true, 0xFF400080, 7},
      {u"hsla(200,30%,60%,0.5)", true, 0x807AA3B8, 9},
      {u"hsl(120,100%,50%)", true, 0xFF00FF00, 7},
      {u"env(x)", false, kUnchanged, 0},  // a function that gives no colour
      {u"calc(1,2,3)", false, kUnchanged, 0},
  };
  for (const Case& c : cases) {
    const TCSSValue v = ParseValue(c.value);
    TCSSTokenSequence ts;
    ts.Init(v.Value);
    uint32_t color = kUnchanged;
    EXPECT_EQ(ts.ReadColor(color), c.answer) << rtl::UTF8Encode(c.value);
    EXPECT_EQ(color, c.color) << rtl::UTF8Encode(c.value);
    EXPECT_EQ(ts.Index, c.index) << rtl::UTF8Encode(c.value);
  }
}

TEST(CSSReadColor, SystemColourIsReadAtEachUse) {
  const TCSSValue v = ParseValue(u"btnface");
  EXPECT_EQ(v.Value[0].Flags, kCSSTokenSysColor);
  const uint32_t saved = win::GetSysColor(win::COLOR_BTNFACE);
  TCSSTokenSequence ts;
  ts.Init(v.Value);
  uint32_t color = 0;
  // A system colour has red in its low byte, the result of ReadColor has blue there: 0x00332211
  // must come out as 0xFF112233, with full alpha.
  win::SetSysColor(win::COLOR_BTNFACE, 0x00332211);
  EXPECT_TRUE(ts.ReadColor(color));
  EXPECT_EQ(color, 0xFF112233u);
  // No new parse or Init comes before the next read: a colour stored by the first one would show
  // up again as 0xFF112233.
  win::SetSysColor(win::COLOR_BTNFACE, 0x00010203);
  EXPECT_TRUE(ts.ReadColor(color));
  EXPECT_EQ(color, 0xFF030201u);
  win::SetSysColor(win::COLOR_BTNFACE, saved);
}

void Invert(uint32_t& Color) {
  Color = ~Color;
}

TEST(CSSReadColor, ConversionRunsInEveryCase) {
  for (const char16_t* value : {u"red", u"inherit", u"10px", u"env(x)"}) {
    const TCSSValue v = ParseValue(value);
    TCSSTokenSequence ts;
    ts.Init(v.Value, Invert);
    // The preset equals what "red" gives, so 0x0000FFFF fits both the rows that write a colour and
    // those that leave it; a conversion left out or run twice would show as 0xFFFF0000.
    uint32_t color = 0xFFFF0000;
    const bool taken = ts.ReadColor(color);
    EXPECT_EQ(color, 0x0000FFFFu) << rtl::UTF8Encode(value);
    EXPECT_EQ(taken, value == std::u16string_view(u"red")) << rtl::UTF8Encode(value);
  }
}

TEST(CSSReadColor, CursorHasNoTokenOutsideTheValue) {
  const TCSSValue v = ParseValue(u"a b");
  TCSSTokenSequence ts;
  ts.Init(v.Value);
  ASSERT_NE(ts.T, nullptr);
  EXPECT_TRUE(ts.Next());
  EXPECT_EQ(ts.T->Name, u"b");
  EXPECT_FALSE(ts.Next());
  EXPECT_TRUE(ts.Eof);
  EXPECT_EQ(ts.T, nullptr);
  // Eof marks the far end alone. Before the first token T is null while Eof is false, so a loop
  // that moves backwards has to test T.
  ts.Next(-5);
  EXPECT_EQ(ts.T, nullptr);
  EXPECT_FALSE(ts.Eof);
  TCSSTokens none;
  ts.Init(none);
  EXPECT_TRUE(ts.Eof);
  EXPECT_EQ(ts.T, nullptr);
  uint32_t color = kUnchanged;
  EXPECT_FALSE(ts.ReadColor(color));
}

bool SameBytes(const TCSSToken& A, const TCSSToken& B) {
  return A.CType == B.CType && A.Name == B.Name && A.StartPos == B.StartPos && A.EndPos == B.EndPos &&
         A.Flags == B.Flags && A.Slot == B.Slot && A.MUnit == B.MUnit;
}

// A parsed sheet is shared between documents: reading its colours writes nothing.
TEST(CSSReadColorThreads, TwoReadersLeaveASharedSheetUntouched) {
  const auto sections = csstest::ParseSheet(csstest::ReadFixture("sample.css"));
  ASSERT_GT(sections.size(), 10u);
  std::vector<TCSSToken> before;
  for (const auto& s : sections) {
    for (const TCSSValue& v : s->Values)
      before.insert(before.end(), v.Value.begin(), v.Value.end());
  }
  const auto readAll = [&] {
    for (int round = 0; round < 50; ++round) {
      for (const auto& s : sections) {
        for (const TCSSValue& v : s->Values) {
          TCSSTokenSequence ts;
          for (ts.Init(v.Value); !ts.Eof; ts.Next()) {
            uint32_t color = 0;
            ts.ReadColor(color);
          }
        }
      }
    }
  };
  std::thread a(readAll), b(readAll);
  a.join();
  b.join();
  // This walk has the same order as the one that filled the copy, so i pairs each token with its
  // earlier state.
  size_t i = 0;
  for (const auto& s : sections) {
    for (const TCSSValue& v : s->Values) {
      for (const TCSSToken& t : v.Value)
        EXPECT_TRUE(SameBytes(t, before[i++])) << rtl::UTF8Encode(t.Name);
    }
  }
}

}  // namespace
}  // namespace vexo
