// Positioning after box building, with the first line boxes set by hand as the line layout would
// leave them: absolute, relative, running and floating placement, the document's scrollable size
// and the out-of-flow walk. The values are worked by hand; where the rule follows CSS they are
// CSS's, and the departures kept are named where they show.
#include <gtest/gtest.h>

#include <string>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

THtLineBlock& FirstBox(TElement& E) {
  return *E.LineBlocks.GetBlock(0);
}

// A page laid out as far as box building goes, with the container c moved to (40, 30) in its own
// container and its rectangles computed.
struct TPlaced {
  explicit TPlaced(const std::string& Html) {
    Doc = ParseAndStyle(rtl::UTF8Decode("<body style='margin:0'>" + Html), 800);
    BuildBoxes(*Doc);
    C = Doc->GetElementbyId(u"c");
    T = Doc->GetElementbyId(u"t");
    C->OffsetRects(40, 30);
    C->CalcRects();
    C->LeftDelta = C->GetLeftDelta();
    C->TopDelta = C->GetTopDelta();
  }
  // T's margin box in document coordinates.
  rtl::TRectF DocumentBox() const {
    const float x = T->GetRealLeft(), y = T->GetRealTop();
    return {T->OuterRect.Left + x, T->OuterRect.Top + y, T->OuterRect.Right + x, T->OuterRect.Bottom + y};
  }
  std::unique_ptr<THtDocument> Doc;
  TElement* C = nullptr;
  TElement* T = nullptr;
};

struct TOffsetCase {
  const char* Name;
  const char* Padding;
  const char* Offsets;
  float X, Y;  // the document position of t's box
};

class AbsolutePlacement : public ::testing::TestWithParam<TOffsetCase> {};

TEST_P(AbsolutePlacement, AgainstThePaddingBox) {
  const TOffsetCase& c = GetParam();
  TPlaced page(std::string("<div id=c style='position:relative;width:300px;height:200px;padding:") +
               c.Padding + "'><div id=t style='position:absolute;width:100px;height:50px;" + c.Offsets +
               "'></div></div>");
  FirstBox(*page.T).Top = 17;  // the static position the line layout found
  page.T->CalcPosition(nullptr);
  EXPECT_EQ(page.DocumentBox(), (rtl::TRectF{c.X, c.Y, c.X + 100, c.Y + 50}));
}

// c's padding box is (40, 30) to (340, 230) without padding, (40, 30) to (360, 250) with 10px; an
// axis without offsets keeps the static place, 17 down in c's content box.
const TOffsetCase kOffsetCases[] = {
    {"LeftTop", "0", "left:5px;top:7px", 45, 37},
    {"RightZero", "0", "right:0", 240, 47},
    {"RightZeroPadded", "10px", "right:0", 260, 57},
    {"LeftBeatsRight", "10px", "left:5px;right:40px", 45, 57},
    {"Bottom", "0", "bottom:10px", 40, 170},
    {"BottomPadded", "10px", "bottom:10px", 50, 190},
    {"TopBeatsBottom", "0", "top:3px;bottom:10px", 40, 33},
    // Without offsets the box stays where the flow put it in c's content box.
    {"StaticInTheContentBox", "10px", "", 50, 57},
    // Held by both offsets, auto margins share the room the box leaves: 200 across, 150 down.
    {"AutoMarginsCentre", "0", "left:0;right:0;top:0;bottom:0;margin:auto", 140, 105},
    {"AutoStartMarginsTakeTheRoom", "0", "left:0;right:0;top:0;bottom:0;margin:auto 0 0 auto", 240, 180},
    {"AutoMarginsBesideAnAutoOffset", "0", "left:10px;top:0;margin:auto", 50, 30},
    // Without room across, the left margin stays 0; down, the margins share the overflow.
    {"OverconstrainedAutoMargins", "0", "left:0;right:250px;top:0;bottom:200px;margin:auto", 40, 5},
};

INSTANTIATE_TEST_SUITE_P(Offsets, AbsolutePlacement, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A box that only the root holds is placed against the 400 x 300 viewport, however tall the root
// is and wherever its margins and border put the root's own box.
TEST(Positioning, AgainstTheViewportWhenOnlyTheRootHoldsIt) {
  const struct {
    const char* Offsets;
    rtl::TRectF Box;
  } cases[] = {
      {"left:0;right:0;bottom:0", {0, 250, 400, 300}},
      {"left:10px;top:20px;width:100px", {10, 20, 110, 70}},
      {"right:5px;bottom:5px;width:100px", {295, 245, 395, 295}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offsets);
    auto doc = ParseAndStyle(
        rtl::UTF8Decode(
            std::string("<!DOCTYPE html><html style='height:2000px;margin:7px;border:3px solid'>"
                        "<body style='margin:0'><p>x</p><p id=t style='position:absolute;height:50px;"
                        "margin:0;") +
            c.Offsets + "'></p>"),
        400);
    doc->CalcSize(400, 300);
    EXPECT_EQ(DocRect(*doc->GetElementbyId(u"t")), c.Box);
  }
}

// A fixed box is sized and placed against the 400 x 300 viewport, not against the positioned box
// that holds it.
TEST(Positioning, FixedAgainstTheViewportInsideAPositionedBox) {
  const struct {
    const char* Holder;
    const char* Offsets;
    rtl::TRectF Box;
  } cases[] = {
      {"position:relative", "left:96px;top:96px;right:0;bottom:0", {96, 96, 400, 300}},
      {"position:relative", "left:0;top:0;width:50%;height:50%", {0, 0, 200, 150}},
      {"position:absolute;left:30px;top:40px",
       "right:10px;bottom:20px;width:100px;height:50px",
       {290, 230, 390, 280}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offsets);
    auto doc =
        ParseAndStyle(rtl::UTF8Decode(std::string("<body style='margin:0'><p>x</p><div style='") + c.Holder +
                                      ";width:150px;height:120px'><div id=t style='"
                                      "position:fixed;" +
                                      c.Offsets + "'></div></div>"),
                      400);
    doc->CalcSize(400, 300);
    EXPECT_EQ(DocRect(*doc->GetElementbyId(u"t")), c.Box);
  }
}

// A positioned root is the containing block of the boxes only it holds: they are sized and placed
// against its padding box, which its own relative offset moves.
TEST(Positioning, AgainstAPositionedRootsPaddingBox) {
  const struct {
    const char* Root;
    const char* Box;
    rtl::TRectF Expected;
  } cases[] = {
      // The root's padding box is (10, 10) to (390, 160).
      {"", "left:0;right:0;bottom:0;height:50px", {10, 110, 390, 160}},
      {"", "left:5px;top:5px;width:50%;height:100%", {15, 15, 205, 165}},
      {"top:20px;left:30px", "left:0;bottom:0;width:10px;height:50px", {40, 130, 50, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Box);
    auto doc = ParseAndStyle(
        rtl::UTF8Decode(std::string("<!DOCTYPE html><html style='position:relative;height:150px;margin:7px;"
                                    "border:3px solid;") +
                        c.Root +
                        "'><body style='margin:0'><p>x</p><p id=t style='position:absolute;margin:0;" +
                        c.Box + "'></p>"),
        400);
    doc->CalcSize(400, 300);
    EXPECT_EQ(DocRect(*doc->GetElementbyId(u"t")), c.Expected);
  }
}

TEST(Positioning, HugeOffsetsSaturate) {
  TPlaced page(
      "<div id=c style='position:relative;width:300px'>"
      "<div id=t style='position:absolute;width:100px;left:1e30px;top:-1e30px'></div></div>");
  page.T->CalcPosition(nullptr);
  EXPECT_EQ(page.T->OuterRect.Left, 2147483647.0f);
  EXPECT_EQ(page.T->OuterRect.Top, -2147483648.0f);
  EXPECT_EQ(page.T->ClienttoDocument({0, 0}).X, 2147483647);
}

TEST(Positioning, RelativeOffsetsFromEitherSide) {
  const struct {
    const char* Container;
    const char* Offsets;
    float X, Y;
  } cases[] = {
      {"", "left:10px;right:20px", 10, 0},
      {"", "right:20px", -20, 0},
      {"direction:rtl", "left:10px;right:20px", -20, 0},
      {"", "top:5px;bottom:9px", 0, 5},
      {"", "bottom:9px", 0, -9},
      {"", "left:-4px;top:6px", -4, 6},
      {"height:200px", "bottom:10%", 0, -20},
      {"", "bottom:10%", 0, 0},  // a percentage of a height left open moves nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Container) + " " + c.Offsets);
    TPlaced page(std::string("<div id=c style='") + c.Container +
                 "'><div id=t style='position:relative;height:20px;" + c.Offsets + "'></div></div>");
    THtLineBlock& box = FirstBox(*page.T);
    box.Left = 12;
    box.Top = 8;
    page.T->CalcPosition(&page.C->CheckSelfFlow());
    EXPECT_FLOAT_EQ(page.T->OuterRect.Left, 12 + c.X);
    EXPECT_FLOAT_EQ(page.T->OuterRect.Top, 8 + c.Y);
    EXPECT_FLOAT_EQ(page.T->CalcHeight(), 20);
  }
}

TEST(Positioning, InlineBlockTopIsItsMarginEdge) {
  TPlaced page("<div id=c><div id=t style='display:inline-block;width:30px;margin-top:6px'></div></div>");
  FirstBox(*page.T).Top = 20;
  page.T->CalcPosition(&page.C->CheckSelfFlow());
  EXPECT_FLOAT_EQ(page.T->OuterRect.Top, 20);
}

TEST(Positioning, InlineBoxesAreLeftToTheLines) {
  TPlaced page("<div id=c><span id=t style='position:relative;left:10px'></span></div>");
  ASSERT_TRUE(page.T->LineBlocks.Count() > 0);
  page.T->OuterRect = {1, 2, 3, 4};
  page.T->CalcPosition(&page.C->CheckSelfFlow());
  EXPECT_EQ(page.T->OuterRect, (rtl::TRectF{1, 2, 3, 4}));
}

TEST(Positioning, RunningElementsTakeTheirMarginBand) {
  const struct {
    const char* Name;
    float Top;     // OuterRect.Top in the band
    float Origin;  // GetRealTop
  } cases[] = {
      // The page is 1000 high with margins 60 (top) and 40 (bottom), scrolled by 15.
      {"heading", 60 - 25, -60 - 15},
      {"footer", 40 - 25, 1000 - 40 - 60 - 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPlaced page("<div id=c><div id=t style='width:100px;height:25px;bottom:0'></div></div>");
    page.Doc->PageMargins = {60, 20, 40, 30};
    page.Doc->PageWidthPixels = 700;
    page.Doc->PageHeightPixels = 1000;
    page.Doc->FDocOffsetY = 15;
    page.T->Style()->fPosition = epRunning;
    page.T->Style()->RunningBlock = rtl::UTF8Decode(c.Name);
    FirstBox(*page.T).Top = 90;
    page.T->CalcPosition(nullptr);
    EXPECT_FLOAT_EQ(page.T->OuterRect.Top, c.Top);
    EXPECT_FLOAT_EQ(page.T->GetRealTop(), c.Origin);
    EXPECT_FLOAT_EQ(page.T->GetRealLeft(), -30);
    EXPECT_FLOAT_EQ(FirstBox(*page.T).Top, 0);
  }
}

// Floats placed one after another in a container 300 wide; each row gives the float's style, where
// its first line box starts and where it lands.
struct TFloatStep {
  const char* Style;
  float StartY;
  float X, Y;
};

void PlaceFloats(const std::vector<TFloatStep>& Steps) {
  std::string html = "<div id=c style='width:300px'>";
  for (size_t i = 0; i < Steps.size(); ++i)
    html += "<div id=f" + std::to_string(i) + " style='" + Steps[i].Style + "'></div>";
  TPlaced page(html + "</div>");
  page.C->GetFloatMap().Clear();
  for (size_t i = 0; i < Steps.size(); ++i) {
    SCOPED_TRACE(Steps[i].Style);
    TElement& f = *page.Doc->GetElementbyId(rtl::UTF8Decode("f" + std::to_string(i)));
    FirstBox(f).Top = Steps[i].StartY;
    f.CalcPosition(&page.C->CheckSelfFlow());
    EXPECT_FLOAT_EQ(f.OuterRect.Left, Steps[i].X);
    EXPECT_FLOAT_EQ(f.OuterRect.Top, Steps[i].Y);
    EXPECT_FLOAT_EQ(FirstBox(f).Top, Steps[i].Y);
  }
}

TEST(FloatPlacement, SidesAndNeighbours) {
  // A right float sits at the right edge; a second left float goes beside the first.
  PlaceFloats({{"float:left;width:50px;height:100px", 0, 0, 0},
               {"float:right;width:100px;height:30px", 0, 200, 0},
               {"float:left;width:80px;height:20px", 0, 50, 0}});
}

TEST(FloatPlacement, BesideANarrowerFloatThatEndsLower) {
  // The third float fits beside the second (the widest band), which holds it at 130.
  PlaceFloats({{"float:left;width:50px;height:100px", 0, 0, 0},
               {"float:left;width:80px;height:20px", 0, 50, 0},
               {"float:left;width:30px;height:10px", 0, 130, 0}});
}

TEST(FloatPlacement, BelowTheWidestFloatWhenItWouldSitBesideANarrowerOne) {
  // The widest float (110 in rows 50..70) ends lower than the free place above it: the new float
  // goes below it rather than beside the narrow one.
  PlaceFloats({{"float:left;width:30px;height:100px", 0, 0, 0},
               {"float:left;width:80px;height:20px", 50, 30, 50},
               {"float:left;width:20px;height:10px", 0, 30, 70}});
}

TEST(FloatPlacement, ClearAndTooWide) {
  PlaceFloats({{"float:left;width:50px;height:40px", 0, 0, 0},
               {"float:left;width:50px;height:10px;clear:left", 0, 0, 40},
               {"float:right;width:290px;height:10px", 0, 10, 50}});
}

TEST(FloatPlacement, RightFloatGoesBelowTextOnTheLine) {
  for (const int32_t lineWidth : {150, 250}) {
    SCOPED_TRACE(lineWidth);
    TPlaced page(
        "<div id=c style='width:300px'><div id=t style='float:right;width:100px;height:10px'></div></div>");
    page.C->GetFloatMap().Clear();
    TFlow& flow = page.C->CheckSelfFlow();
    TLineInfo& line = *flow.CurrentLine();
    line.Y = 4;
    line.Height = 18;
    line.Width = lineWidth;
    page.T->CalcPosition(&flow);
    // The float's left edge is at 200: a line reaching past it pushes the float below the line.
    EXPECT_FLOAT_EQ(page.T->OuterRect.Top, lineWidth > 200 ? 22 : 0);
    EXPECT_FLOAT_EQ(page.T->OuterRect.Left, 200);
  }
}

TEST(DocumentSize, GrowsOnlyWhereContentCounts) {
  const struct {
    const char* Name;
    const char* Container;
    const char* Element;
    float Width, Height;  // the document's content size after
  } cases[] = {
      // t's box is 100 x 50 at (5, 7) in c's padding box, c at (40, 30).
      {"Visible", "position:relative", "position:absolute;left:5px;top:7px", 145, 87},
      {"Fixed", "position:relative", "position:fixed;left:5px;top:7px", 0, 0},
      {"HiddenContainer", "position:relative;overflow:hidden", "position:absolute;left:5px;top:7px", 0, 0},
      {"HiddenX", "position:relative;overflow-x:hidden", "position:absolute;left:5px;top:7px", 0, 87},
      {"InFixedContainer", "position:fixed", "position:absolute;left:5px;top:7px", 0, 0},
      {"Transformed", "position:relative",
       "position:absolute;left:5px;top:7px;transform:scale(2);transform-origin:0 0", 245, 137},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPlaced page(std::string("<div id=c style='width:300px;height:200px;") + c.Container +
                 "'><div id=t style='width:100px;height:50px;" + c.Element + "'></div></div>");
    page.Doc->ContentWidth = page.Doc->ContentHeight = 0;
    page.T->CalcPosition(nullptr);
    EXPECT_FLOAT_EQ(page.Doc->ContentWidth, c.Width);
    EXPECT_FLOAT_EQ(page.Doc->ContentHeight, c.Height);
  }
}

TEST(DocumentSize, AddsTheBoxToTheContainersFlow) {
  TPlaced page(
      "<div id=c style='position:relative;width:300px'>"
      "<div id=t style='position:absolute;left:5px;top:7px;width:100px;height:50px'></div></div>");
  TFlow& flow = page.C->CheckSelfFlow();
  flow.ContentRect = {};
  page.T->CalcPosition(nullptr);
  EXPECT_EQ(flow.ContentRect, (rtl::TRectF{0, 0, 105, 57}));
}

TEST(DocumentSize, OwnContentBeyondTheBoxCountsUnlessClipped) {
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped);
    TPlaced page(
        std::string("<div id=c style='position:relative;width:300px'><div id=t "
                    "style='position:absolute;left:5px;top:7px;width:100px;height:50px;padding:4px") +
        (clipped ? ";overflow:hidden" : "") + "'></div></div>");
    // As the element's own layout leaves them: the content box 4 in, the content rectangle measured
    // from the margin box.
    page.T->LeftDelta = page.T->TopDelta = 4;
    page.T->CheckSelfFlow().ContentRect = {0, 0, 400, 90};
    page.Doc->ContentWidth = page.Doc->ContentHeight = 0;
    page.T->CalcPosition(nullptr);
    // t's border box is (45, 37) to (153, 95) on the page.
    EXPECT_FLOAT_EQ(page.Doc->ContentWidth, clipped ? 153 : 445);
    EXPECT_FLOAT_EQ(page.Doc->ContentHeight, clipped ? 95 : 127);
  }
}

TEST(OutOfFlow, WalkPlacesPositionedDescendantsThatAreMarked) {
  TPlaced page(
      "<div id=c style='position:relative;width:300px'>"
      "<div id=marked><div id=a style='position:absolute;left:9px;width:10px'></div></div>"
      "<div id=unmarked><div id=b style='position:absolute;left:9px;width:10px'></div></div></div>");
  page.Doc->GetElementbyId(u"marked")->Flags.Include(efHasOutOfFlowElements);
  page.Doc->GetElementbyId(u"unmarked")->Flags.Exclude(efHasOutOfFlowElements);
  page.C->Flags.Include(efHasOutOfFlowElements);
  for (TElement* e = page.C->Parent(); e; e = e->Parent())
    e->Flags.Include(efHasOutOfFlowElements);
  page.Doc->UpdateOutOfFlowPosition();
  EXPECT_FLOAT_EQ(page.Doc->GetElementbyId(u"a")->OuterRect.Left, 9);
  EXPECT_FLOAT_EQ(page.Doc->GetElementbyId(u"b")->OuterRect.Left, 0);
}

TEST(OutOfFlow, DeepChainOfAbsoluteElements) {
  constexpr int kDepth = 100000;
  THtDocument doc;
  TElement* e = &doc;
  for (int i = 0; i < kDepth; ++i) {
    e = e->AddChild(&TElement::StaticClass());
    e->Style()->fDisplay = dsBlock;
    e->Style()->fPosition = epAbsolute;
    e->OuterRect = {0, 0, 10, 10};
    e->BorderRect = {1, 2, 9, 9};
    e->Flags.Include(efHasOutOfFlowElements);
  }
  // Each level adds its parent's padding edge (the border box, without borders).
  EXPECT_FLOAT_EQ(e->GetRealTop(), 2.0f * (kDepth - 1));
  EXPECT_FLOAT_EQ(e->GetRealLeft(), 1.0f * (kDepth - 1));
  doc.UpdateOutOfFlowPosition();
}

}  // namespace
}  // namespace vexo::tests
