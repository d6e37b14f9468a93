// List markers and designer marks through the call-logging canvas: the marker's shape 10 pixels
// and its number a space left of the item's first line, the selection rectangle with its balls per resize
// value, the rectangle following the user's size per handle, and the sizing label.
#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// An item of an "ol" with a 40 px left padding, its border box (40, 0)-(400, 30); with Lines, a
// first line 20 high holding a box.
std::string MarkerLog(const char16_t* Type, bool Lines, const char16_t* Start = u"") {
  // Start is spliced in as raw attribute text on the outer element, so the item's number is read
  // through its parent; an empty Start leaves the attribute out.
  TLoggedDecorations doc(String(u"<div id=o ") + Start + u" style=\"padding-left:40px\">" +
                         u"<div id=i style=\"display:list-item;list-style-type:" + Type +
                         u"\"><div id=c></div></div></div>");
  doc.Doc->Surface->SetClipRect(0, 0, 400, 300);
  doc.Place(u"o", {0, 0, 400, 30});
  TBoxProbe& item = doc.Place(u"i", {40, 0, 400, 30});
  // Without Lines the item gets no block here, and the marker is centred on its box instead: a 5
  // px disc at y 12.5 has its middle at 15, half of the height of 30.
  if (Lines) {
    TBoxProbe& child = doc.Place(u"c", {40, 0, 100, 20});
    TFlow& flow = item.CheckSelfFlow();
    flow.AddBlock(child.LineBlocks.CreateBlock(&child));
    // The height is set by hand, and only after AddBlock, which supplies the line that GetLine(0)
    // returns.
    flow.GetLine(0)->Height = 20;
  }
  // Log() empties the log as it returns it, so this discarded read keeps anything logged during
  // setup out of the result.
  doc.Log();
  item.DrawListItemMark();
  return doc.Log();
}

// A number ends a space (6 pixels in the test font) short of the line, where a browser puts it.
TEST(ListMarker, ShapesEndTenPixelsAndNumbersASpaceLeftOfTheLine) {
  // Numbers are placed from their right end: 40 less a 6 px space is 34, and each character takes
  // 6 more. So "5." starts at 34 - 12 = 22, and the eleven characters of "2147483647." start at 34
  // - 66 = -32, left of the page. Shapes start at 40 - 10 = 30.
  const struct {
    const char* Name;
    const char16_t* Type;
    bool Lines;
    const char16_t* Start;
    const char* Log;
  } cases[] = {
      {"disk", u"disc", true, u"",
       "FillPath FF000000 | shape; A 30.0000 1.5000 5.0000 5.0000 0.0000 359.9000 1.0000; Close"},
      {"circle", u"circle", true, u"",
       "DrawPath FF000000 1.0000 | shape; A 30.0000 1.5000 5.0000 5.0000 0.0000 360.0000 1.0000; Close"},
      {"square", u"square", true, u"",
       "FillPath FF000000 | shape; M 30.0000 1.5000; L 35.0000 1.5000; L 35.0000 6.5000; L 30.0000 6.5000; L "
       "30.0000 1.5000"},
      {"decimal from start", u"decimal", true, u"start=5",
       "DrawString 5. 22.0000 16.0000 34.0000 16.0000 FF000000 FF000000 1.0000 1 2"},
      {"start that is no whole number", u"decimal", true, u"start=x",
       "DrawString 1. 22.0000 16.0000 34.0000 16.0000 FF000000 FF000000 1.0000 1 2"},
      {"lower roman", u"lower-roman", true, u"start=4",
       "DrawString iv. 16.0000 16.0000 34.0000 16.0000 FF000000 FF000000 1.0000 1 3"},
      {"upper alpha", u"upper-alpha", true, u"start=2",
       "DrawString B. 22.0000 16.0000 34.0000 16.0000 FF000000 FF000000 1.0000 1 2"},
      {"the largest start", u"decimal", true, u"start=2147483647",
       "DrawString 2147483647. -32.0000 16.0000 34.0000 16.0000 FF000000 FF000000 1.0000 1 11"},
      {"no lines: centred in the box", u"disc", false, u"",
       "FillPath FF000000 | shape; A 30.0000 12.5000 5.0000 5.0000 0.0000 359.9000 1.0000; Close"},
      {"none", u"none", true, u"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MarkerLog(c.Type, c.Lines, c.Start), c.Log);
  }
}

// The box "a" at (10, 20)-(110, 70), designer-selected with Resize.
class TSelectedBox {
 public:
  explicit TSelectedBox(TElementResize Resize, const String& Tag = u"div")
      : doc(u"<" + Tag + u" id=a></" + Tag + u">") {
    TElement& a = doc.Doc->GetElementbyId(u"a") ? *doc.Doc->GetElementbyId(u"a") : doc.Box(u"a");
    box = &a;
    box->Style()->Resize = Resize;
    // Outer and border rectangles are equal, so the box has no margins and every expected
    // coordinate derives from these four numbers.
    box->OuterRect = box->BorderRect = {10, 20, 110, 70};
    box->Flags.Include(efDesignerSelected);
    doc.Log();
  }
  // Each call returns only the lines of its own drawing, so a test can change a setting and call
  // it again on the same box.
  std::string Selection() const {
    box->DrawDesignerSelection();
    return doc.Log();
  }

  TLoggedDecorations doc;
  // Points into the document held by doc and owns nothing.
  TElement* box = nullptr;
};

// Counts overlapping matches too, as the search resumes one character after each hit: "aa" is
// found twice in "aaa".
int Count(const std::string& Log, const std::string& What) {
  int n = 0;
  for (size_t at = Log.find(What); at != std::string::npos; at = Log.find(What, at + 1))
    ++n;
  return n;
}

TEST(DesignerMarks, SelectionPerResizeValue) {
  const struct {
    const char* Name;
    TElementResize Resize;
    bool Fill;
    int Balls;
  } cases[] = {
      {"fixed: the inside filled faintly, no balls", erNone, true, 0},
      {"both: edges and corners", erBoth, false, 8},
      {"horizontal: left and right", erHorizontal, false, 2},
      {"vertical: top and bottom", erVertical, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string log = TSelectedBox(c.Resize).Selection();
    // The document's colour 50E0E060: the fill at alpha 0F, the outline opaque, both unsmoothed.
    EXPECT_EQ(Count(log, "FillPath 0FE0E060 | shape; M 11.0000 21.0000; L 109.0000 21.0000"), c.Fill ? 1 : 0);
    // The outline runs along the border box itself, while the fill above starts 1 px further in.
    // It is expected for every resize value, even without balls.
    EXPECT_EQ(Count(log, "DrawPath FFE0E060 1.0000 | shape; M 10.0000 20.0000; L 110.0000 20.0000"), 1);
    // A ball is one white fill plus one 2 px outline, so both counts must equal Balls.
    EXPECT_EQ(Count(log, "FillPath FFFFFFFF"), c.Balls);
    EXPECT_EQ(Count(log, "DrawPath FF9090FF 2.0000"), c.Balls);
    // The last match must end the log: smoothing is back on after the marks, so later painting
    // does not inherit the unsmoothed state.
    EXPECT_EQ(log.rfind("Smoothing on"), log.size() - std::string("Smoothing on").size());
  }
}

TEST(DesignerMarks, BallsAndTheirOmissions) {
  const TSelectedBox both(erBoth);
  // The left edge is at x 10 and its middle at y (20 + 70) / 2 = 45; taking the radius 5 from both
  // gives the arc's corner (5, 40).
  EXPECT_EQ(Count(both.Selection(),
                  "FillPath FFFFFFFF | shape; A 5.0000 40.0000 9.0000 9.0000 0.0000 359.9000 1.0000; Close"),
            1)
      << "the left edge's ball, radius 5 round (10, 45)";
  both.doc.Doc->SetEnableResize(false);
  EXPECT_EQ(Count(both.Selection(), "FillPath FFFFFFFF"), 0);

  const TSelectedBox image(erBoth, u"img");
  image.doc.Doc->SetProportionalImageResize(true);
  // An edge handle changes one dimension alone, which cannot keep an image's proportions, so only
  // four of the eight balls remain.
  EXPECT_EQ(Count(image.Selection(), "FillPath FFFFFFFF"), 4) << "corners only";

  const TSelectedBox cell(erBoth);
  cell.box->Style()->fDisplay = dsTableCell;
  // A table cell shows no balls even though its Resize is still erBoth.
  EXPECT_EQ(Count(cell.Selection(), "FillPath FFFFFFFF"), 0);

  const TSelectedBox clear(erBoth);
  // With alpha 00 nothing is logged at all, not even the smoothing switches.
  clear.doc.Doc->SetDesignerSelectionColor(0x00E0E060);
  EXPECT_EQ(clear.Selection(), "");
}

TEST(DesignerMarks, RectangleFollowsTheUserSizePerHandle) {
  // The side opposite the handle stays fixed and the user size of 60 x 30 is measured from it. For
  // spLT, right 110 and bottom 70 stay, so left is 110 - 60 = 50 and top is 70 - 30 = 40. An edge
  // handle applies one dimension only: spMT moves the top to 40 and ignores the width. With spNone
  // both sizes are ignored.
  const struct {
    TSizingPointType Handle;
    rtl::TRect Rect;
  } cases[] = {
      {spNone, {10, 20, 110, 70}}, {spLT, {50, 40, 110, 70}}, {spMT, {10, 40, 110, 70}},
      {spRT, {10, 40, 70, 70}},    {spLM, {50, 20, 110, 70}}, {spRM, {10, 20, 70, 70}},
      {spLB, {50, 20, 110, 50}},   {spMB, {10, 20, 110, 50}}, {spRB, {10, 20, 70, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Handle);
    const TSelectedBox sized(erBoth);
    sized.box->SetUserWidth(60);
    sized.box->SetUserHeight(30);
    sized.doc.Doc->SizingElement = sized.box;
    sized.doc.Doc->SizingHandle = c.Handle;
    const rtl::TRect R = sized.box->GetDesignerRect();
    EXPECT_EQ(R.Left, c.Rect.Left);
    EXPECT_EQ(R.Top, c.Rect.Top);
    EXPECT_EQ(R.Right, c.Rect.Right);
    EXPECT_EQ(R.Bottom, c.Rect.Bottom);
  }
}

TEST(DesignerMarks, SizingLabel) {
  const TSelectedBox sized(erBoth);
  sized.doc.Doc->SizingElement = sized.box;
  sized.doc.Doc->SizingHandle = spRM;
  // 72.25 lies exactly between two tenths and must show as 72.3, so the label rounds halves up.
  // The text still starts at the border box's right edge, 110, not at 10 + 72.25.
  sized.box->SetUserWidth(72.25f);
  sized.doc.Doc->ShowSizingElementWidth();
  // 20 above the right edge's top, kept at 0; the box grown by 5 to the left and top behind it.
  const std::string log = sized.doc.Log();
  EXPECT_EQ(log.substr(0, log.find(" | ")), "Smoothing on\nFillPath E0EEEEEE");
  // Comparing through to the end of the log also requires the text to be the last thing drawn, on
  // top of its background.
  EXPECT_EQ(log.substr(log.find("DrawString")),
            "DrawString 72.3 px 110.0000 0.0000 180.0000 18.0000 FF4040F0 FF4040F0 1.0000 1 -1");
}

TEST(DesignerMarks, PercentCellOfATableWithoutWidthShowsPixels) {
  TLoggedDecorations doc(u"<div id=t><div id=c style=\"width:50%\"></div></div>");
  // The display values are set directly on the styles, which makes plain divs act as table and
  // cell.
  doc.Box(u"t").Style()->fDisplay = dsTable;
  TElement& cell = doc.Box(u"c");
  cell.Style()->fDisplay = dsTableCell;
  cell.OuterRect = cell.BorderRect = {0, 30, 40, 60};
  doc.Doc->SizingElement = &cell;
  doc.Doc->SizingHandle = spRM;
  // The cell is 40 wide in a table of 80, so the declared 50% agrees with the boxes.
  doc.Box(u"t").BorderRect = {0, 30, 80, 60};
  doc.Doc->ShowSizingElementWidth();
  const std::string log = doc.Log();
  EXPECT_NE(log.find("DrawString 50%"), std::string::npos) << log;
  // A table of zero width gives no base for a percentage, so the label falls back to the cell's
  // own 40 px. The first label's log was already taken, so the search below sees only the second.
  doc.Box(u"t").BorderRect = {0, 30, 0, 60};
  doc.Doc->ShowSizingElementWidth();
  EXPECT_NE(doc.Log().find("DrawString 40 px"), std::string::npos);
}

}  // namespace
}  // namespace vexo::tests
