// Column widths against Chromium where the distribution follows CSS auto table layout: cells that
// hold fixed-size blocks, each cell's border box compared with the committed reference.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "table_columns_fixture.h"
#include "vexo/core/base/text_files.h"

namespace vexo::tests {
namespace {

TEST_F(TableColumnsTest, CellBoxesMatchChromium) {
  const String page = FileToStr(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/table/columns.html"));
  Doc = ParseAndStyle(page, 800);
  Relayout();
  std::map<std::string, TChromiumRow> tables;
  int32_t cells = 0;
  for (const TChromiumRow& row : ReadChromiumRows("table/columns.json")) {
    if (row.Tag == "table") {
      tables[row.Id] = row;
      EXPECT_NEAR(Table(rtl::UTF8Decode(row.Id)).InnerWidth, row.Box[2], 0.5) << row.Id;
      continue;
    }
    SCOPED_TRACE(row.Id);
    const TChromiumRow& table = tables.at(row.Parent);
    const auto& cell = Get<TTableCell>(rtl::UTF8Decode(row.Id));
    const TTableColumns& columns = Columns(rtl::UTF8Decode(row.Parent));
    EXPECT_NEAR(columns.ColPos(cell.Col(), cell.ColSpan()), row.Box[0] - table.Box[0], 0.5);
    EXPECT_NEAR(columns.ColWidth(cell.Col(), cell.ColSpan()), row.Box[2], 0.5);
    ++cells;
  }
  EXPECT_GT(cells, 10);
}

}  // namespace
}  // namespace vexo::tests
