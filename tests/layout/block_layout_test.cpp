// Whole layout passes over parsed documents: where blocks land and how tall they grow, margins
// collapsing between siblings and through containers, floats and absolutely positioned boxes
// shrinking to their content, inline-block widths and baselines, and table cell alignment. Values
// follow headless Chromium where the layout follows CSS; the departures are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {

// An element whose vertical scroll bar appears once its overflow is computed.
class TScrollingElement : public TElement {
  VEXO_CLASS_META(TScrollingElement, TElementClass)

 public:
  float VScrollBarWidth() const override { return fScrollBar; }
  void CalcOverflow() override { fScrollBar = 15; }

 private:
  float fScrollBar = 0;
};
VEXO_IMPLEMENT_CLASS_OF(TScrollingElement, TElement, TElementClass)

// Replaced content that holds children of its own.
class TReplacedHolder : public TElement {
  VEXO_CLASS_META(TReplacedHolder, TElementClass)

 public:
  bool IsReplacedElement() override { return true; }
};
VEXO_IMPLEMENT_CLASS_OF(TReplacedHolder, TElement, TElementClass)

namespace {

const String kPlain = u"<style>html,body{margin:0;padding:0} .m{font:20px \"Liberation Mono\"}</style>";

std::unique_ptr<THtDocument> LaidOut(const String& Body, float Width = 800) {
  auto doc = ParseAndStyle(kPlain + Body, Width);
  LayOut(*doc, Width);
  return doc;
}

TElement& ById(THtDocument& Doc, const char16_t* Id) {
  TElement* e = Doc.GetElementbyId(Id);
  EXPECT_NE(e, nullptr);
  return *e;
}

// One fact of a layout: the document coordinate Field of element Id.
enum class TSide { Top, Height, Width };

struct GeometryCase {
  const char* Name;
  const char16_t* Body;
  const char16_t* Id;
  TSide Side;
  float Value;
};

float SideOf(const rtl::TRectF& R, TSide Side) {
  switch (Side) {
    case TSide::Top:
      return R.Top;
    case TSide::Height:
      return R.Bottom - R.Top;
    default:
      return R.Right - R.Left;
  }
}

class BlockGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BlockGeometry, BorderBox) {
  const GeometryCase& c = GetParam();
  auto doc = LaidOut(c.Body);
  EXPECT_FLOAT_EQ(SideOf(DocRect(ById(*doc, c.Id)), c.Side), c.Value);
}

const GeometryCase kGeometryCases[] = {
    // As Chromium lays them out.
    {"SiblingMarginsCollapseToTheLarger",
     u"<p style='margin:16px 0;height:10px'></p><p id=t style='margin:24px 0;height:10px'></p>", u"t",
     TSide::Top, 16 + 10 + 24},
    {"FirstChildMarginCollapsesThroughItsContainer",
     u"<div id=t style='margin-top:20px'><p style='margin:16px 0;height:30px'></p></div>", u"t", TSide::Top,
     20},
    {"FirstChildSharesItsContainersTop",
     u"<div style='margin-top:20px'><p id=t style='margin:16px 0;height:30px'></p></div>", u"t", TSide::Top,
     20},
    {"WhatFollowsAContainerSitsWhereCssPutsIt",
     u"<div style='margin-top:20px'><p style='margin:16px 0;height:30px'></p></div><div id=t>x</div>", u"t",
     TSide::Top, 66},
    // The container is drawn up by its negative margin; its first child goes with it.
    {"FirstChildFollowsItsContainerAboveItsPlace",
     u"<p style='margin:0;height:50px'></p><div style='margin-top:-80px'><div id=t style='height:10px'></div>"
     u"</div>",
     u"t", TSide::Top, -30},
    {"AutoHeightHoldsTheChildren",
     u"<div id=t><div style='height:30px'></div><div style='height:20px'></div></div>", u"t", TSide::Height,
     50},
    // 1.2em of 16px is 19.1875 to the 64th of a pixel: stacked boxes keep the fraction.
    {"DeclaredHeightsKeepTheirFraction",
     u"<div style='font-size:16px'><div style='height:1.2em;border:1px solid'></div>"
     u"<div style='height:1.2em;border:1px solid'></div><div id=t></div></div>",
     u"t", TSide::Top, 2 * 21.1875f},
    {"MaxHeightCapsTheContent", u"<div id=t style='max-height:20px'><div style='height:50px'></div></div>",
     u"t", TSide::Height, 20},
    {"MinHeightRaisesTheContent", u"<div id=t style='min-height:40px'><div style='height:10px'></div></div>",
     u"t", TSide::Height, 40},
    {"FloatShrinksToItsText",
     u"<div style='width:500px'><div id=t class=m style='float:left;padding:0 5px'>abc def</div></div>", u"t",
     TSide::Width, 7 * kMonoCell + 10},
    // An absolutely positioned box starts 10 in: its border box fits the 290 left.
    {"AbsoluteWithLeftShrinksIntoWhatIsLeft",
     u"<div style='position:relative;width:300px'><div id=t class=m style='position:absolute;left:10px;"
     u"padding:0 5px'>words upon words upon words upon words</div></div>",
     u"t", TSide::Width, 290},
    // An inline-block's margin box stands on its line once: its border box 20 down, the line 24 tall.
    {"InlineBlockStandsBelowItsTopMargin",
     u"<div><span id=t "
     u"style='display:inline-block;vertical-align:top;margin-top:20px;height:4px'></span></div>",
     u"t", TSide::Top, 20},
    {"InlineBlockTopMarginCountsOnceInItsLine",
     u"<div><span style='display:inline-block;vertical-align:top;margin-top:20px;height:4px'></span></div>"
     u"<div id=t></div>",
     u"t", TSide::Top, 24},
    // An inline-block widens to its longest word, but not past its max-width: as a block, it lets the
    // word overflow.
    {"InlineBlockWidensToItsFlowsMinimum", u"<div id=t class=m style='display:inline-block'>abcdefghij</div>",
     u"t", TSide::Width, 10 * kMonoCell},
    {"InlineBlockKeepsItsMaxWidth",
     u"<div id=t class=m style='display:inline-block;max-width:50px'>abcdefghij</div>", u"t", TSide::Width,
     50},
    {"BlockKeepsItsMaxWidth", u"<div id=t class=m style='max-width:50px'>abcdefghij</div>", u"t",
     TSide::Width, 50},
    {"FirstChildOfTheBodyKeepsItsPlace", u"<body><p id=t style='margin-top:16px;height:10px'></p>", u"t",
     TSide::Top, 16},
    {"TheBodysMarginCollapsesWithItsFirstChilds",
     u"<style>body{margin:8px}</style><div id=t style='margin-top:20px'><p style='margin:16px 0'>x</p></div>",
     u"t", TSide::Top, 20},
    {"TheBodysLargerMarginTakesItsFirstChilds",
     u"<style>body{margin:30px}</style><div id=t style='margin-top:20px'>x</div>", u"t", TSide::Top, 30},
    // A last child's bottom margin passes below a container of auto height, through every level,
    // and meets the margins after it there. A container that holds its floats keeps the margin
    // inside; one taller than its content ends it.
    {"LastChildsMarginPassesBelowItsContainer",
     u"<div id=t style='margin-top:20px'><p style='margin:16px 0;height:30px'></p></div>", u"t",
     TSide::Height, 30},
    {"LastChildsMarginPassesBelowEveryLevel",
     u"<div id=t style='background:red'><div><p style='margin:16px 0;height:30px'></p></div></div>", u"t",
     TSide::Height, 30},
    {"TheBodyEndsWithItsLastChild", u"<body id=t><p style='margin:0 0 16px;height:10px'></p>", u"t",
     TSide::Height, 10},
    // An empty last child's margins meet its container's bottom with those above it; after
    // clearance they stay inside, below where the cleared block's margin starts (60 + 140).
    {"AnEmptyLastChildsMarginsPassBelowItsContainer",
     u"<div id=t><div style='height:30px'></div><div style='margin-top:16px'></div></div>", u"t",
     TSide::Height, 30},
    {"WhatFollowsMeetsTheEmptyLastChildsMargins",
     u"<div><div style='height:30px;margin-bottom:10px'></div><div style='margin:16px 0 4px'></div></div>"
     u"<div id=t style='height:5px'></div>",
     u"t", TSide::Top, 30 + 16},
    {"MarginsAfterClearanceStayInTheContainer",
     u"<div id=t><div style='float:left;width:10px;height:100px'></div><div style='clear:left;margin:40px 0 "
     u"80px'></div><div style='margin-bottom:140px'></div></div>",
     u"t", TSide::Height, 60 + 140},
    // A cleared box whose first child's margin, meeting its own, already takes it past the floats
    // gets no clearance: the child stands 140 down, not below the floats and then 140 further.
    {"AFirstChildsMarginTakesAClearedBoxPastTheFloats",
     u"<div style='border-top:1px solid'><div style='float:left;width:10px;height:100px'></div>"
     u"<div style='clear:left'><div id=t style='margin-top:140px;height:60px'></div></div></div>",
     u"t", TSide::Top, 1 + 140},
    {"AMarginAfterAContainerMeetsItsLastChilds",
     u"<div><p style='margin:0 0 16px;height:30px'></p></div><div id=t style='margin-top:10px'>x</div>", u"t",
     TSide::Top, 30 + 16},
    {"AFormattingContextHoldsItsLastChildsMargin",
     u"<div id=t style='overflow:hidden'><p style='margin:0 0 16px;height:30px'></p></div>", u"t",
     TSide::Height, 46},
    {"AMinHeightAboveTheContentEndsTheMargin",
     u"<div style='min-height:40px'><p style='margin:0 0 16px;height:30px'></p></div><div id=t>x</div>", u"t",
     TSide::Top, 40},
    {"AMinHeightBelowTheContentLetsTheMarginPass",
     u"<div id=t style='min-height:20px'><p style='margin:0 0 16px;height:30px'></p></div>", u"t",
     TSide::Height, 30},
    {"ARowShownAsABlockStaysARow",
     u"<table><tr style='display:block'><td id=t style='height:30px'>y</td></tr></table>", u"t",
     TSide::Height, 32},
    {"ACellShownAsABlockStaysACell",
     u"<table><tr><td id=t style='display:block;height:30px'>y</td></tr></table>", u"t", TSide::Height, 32},
    // Between a top and a bottom offset, an absolute box takes the height its container's content
    // gave it, within its limits; what it holds is laid out against that height.
    {"AbsoluteBetweenOffsetsFillsAContainerOfAutoHeight",
     u"<div style='position:relative;padding:5px'><div id=t style='position:absolute;top:0;bottom:10px;"
     u"padding:2px'></div><div style='height:100px'></div></div>",
     u"t", TSide::Height, 100},
    {"AbsoluteBetweenOffsetsKeepsItsMaxHeight",
     u"<div style='position:relative'><div id=t style='position:absolute;top:0;bottom:0;max-height:40px'>"
     u"</div><div style='height:100px'></div></div>",
     u"t", TSide::Height, 40},
    {"AbsoluteBetweenOffsetsLaysOutItsContentAgainstIt",
     u"<div style='position:relative'><div style='position:absolute;top:0;bottom:0'>"
     u"<div id=t style='height:50%'></div></div><div style='height:100px'></div></div>",
     u"t", TSide::Height, 50},
    // A percentage height of an absolute box is of its container's padding box, known once the
    // container's auto height is: a content box of (100 + 2 * 5) / 2 inside its own padding.
    {"AbsolutePercentHeightOfAContainerOfAutoHeight",
     u"<div style='position:relative;padding:5px'><div id=t style='position:absolute;height:50%;"
     u"padding:2px'></div><div style='height:100px'></div></div>",
     u"t", TSide::Height, 55 + 4},
    {"AbsolutePercentHeightKeepsItsMaxHeight",
     u"<div style='position:relative'><div id=t style='position:absolute;height:50%;max-height:40px'>"
     u"</div><div style='height:100px'></div></div>",
     u"t", TSide::Height, 40},
    // A line whose content ends beside floats is checked against them over its whole height: the
    // second box would meet the lower float, so its line goes down to where the box fits.
    {"ALastLineGoesDownToWhereItFitsBesideTheFloats",
     u"<div style='width:400px'><div style='float:left;width:250px;height:75px'></div>"
     u"<div style='float:right;width:250px;height:75px'></div>"
     u"<span style='display:inline-block;vertical-align:top;width:100px;height:50px'></span> "
     u"<span id=t style='display:inline-block;vertical-align:top;width:100px;height:50px'></span></div>",
     u"t", TSide::Top, 75},
    {"ALastLineGoesBelowFloatsOfBothSides",
     u"<div style='width:400px'><div style='float:right;width:150px;height:75px'></div>"
     u"<div style='float:left;width:300px;height:75px'></div>"
     u"<span style='display:inline-block;vertical-align:top;width:200px;height:50px'></span> "
     u"<span id=t style='display:inline-block;vertical-align:top;width:200px;height:50px'></span></div>",
     u"t", TSide::Top, 150},
    {"ALineEndedByABreakGoesDownToWhereItFits",
     u"<div style='width:400px'><div style='float:left;width:250px;height:75px'></div>"
     u"<div style='float:right;width:250px;height:75px'></div>"
     u"<span style='display:inline-block;vertical-align:top;width:100px;height:50px'></span> "
     u"<span id=t style='display:inline-block;vertical-align:top;width:100px;height:50px'></span><br>x</div>",
     u"t", TSide::Top, 75},
    // Departures, kept: the body never takes its first child's margin (CSS: 16), and cells on elements
    // that are not a table's stack as blocks (CSS: side by side in a table made for them). An
    // empty block's margins meet through it and collapse with its siblings' into the largest.
    {"TheBodyStaysAtTheTop", u"<body id=t><p style='margin-top:16px;height:10px'></p>", u"t", TSide::Top, 0},
    {"EmptyBlockBetweenSiblingsCollapsesItsMarginsWithTheirs",
     u"<p style='margin:16px 0;height:10px'></p><div style='margin:10px 0 30px'></div>"
     u"<p id=t style='margin:24px 0;height:10px'></p>",
     u"t", TSide::Top, 16 + 10 + 30},
    // The margins of a chain of empty blocks and of the blocks around it are one set: the largest
    // positive margin of all plus the most negative one.
    {"EmptyBlocksInARowCollapseWithEveryMarginAboveThem",
     u"<p style='margin:10px 0;height:10px'></p><div style='margin:30px 0'></div><div style='margin:5px 0'>"
     u"</div><p id=t style='margin:20px 0;height:10px'></p>",
     u"t", TSide::Top, 10 + 10 + 30},
    {"AnEmptyBlocksNegativeMarginCountsOnceBetweenPositiveOnes",
     u"<p style='margin:20px 0;height:10px'></p><div style='margin:-10px 0'></div>"
     u"<p id=t style='margin:20px 0;height:10px'></p>",
     u"t", TSide::Top, 20 + 10 + 20 - 10},
    {"CellsOnOtherElementsSitSideBySide",
     u"<div style='display:table'><div style='display:table-row'><div style='display:table-cell;height:30px'>"
     u"a</div><div id=t style='display:table-cell'>b</div></div></div>",
     u"t", TSide::Top, 0},
};

INSTANTIATE_TEST_SUITE_P(Layout, BlockGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The answers of the margin queries for the first block of a container whose top and bottom
// margins collapse: the kinds that keep their margins answer 0.
struct MarginKindCase {
  const char* Name;
  const char16_t* Style;
  int32_t Top;
  int32_t Bottom;
};

class MarginKinds : public ::testing::TestWithParam<MarginKindCase> {};

TEST_P(MarginKinds, Answers) {
  const MarginKindCase& c = GetParam();
  auto doc = LaidOut(String(u"<div id=c style='margin:10px 0'><div id=t style='margin:30px 0 5px;") +
                     c.Style + u"'>x</div></div>");
  TElement& t = ById(*doc, u"t");
  TFlow& flow = *ById(*doc, u"c").SelfFlow;
  flow.Line = 0;
  EXPECT_EQ(t.CollapseTopMargin(&flow), c.Top);
  EXPECT_EQ(t.CollapseBottomMargin(&flow), c.Bottom);
}

const MarginKindCase kMarginKindCases[] = {
    // The container opens the body: it takes the whole top margin (30) into its own collapsing, so
    // the block sits at its top.
    {"Block", u"", 30, 5},
    {"Absolute", u"position:absolute", 0, 0},
    {"Fixed", u"position:fixed", 0, 0},
    {"Float", u"float:left", 0, 0},
    {"InlineBlock", u"display:inline-block", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Collapse, MarginKinds, ::testing::ValuesIn(kMarginKindCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MarginCollapse, TheBodyKeepsItsMargins) {
  auto doc = ParseAndStyle(u"<body style='margin:30px'><p>x</p>", 800);
  LayOut(*doc, 800);
  doc->SelfFlow->Line = 0;
  EXPECT_EQ(doc->Body()->CollapseTopMargin(doc->SelfFlow.get()), 0);
  EXPECT_EQ(doc->Body()->CollapseBottomMargin(doc->SelfFlow.get()), 0);
}

// Block containers, the body among them, compute their rectangles after their flows: a first
// child's margin collapses by the same amount on the first layout as on every later one.
TEST(MarginCollapse, ALayoutAgainLeavesEveryBlockInPlace) {
  auto doc = LaidOut(
      u"<style>body{margin:8px}</style><div style='margin-top:20px'><p id=p style='margin:16px 0'>x</p></div>"
      u"<div id=c style='overflow:hidden;margin-top:10px'><p id=t style='margin:16px 0'>y</p></div>");
  const float first[] = {DocRect(ById(*doc, u"p")).Top, DocRect(ById(*doc, u"t")).Top};
  EXPECT_FLOAT_EQ(first[0], 20);
  LayOut(*doc, 800);
  EXPECT_FLOAT_EQ(DocRect(ById(*doc, u"p")).Top, first[0]);
  EXPECT_FLOAT_EQ(DocRect(ById(*doc, u"t")).Top, first[1]);
}

TEST(MarginCollapse, AContainerWithABorderCollapsesNothing) {
  auto doc = LaidOut(
      u"<div id=c style='margin-top:10px;border-top:1px solid'><div id=t style='margin-top:30px'>"
      u"x</div></div>");
  TFlow& flow = *ById(*doc, u"c").SelfFlow;
  flow.Line = 0;
  EXPECT_EQ(ById(*doc, u"t").CollapseTopMargin(&flow), 0);
  EXPECT_FLOAT_EQ(DocRect(ById(*doc, u"t")).Top, 10 + 1 + 30);
}

// A table cell's content offset for each vertical-align, its inner height 100 and content 30.
TEST(TableCellAlign, ContentOffsetPerVerticalAlign) {
  const std::pair<const char16_t*, float> cases[] = {
      {u"bottom", 70}, {u"middle", 35}, {u"baseline", 35}, {u"top", 0}};
  for (const auto& [align, offset] : cases) {
    auto doc = ParseAndStyle(
        String(u"<table><tr><td id=t style='padding:0;vertical-align:") + align + u"'></td></tr></table>",
        800);
    TElement& t = ById(*doc, u"t");
    ASSERT_EQ(t.Style()->Display(), dsTableCell);
    t.OuterRect = {0, 0, 100, 100};
    t.ContentHeight = 30;
    t.UpdateVAlign();
    EXPECT_FLOAT_EQ(t.VDelta, offset) << rtl::UTF8Encode(align);
    // A page that ends above the cell's bottom leaves the content at the top.
    doc->Paged = true;
    doc->PageHeightPixels = 60;
    t.UpdateVAlign();
    EXPECT_FLOAT_EQ(t.VDelta, 0) << rtl::UTF8Encode(align);
  }
}

// An inline-block's baseline is its last line's: the box height less that line's descent and the
// bottom padding. The line of 30 px descends 10 below its baseline in this font: the font's
// 5.65625 and the 4.34375 of the line's extra room left below when whole pixels of its half go
// above, as in browsers.
TEST(InlineBlockBaseline, LastLineBaselineAboveTheBottomPadding) {
  auto doc = LaidOut(
      u"<div><div id=t class=m style='display:inline-block;padding-bottom:10px;line-height:30px'>"
      u"abc</div></div>");
  TElement& t = ById(*doc, u"t");
  const THtLineBlock& box = *t.LineBlocks.GetBlock(0);
  EXPECT_FLOAT_EQ(box.Height, 40);
  EXPECT_FLOAT_EQ(box.Ascent, 40 - 10 - 10);
}

// One that clips its content, whichever way, has no baseline inside it: it stands on its bottom
// margin edge, even where its last line reaches past its height.
TEST(InlineBlockBaseline, ClippingContentSitsOnTheBottomMarginEdge) {
  for (const char16_t* overflow : {u"overflow:hidden", u"overflow-y:auto", u"overflow-x:scroll"}) {
    auto doc = LaidOut(
        u"<div><div id=t class=m style='display:inline-block;width:40px;height:30px;margin-bottom:5px;" +
        String(overflow) + u"'>ab ab ab</div></div>");
    const THtLineBlock& box = *ById(*doc, u"t").LineBlocks.GetBlock(0);
    EXPECT_FLOAT_EQ(box.Height, 35) << rtl::UTF8Encode(overflow);
    EXPECT_FLOAT_EQ(box.Ascent, 35) << rtl::UTF8Encode(overflow);
  }
}

// An element of Class under the body with Style, holding Text; the document laid out at 800.
template <class TClass>
TClass& LaidOutChild(THtDocument& Doc, const String& Style, const String& Text) {
  auto& e = *static_cast<TClass*>(Doc.Body()->AddChild(&TClass::StaticClass()));
  e.SetSelfStyle(Style);
  e.AddChild(&TTextElement::StaticClass())->SetContent(Text);
  Doc.CalcStyle(Doc.Styles.get());
  LayOut(Doc, 800);
  return e;
}

// A scroll bar that appears after the first breaking narrows the content box: the lines are
// broken again in the narrower width (ten words of four take two lines in 300, three in 285).
TEST(CalcLayout, AScrollBarAppearingBreaksTheLinesAgain) {
  const String text = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";
  const String style = u"display:block;width:300px;font:20px \"Liberation Mono\"";
  auto plainDoc = ParseAndStyle(kPlain, 800);
  EXPECT_EQ(LaidOutChild<TElement>(*plainDoc, style, text).SelfFlow->LineCount(), 2);
  auto doc = ParseAndStyle(kPlain, 800);
  TScrollingElement& e = LaidOutChild<TScrollingElement>(*doc, style, text);
  EXPECT_FLOAT_EQ(e.InnerWidth, 285);
  EXPECT_EQ(e.SelfFlow->LineCount(), 3);
}

// Replaced content does not break its children into lines: its boxes are printed as they are.
TEST(CalcLayout, ReplacedContentKeepsItsBoxesUnbroken) {
  auto doc = ParseAndStyle(kPlain, 800);
  TReplacedHolder& e = LaidOutChild<TReplacedHolder>(*doc, u"display:block;width:300px", u"some words");
  const TFlow& flow = *e.SelfFlow;
  ASSERT_NE(flow.FirstBlock, nullptr);
  EXPECT_EQ(flow.FirstBlocktoPrint, flow.FirstBlock);
  EXPECT_EQ(flow.LastBlocktoPrint, flow.LastBlock);
  EXPECT_FALSE(flow.FirstBlock->Flags.Contains(trfProcessed));
}

TEST(LayoutDepth, AHundredThousandDivsLayOutWithinTheCap) {
  auto doc = ParseAndStyle(kPlain, 800);
  std::vector<TElement*> chain;
  TElement* leaf = doc->Body();
  for (int32_t i = 0; i < 100000; ++i) {
    chain.push_back(leaf = leaf->AddChild(&TElement::StaticClass()));
    leaf->SetTag(u"div");
  }
  leaf->AddChild(&TTextElement::StaticClass())->SetContent(u"deep");
  doc->CalcStyle(doc->Styles.get());
  LayOut(*doc, 800);
  EXPECT_EQ(chain[9]->LineBlocks.Count(), 1);
  EXPECT_EQ(chain.back()->LineBlocks.Count(), 0);
  EXPECT_EQ(TLayoutDepthGuard::Level(), 0);
}

}  // namespace
}  // namespace vexo::tests
