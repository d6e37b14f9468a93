// Positioning against headless Chromium on the same page (tools/chromium_rects.sh PAGE 800 wrote
// the reference; the page's script writes each border box): the containers (ids starting "c-")
// are put where Chromium has them, then every other box is positioned in document order, as the
// line layout would ask, and lands where Chromium has it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "layout_document.h"
#include "vexo/core/base/text_files.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

rtl::TRectF BoxOf(const TChromiumRow& Row) {
  std::istringstream in(Row.DataValue("data-box"));
  float left = 0, top = 0, width = 0, height = 0;
  in >> left >> top >> width >> height;
  return {left, top, left + width, top + height};
}

// The container's border box at Box on the page, its margins around it, its content box where its
// children's coordinates start.
void PutContainer(TElement& C, const rtl::TRectF& Box) {
  const TElementStyle& style = *C.Style();
  C.OuterRect = {Box.Left - style.Margin[3].GetFPixels(), Box.Top - style.Margin[0].GetFPixels(),
                 Box.Right + style.Margin[1].GetFPixels(), Box.Bottom + style.Margin[2].GetFPixels()};
  C.CalcRects();
  C.LeftDelta = C.GetLeftDelta();
  C.TopDelta = C.GetTopDelta();
  C.GetFloatMap().Clear();
}

TEST(PositioningChromium, BoxesLandWhereChromiumHasThem) {
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/layout/positioning.html");
  auto doc = ParseAndStyle(FileToStr(path), 800);
  BuildBoxes(*doc);
  const std::vector<TChromiumRow> rows = ReadChromiumRows("layout/positioning.json");
  ASSERT_FALSE(rows.empty());
  for (const TChromiumRow& row : rows) {
    SCOPED_TRACE(row.Id);
    TElement* e = doc->GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr);
    const rtl::TRectF expected = BoxOf(row);
    if (row.Id.rfind("c-", 0) == 0) {
      PutContainer(*e, expected);
      continue;
    }
    // Each box starts its line at the top of its container's content.
    e->LineBlocks.GetBlock(0)->Top = 0;
    auto* container = static_cast<TElement*>(e->Container);
    e->CalcPosition(e->Style()->Float != fNone ? &container->CheckSelfFlow() : nullptr);
    const float x = e->GetRealLeft(), y = e->GetRealTop();
    EXPECT_NEAR(e->BorderRect.Left + x, expected.Left, 0.5f);
    EXPECT_NEAR(e->BorderRect.Top + y, expected.Top, 0.5f);
    EXPECT_NEAR(e->BorderRect.Right + x, expected.Right, 0.5f);
    EXPECT_NEAR(e->BorderRect.Bottom + y, expected.Bottom, 0.5f);
  }
}

}  // namespace
}  // namespace vexo::tests
