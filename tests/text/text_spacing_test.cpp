// letter-spacing and word-spacing: the room they add to words and spaces, the lines and boxes that
// room changes, the caret and the character under a point, and justified lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/layout/flow.h"

namespace vexo::tests {
namespace {

constexpr float c = kMonoCell;

class TextSpacing : public TextTest {
 protected:
  // Body laid out 800 pixels wide by the document's own driver, lines and all.
  void LayOutBody(const String& Body) {
    Doc = ParseAndStyle(u"<body style=\"margin:0;" + String(kMono) + u"\">" + Body, 800);
    LayOut(*Doc, 800);
  }
  std::vector<float> Widths(const String& Id) {
    std::vector<float> widths;
    const TTextElement& text = Text(Id);
    for (int32_t i = 0; i < text.LineBlocks.Count(); ++i)
      widths.push_back(text.LineBlocks.GetBlock(i)->Width);
    return widths;
  }
};

void ExpectWidths(const std::vector<float>& Actual, const std::vector<float>& Expected,
                  const char16_t* Style) {
  ASSERT_EQ(Actual.size(), Expected.size()) << rtl::UTF8Encode(Style);
  for (size_t i = 0; i < Actual.size(); ++i)
    EXPECT_NEAR(Actual[i], Expected[i], 0.001f) << rtl::UTF8Encode(Style) << " block " << i;
}

TEST_F(TextSpacing, WordsAndSpacesTakeTheRoomSpacingAdds) {
  struct {
    const char16_t* style;
    const char16_t* html;
    std::vector<float> widths;
  } const rows[] = {
      // After every character, spaces included.
      {u"letter-spacing:3px", u"ab c", {2 * c + 6, c + 3, c + 3}},
      {u"letter-spacing:-2px", u"ab c", {2 * c - 4, c - 2, c - 2}},
      // In ems of the element's own font.
      {u"letter-spacing:0.25em", u"ab", {2 * c + 10}},
      // After spaces and no-break spaces only, on top of letter-spacing.
      {u"word-spacing:5px", u"ab c", {2 * c, c + 5, c}},
      {u"letter-spacing:1px;word-spacing:5px", u"a\u00A0b c", {c + 1, c + 6, c + 1, c + 6, c + 1}},
      // A stretch of white space that collapses shows one space and takes its room once.
      {u"word-spacing:5px", u"a \n  b", {c, c + 5, c}},
      // Preserved, every space takes it.
      {u"white-space:pre;word-spacing:4px", u"a  b", {c, 2 * c + 8, c}},
      // "normal" is none; a percentage is of the element's font size.
      {u"letter-spacing:3px;letter-spacing:normal", u"ab", {2 * c}},
      {u"letter-spacing:10%;word-spacing:50%", u"a b", {c + 2, c + 12, c + 2}},
  };
  for (const auto& row : rows) {
    Build(u"<div id=d style='" + String(row.style) + u"'>" + row.html + u"</div>");
    ExpectWidths(Widths(u"d"), row.widths, row.style);
  }
}

TEST_F(TextSpacing, ACharacterIsABaseWithItsMarksOrASurrogatePair) {
  for (const String& word : {String(u"e\u0301\u0302"), String(u"\U0001F600"), String(u"\u0628\u064B")}) {
    Build(u"<div id=d>" + word + u"</div><div id=s style='letter-spacing:2px'>" + word + u"</div>", kSans);
    ASSERT_EQ(Text(u"d").LineBlocks.Count(), 1);
    EXPECT_NEAR(Block(Text(u"s"), 0).Width - Block(Text(u"d"), 0).Width, 2, 0.001f) << rtl::UTF8Encode(word);
  }
}

TEST_F(TextSpacing, InheritsAsTheLengthItComputedTo) {
  // 0.5em of the div's 20 px font is 10 px, also in the span's smaller font; "normal" ends it.
  Build(
      u"<div style='letter-spacing:0.5em;word-spacing:1em'><span id=s style='font-size:10px'>a b</span>"
      u"<span id=i style='font-size:10px;letter-spacing:inherit'>a</span>"
      u"<span id=n style='letter-spacing:normal;word-spacing:normal'>a b</span></div>");
  ExpectWidths(Widths(u"s"), {c / 2 + 10, c / 2 + 30, c / 2 + 10}, u"inherited");
  ExpectWidths(Widths(u"i"), {c / 2 + 10}, u"inherit");
  ExpectWidths(Widths(u"n"), {c, c, c}, u"normal");
}

TEST_F(TextSpacing, LinesBreakWhereTheWiderWordsNoLongerFit) {
  // Seven cells and a pixel hold "aaa bbb" on one line, but not with 2 px after each character.
  const String width = rtl::IntToStr(static_cast<int32_t>(7 * c) + 1);
  LayOutBody(u"<div id=n style='width:" + width + u"px'>aaa bbb</div><div id=s style='width:" + width +
             u"px;letter-spacing:2px'>aaa bbb</div>");
  EXPECT_EQ(Block(Text(u"n"), 2).Line, 0);
  EXPECT_EQ(Block(Text(u"s"), 2).Line, 1);
  // A word broken to fit keeps the characters whose room fits: four cells and a pixel, three of them.
  LayOutBody(u"<div id=w style='width:" + rtl::IntToStr(static_cast<int32_t>(4 * c) + 1) +
             u"px;word-wrap:break-word;letter-spacing:2px'>aaaaaa</div>");
  EXPECT_EQ(Block(Text(u"w"), 0).Count, 3);
  EXPECT_NEAR(Block(Text(u"w"), 0).Width, 3 * c + 6, 0.001f);
}

TEST_F(TextSpacing, ShrinkToFitBoxesHoldTheSpacedText) {
  // A table in quirks mode starts from the root's font size: the cell is given the font again.
  LayOutBody(
      u"<div id=f style='float:left;letter-spacing:2px;word-spacing:3px'>ab cd</div>"
      u"<table style='border-spacing:0;clear:left'><tr><td id=c style=\"padding:0;letter-spacing:2px;"
      u"word-spacing:3px;" +
      String(kMono) + u"\">ab cd</td></tr></table>");
  const float spaced = 5 * c + 10 + 3;
  EXPECT_NEAR(E(u"f").ContentWidth, spaced, 1);
  EXPECT_NEAR(E(u"c").ContentWidth, spaced, 1);
  EXPECT_EQ(Block(Text(u"c"), 2).Line, 0);
}

TEST_F(TextSpacing, CaretAndHitTestingFollowTheSpacedCharacters) {
  Build(u"<div id=d style='letter-spacing:3px'>abc</div>");
  TTextElement& text = Text(u"d");
  THtLineBlock& block = Block(text, 0);
  block.Left = block.Top = 0;
  block.Line = 0;
  EXPECT_NEAR(text.CharPoint(2, false).X, c + 3, 0.001f);
  EXPECT_NEAR(text.CharPoint(3, false).X, 2 * c + 6, 0.001f);
  // The room after a character belongs to it.
  EXPECT_EQ(text.CharAtPoint(c + 2, 5), 1);
  EXPECT_EQ(text.CharAtPoint(c + 4, 5), 2);
  EXPECT_EQ(text.NearestSpace(c + 2, &block), 2);
  EXPECT_EQ(text.NearestSpace(2 * c + 5, &block), 3);
}

TEST_F(TextSpacing, JustifiedSpacesShareTheRoomLeftOnTopOfWordSpacing) {
  for (const char16_t* wordSpacing : {u"4px", u"-13px"}) {
    LayOutBody(u"<div id=d style='width:121px;text-align:justify;word-spacing:" + String(wordSpacing) +
               u"'>aa bb cc dddddddddd</div>");
    TTextElement& text = Text(u"d");
    ASSERT_EQ(Block(text, 6).Line, 1) << rtl::UTF8Encode(wordSpacing);
    float line = 0;
    for (int32_t i = 0; i < 5; ++i)
      line += Block(text, i).Width;
    EXPECT_NEAR(line, 121, 0.001f) << rtl::UTF8Encode(wordSpacing);
    // Shares go in 1024ths of a pixel, the last space taking what is left.
    EXPECT_NEAR(Block(text, 1).Width, Block(text, 3).Width, 2 / 1024.0f) << rtl::UTF8Encode(wordSpacing);
  }
}

}  // namespace
}  // namespace vexo::tests
