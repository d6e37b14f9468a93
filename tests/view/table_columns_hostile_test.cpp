// Widths that documents may give: enormous, empty, percentages that sum to anything and spans over
// the whole grid all leave finite widths; and the span loops of a wide table stay linear.
#include <gtest/gtest.h>

#include <cmath>

#include "table_columns_fixture.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::tests {
namespace {

String Repeat(const String& Text, int32_t Count) {
  String all;
  for (int32_t i = 0; i < Count; ++i)
    all += Text;
  return all;
}

void ExpectFiniteColumns(const TTableElement& Table) {
  const TTableColumns& columns = *Table.Columns;
  EXPECT_TRUE(std::isfinite(Table.InnerWidth));
  EXPECT_TRUE(std::isfinite(Table.MinContentWidth) && std::isfinite(Table.MaxContentWidth));
  for (int32_t i = 0; i < columns.Count(); ++i) {
    const float pos = columns.ColPos(i, 1), width = columns.ColWidth(i, 1);
    ASSERT_TRUE(std::isfinite(pos) && pos >= 0) << i;
    ASSERT_TRUE(std::isfinite(width) && width >= 0) << i;
  }
}

TEST_F(TableColumnsTest, HostileWidthsStayFinite) {
  const String triangle = [] {
    String rows;
    for (int32_t n = 1; n <= kMaxTableColumns; ++n)
      rows += u"<tr><td colspan=" + rtl::IntToStr(n) + u"><div style='width:1e37px'></div></td>";
    return rows;
  }();
  struct TCase {
    const char* Page;
    String Rows;
  };
  const TCase cases[] = {
      {"1023 columns of 1e37px",
       u"<tr>" + Repeat(u"<td style='width:1e37px'><div style='width:1e37px'></div>", 1023)},
      {"all-empty columns", u"<tr>" + Repeat(u"<td style='padding:0'>", 5)},
      {"percents summing to 0", u"<tr>" + Repeat(u"<td style='width:0%'>", 3)},
      {"percents summing to 100", u"<tr>" + Repeat(u"<td style='width:25%'>", 4)},
      {"percents summing to 1000", u"<tr>" + Repeat(u"<td style='width:500%'>", 2) + u"<td>"},
      {"percents of 1e37", u"<tr>" + Repeat(u"<td style='width:1e37%'>", 3)},
      {"a span triangle over the whole grid", triangle},
  };
  for (const TCase& c : cases)
    for (const String& tableStyle :
         {String(), String(u"width:500px"), String(u"width:300px;table-layout:fixed")}) {
      SCOPED_TRACE(std::string(c.Page) + " " + rtl::UTF8Encode(tableStyle));
      Layout(u"<table id=t style='" + tableStyle + u"'>" + c.Rows + u"</table>");
      ExpectFiniteColumns(Table());
    }
}

// Not a timing: the span entries the loops look at. Quadratic loops over column pairs would look at
// some half a million per distribution step here.
TEST_F(TableColumnsTest, SpanLoopsOfAWideTableAreLinear) {
  const String page =
      u"<table id=t><tr>" + Repeat(u"<td><div style='width:3px'></div>", kMaxTableColumns) + u"<tr>" +
      Repeat(u"<td colspan=3><div style='width:20px'></div>", kMaxTableColumns / 3) + u"</table>";
  Layout(page, 500);
  EXPECT_EQ(Columns().Count(), kMaxTableColumns);
  EXPECT_LT(Columns().SpanVisits(), 40 * kMaxTableColumns);
}

}  // namespace
}  // namespace vexo::tests
