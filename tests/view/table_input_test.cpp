// Input on laid-out tables through the element-level calls: hit tests of tables and rows, the zones
// of the designer's add-row and add-column marks, the press that makes a table active, rows whose
// bottom edge may not be dragged, and column widths dragged by the user.
#include <gtest/gtest.h>

#include <memory>

#include "table_layout_fixture.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {
namespace {

const String kTwoByTwo =
    u"<tr id=r0><td><div style='width:20px;height:20px'></div></td><td><div "
    u"style='width:20px;height:20px'></div>"
    u"</td></tr><tr id=r1><td><div style='width:20px;height:20px'></div></td><td><div "
    u"style='width:20px;height:20px'></div></td></tr>";

TEST_F(TableLayoutTest, TablesAndRowsAnswerHitTests) {
  LayOutBody(u"<table id=t style='margin:30px'>" + kTwoByTwo + u"</table>");
  TTableElement& t = Table();
  TTableRow& r0 = Get<TTableRow>(u"r0");
  const float tx = t.GetRealLeft(), ty = t.GetRealTop();
  const float rx = r0.GetRealLeft(), ry = r0.GetRealTop();
  // In a cell, and in the spacing between the cells: the table is hit either way.
  EXPECT_TRUE(t.InternalHitTest(tx + 35, ty + 35, tx, ty, false, false));
  EXPECT_TRUE(t.InternalHitTest(tx + 31, ty + 31, tx, ty, false, false));
  EXPECT_FALSE(t.InternalHitTest(tx + 10, ty + 35, tx, ty, false, false));
  // The second mode hits only positioned tables.
  EXPECT_FALSE(t.InternalHitTest(tx + 35, ty + 35, tx, ty, false, true));
  // A row alone, inside and below its box.
  EXPECT_TRUE(r0.InternalHitTest(rx + 5, ry + r0.OuterRect.Top + 5, rx, ry, true, false));
  EXPECT_FALSE(r0.InternalHitTest(rx + 5, ry + r0.OuterRect.Bottom + 1, rx, ry, true, false));
  // Through its children: in a cell, not in the spacing between two cells. Painting marks what
  // can be hit.
  for (TElement* e = Doc.get(); e; e = e->NextElement())
    e->Flags.Include(efDrawn);
  const float cellY = ry + r0.OuterRect.Top + 5;
  EXPECT_TRUE(r0.InternalHitTest(rx + 5, cellY, rx, ry, false, false));
  EXPECT_FALSE(r0.InternalHitTest(rx + r0.Cells(1)->BorderRect.Left - 1, cellY, rx, ry, false, false));
  // While its height is dragged the row takes every point.
  r0.Flags.Include(efVSizeTracking);
  EXPECT_TRUE(r0.InternalHitTest(rx + 500, ry + 500, rx, ry, false, false));
}

TEST_F(TableLayoutTest, RowsSpannedDownAreHitByTheSpanningRow) {
  LayOutBody(
      u"<table id=t><tr id=r0><td rowspan=2><div style='width:20px;height:60px'></div></td>"
      u"<td><div style='width:20px;height:10px'></div></td></tr><tr id=r1><td>x</td></tr></table>");
  TTableRow& r0 = Get<TTableRow>(u"r0");
  const float y = r0.GetRealTop() + Get(u"r1").OuterRect.Top + 2;
  EXPECT_TRUE(r0.InternalHitTest(r0.GetRealLeft() + 5, y, r0.GetRealLeft(), r0.GetRealTop(), true, false));
}

TEST_F(TableLayoutTest, DesignerMarksFollowTheMouse) {
  LayOutBody(u"<table id=t style='margin:30px;border:0'>" + kTwoByTwo + u"</table>");
  Doc->DesignerGrid = true;
  TTableElement& t = Table();
  const int32_t L = 30, T0 = 30;
  const auto bottom = [&](const char16_t* Id) {
    const TElement& row = Get(Id);
    return static_cast<int32_t>(row.GetRealTop() + row.OuterRect.Bottom);
  };
  const int32_t column1 = L + static_cast<int32_t>(t.Columns->ColPos(1, 1));
  const THtDocumentOptions both{hoAddRowMarks, hoAddColMarks};
  const struct {
    int32_t X, Y;
    THtDocumentOptions Options;
    int32_t Row, Col;
  } cases[] = {
      {L - 5, T0 + 1, both, 0, -1},                     // at the first row's top
      {L - 20, bottom(u"r0") + 9, both, 1, -1},         // near the first row's bottom
      {L + 8, bottom(u"r1") - 10, both, 2, -1},         // near the last row's bottom
      {L - 5, T0 + 1, {hoAddColMarks}, -1, -1},         // row marks off
      {L - 21, T0 + 1, both, -1, -1},                   // too far left
      {L + 2, T0 - 5, both, -1, 0},                     // above the first column's left
      {column1 + 8, T0 - 10, both, -1, 1},              // above the second column's left
      {column1 + 8, T0 - 10, {hoAddRowMarks}, -1, -1},  // column marks off
      {column1 + 9, T0 - 10, both, -1, -1},             // between two column boundaries
      {column1, T0 + 1, both, -1, -1},                  // over the table, away from its left edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    Doc->SetOptions(c.Options);
    t.AddRowMark = t.AddColMark = 5;
    Doc->NeedRepaint = false;
    t.MouseMove(c.X, c.Y, {}, 0, false);
    EXPECT_EQ(t.AddRowMark, c.Row);
    EXPECT_EQ(t.AddColMark, c.Col);
    EXPECT_TRUE(Doc->NeedRepaint);
  }
  // A button held, or the grid off, leaves the marks as they are.
  Doc->SetOptions(both);
  t.AddRowMark = 5;
  t.MouseMove(L - 5, T0 + 1, {rtl::ssLeft}, 0, false);
  EXPECT_EQ(t.AddRowMark, 5);
  Doc->DesignerGrid = false;
  t.MouseMove(L - 5, T0 + 1, {}, 0, false);
  EXPECT_EQ(t.AddRowMark, 5);
}

TEST_F(TableLayoutTest, PressWithAMarkMakesTheTableActive) {
  LayOutBody(u"<table id=t>" + kTwoByTwo + u"</table>");
  TTableElement& t = Table();
  t.MouseDown(0, 0, true, t.Style()->ZIndex, {}, false);
  EXPECT_EQ(Doc->ActiveTable, nullptr);
  t.AddColMark = 1;
  Doc->Event = std::make_unique<THtMouseEvent>();
  t.MouseDown(0, 0, true, t.Style()->ZIndex + 1, {}, false);
  EXPECT_EQ(Doc->ActiveTable, nullptr);
  t.MouseDown(0, 0, true, t.Style()->ZIndex, {}, false);
  EXPECT_EQ(Doc->ActiveTable, &t);
  EXPECT_EQ(Doc->Event->Target, &t);
}

TEST_F(TableLayoutTest, RowEdgeCrossedBySpanningCellStaysPut) {
  LayOutBody(
      u"<table id=t><tr id=r0><td id=s rowspan=2><div style='width:20px;height:20px'></div></td>"
      u"<td id=b><div style='width:20px;height:20px'></div></td></tr><tr><td>x</td></tr></table>");
  const TTableRow& r0 = Get<TTableRow>(u"r0");
  const float edge = r0.GetRealTop() + r0.OuterRect.Bottom;
  const float overSpan = r0.GetRealLeft() + Get(u"s").BorderRect.Left + 5;
  const float overPlain = r0.GetRealLeft() + Get(u"b").BorderRect.Left + 5;
  EXPECT_FALSE(r0.AllowVSizing(overSpan, edge + 4));
  EXPECT_TRUE(r0.AllowVSizing(overPlain, edge));
  EXPECT_TRUE(r0.AllowVSizing(overSpan, edge + 6));
}

// The dragged width is the cell's content width: its column takes it plus the cell's padding, in
// this table and in the same column of the other table with the same id.
TEST_F(TableLayoutTest, DraggedColumnWidthReachesTablesOfTheSameId) {
  LayOutBody(
      u"<table id=same><tr><td id=a>x</td><td>y</td></tr></table>"
      u"<table id=same><tr><td>x</td><td>y</td></tr></table>");
  auto& a = Get<TTableCell>(u"a");
  TTableElement& first = *a.Table();
  TTableElement* second = nullptr;
  for (TTableElement* table : Tables(*Doc))
    if (table != &first) second = table;
  ASSERT_NE(second, nullptr);
  a.SetUserWidth(100);
  EXPECT_EQ(first.Columns->Cols[0].GetPixels(), 100 + a.InnerDeltaX());
  EXPECT_EQ(second->Columns->Cols[0].GetPixels(), 100 + a.InnerDeltaX());
  EXPECT_EQ(a.UserWidth(), 0);
}

TEST_F(TableLayoutTest, DragEndDropsTheTableWidthOnlyForTheLastColumn) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last);
    LayOutBody(
        u"<table id=t width=300 style='width:300px'><tr><td id=c0>x</td><td id=c1>y</td></tr></table>");
    auto& cell = Get<TTableCell>(last ? u"c1" : u"c0");
    cell.SetUserHeight(40);
    cell.ApplyUserSize();
    EXPECT_EQ(cell.UserHeight(), 0);
    EXPECT_EQ(Table().HasAttribute(u"width"), !last);
    EXPECT_EQ(Table().GetAttribute(u"style").find(u"width") != String::npos, !last);
  }
}

}  // namespace
}  // namespace vexo::tests
