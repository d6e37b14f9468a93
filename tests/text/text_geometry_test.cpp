// Character geometry on blocks placed by hand: caret points, the caret index nearest to a point,
// the character under a point, line rectangles, visible positions and the surface position.
#include <gtest/gtest.h>

#include <sstream>

#include "chromium_reference.h"
#include "text_fixture.h"
#include "vexo/style/draw/font.h"

namespace vexo::tests {
namespace {

class TextGeometry : public TextTest {
 protected:
  // Block Index of text placed at (Left, Top) on Line.
  static THtLineBlock& Place(TTextElement& Text, int32_t Index, float Left, float Top, int32_t Line) {
    THtLineBlock& block = Block(Text, Index);
    block.Left = Left;
    block.Top = Top;
    block.Line = Line;
    return block;
  }
};

TEST_F(TextGeometry, CaretPointsOnAWrappedLine) {
  Build(u"<div id=d>abc defg</div>");
  TTextElement& text = Text(u"d");
  Place(text, 0, 0, 0, 0);
  Place(text, 1, 36, 0, 0);
  Place(text, 2, 0, 30, 1);
  struct {
    int32_t index;
    bool afterPrevious;
    rtl::TPointF point;
  } const rows[] = {
      {1, false, {0, 0}},
      {3, false, {2 * kMonoCell, 0}},
      {5, false, {0, 30}},
      // At a wrapped line's start the caret may stay at the end of the line before.
      {5, true, {36 + kMonoCell, 0}},
      {6, true, {kMonoCell, 30}},
      // Indexes are held between the first character and one past the last.
      {-3, false, {0, 0}},
      {100, false, {4 * kMonoCell, 30}},
  };
  for (const auto& row : rows) {
    const rtl::TPointF p = text.CharPoint(row.index, row.afterPrevious);
    EXPECT_FLOAT_EQ(p.X, row.point.X) << row.index << " " << row.afterPrevious;
    EXPECT_FLOAT_EQ(p.Y, row.point.Y) << row.index << " " << row.afterPrevious;
  }
  // Right to left, widths count from the block's right edge.
  Place(text, 2, 100, 30, 1).Bidi = bdRTL;
  EXPECT_FLOAT_EQ(text.CharPoint(6, false).X, 100 + 3 * kMonoCell);
  EXPECT_FLOAT_EQ(text.CharPoint(9, false).X, 100);
  // An empty element answers its outer top-left corner.
  text.OuterRect = {7, 9, 20, 20};
  text.Empty = true;
  EXPECT_FLOAT_EQ(text.CharPoint(2, false).X, 7);
  EXPECT_FLOAT_EQ(text.CharPoint(2, false).Y, 9);
}

// Caret x before each character of a line and after its last, against Chromium's collapsed ranges
// over the same text and font (its advance is 12.0078 there, 12 here).
TEST_F(TextGeometry, CaretXAlongALineMatchesChromium) {
  const std::vector<TChromiumRow> rows = ReadChromiumRows("text/caret.json");
  ASSERT_EQ(rows.size(), 1u);
  std::istringstream reference(rows[0].DataValue("data-caret-x"));
  Build(u"<div id=t style='white-space:nowrap'>The quick brown fox jumps over the lazy dog</div>");
  TTextElement& text = Text(u"t");
  float left = 0;
  for (int32_t i = 0; i < text.LineBlocks.Count(); ++i) {
    Place(text, i, left, 0, 0);
    left += Block(text, i).Width;
  }
  int32_t index = 1;
  for (float x; reference >> x; ++index)
    EXPECT_NEAR(text.CharPoint(index, false).X, x, 0.5f) << index;
  EXPECT_EQ(index, 45);
}

TEST_F(TextGeometry, NearestSpaceRoundsToTheNearerBoundary) {
  Build(u"<div id=d>defg</div>");
  TTextElement& text = Text(u"d");
  THtLineBlock& block = Place(text, 0, 10, 0, 0);
  ASSERT_FLOAT_EQ(text.Font->MinCharWidth, kMonoCell);
  struct {
    float x;
    int32_t ltr, rtl;
  } const rows[] = {{10, 1, 5}, {15.9f, 1, 5}, {27, 2, 4}, {29, 3, 3}, {51, 4, 2}, {54, 5, 1}, {200, 5, 1}};
  for (const auto& row : rows) {
    block.Bidi = bdLTR;
    EXPECT_EQ(text.NearestSpace(row.x, &block), row.ltr) << row.x;
    block.Bidi = bdRTL;
    EXPECT_EQ(text.NearestSpace(row.x, &block), row.rtl) << row.x << " right to left";
  }
}

TEST_F(TextGeometry, NearestSpaceNeverSplitsAPairOrAMark) {
  for (const String& word : {String(u"a\U0001F600b\U0001F600c"), String(u"\u0628\u064B\u0628\u064C\u0628")}) {
    Build(u"<div id=d>" + word + u"</div>", kSans);
    TTextElement& text = Text(u"d");
    ASSERT_EQ(text.LineBlocks.Count(), 1);
    THtLineBlock& block = Place(text, 0, 0, 0, 0);
    for (float x = 0; x <= block.Width + 2; x += 0.5f) {
      const int32_t index = text.NearestSpace(x, &block);
      ASSERT_GE(index, 1);
      ASSERT_LE(index, static_cast<int32_t>(word.size()) + 1);
      EXPECT_FALSE(index > 1 && rtl::IsHighSurrogate(word[index - 2])) << x;
      EXPECT_FALSE(index <= static_cast<int32_t>(word.size()) && word[index - 1] >= 0x064B &&
                   word[index - 1] <= 0x0653)
          << x;
    }
  }
}

TEST_F(TextGeometry, CharacterUnderAPointTakesTheBlockUnderIt) {
  Build(u"<div id=d>ab cd ef</div>");
  TTextElement& text = Text(u"d");
  // "ab cd" on line 0, "ef" on line 1.
  Place(text, 0, 0, 0, 0);
  Place(text, 1, 24, 0, 0);
  Place(text, 2, 36, 0, 0);
  Place(text, 3, 60, 0, 0);
  Place(text, 4, 0, 30, 1);
  EXPECT_EQ(text.CharAtPoint(5, 5), 1);
  EXPECT_EQ(text.CharAtPoint(40, 5), 4);
  EXPECT_EQ(text.CharAtPoint(50, 5), 5);
  EXPECT_EQ(text.CharAtPoint(13, 35), 8);
  EXPECT_EQ(text.CharAtPoint(5, 200), 0);
  EXPECT_EQ(text.LineAt(40, 5), 0);
  EXPECT_EQ(text.LineAt(5, 35), 1);
  EXPECT_EQ(text.LineAt(500, 5), -1);
  // The element's blocks on a line, joined.
  const rtl::TRectF line0 = text.Rects(0);
  EXPECT_FLOAT_EQ(line0.Right, 60 + kMonoCell);
  EXPECT_FLOAT_EQ(line0.Bottom, 22.65625f);
  EXPECT_EQ(text.Rects(1), (rtl::TRectF{0, 30, 2 * kMonoCell, 52.65625f}));
  EXPECT_EQ(text.Rects(2), rtl::TRectF{});
}

TEST_F(TextGeometry, VisiblePositionsSkipCollapsedSpace) {
  Build(u"<div id=d>ab   cd  </div>");
  TTextElement& text = Text(u"d");
  // "ab", one space, "cd", the trailing space hidden.
  EXPECT_EQ(text.VisibleLength(), 5);
  EXPECT_EQ(text.FirstChar(), 1);
  EXPECT_EQ(text.LastChar(), 8);
  EXPECT_EQ(text.LastVisibleChar(), 7);
  EXPECT_EQ(text.VisibleCharIndex(1), 1);
  EXPECT_EQ(text.VisibleCharIndex(6), 4);
  EXPECT_EQ(text.VisibleCharIndex(20), 6);
  EXPECT_EQ(text.VisualPostoCharPos(4), 6);
  EXPECT_EQ(text.VisualPostoCharPos(3), 3);
  EXPECT_EQ(text.VisualPostoCharPos(9), 7);
  EXPECT_EQ(text.CharBlock(5), &Block(text, 1));
  EXPECT_EQ(text.CharBlockIndex(9), 2);
  EXPECT_EQ(text.AbsoluteCharPosition(7), text.AbsoluteLinePosition() + 4);
  EXPECT_EQ(text.GetRawInnerText(), u"ab cd");
}

TEST_F(TextGeometry, SurfacePositionFollowsTheContainerOnBothAxes) {
  Build(u"<div id=c style='padding:3px'>text</div>");
  TTextElement& text = Text(u"c");
  TElement& container = E(u"c");
  ASSERT_EQ(text.Container, &container);
  const float left = text.GetSurfaceLeft();
  const float top = text.GetSurfaceTop();
  container.OuterRect.Left += 50;
  container.OuterRect.Right += 50;
  container.OuterRect.Top += 50;
  container.OuterRect.Bottom += 50;
  EXPECT_FLOAT_EQ(text.GetSurfaceLeft() - left, text.GetSurfaceTop() - top);
}

TEST_F(TextGeometry, LineEndsAndNeighbours) {
  Build(u"<div id=d>ab<b id=b>cd</b><br>ef</div>");
  TTextElement& ab = Text(u"d");
  TTextElement& cd = Text(u"b");
  TTextElement& br = Text(u"d", 2);
  TTextElement& ef = Text(u"d", 3);
  Place(ef, 0, 0, 30, 1);
  EXPECT_TRUE(ab.IsLineStart());
  EXPECT_FALSE(cd.IsLineStart());
  EXPECT_TRUE(ef.IsLineStart());
  EXPECT_FALSE(ab.IsLineEnd());
  EXPECT_TRUE(cd.IsLineEnd());
  EXPECT_TRUE(br.Visible());
  EXPECT_EQ(ab.NextTextElement(), &cd);
  EXPECT_EQ(ef.PreviousTextElement(), &br);
  EXPECT_TRUE(cd.IsNext(&ab));
  EXPECT_FALSE(ef.IsNext(&cd));
  EXPECT_FALSE(ab.IsNext(&ef));
  // A lone space is not visible.
  Build(u"<div id=d><b>x</b> <b>y</b></div>");
  EXPECT_FALSE(Text(u"d", 1).Visible());
}

TEST_F(TextGeometry, HitTestsTheBlocksOnceDrawn) {
  Build(u"<div id=d>ab cd</div>");
  TTextElement& text = Text(u"d");
  for (int32_t i = 0; i < 3; ++i)
    Place(text, i, 12.0f * 3 * static_cast<float>(i), 0, 0);
  EXPECT_FALSE(text.InternalHitTest(105, 55, 100, 50, false, false)) << "not drawn";
  text.Flags.Include(efDrawn);
  EXPECT_TRUE(text.InternalHitTest(105, 55, 100, 50, false, false));
  EXPECT_TRUE(text.InternalHitTest(180, 55, 100, 50, false, false));
  EXPECT_FALSE(text.InternalHitTest(130, 55, 100, 50, false, false)) << "between the blocks";
  EXPECT_FALSE(text.InternalHitTest(105, 95, 100, 50, false, false));
  // Text holds nothing but itself: asked about itself only it answers the same; clipped away, never.
  EXPECT_TRUE(text.InternalHitTest(105, 55, 100, 50, true, false));
  EXPECT_FALSE(text.InternalHitTest(105, 55, 100, 50, false, true));
}

TEST_F(TextGeometry, AnElementsLastRunIsItsLastTextsLastBlock) {
  Build(u"<div id=d>ab<b id=b>cd ef</b><img></div><div id=e><img></div>");
  TTextElement& inner = Text(u"b");
  EXPECT_EQ(E(u"d").LastRun(), &Block(inner, inner.LineBlocks.Count() - 1));
  EXPECT_EQ(inner.FirstRun(), &Block(inner, 0));
  EXPECT_EQ(inner.LastChar(), 5);
  // Without text inside, the element's own first run.
  EXPECT_EQ(E(u"e").LastRun(), E(u"e").FirstRun());
}

TEST(TextAlone, LaysOutWithoutDocumentOrStyle) {
  std::unique_ptr<TElement> owned(TTextElement::StaticClass().CreateElement());
  auto& text = static_cast<TTextElement&>(*owned);
  text.SetContent(u"a  b\n");
  text.CalcBoxes(nullptr);
  EXPECT_EQ(Dump(text), "[a 0 1 ][_ 0 1 c][b 0 1 ][/ 0 1 c]");
  THtLineBlock* first = text.FirstRun();
  EXPECT_EQ(text.SplitBlock(first, 100), first);
  EXPECT_FLOAT_EQ(text.CharPoint(2, false).X, 0);
  EXPECT_EQ(text.NearestSpace(3, text.LineBlocks.GetBlock(2)), 5);
  EXPECT_EQ(text.SelectedText(), u"");
}

}  // namespace
}  // namespace vexo::tests
