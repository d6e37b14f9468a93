// Column widths worked out by hand: records filled directly after one layout pass, then the
// distribution run for a given width; and the collection from cells, the spacing, the user marks
// and the "col" elements on parsed tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "table_columns_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {
namespace {

// A column record: minimum and maximum widths, and a width ("100px", "25%"; empty: auto).
struct TColumnSetup {
  TColumnSetup(float AMin, float AMax, String AWidth = {}) : Min(AMin), Max(AMax), Width(std::move(AWidth)) {}
  float Min;
  float Max;
  String Width;
};

// A cell spanning N columns from Col with these minimum and content widths.
struct TSpanSetup {
  int32_t Col = 0;
  int32_t N = 2;
  float Min = 0;
  float Content = 0;
};

class TableColumnRecords : public TableColumnsTest {
 protected:
  // A table of empty cells styled TableStyle whose records are then replaced by Setups.
  TTableColumns& Records(const String& TableStyle, const std::vector<TColumnSetup>& Setups,
                         const std::vector<TSpanSetup>& Spans = {}) {
    String cells;
    for (size_t i = 0; i < Setups.size(); ++i)
      cells += u"<td></td>";
    Layout(u"<table id=t style='" + TableStyle + u"'><tr>" + cells + u"</tr></table>");
    TTableColumns& columns = Columns();
    columns.fAutoCount = columns.fPercentCount = 0;
    columns.fPercentSum = 0;
    for (size_t i = 0; i < Setups.size(); ++i) {
      const TColumnSetup& setup = Setups[i];
      TTableColumn& c = columns.Cols[i];
      c.MinWidth = setup.Min;
      c.fSpanMinWidths = {setup.Min};
      c.fSpanContentWidths = {setup.Max};
      c.MaxContentWidth = std::max(setup.Max, setup.Min);
      c.Auto = setup.Width.empty();
      if (c.Auto) {
        c.SetWidthPixels(c.MaxContentWidth);
        ++columns.fAutoCount;
        continue;
      }
      c.Width.Parse(setup.Width);
      c.Width.Parent = &Table().InnerWidth;
      if (c.Width.MUnit() != muPercent) continue;
      ++columns.fPercentCount;
      columns.fPercentSum += c.Width.Value();
    }
    for (const TSpanSetup& span : Spans) {
      TTableColumn& c = columns.Cols[span.Col];
      c.fSpanMinWidths.resize(span.N);
      c.fSpanContentWidths.resize(span.N);
      c.fSpanMinWidths[span.N - 1] = span.Min;
      c.fSpanContentWidths[span.N - 1] = span.Content;
    }
    columns.UpdateFlags();
    return columns;
  }
  void SetWidths(const std::vector<float>& Widths) {
    for (size_t i = 0; i < Widths.size(); ++i)
      Columns().Cols[i].SetWidthPixels(Widths[i]);
  }
};

struct TDistributionCase {
  const char* Rule;
  String TableStyle;
  std::vector<TColumnSetup> Cols;
  std::vector<TSpanSetup> Spans;
  float X;
  std::vector<float> Expected;
  float InnerWidth;
};

// Spacing 2 throughout: D = 2 x (columns + 1).
const TDistributionCase kDistributionCases[] = {
    {"a given width below the maxima cuts each column in proportion, each cut rounded",
     u"width:300px",
     {{10, 100}, {10, 200}, {10, 300}},
     {},
     300,
     {49, 97, 146},
     300},
    {"percent columns alone that sum to 50 are scaled to 100",
     u"",
     {{0, 40, u"25%"}, {0, 20, u"25%"}},
     {},
     400,
     {80, 80},
     166},
    {"beside an auto column the percents stay and the auto column takes the rest",
     u"",
     {{0, 40, u"25%"}, {0, 20, u"25%"}, {0, 50}},
     {},
     400,
     {40, 40, 80},
     168},
    // Chromium shares the excess, and compares the span with the spacing inside it counted.
    {"a span's excess goes to the first auto column of the span",
     u"",
     {{0, 50}, {0, 50}},
     {{0, 2, 0, 200}},
     800,
     {150, 50},
     206},
    {"an empty column is cut before the percent and fixed ones",
     u"width:200px",
     {{10, 100, u"100px"}, {0, 0, u"80px"}, {10, 50, u"25%"}},
     {},
     200,
     {100, 44, 48},
     200},
    {"a cut that would pass a minimum leaves the rest to the others",
     u"width:106px",
     {{90, 100}, {10, 100}},
     {},
     106,
     {90, 10},
     106},
    {"growth within the maxima is shared by the maxima in whole pixels",
     u"width:126px",
     {{0, 100, u"10%"}, {0, 50}},
     {},
     126,
     {70, 50},
     126},
    {"growth past the maxima raises them, then the auto columns scale",
     u"width:206px",
     {{0, 100, u"10%"}, {0, 50}},
     {},
     206,
     {100, 100},
     206},
    {"columns with nothing to show share a given width equally",
     u"width:106px",
     {{0, 0}, {0, 0}},
     {},
     106,
     {50, 50},
     106},
    {"fixed layout shares the rest equally among the auto columns",
     u"width:206px;table-layout:fixed",
     {{0, 0, u"100px"}, {0, 20}, {0, 40}},
     {},
     206,
     {100, 49, 49},
     198},
    // Chromium interpolates between the minimum and maximum widths in proportion: 75 and 75.
    {"a container narrower than the maxima takes from the auto columns left to right",
     u"",
     {{10, 100}, {10, 100}},
     {},
     156,
     {50, 100},
     156},
    {"a container narrower than the minima leaves the minima",
     u"",
     {{40, 100}, {60, 100}},
     {},
     50,
     {40, 60},
     106},
};

TEST_F(TableColumnRecords, DistributionWorkedOutByHand) {
  for (const TDistributionCase& c : kDistributionCases) {
    SCOPED_TRACE(c.Rule);
    Records(c.TableStyle, c.Cols, c.Spans);
    Table().CalcAutoTable(c.X);
    EXPECT_EQ(Widths(Columns()), c.Expected);
    EXPECT_FLOAT_EQ(Table().InnerWidth, c.InnerWidth);
  }
}

TEST_F(TableColumnRecords, GrowColumnsWidensTheAutoColumnsOfANarrowSpan) {
  TTableColumns& columns = Records(u"", {{0, 50}, {0, 50}, {0, 20, u"20px"}}, {{0, 2, 0, 150}});
  SetWidths({50, 50, 20});
  // ColWidth(0, 2) is 102 with the spacing; 48 short, 30 given, shared by the two auto columns.
  columns.GrowColumns(30, {cfAuto}, true);
  EXPECT_EQ(Widths(columns), (std::vector<float>{65, 65, 20}));
  EXPECT_EQ(columns.GrowRange(2, 2, 10), 0) << "no auto column, nothing given";
  EXPECT_EQ(Widths(columns), (std::vector<float>{65, 65, 20}));
}

TEST_F(TableColumnRecords, ShrinkPercentColumnsPassesWhatAMinimumKeepsToTheOthers) {
  TTableColumns& columns = Records(u"", {{35, 0, u"40%"}, {0, 0, u"60%"}});
  Table().InnerWidth = 100;
  // Column 0 may give 5 of its share of 8: the 3 left over raise the cut to 25.
  columns.ShrinkPercentColumns(20);
  EXPECT_EQ(Widths(columns), (std::vector<float>{35, 45}));
}

TEST_F(TableColumnRecords, ApplySpanUserWidthFitsTheColumnsToADraggedSpan) {
  struct TCase {
    float SpanWidth;
    std::vector<float> Expected;
  };
  for (const TCase& c : {TCase{130, {80, 50}}, TCase{60, {10, 50}}, TCase{30, {10, 20}}}) {
    SCOPED_TRACE(c.SpanWidth);
    TTableColumns& columns = Records(u"", {{10, 50}, {10, 50}}, {{0, 2, 0, c.SpanWidth}});
    columns.Cols[0].SetFixedSpanWidth(2, true);
    columns.ApplySpanUserWidth();
    EXPECT_EQ(Widths(columns), c.Expected);
  }
}

// A span raises the part of the total from its first column: compared with the whole total, the
// span over columns 1-2 would count for nothing after the wide column 0 and give 600.
TEST_F(TableColumnRecords, TotalMaxWidthRaisesThePartFromTheSpansFirstColumn) {
  TTableColumns& columns = Records(u"", {{0, 500}, {0, 50}, {0, 50}}, {{1, 2, 0, 400}});
  EXPECT_EQ(columns.TotalMaxWidth(), 900);
  EXPECT_EQ(columns.TotalMaxContentWidth(), 900);
  columns.Cols[1].fSpanContentWidths[1] = 0;
  columns.Cols[0].fSpanContentWidths = {500, 700};
  EXPECT_EQ(columns.TotalMaxWidth(), 750) << "a span from column 0 reads as the whole total";
}

TEST_F(TableColumnRecords, TotalMinWidthSharesASpanInProportion) {
  TTableColumns& columns = Records(u"", {{10, 50}, {30, 50}, {0, 50}}, {{0, 2, 80, 100}, {1, 2, 10, 0}});
  // Span 0-1 scales 10 and 30 to 20 and 60; span 1-2 already has 60.
  EXPECT_EQ(columns.TotalMinWidth(), 80);
  Records(u"", {{0, 50}, {0, 50}}, {{0, 2, 30, 100}});
  EXPECT_EQ(Columns().TotalMinWidth(), 30) << "columns without minimums: the first takes it all";
}

// As built: a mark on a span of n columns stops the records of the span one column longer, and a
// span's own mark is what ApplySpanUserWidth reads.
TEST_F(TableColumnRecords, UserMarksBlockTheSpanOneColumnLonger) {
  TTableColumn c;
  c.SetFixedSpanWidth(1, true);
  c.SetSpanContentWidth(1, 40);
  c.SetSpanContentWidth(2, 100);
  c.SetSpanWidth(2, 100);
  c.SetSpanContentWidth(3, 120);
  EXPECT_EQ(c.GetSpanContentWidth(1), 40) << "never blocked for one column";
  EXPECT_EQ(c.GetSpanContentWidth(2), 0);
  EXPECT_EQ(c.GetSpanWidth(2), 0);
  EXPECT_EQ(c.GetSpanContentWidth(3), 120);
  c.SetFixedSpanWidth(3, true);
  EXPECT_TRUE(c.GetFixedSpanWidth(3));
  EXPECT_FALSE(c.GetFixedSpanWidth(2));
  c.SetSpanContentWidth(4, 10);
  EXPECT_EQ(c.GetSpanContentWidth(4), 0);
  EXPECT_EQ(c.GetMinSpanWidth(9), 0) << "reads past the end give 0";
}

TEST_F(TableColumnRecords, ColTagsWriteTheSharesOfPercentColumns) {
  struct TCase {
    float Width;
    const char16_t* Text;
  };
  for (const TCase& c : {TCase{33.333f, u"33.3%"}, TCase{12.96f, u"13%"}, TCase{12, u"12%"},
                         TCase{12.25f, u"12.2%"}, TCase{12.75f, u"12.8%"}}) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Text));
    TTableColumns& columns = Records(u"", {{0, 0, u"10%"}, {0, 0}});
    SetWidths({c.Width, 100 - c.Width});
    columns.Cols[0].DefaultUnit = muPercent;
    columns.PrepareColTags();
    const TElement& col = *columns.Cols[0].ColDesc;
    EXPECT_EQ(col.GetAttribute(u"width"), c.Text);
    EXPECT_NE(col.VirtualSelfStyle().find(String(u"width:") + c.Text + u";"), String::npos);
    EXPECT_EQ(columns.Cols[1].ColDesc->GetAttribute(u"width"),
              rtl::IntToStr(rtl::SaturatedRound(100 - c.Width)));
  }
}

TEST_F(TableColumnRecords, SetColumnWidth) {
  struct TCase {
    const char* Rule;
    String TableStyle;
    std::vector<float> Expected;
    float InnerWidth;
  };
  const TCase cases[] = {
      {"an auto table narrows with the column", u"", {60, 50, 30}, 148},
      {"a table of a given width keeps it: the next column takes up the difference",
       u"width:188px",
       {60, 90, 30},
       188},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rule);
    TTableColumns& columns = Records(c.TableStyle, {{10, 100}, {10, 50}, {10, 30}});
    Table().CalcAutoTable(188);
    ASSERT_EQ(Widths(columns), (std::vector<float>{100, 50, 30}));
    columns.PrepareColTags();
    columns.SetColumnWidth(0, 60);
    EXPECT_EQ(Widths(columns), c.Expected);
    EXPECT_FLOAT_EQ(Table().InnerWidth, c.InnerWidth);
    EXPECT_EQ(columns.Cols[0].ColDesc->GetAttribute(u"width"), u"60");
    EXPECT_EQ(columns.Cols[1].ColDesc->GetAttribute(u"width"),
              rtl::IntToStr(rtl::SaturatedRound(c.Expected[1])));
  }
}

// ---- Collection from parsed tables.

String Box(int32_t Width) {
  return u"<div style='height:4px;width:" + rtl::IntToStr(Width) + u"px'></div>";
}

// Each table is as wide as its measured columns and spacing, so that the widths show the measure.
TEST_F(TableColumnsTest, FixedLayoutMeasuresTheHeaderRowsOrTheFirstBodyRow) {
  Layout(u"<table id=t style='table-layout:fixed;width:80px'><tr><td>" + Box(50) + u"<td>" + Box(20) +
         u"<tr><td>" + Box(200) + u"<td>" + Box(200) + u"</table>" +
         u"<table id=h style='table-layout:fixed;width:80px'><thead><tr><td>" + Box(30) + u"<td>" + Box(40) +
         u"</thead><tbody><tr><td>" + Box(200) + u"<td>" + Box(200) + u"</table>");
  EXPECT_EQ(Widths(Columns()), (std::vector<float>{52, 22}));
  EXPECT_EQ(Widths(Columns(u"h")), (std::vector<float>{32, 42}));
}

// A fixed table narrower than its columns' widths and spacing grows to hold them: a cell's width
// sizes its content, its padding and border come on top.
TEST_F(TableColumnsTest, FixedLayoutGrowsToItsColumnsAndSpacing) {
  Layout(
      u"<table id=t style='table-layout:fixed;width:100px'><tr>"
      u"<td style='width:100px;padding:1px;border:1px solid'>x</table>");
  EXPECT_EQ(Widths(Columns()), (std::vector<float>{104}));
  EXPECT_FLOAT_EQ(Table().InnerWidth, 108);
}

// Without a table border the outer lines' borders lie wholly in the outer columns: the table is 96
// wide, as in Chromium, and the last cell's content keeps its 40 pixels.
TEST_F(TableColumnsTest, CollapsedBordersCountHalfExceptTheOuterOnes) {
  Layout(u"<table id=t style='border-collapse:collapse'><tr><td style='border:4px solid'>" + Box(40) +
         u"<td style='border:4px solid'>" + Box(40) + u"</table>");
  EXPECT_EQ(Widths(Columns()), (std::vector<float>{48, 48}));
  EXPECT_EQ(Table().HCellSpacing, 0);
  EXPECT_EQ(Columns().ColPos(0, 1), 0);
  EXPECT_EQ(Columns().ColPos(1, 1), 48);
}

TEST_F(TableColumnsTest, BorderSpacingReplacesOnlyTheInitialSpacing) {
  Layout(u"<table id=t style='border-spacing:7px'><tr><td></table>");
  EXPECT_EQ(Table().HCellSpacing, 7);
  EXPECT_EQ(Table().VCellSpacing, 7);
  Table().HCellSpacing = 5;
  Table().VCellSpacing = 2;
  Relayout();
  EXPECT_EQ(Table().HCellSpacing, 5) << "a value a host wrote stays";
  EXPECT_EQ(Table().VCellSpacing, 7) << "the vertical spacing still at 2 takes its own";
}

TEST_F(TableColumnsTest, CellWidthsAndColDescriptionsMakeColumnsNonAuto) {
  Layout(u"<table id=t><col style='width:80px'><tr><td>" + Box(10) + u"<td id=b style='width:60px'>" +
         Box(10) + u"<td id=c>" + Box(10) + u"<tr><td><td style='width:90px'><td></table>");
  const TTableColumns& columns = Columns();
  EXPECT_FALSE(columns.Cols[0].Auto);
  // 60 is the cell's content width; the column adds the cell's 1px paddings.
  EXPECT_EQ(columns.Cols[1].Width.Value(), 62) << "the first cell with a width decides";
  EXPECT_TRUE(columns.Cols[2].Auto);
  EXPECT_EQ(Widths(columns), (std::vector<float>{80, 62, 12}));
  EXPECT_TRUE(Get(u"b").SizeFlags.Contains(sfFixedWidth));
  EXPECT_FALSE(Get(u"c").SizeFlags.Contains(sfFixedWidth));
}

TEST_F(TableColumnsTest, UserMarksSurviveTheNextPass) {
  Layout(u"<table id=t><tr><td colspan=2>" + Box(100) + u"<tr><td>" + Box(10) + u"<td>" + Box(10) +
         u"</table>");
  Columns().Cols[0].SetFixedSpanWidth(2, true);
  Relayout();
  EXPECT_TRUE(Columns().Cols[0].GetFixedSpanWidth(2));
  EXPECT_EQ(Columns().Cols[0].GetSpanContentWidth(2), 102) << "the span's own mark does not block it";
}

TEST_F(TableColumnsTest, ADeletedColElementIsForgottenByTheColumns) {
  Layout(u"<table id=t style='width:300px'><col id=c style='width:50px'><tr><td>" + Box(10) + u"<td>" +
         Box(10) + u"</table>");
  ASSERT_EQ(Columns().Cols[0].ColDesc, &Get(u"c"));
  Table().DeleteChild(&Get(u"c"));
  EXPECT_EQ(Columns().Cols[0].ColDesc, nullptr);
  Columns().SetColumnWidth(0, 80);
  EXPECT_EQ(Columns().Cols[0].GetPixels(), 80);
}

// A percent share is written with one decimal: it reloads within a twentieth of a percent.
TEST_F(TableColumnsTest, ColTagsReloadToTheSameWidths) {
  Layout(u"<table id=t style='width:300px'><tr><td>" + Box(100) + u"<td id=w width=70>" + Box(10) +
         u"<td style='width:25%'>" + Box(30) + u"</table>");
  const std::vector<float> before = Widths(Columns());
  Columns().PrepareColTags();
  EXPECT_FALSE(Get(u"w").HasAttribute(u"width")) << "the cells give their widths to the col elements";
  Layout(Table().GetOuterHTML());
  EXPECT_EQ(Table().ColDescCount, 3);
  const std::vector<float> after = Widths(Columns());
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(after[i], before[i], 0.15) << i;
}

}  // namespace
}  // namespace vexo::tests
