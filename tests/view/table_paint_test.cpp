// Table painting through the call-logging canvas, on tables laid out by the document's driver: the
// table's background under the cells, each cell's shadow under its background, a row's background
// in cells without their own, the body group's border around its rows, rows out of view left out,
// and the designer marks that offer a new row or column.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "document_fixture.h"
#include "logging_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_element.h"

namespace vexo::tests {
namespace {

class TablePaintTest : public ::testing::Test {
 protected:
  // Body laid out 400 pixels wide on the logging canvas, the visible area Height pixels high.
  void LayOutBody(const String& Body, int32_t Height = 300) {
    Doc = std::make_unique<THtDocument>(&drawtest::TLogCanvas::StaticClass());
    Doc->SetInnerHTML(u"<body style='margin:0'>" + Body);
    Doc->Surface->SetCanvas(&fTarget);
    Doc->CalcStyle(Doc->Styles.get());
    Doc->CalcSize(400, Height);
    Doc->Surface->SetClipRect(0, 0, 400, Height);
  }
  TTableElement& Table() { return *dynamic_cast<TTableElement*>(Doc->GetElementbyId(u"t")); }
  // The calls painting the table on its own layer, up to their path text.
  std::vector<std::string> Paint() {
    auto& log = static_cast<drawtest::TLogCanvas&>(*Doc->Surface->G).Log;
    log.clear();
    Table().Draw(nullptr, Table().Style()->ZIndex);
    std::vector<std::string> calls;
    for (const std::string& line : log)
      if (line.rfind("Smoothing", 0) != 0) calls.push_back(line);
    return calls;
  }

  std::unique_ptr<THtDocument> Doc;

 private:
  rtl::TObject fTarget;
};

// The first word of each call with its colour: "FillPath FF444444".
std::vector<std::string> Kinds(const std::vector<std::string>& Calls) {
  std::vector<std::string> kinds;
  for (const std::string& call : Calls) {
    const size_t second = call.find(' ', call.find(' ') + 1);
    kinds.push_back(call.substr(0, second));
  }
  return kinds;
}

const char16_t* const kBlock = u"<div style='width:20px;height:20px'></div>";

TEST_F(TablePaintTest, BackgroundsShadowsAndTheBodyBorderInOrder) {
  LayOutBody(
      u"<table id=t style='background:#111111'><tbody style='border:3px solid #222222'>"
      u"<tr style='background:#333333'><td style='background:#444444;box-shadow:2px 2px 0 #555555'>" +
      String(kBlock) + u"</td><td>" + kBlock + u"</td></tr><tr><td colspan=2>" + kBlock +
      u"</td></tr></tbody></table>");
  const std::vector<std::string> calls = Paint();
  const std::vector<std::string> expected = {
      // The table's background, which shows in the spacing.
      "FillPath FF111111",
      // The first cell's shadow beneath its background; the second cell shows its row's.
      "DrawShadow 2.0000",
      "FillPath FF444444",
      "FillPath FF333333",
      // The body group's border around both rows.
      "DrawPath FF222222",
  };
  EXPECT_EQ(Kinds(calls), expected);
  // From the first body row's top (2) to the last one's bottom (26 + 22).
  EXPECT_EQ(calls.back(),
            "DrawPath FF222222 3.0000 inset | shape; M 0.0000 2.0000; L 50.0000 2.0000; "
            "L 50.0000 48.0000; L 0.0000 48.0000; L 0.0000 2.0000");
}

// Collapsing, the table strokes every grid line once, in the border that won it: the line between
// the cells and the table's own border are not drawn twice. The first cell draws its top and left
// (its border, offered before the table's equal one, wins them) and its bottom; the second, whose
// wider border wins the line between them, its top, left, bottom and right.
TEST_F(TablePaintTest, CollapsedBordersStrokeEachLineOnce) {
  LayOutBody(
      u"<table id=t style='border-collapse:collapse;border:2px solid #111111'><tr>"
      u"<td style='border:2px solid #222222'>" +
      String(kBlock) + u"</td><td style='border:4px solid #333333'>" + kBlock + u"</td></tr></table>");
  std::vector<std::string> strokes = Kinds(Paint());
  std::sort(strokes.begin(), strokes.end());
  const std::vector<std::string> expected = {"FillPath FF222222", "FillPath FF222222", "FillPath FF222222",
                                             "FillPath FF333333", "FillPath FF333333", "FillPath FF333333",
                                             "FillPath FF333333"};
  EXPECT_EQ(strokes, expected);
}

// A hidden cell, or a cell of a hidden row, paints no background; its visible neighbours do.
TEST_F(TablePaintTest, HiddenCellsPaintNoBackground) {
  LayOutBody(u"<table id=t><tr style='visibility:hidden'><td style='background:#111111'>" + String(kBlock) +
             u"</td></tr><tr><td style='background:#222222;visibility:hidden'>" + kBlock +
             u"</td><td style='background:#333333'>" + kBlock + u"</td></tr></table>");
  EXPECT_EQ(Kinds(Paint()), (std::vector<std::string>{"FillPath FF333333"}));
}

// With empty-cells hide, a cell holding only collapsible white space, comments or positioned
// boxes paints neither background nor border; any other content, preserved white space, an empty
// or floating box, keeps it, as do cells of a table whose borders collapse.
TEST_F(TablePaintTest, EmptyCellsHideLeavesCellsWithoutContentBare) {
  struct TCase {
    const char16_t* Content;
    bool Shown;
  };
  const TCase cases[] = {
      {u" \n ", false},
      {u"<!-- note -->", false},
      {u"<div style='position:absolute'>x</div>", false},
      {u"<p style='display:none'>x</p>", false},
      {u"x", true},
      {u"<span></span>", true},
      {u"<div style='float:left'></div>", true},
      {u"<span style='white-space:pre'> </span>", true},
  };
  for (const TCase& c : cases) {
    for (const char16_t* collapse : {u"separate", u"collapse"}) {
      SCOPED_TRACE(Utf8(String(c.Content) + u" " + collapse));
      LayOutBody(String(u"<table id=t style='empty-cells:hide;border-collapse:") + collapse +
                 u"'><tr><td style='background:#111111;border:2px solid #222222'>" + c.Content +
                 u"</td></tr></table>");
      const std::vector<std::string> kinds = Kinds(Paint());
      const bool shown = c.Shown || String(collapse) == u"collapse";
      const auto painted = [&kinds](const char* Color) {
        return std::ranges::any_of(kinds, [Color](const std::string& k) { return k.ends_with(Color); });
      };
      EXPECT_EQ(painted("FF111111"), shown);
      EXPECT_EQ(painted("FF222222"), shown);
    }
  }
}

// The row group's background shows in a cell that neither it nor its row gives one.
TEST_F(TablePaintTest, RowGroupBackgroundShowsInCellsWithoutTheirOwn) {
  LayOutBody(u"<table id=t><tbody style='background:#008000'><tr><td>" + String(kBlock) +
             u"</td><td style='background:#444444'>" + kBlock +
             u"</td></tr><tr style='background:#333333'><td>" + kBlock + u"</td></tr></tbody></table>");
  EXPECT_EQ(Kinds(Paint()),
            (std::vector<std::string>{"FillPath FF008000", "FillPath FF444444", "FillPath FF333333"}));
}

// Below the row's and the row group's, a column's background and then its column group's show in
// the cells of that column; a column without one leaves its cells bare.
TEST_F(TablePaintTest, ColumnBackgroundsShowInTheirCells) {
  LayOutBody(
      u"<table id=t><colgroup style='background:#111111'><col><col style='background:#222222'>"
      u"</colgroup><col><tr><td>" +
      String(kBlock) + u"</td><td>" + kBlock + u"</td><td>" + kBlock +
      u"</td></tr><tr style='background:#333333'><td>" + kBlock + u"</td><td>" + kBlock + u"</td><td>" +
      kBlock + u"</td></tr></table>");
  EXPECT_EQ(Kinds(Paint()),
            (std::vector<std::string>{"FillPath FF111111", "FillPath FF222222", "FillPath FF333333",
                                      "FillPath FF333333", "FillPath FF333333"}));
}

TEST_F(TablePaintTest, RowsOutOfViewDrawNothing) {
  String rows;
  for (int i = 0; i < 20; ++i)
    rows += u"<tr><td style='background:#444444'>" + String(kBlock) + u"</td></tr>";
  // Rows of 22 pixels every 24 from y = 2: three of them reach into the top 60 pixels.
  LayOutBody(u"<table id=t>" + rows + u"</table>", 60);
  const std::vector<std::string> calls = Paint();
  EXPECT_EQ(Kinds(calls), std::vector<std::string>(3, "FillPath FF444444"));
}

TEST_F(TablePaintTest, DesignerMarksOfferARowAndAColumn) {
  LayOutBody(u"<table id=t><tr><td>" + String(kBlock) + u"</td><td>" + kBlock + u"</td></tr></table>");
  Doc->SetDesignerSelectionColor(0xFF0000FF);
  TTableElement& t = Table();
  t.AddRowMark = 1;
  std::vector<std::string> calls = Paint();
  // The bar across the table at the row's bottom (y 24), the circle of 16 centred on its left end,
  // the white plus of two 10-pixel strokes.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0],
            "FillPath FF0000FF | shape; M 0.0000 23.0000; L 50.0000 23.0000; L 50.0000 25.0000; "
            "L 0.0000 25.0000; L 0.0000 23.0000");
  EXPECT_EQ(calls[1],
            "FillPath FF0000FF | shape; A -8.0000 16.0000 16.0000 16.0000 0.0000 359.9000 1.0000; Close");
  EXPECT_EQ(calls[2], "DrawPath FFFFFFFF 3.0000 | shape; M -5.0000 24.0000; L 5.0000 24.0000");
  EXPECT_EQ(calls[3], "DrawPath FFFFFFFF 3.0000 | shape; M 0.0000 19.0000; L 0.0000 29.0000");

  // Past the last row the mark stays at the last row's bottom.
  t.AddRowMark = 7;
  EXPECT_EQ(Paint(), calls);

  // The column mark 8 pixels above the table at the second column's left (2 + 22 + 2), its bar down
  // the table's height.
  t.AddRowMark = -1;
  t.AddColMark = 1;
  calls = Paint();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0],
            "FillPath FF0000FF | shape; M 25.0000 0.0000; L 27.0000 0.0000; L 27.0000 26.0000; "
            "L 25.0000 26.0000; L 25.0000 0.0000");
  EXPECT_EQ(calls[1],
            "FillPath FF0000FF | shape; A 18.0000 -16.0000 16.0000 16.0000 0.0000 359.9000 1.0000; Close");
}

// A cell without a top border shows the designer's grid line; the table's selected column shows
// the designer's selection instead.
TEST_F(TablePaintTest, DesignerGridAndSelectedColumn) {
  LayOutBody(u"<table id=t><tr><td>" + String(kBlock) + u"</td><td style='border:1px solid #666666'>" +
             kBlock + u"</td></tr></table>");
  Doc->DesignerGrid = true;
  Doc->SetDesignerSelectionColor(0xFF0000FF);
  std::vector<std::string> kinds = Kinds(Paint());
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "DrawPath 90EEEEFF"), 1);
  Table().SelectedColumn = 0;
  kinds = Kinds(Paint());
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "DrawPath 90EEEEFF"), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "DrawPath FF0000FF"), 1);
}

}  // namespace
}  // namespace vexo::tests
