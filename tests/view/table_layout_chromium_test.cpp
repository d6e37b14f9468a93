// Table geometry against Chromium (tools/chromium_rects.sh PAGE 800 wrote the reference): cell
// border boxes, row tops and heights, and table boxes, where the layout follows CSS. Rows span the
// table's content box here, not only the cells, so only their vertical extent is compared; the
// table is one vertical spacing taller than Chromium's, which puts no spacing after the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "table_layout_fixture.h"
#include "vexo/core/base/text_files.h"

namespace vexo::tests {
namespace {

// Boxes with text vary with the glyph metrics: the larger of a pixel and 2 % of the size.
double Tolerance(const TChromiumRow& Row, double Size) {
  return Row.Id.rfind("text", 0) == 0 ? std::max(1.0, Size * 0.02) : 0.5;
}

TEST_F(TableLayoutTest, BoxesMatchChromium) {
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/table/layout.html");
  Doc = ParseAndStyle(FileToStr(path), 800);
  LayOut(*Doc, 800);
  int32_t cells = 0;
  // Each table's top here and in Chromium: the boxes inside a table are compared from it.
  double top = 0, chromiumTop = 0;
  for (const TChromiumRow& row : ReadChromiumRows("table/layout.json")) {
    SCOPED_TRACE(row.Id);
    const rtl::TRectF box = Box(rtl::UTF8Decode(row.Id));
    const double width = box.Right - box.Left, height = box.Bottom - box.Top;
    if (row.Tag != "tr") {
      EXPECT_NEAR(box.Left, row.Box[0], Tolerance(row, row.Box[2]));
    }
    if (row.Tag == "table") {
      top = box.Top;
      chromiumTop = row.Box[1];
      EXPECT_NEAR(width, row.Box[2], Tolerance(row, row.Box[2]));
      EXPECT_NEAR(height, row.Box[3], 0.5);
      continue;
    }
    EXPECT_NEAR(box.Top - top, row.Box[1] - chromiumTop, Tolerance(row, row.Box[3]));
    EXPECT_NEAR(height, row.Box[3], Tolerance(row, row.Box[3]));
    if (row.Tag == "tr") continue;
    EXPECT_NEAR(width, row.Box[2], Tolerance(row, row.Box[2]));
    ++cells;
  }
  EXPECT_GT(cells, 20);
}

// An inline table stands on its line by its first row: the baseline of its baseline-aligned cells,
// else the lowest bottom of its cells' content, below a caption on top. Each line holds an
// inline-block (a<n>) beside table t<n>; tops are compared from the table's.
TEST_F(TableLayoutTest, InlineTablesSitOnTheirFirstRowsBaseline) {
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/table/inline_baseline.html");
  Doc = ParseAndStyle(FileToStr(path), 800);
  LayOut(*Doc, 800);
  const std::vector<TChromiumRow> rows = ReadChromiumRows("table/inline_baseline.json");
  const auto table = [&](const std::string& Id) {
    const std::string tableId = "t" + Id.substr(1);
    return *std::find_if(rows.begin(), rows.end(), [&](const TChromiumRow& r) { return r.Id == tableId; });
  };
  for (const TChromiumRow& row : rows) {
    if (row.Tag == "table") continue;
    SCOPED_TRACE(row.Id);
    const TChromiumRow& t = table(row.Id);
    EXPECT_NEAR(Box(rtl::UTF8Decode(row.Id)).Top - Box(rtl::UTF8Decode(t.Id)).Top, row.Box[1] - t.Box[1], 1);
  }
}

}  // namespace
}  // namespace vexo::tests
