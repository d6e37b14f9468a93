// The first line's pseudo-elements. ::first-letter: which characters the letter element shows,
// which text holds it, how its rules cascade through nested blocks, and the letter laid out before
// the rest of its text, inline or floated. ::first-line: the colour of the first line's text, and
// the blocks whose first line it styles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

constexpr char16_t kBody[] = u"<body style=\"margin:0;font:20px 'Liberation Mono';line-height:initial\">";

class FirstLinePseudos : public ::testing::Test {
 protected:
  void Load(const String& Html, float Width = 800) {
    Doc = ParseAndStyle(kBody + Html, Width);
    LayOut(*Doc, Width);
  }
  TElement& E(const String& Id) { return *Doc->GetElementbyId(Id); }
  // The first text child of the element Id.
  TTextElement& TextOf(const String& Id) { return dynamic_cast<TTextElement&>(*E(Id).E_(0)); }
  // The characters the letter element of Text shows; "-" when the text shows none apart.
  static std::string Letter(const TTextElement& Text) {
    const TElement* letter = Text.FirstLetter();
    return letter ? rtl::UTF8Encode(letter->E_(0)->Content()) : "-";
  }
  // The texts of the line blocks of Flow's line Index, in order.
  static std::string LineOf(TFlow& Flow, int32_t Index) {
    std::string line;
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (b->Line == Index && b->IsText() && !b->Flags.Contains(trfHidden))
        line += "[" + rtl::UTF8Encode(b->DisplayText()) + "]";
    return line;
  }
  static std::string FirstLine(TFlow& Flow) { return LineOf(Flow, 0); }

  std::unique_ptr<THtDocument> Doc;
};

TEST_F(FirstLinePseudos, TakesPunctuationAroundTheFirstLetterAndItsMarks) {
  const struct {
    const char16_t* Text;
    const char* Letter;
  } cases[] = {
      {u"Hello", "H"},
      {u"  \u201CHi\u201D", "\u201CH"},
      {u"\u2998T\u2998 x", "\u2998T\u2998"},
      {u"(1) one", "(1)"},
      {u"e\u0301te", "e\u0301"},
      // No letter: punctuation alone, or punctuation before a space, stays plain.
      {u"... dots", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Letter);
    Load(u"<style>p::first-letter{color:green}</style><p id=p>" + String(c.Text) + u"</p>");
    EXPECT_EQ(Letter(TextOf(u"p")), c.Letter);
  }
}

TEST_F(FirstLinePseudos, IsFoundAlongTheFirstLineOnly) {
  const struct {
    const char16_t* Html;
    const char16_t* Holder;  // the element whose first text child holds the letter
    bool Shown;
  } cases[] = {
      // Into inline elements and child blocks, past white space and floats.
      {u"<div id=h> <span id=t>Ab</span></div>", u"t", true},
      {u"<div id=h><p id=t>Ab</p></div>", u"t", true},
      {u"<div id=h><span style='float:left'>x</span><b id=t>Ab</b></div>", u"t", true},
      // An image or a line break comes first: the first line starts with no letter.
      {u"<div id=h><img width=5 height=5><b id=t>Ab</b></div>", u"t", false},
      {u"<div id=h><br><b id=t>Ab</b></div>", u"t", false},
      // An inline block is laid out apart.
      {u"<div id=h><span style='display:inline-block' id=t>Ab</span></div>", u"t", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    Load(u"<style>#h::first-letter{color:green}</style>" + String(c.Html));
    EXPECT_EQ(Letter(TextOf(c.Holder)), c.Shown ? "A" : "-");
  }
}

TEST_F(FirstLinePseudos, InnerBlockRulesWinOverOuterOnes) {
  Load(
      u"<style>div::first-letter{color:red;font-size:40px} p::first-letter{color:green}</style>"
      u"<div><p id=p>Ab</p></div>");
  const TElement& letter = *TextOf(u"p").FirstLetter();
  EXPECT_EQ(letter.Style()->TextColor() & 0xFFFFFFu, 0x008000u);
  EXPECT_FLOAT_EQ(letter.Style()->FontSize.GetFPixels(), 40);
}

// The letter is a child of the first line: its relative sizes and inherited values are the
// line's, unless the text sits in an inline of its own.
TEST_F(FirstLinePseudos, LetterInheritsFromTheFirstLine) {
  Load(
      u"<style>p::first-line{font-size:40px;color:teal} p::first-letter{font-size:300%}</style>"
      u"<p id=p>Ab</p><p id=q><span id=s>Ab</span></p>");
  const TElement& letter = *TextOf(u"p").FirstLetter();
  EXPECT_FLOAT_EQ(letter.Style()->FontSize.GetFPixels(), 120);
  EXPECT_EQ(letter.Style()->TextColor() & 0xFFFFFFu, 0x008080u);
  EXPECT_FLOAT_EQ(TextOf(u"s").FirstLetter()->Style()->FontSize.GetFPixels(), 60);
}

TEST_F(FirstLinePseudos, LaysOutBeforeTheRestOfItsWord) {
  Load(u"<style>p::first-letter{font-size:40px}</style><p id=p>Lorem ipsum</p>");
  TFlow& flow = *E(u"p").SelfFlow;
  EXPECT_EQ(FirstLine(flow), "[L][orem][ ][ipsum]");
  // One 40 px letter and then the 20 px text: the mono font's advance is 0.6 em.
  const THtLineBlock& rest = *TextOf(u"p").FirstRun();
  EXPECT_NEAR(rest.Left, 24, 1);
  // The line is as high as the letter: the smaller text sits lower, on the common baseline.
  EXPECT_GT(rest.Top, 5);
}

TEST_F(FirstLinePseudos, FloatedLetterIsADropCap) {
  Load(
      u"<style>p::first-letter{float:left;font-size:60px;line-height:1}</style>"
      u"<p id=p>Lorem ipsum dolor sit amet</p>",
      200);
  const TElement& letter = *TextOf(u"p").FirstLetter();
  EXPECT_TRUE(letter.OutofFlow());
  TFlow& flow = *E(u"p").SelfFlow;
  // The text of the first two lines starts right of the 36 px letter.
  for (THtLineBlock* b = flow.FirstBlock; b; b = b->NextBlock())
    if (b->E == &TextOf(u"p") && b->Line < 2 && b->Left == 0)
      ADD_FAILURE() << "a line starts under the letter";
  EXPECT_NEAR(TextOf(u"p").FirstRun()->Left, 36, 1);
}

TEST_F(FirstLinePseudos, GoesWhenTheRulesGo) {
  Load(u"<style id=s>p::first-letter{color:green}</style><p id=p>Ab</p>");
  ASSERT_NE(TextOf(u"p").FirstLetter(), nullptr);
  Doc->Styles->Clear();
  Doc->RecalcStyles();
  LayOut(*Doc, 800);
  EXPECT_EQ(TextOf(u"p").FirstLetter(), nullptr);
  EXPECT_EQ(FirstLine(*E(u"p").SelfFlow), "[Ab]");
}

// ::first-line: text of the block's colour takes the first-line colour on the first line only,
// wherever the lines break after a change of width.
TEST_F(FirstLinePseudos, FirstLineColorFollowsTheLinesAsTheyBreak) {
  Load(
      u"<style>p{color:#000080} p::first-line{color:green}</style>"
      u"<p id=p>aaa bbb ccc <span id=s style='color:red'>ddd</span> eee</p>",
      100);
  const auto colorsByLine = [&](const TTextElement& Text) {
    std::string colors;
    for (int32_t i = 0; i < Text.LineBlocks.Count(); ++i) {
      const THtLineBlock& b = *Text.LineBlocks.GetBlock(i);
      if (b.Flags.Contains(trfBlank)) continue;
      const uint32_t color = Text.TextColorOn(b) & 0xFFFFFFu;
      colors += std::to_string(b.Line) + (color == 0x008000u ? "g" : color == 0x000080u ? "n" : "?") + " ";
    }
    return colors;
  };
  EXPECT_EQ(colorsByLine(TextOf(u"p")), "0g 0g 1n ");
  LayOut(*Doc, 800);
  EXPECT_EQ(colorsByLine(TextOf(u"p")), "0g 0g 0g ");
  // A colour of its own stays.
  TTextElement& own = TextOf(u"s");
  EXPECT_EQ(own.TextColorOn(*own.FirstRun()) & 0xFFFFFFu, 0xFF0000u);
}

// A block that opens its parent's first line, with nothing but white space and boxes out of the
// flow ahead of it, takes the parent's first-line rules, its own winning over them.
TEST_F(FirstLinePseudos, FirstBlockChildTakesTheOuterFirstLine) {
  const struct {
    const char16_t* Html;
    uint32_t Color;
  } cases[] = {
      {u"<style>div::first-line{color:#008000}</style><div> <p id=p>aaa</p></div>", 0x008000},
      {u"<style>div::first-line{color:#008000}</style><div><b style=float:left>f</b><p id=p>aaa</p></div>",
       0x008000},
      {u"<style>div::first-line{color:#008000} p::first-line{color:#ff0000}</style><div><p "
       u"id=p>aaa</p></div>",
       0xFF0000},
      {u"<style>div::first-line{color:#008000}</style><div>x<p id=p>aaa</p></div>", 0x000000},
      {u"<style>div::first-line{color:#008000}</style><div><p>x</p><p id=p>aaa</p></div>", 0x000000},
  };
  for (const auto& c : cases) {
    Load(c.Html);
    TTextElement& text = TextOf(u"p");
    EXPECT_EQ(text.TextColorOn(*text.FirstRun()) & 0xFFFFFFu, c.Color) << rtl::UTF8Encode(c.Html);
  }
}

// The first line is filled in its own look: where it breaks follows the first-line font and
// spacing, and the text after the break, in the same element or not, is the text's own again.
// Liberation Mono at 20px is 12px a character, at 40px 24px; the space ending a line stays on it.
TEST_F(FirstLinePseudos, FirstLineBreaksInItsOwnLook) {
  const struct {
    const char16_t* Rule;
    const char16_t* Body;
    const char* Line0;
    const char* Line1;
  } cases[] = {
      {u"", u"aaa bbb ccc", "[aaa][ ][bbb][ ]", "[ccc]"},
      {u"p::first-line{font-size:40px}", u"aaa bbb ccc", "[aaa][ ]", "[bbb][ ][ccc]"},
      {u"p::first-line{letter-spacing:8px}", u"aaa bbb ccc", "[aaa][ ]", "[bbb][ ][ccc]"},
      {u"p::first-line{word-spacing:30px}", u"aaa bbb ccc", "[aaa][ ]", "[bbb][ ][ccc]"},
      // A size of the text's own stays.
      {u"p::first-line{font-size:40px}", u"<span style='font-size:16px'>aaa bbb</span> ccc",
       "[aaa][ ][bbb][ ]", "[ccc]"},
      // The line ends inside an inline.
      {u"p::first-line{font-size:40px}", u"<b>aaa bbb</b> ccc", "[aaa][ ]", "[bbb][ ][ccc]"},
      // A first block child takes its parent's first line.
      {u"div::first-line{font-size:40px}", u"aaa bbb ccc", "[aaa][ ]", "[bbb][ ][ccc]"},
  };
  for (const auto& c : cases) {
    Load(String(u"<style>") + c.Rule + u"</style><div><p id=p>" + c.Body + u"</p></div>", 100);
    TFlow& flow = *E(u"p").SelfFlow;
    EXPECT_EQ(LineOf(flow, 0), c.Line0) << rtl::UTF8Encode(c.Rule) << " " << rtl::UTF8Encode(c.Body);
    EXPECT_EQ(LineOf(flow, 1), c.Line1) << rtl::UTF8Encode(c.Rule) << " " << rtl::UTF8Encode(c.Body);
  }
}

// The first line is as tall as its font; the lines after it keep the text's own font, also when
// a wider layout put all of the text on the first line before.
TEST_F(FirstLinePseudos, FirstLineFontSizesItsLineOnly) {
  Load(u"<style>p::first-line{font-size:40px}</style><p id=p>aaa <b id=b>bbb ccc</b></p>", 100);
  for (const float width : {100.0f, 800.0f, 100.0f}) {
    LayOut(*Doc, width);
    TFlow& flow = *E(u"p").SelfFlow;
    if (width > 100) {
      EXPECT_EQ(flow.LineCount(), 1);
      continue;
    }
    ASSERT_GE(flow.LineCount(), 2);
    EXPECT_GT(flow.GetLine(0)->Height, 1.5f * flow.GetLine(1)->Height);
    // The text that spans both lines measures its second-line blocks in its own font.
    const TTextElement& bold = TextOf(u"b");
    for (int32_t i = 0; i < bold.LineBlocks.Count(); ++i) {
      const THtLineBlock& b = *bold.LineBlocks.GetBlock(i);
      if (b.Line == 1 && !b.Flags.Contains(trfBlank)) EXPECT_NEAR(b.Width, 36, 1);
    }
  }
}

// The first line is as tall as its own line-height asks, a number multiplying the line's font
// size; the lines after keep the block's.
TEST_F(FirstLinePseudos, FirstLineHeightIsTheLines) {
  for (const char16_t* lineHeight : {u"48px", u"2"}) {
    Load(u"<style>p::first-line{font-size:24px;line-height:" + String(lineHeight) +
             u"}</style><p id=p>aaa bbb ccc ddd</p>",
         100);
    SCOPED_TRACE(rtl::UTF8Encode(lineHeight));
    TFlow& flow = *E(u"p").SelfFlow;
    ASSERT_GE(flow.LineCount(), 2);
    EXPECT_FLOAT_EQ(flow.GetLine(0)->Height, 48);
    EXPECT_LT(flow.GetLine(1)->Height, 30);
  }
}

// The caret and the character under a point follow the look the first line gives its text:
// there the mono font's advance is 24 px, on the next line 12.
TEST_F(FirstLinePseudos, CaretFollowsTheFirstLinesLook) {
  Load(u"<style>p::first-line{font-size:40px}</style><p id=p>abcdef ghijkl</p>", 200);
  TTextElement& text = TextOf(u"p");
  ASSERT_EQ(E(u"p").SelfFlow->LineCount(), 2);
  EXPECT_NEAR(text.CharPoint(3, false).X - text.CharPoint(1, false).X, 48, 1);
  EXPECT_NEAR(text.CharPoint(11, false).X - text.CharPoint(9, false).X, 24, 1);
  EXPECT_EQ(text.CharAtPoint(50, 10), 3);
  EXPECT_EQ(text.NearestSpace(text.GetRealLeft() + 50, text.FirstRun()), 3);
}

// Text that inherits the block's case takes the first line's, a case of its own stays.
TEST_F(FirstLinePseudos, FirstLineCaseReachesTheTextThatInheritsIt) {
  Load(
      u"<style>p::first-line{text-transform:uppercase}</style>"
      u"<p id=p>abc <span id=s style='text-transform:lowercase'>Def</span></p>");
  const auto shown = [&](TTextElement& Text) {
    auto look = Text.FirstLineLook(E(u"p"));
    return look && look->DisplayText ? rtl::UTF8Encode(*look->DisplayText) : "own";
  };
  EXPECT_EQ(shown(TextOf(u"p")), "ABC ");
  EXPECT_EQ(shown(TextOf(u"s")), "own");
}

}  // namespace
}  // namespace vexo::tests
