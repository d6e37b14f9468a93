// Box building over a tree deeper than the layout depth cap: the levels beyond the layout depth cap
// are left out as if not displayed, and the walk returns.
#include <gtest/gtest.h>

#include <vector>

#include "layout_document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

TEST(BoxDepth, AChainBeyondTheCapLeavesTheDeepLevelsOut) {
  auto doc = ParseAndStyle(u"<body style='margin:0'>", 800);
  std::vector<TElement*> chain;
  TElement* leaf = doc->Body();
  for (int32_t i = 0; i < 3000; ++i)
    chain.push_back(leaf = leaf->AddChild(&TElement::StaticClass()));
  static_cast<TTextElement*>(leaf->AddChild(&TTextElement::StaticClass()))->SetContent(u"deep");
  doc->CalcStyle(doc->Styles.get());
  for (TElement* e : chain)
    e->Style()->fDisplay = dsBlock;

  BuildBoxes(*doc);
  EXPECT_EQ(chain[9]->LineBlocks->Count(), 1);
  EXPECT_EQ(chain[HtMaxLayoutDepth]->LineBlocks->Count(), 0);
  EXPECT_EQ(chain.back()->LineBlocks->Count(), 0);
  EXPECT_EQ(TLayoutDepthGuard::Level(), 0);
}

}  // namespace
}  // namespace vexo::tests
