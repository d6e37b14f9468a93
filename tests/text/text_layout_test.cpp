// Text preparation and line blocks: runs sized under each white-space rule, blank text beside
// blocks, text-transform, templates, splitting, text widths and line heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text_fixture.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/layout/flow.h"

namespace vexo::tests {
namespace {

TEST_F(TextTest, BlocksFollowTheWhiteSpaceRule) {
  struct {
    const char16_t* whiteSpace;
    const char16_t* html;
    const char* blocks;
  } const rows[] = {
      // A stretch of white space is one space wide; the space, tab or line feed it starts with
      // counts as its one character.
      {u"normal", u"a   b", "[a 12.002 1 ][_ 12.002 1 c][b 12.002 1 ] |"},
      {u"normal", u"a\tb", "[a 12.002 1 ][t 12.002 1 c][b 12.002 1 ] |"},
      {u"normal", u"a\r\nb", "[a 12.002 1 ][< 12.002 1 c][b 12.002 1 ] |"},
      {u"nowrap", u"a \n b", "[a 12.002 1 ][_ 12.002 1 c][b 12.002 1 ] |"},
      // pre-line keeps its line feeds, also after spaces; the spaces after one collapse.
      {u"pre-line", u"a\nb", "[a 12.002 1 ][/ 12.002 1 L][b 12.002 1 ] |"},
      {u"pre-line", u"a  \n  b", "[a 12.002 1 ][_ 12.002 1 c][/ 12.002 1 L][b 12.002 1 ] |"},
      // No-break spaces keep every one of their widths.
      {u"normal", u"a\u00A0\u00A0b", "[a 12.002 1 ][~~ 24.0039 2 ][b 12.002 1 ] |"},
      // White space at the line's ends: leading collapses away, trailing is hidden.
      {u"normal", u" ab  ", "[ab 24.0039 2 ][_ 0 1 ch] |"},
      // Preserved white space keeps every character; line breaks are 0 wide under pre, 1 under
      // pre-wrap.
      {u"pre", u"a   b", "[a 12.002 1 ][___ 36.0059 3 ][b 12.002 1 ] |"},
      {u"pre", u"a\r\nb", "[a 12.002 1 ][</ 0 2 L][b 12.002 1 ] |"},
      {u"pre-wrap", u"a\nb", "[a 12.002 1 ][/ 1 1 L][b 12.002 1 ] |"},
      {u"pre-wrap", u" a ", "[_ 12.002 1 ][a 12.002 1 ][_ 12.002 1 ] |"},
      // A br is a line break of width 1, 0 under pre.
      {u"normal", u"a<br>b", "[a 12.002 1 ] |[/ 1 1 L] |[b 12.002 1 ] |"},
      {u"nowrap", u"a<br>b", "[a 12.002 1 ] |[/ 1 1 L] |[b 12.002 1 ] |"},
      {u"pre", u"a<br>b", "[a 12.002 1 ] |[/ 0 1 L] |[b 12.002 1 ] |"},
      {u"pre-wrap", u"a<br>b", "[a 12.002 1 ] |[/ 1 1 L] |[b 12.002 1 ] |"},
  };
  for (const auto& row : rows) {
    Build(u"<div id=d style='white-space:" + String(row.whiteSpace) + u"'>" + row.html + u"</div>");
    EXPECT_EQ(DumpChildren(E(u"d")), row.blocks)
        << rtl::UTF8Encode(row.whiteSpace) << " " << rtl::UTF8Encode(row.html);
  }
}

TEST_F(TextTest, CollapsedSpacesShowAsOneAndBlocksEnterTheFlow) {
  Build(u"<div id=d>a   b</div>");
  TTextElement& text = Text(u"d");
  EXPECT_EQ(text.VisibleText(), u"a b");
  EXPECT_EQ(text.VisibleLength(), 3);
  EXPECT_TRUE(text.Visible());
  EXPECT_TRUE(text.CalcLayout());
  const TFlow& flow = *E(u"d").SelfFlow;
  EXPECT_EQ(flow.FirstBlock, &Block(text, 0));
  EXPECT_EQ(flow.LastBlock, &Block(text, 2));
  EXPECT_FLOAT_EQ(Block(text, 0).Height, 22.65625f);
  EXPECT_FLOAT_EQ(Block(text, 0).Ascent, 17);
}

TEST_F(TextTest, BlankTextBesideBlocksMakesNothing) {
  Build(u"<div id=d><p>x</p>\n  <p>y</p>  <span>s</span> </div>");
  TTextElement& between = Text(u"d", 1);
  EXPECT_TRUE(between.TextFlags.Contains(tfNearBlock));
  EXPECT_TRUE(between.TextFlags.Contains(tfSpaceElement));
  EXPECT_EQ(between.LineBlocks.Count(), 0);
  EXPECT_TRUE(between.Empty);
  EXPECT_FALSE(between.Visible());
  // Blank text after a block and before inline content loses only its leading blanks: here all.
  TTextElement& before = Text(u"d", 3);
  EXPECT_TRUE(before.TextFlags.Contains(tfLeftIsBlock));
  EXPECT_FALSE(before.TextFlags.Contains(tfRightIsBlock));
  EXPECT_EQ(before.LineBlocks.Count(), 0);
  // Text with words after a block keeps them, and its white space at the line's end is hidden.
  Build(u"<div id=d><p>x</p> a </div>");
  EXPECT_EQ(Dump(Text(u"d", 1)), "[a 12.002 1 ][_ 0 1 ch]");
}

// A float or a positioned box stands outside the line: the spaces around it collapse to one as if
// it were not there, so the words on either side stay apart.
TEST_F(TextTest, SpacesBesideAnOutOfFlowBoxStay) {
  for (const char16_t* box : {u"<span style='float:right'>F</span>", u"<div style='float:left'>F</div>",
                              u"<span style='position:absolute'>F</span>"}) {
    Build(u"<div id=d style='width:400px'>a " + String(box) + u" b</div>");
    SCOPED_TRACE(rtl::UTF8Encode(box));
    EXPECT_FALSE(Text(u"d", 0).TextFlags.Contains(tfNearBlock));
    EXPECT_FALSE(Text(u"d", 2).TextFlags.Contains(tfNearBlock));
    EXPECT_EQ(Dump(Text(u"d", 0)) + Dump(Text(u"d", 2)), "[a 12.002 1 ][_ 12.002 1 c][b 12.002 1 ]");
  }
}

TEST_F(TextTest, TextTransformChangesTheDisplayTextOnly) {
  struct {
    const char16_t* transform;
    const char16_t* text;
    const char16_t* shown;
  } const rows[] = {
      {u"uppercase", u"abc", u"ABC"},
      {u"lowercase", u"ÀbC", u"àbc"},
      // Each word's first letter in title case; an apostrophe or a number keeps its word whole.
      {u"capitalize", u"abc def-gh \"ij\" don't 3rd \u01C6a", u"Abc Def-Gh \"Ij\" Don't 3rd \u01C5a"},
      // Upper-casing "ß" would lengthen the text: it stays.
      {u"uppercase", u"straße", u"STRAßE"},
  };
  for (const auto& row : rows) {
    Build(u"<div id=d style='text-transform:" + String(row.transform) + u"'>" + row.text + u"</div>");
    TTextElement& text = Text(u"d");
    EXPECT_EQ(text.Text(), row.shown) << rtl::UTF8Encode(row.transform);
    EXPECT_EQ(text.Content(), row.text);
  }
  EXPECT_EQ(Block(Text(u"d"), 0).DisplayText(), u"STRAßE");
}

// Whether a text starts a word depends on the text it follows in its block's inline content.
TEST_F(TextTest, CapitalizeReadsTheTextBefore) {
  struct {
    const char16_t* html;
    const char16_t* shown;
  } const rows[] = {
      {u"<p>i ask \"<span id=t style='text-transform:capitalize'>questions</span></p>", u"Questions"},
      {u"<p style='text-transform:capitalize'>i ask <i style='text-transform:none'>q</i><b id=t>uestions</b>",
       u"uestions"},
      {u"<p style='text-transform:capitalize'>ask<br><b id=t>questions</b>", u"Questions"},
      {u"<div style='text-transform:capitalize'>ask<p>x</p><b id=t>questions</b></div>", u"Questions"},
  };
  for (const auto& row : rows) {
    Build(row.html);
    EXPECT_EQ(Text(u"t").Text(), row.shown) << rtl::UTF8Encode(row.html);
  }
}

TEST_F(TextTest, TemplateTextComesFromTheHost) {
  Doc =
      ParseAndStyle(u"<body style=\"margin:0;" + String(kMono) + u"\"><xtemplate id=t>user</xtemplate>", 800);
  TTextElement& text = Text(u"t");
  EXPECT_EQ(text.Template(), u"user");
  String asked;
  Doc->OnGetParam = [&asked](TElement*, const String& Param) {
    asked = Param;
    return String(u"Alice Jones");
  };
  BuildBoxes(*Doc);
  EXPECT_EQ(asked, u"user");
  EXPECT_EQ(text.Content(), u"Alice Jones");
  EXPECT_EQ(text.Template(), u"user");
  EXPECT_EQ(Dump(text), "[Alice 60.0098 5 ][_ 12.002 1 c][Jones 60.0098 5 ]");
  EXPECT_EQ(text.GetInnerText(), u"user");
}

TEST_F(TextTest, ContentChangesArePreparedAgain) {
  Build(u"<div id=d>ab</div>");
  TTextElement& text = Text(u"d");
  text.SetContent(u"abcd");
  EXPECT_FALSE(text.TextFlags.Contains(tfTextPrepared));
  BuildBoxes(*Doc);
  EXPECT_EQ(Dump(text), "[abcd 48.0078 4 ]");
  text.SetContent(u"");
  BuildBoxes(*Doc);
  EXPECT_TRUE(text.Empty);
  EXPECT_EQ(text.LineBlocks.Count(), 0);
}

// The display text is what the runs and blocks were made from: none before the first layout, and
// after a content change the old one until the text is prepared again, transformed or not.
TEST_F(TextTest, DisplayTextChangesOnlyWhenPrepared) {
  struct {
    const char16_t* style;
    const char16_t* content;
    const char16_t* changed;
    const char16_t* before;
    const char16_t* after;
  } const rows[] = {
      {u"", u"ab", u"xyz", u"ab", u"xyz"},
      {u"text-transform:uppercase", u"ab", u"xyz", u"AB", u"XYZ"},
      // The new node text is what was shown.
      {u"text-transform:lowercase", u"AB", u"ab", u"ab", u"ab"},
  };
  for (const auto& row : rows) {
    Doc = ParseAndStyle(u"<body style=\"margin:0;" + String(kMono) + u"\"><div id=d style='" + row.style +
                            u"'>" + row.content + u"</div>",
                        800);
    TTextElement& text = Text(u"d");
    EXPECT_EQ(text.Text(), u"");
    BuildBoxes(*Doc);
    EXPECT_EQ(text.Text(), row.before);
    text.SetContent(row.changed);
    EXPECT_EQ(text.Text(), row.before);
    BuildBoxes(*Doc);
    EXPECT_EQ(text.Text(), row.after);
    EXPECT_EQ(text.Content(), row.changed);
  }
}

TEST_F(TextTest, TextWidthAndLineHeight) {
  Build(
      u"<div id=d>abcdef</div><div id=h style='line-height:1.5'>x</div>"
      u"<div id=p style='line-height:10px'>x</div><div id=w style='line-height:40px'>x</div>");
  TTextElement& text = Text(u"d");
  EXPECT_FLOAT_EQ(text.TextWidth(u"abcdef", 2, 3), 3 * kMonoCell);
  EXPECT_FLOAT_EQ(text.TextWidth(u"abcdef", 3, -1), 4 * kMonoCell);
  EXPECT_FLOAT_EQ(text.TextWidth(u"abcdef", 1, 0), 0);
  EXPECT_FLOAT_EQ(text.TextWidth(u"", 1, -1), 0);
  // Zero-width spaces, joiners, byte-order marks and combining accents take no cell.
  EXPECT_FLOAT_EQ(text.TextWidth(u"a\u200B\u200C\u200D\uFEFFb", 1, -1), 2 * kMonoCell);
  EXPECT_FLOAT_EQ(text.TextWidth(u"e\u0301", 1, -1), kMonoCell);
  EXPECT_FLOAT_EQ(Text(u"h").LineHeight(), 33.984375f);
  EXPECT_FLOAT_EQ(Text(u"p").LineHeight(), 22.65625f);
  EXPECT_FLOAT_EQ(Text(u"w").LineHeight(), 40);
}

// "r," kerns in Liberation Serif: the comma's run takes what it adds to the whole word, so the
// word is as wide as when shaped at once; a space starts the next word afresh.
TEST_F(TextTest, RunsOfOneWordKeepTheirKerning) {
  Build(u"<div id=d>appear, appear,</div>", u"font:16px 'Liberation Serif'");
  TTextElement& text = Text(u"d");
  const String& s = text.Text();
  const float word = text.TextWidth(s, 1, 7);
  const float letters = text.TextWidth(s, 1, 6);
  ASSERT_LT(word, letters + text.TextWidth(s, 7, 1));
  for (const int32_t first : {0, 3}) {
    EXPECT_FLOAT_EQ(Block(text, first).Width, letters);
    EXPECT_FLOAT_EQ(Block(text, first).Width + Block(text, first + 1).Width, word);
  }
}

// " T" kerns in Liberation Serif: the space between two words takes the pairs it makes with the
// letters beside it, however much white space collapses into it, so the words stand where the
// line shaped at once puts them; a space with no word after it keeps its own advance.
TEST_F(TextTest, SpacesKernWithTheWordsBesideThem) {
  const char16_t* const kSerif = u"font:16px 'Liberation Serif'";
  for (const char16_t* words : {u"Filler Text", u"Filler \n  Text"}) {
    SCOPED_TRACE(rtl::UTF8Encode(words));
    Build(u"<div id=d>" + String(words) + u"</div>", kSerif);
    TTextElement& text = Text(u"d");
    const float whole = text.TextWidth(u"Filler Text", 1, -1);
    const float space = text.TextWidth(u" ", 1, -1);
    ASSERT_LT(whole, text.TextWidth(u"Filler", 1, -1) + space + text.TextWidth(u"Text", 1, -1));
    ASSERT_EQ(text.LineBlocks.Count(), 3);
    EXPECT_FLOAT_EQ(Block(text, 0).Width + Block(text, 1).Width + Block(text, 2).Width, whole);
  }
  Build(u"<div id=d>Filler <b>Text</b></div>", kSerif);
  EXPECT_FLOAT_EQ(Block(Text(u"d"), 1).Width, Text(u"d").TextWidth(u" ", 1, -1));
}

// Liberation Serif has no "\u21E6": under line-height "normal" its block is as tall as the face
// that stands in for it (DejaVu Serif, 15 px above the baseline and 4 below at 16 px, where the font
// has 14 above), while the words beside it and a set line-height keep the font's own extents.
TEST_F(TextTest, StandInFacesMakeRoomUnderNormalLineHeight) {
  Build(u"<div id=d>A \u21E6</div><div id=h style='line-height:10px'>\u21E6</div>",
        u"font:16px 'Liberation Serif'");
  TTextElement& text = Text(u"d");
  const THtFont& font = *text.Font;
  ASSERT_LT(font.LineHeight, 19);
  EXPECT_FLOAT_EQ(Block(text, 0).Ascent, font.BoxAscent());
  EXPECT_FLOAT_EQ(Block(text, 0).Height, font.LineHeight);
  EXPECT_FLOAT_EQ(Block(text, 2).Ascent, 15);
  EXPECT_FLOAT_EQ(Block(text, 2).Height, 15 + std::max(4.0f, font.LineHeight - font.BoxAscent()));
  EXPECT_FLOAT_EQ(Block(Text(u"h"), 0).Height, font.LineHeight);
}

TEST_F(TextTest, FontSizeZeroMeasuresNothing) {
  Build(u"<div id=d style='font-size:0'>ab cd</div>");
  EXPECT_EQ(Dump(Text(u"d")), "[ab 0 2 ][_ 0 1 c][cd 0 2 ]");
}

// The longest prefix of Block's characters, 1 to Count - 1, that fits in Offset: the plain loop
// from the longest down.
int32_t LiteralFit(const TTextElement& Text, const THtLineBlock& Block, float Offset) {
  for (int32_t length = Block.Count - 1; length >= 1; --length)
    if (Text.TextWidth(Text.Text(), Block.Start, length) <= Offset) return length;
  return 0;
}

TEST_F(TextTest, SplitBlockCutsAtTheLongestFittingPrefix) {
  std::mt19937 random(7);
  for (const String& font : {String(kMono), String(kSans)}) {
    for (int round = 0; round < 40; ++round) {
      String word;
      const int length = 1 + static_cast<int>(random() % 30);
      for (int i = 0; i < length; ++i)
        word += static_cast<Char>(u"aiWmlj"[random() % 6]);
      Build(u"<div id=d style='word-wrap:break-word'>" + word + u"</div>", font);
      TTextElement& text = Text(u"d");
      THtLineBlock* block = &Block(text, 0);
      const float whole = block->Width;
      const float offset = static_cast<float>(random() % 300) / 2;
      const int32_t expected = LiteralFit(text, *block, offset);
      THtLineBlock* rest = text.SplitBlock(block, offset);
      if (expected == 0) {
        EXPECT_EQ(rest, block);
        EXPECT_EQ(text.LineBlocks.Count(), 1);
        continue;
      }
      ASSERT_NE(rest, block);
      EXPECT_EQ(block->Count, expected) << rtl::UTF8Encode(word) << " at " << offset;
      EXPECT_EQ(rest->Start, 1 + expected);
      EXPECT_EQ(rest->Count, length - expected);
      EXPECT_FLOAT_EQ(block->Width + rest->Width, whole);
      EXPECT_EQ(block->NaturalWidth, block->Width);
      EXPECT_EQ(rest->NaturalWidth, rest->Width);
      EXPECT_EQ(rest->Flags, block->Flags);
      EXPECT_EQ(rest->TextRun, block->TextRun);
      EXPECT_EQ(text.LineBlocks.GetBlock(1), rest);
      EXPECT_EQ(block->NextBlock(), rest);
      EXPECT_EQ(E(u"d").SelfFlow->LastBlock, rest);
    }
  }
}

TEST_F(TextTest, SplitBlockInsertsInsideTheChain) {
  Build(u"<div id=d>abcdef gh</div>");
  TTextElement& text = Text(u"d");
  THtLineBlock& word = Block(text, 0);
  THtLineBlock* space = word.NextBlock();
  THtLineBlock* rest = text.SplitBlock(&word, 30);
  EXPECT_EQ(word.Count, 2);
  EXPECT_EQ(rest->NextBlock(), space);
  EXPECT_EQ(space->PreviousBlock(), rest);
  EXPECT_EQ(Dump(text), "[ab 24.0039 2 ][cdef 48.0078 4 ][_ 12.002 1 c][gh 24.0039 2 ]");
}

// Any text under any white-space rule: blocks in text order inside the display text, the visible
// text as long as the caret positions, and every query and split within bounds.
TEST_F(TextTest, AnyTextKeepsItsBlocksInOrderAndInBounds) {
  const Char alphabet[] = {u'a',   u'W',   u' ',   u'\t',  u'\n',  u'\r',  0xA0,   u'.', u'-', u'1',
                           0x4E2D, 0x0628, 0x064B, 0xD83D, 0xDE00, 0xDC00, 0xD800, u'<', u'&'};
  const char16_t* rules[] = {u"normal", u"nowrap", u"pre", u"pre-line", u"pre-wrap"};
  std::mt19937 random(3);
  for (int round = 0; round < 150; ++round) {
    String content;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i)
      content += alphabet[random() % std::size(alphabet)];
    Build(u"<div id=d style='white-space:" + String(rules[round % 5]) +
          u";text-transform:uppercase'>x</div>");
    TTextElement& text = Text(u"d");
    text.SetContent(content);
    BuildBoxes(*Doc);
    if (content.empty()) {
      EXPECT_TRUE(text.Empty);
      continue;
    }
    ASSERT_EQ(text.Text().size(), content.size());
    int32_t next = 1;
    for (int32_t i = 0; i < text.LineBlocks.Count(); ++i) {
      const THtLineBlock& block = Block(text, i);
      ASSERT_GE(block.Start, next);
      ASSERT_LE(block.Start + block.Count - 1, length);
      next = block.Start + block.Count;
    }
    EXPECT_EQ(static_cast<int32_t>(text.VisibleText().size()), text.VisibleLength());
    for (int32_t index = -1; index <= length + 2; ++index) {
      text.CharPoint(index, index % 2 == 0);
      EXPECT_GE(text.VisibleCharIndex(index), 1);
    }
    if (text.LineBlocks.Count() > 0) {
      THtLineBlock* block = text.FirstRun();
      for (float x = -5; x < block->Width + 5; x += 3) {
        const int32_t caret = text.NearestSpace(x, block);
        EXPECT_GE(caret, block->Start);
        EXPECT_LE(caret, block->Start + block->Count);
      }
      text.SplitBlock(block, static_cast<float>(random() % 40));
      EXPECT_EQ(static_cast<int32_t>(text.VisibleText().size()), text.VisibleLength());
    }
  }
}

}  // namespace
}  // namespace vexo::tests
