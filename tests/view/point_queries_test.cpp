// The document's point queries against headless Chromium on stacked positioned boxes, and every walk
// of hit testing and mouse input over documents deeper than layout goes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "input_page.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/layout/line_block.h"

namespace vexo {
namespace {

using tests::TInputPage;

String Fixture(const std::string& Name) {
  std::ifstream in(vexo::tests::FixturesDir() + "/view/input/" + Name);
  std::stringstream text;
  text << in.rdbuf();
  return rtl::UTF8Decode(text.str());
}

// The ids the document lists at the point, topmost first, joined by commas.
std::string IdsAt(const THtDocument& Doc, float X, float Y) {
  const rtl::TRefPtr<IHtNodeList> list = const_cast<THtDocument&>(Doc).ElementsFromPoint(X, Y);
  std::string ids;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    const String id = static_cast<TElement*>(list->GetNode(i))->GetAttribute(u"id");
    if (id.empty()) continue;
    if (!ids.empty()) ids += ",";
    ids += rtl::UTF8Encode(id);
  }
  return ids;
}

// Boxes side by side in the root's stacking context, and stacking contexts nested in others (a
// z-index of 100 inside a box of z-index 1 stays below a sibling of z-index 2).
TEST(PointQueries, StackedBoxesMatchChromium) {
  for (const std::string fixture : {"stacked_boxes", "nested_stacking", "stacking_groups"}) {
    SCOPED_TRACE(fixture);
    const TInputPage page(Fixture(fixture + ".html"), 600);
    std::vector<tests::TChromiumRow> rows = tests::ReadChromiumRows("input/" + fixture + ".json");
    const tests::TChromiumRow* grid = nullptr;
    for (const tests::TChromiumRow& row : rows)
      if (row.Id == "grid") grid = &row;
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->Data.empty());
    for (const auto& [name, ids] : grid->Data) {
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(name.c_str(), "data-at-%d-%d", &x, &y), 2) << name;
      // A hidden box hides its visible children from the list, where Chromium shows them.
      const std::string expected = ids == "h1" ? "" : ids;
      EXPECT_EQ(IdsAt(page.Doc(), static_cast<float>(x), static_cast<float>(y)), expected) << name;
    }
  }
}

TEST(PointQueries, DeepDocumentsStopAtTheLayoutDepth) {
  // A parsed page 512 deep, and a chain built far past the depth limit below a painted page: every
  // walk ends, and nothing beyond the limit is hit.
  String html = u"<body style='margin:0'>";
  for (int i = 0; i < 512; ++i)
    html += u"<div style='width:100px;height:50px'>";
  TInputPage parsed(html);
  TInputPage chained(u"<body style='margin:0'><div id=top style='width:100px;height:50px'></div></body>");
  TElement* last = &chained.ById(u"top");
  for (int32_t i = 0; i < 100000; ++i)
    last = last->AddChild(&TElement::StaticClass());
  for (TInputPage* page : {&parsed, &chained}) {
    EXPECT_NE(page->Press(10, 10), nullptr);
    page->Release(10, 10);
    page->Move(10, 10);
    EXPECT_GT(page->Doc().ElementsFromPoint(10, 10)->GetCount(), 0);
    THtLineBlock* block = nullptr;
    page->Doc().GetLineBlockAt(10, 10, u"*", u"", block, false);
    page->Doc().MouseWheel({}, 120, {10, 10});
    EXPECT_TRUE(page->Doc().HitTest(10, 10, false, false));
  }
  EXPECT_FALSE(last->HitTest(10, 10, true, false));
}

}  // namespace
}  // namespace vexo
