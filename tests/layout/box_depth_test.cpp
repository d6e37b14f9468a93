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

// Depth elements nested under the body as scripts nest them, each tagged Tag (none when empty),
// with a text leaf at the bottom; outermost first.
std::vector<TElement*> NestUnderBody(THtDocument& Doc, int32_t Depth, const String& Tag) {
  std::vector<TElement*> chain;
  TElement* leaf = Doc.Body();
  for (int32_t i = 0; i < Depth; ++i) {
    chain.push_back(leaf = leaf->AddChild(&TElement::StaticClass()));
    if (!Tag.empty()) leaf->SetTag(Tag);
  }
  static_cast<TTextElement*>(leaf->AddChild(&TTextElement::StaticClass()))->SetContent(u"deep");
  return chain;
}

TEST(BoxDepth, AChainBeyondTheCapLeavesTheDeepLevelsOut) {
  auto doc = ParseAndStyle(u"<body style='margin:0'>", 800);
  const std::vector<TElement*> chain = NestUnderBody(*doc, 3000, String());
  doc->CalcStyle(doc->Styles.get());
  for (TElement* e : chain)
    e->Style()->fDisplay = dsBlock;

  BuildBoxes(*doc);
  EXPECT_EQ(chain[9]->LineBlocks.Count(), 1);
  EXPECT_EQ(chain[HtMaxLayoutDepth]->LineBlocks.Count(), 0);
  EXPECT_EQ(chain.back()->LineBlocks.Count(), 0);
  EXPECT_EQ(TLayoutDepthGuard::Level(), 0);
}

TEST(BoxDepth, AHundredThousandDivsBuildTheirBoxesWithinTheCap) {
  auto doc = ParseAndStyle(u"<body style='margin:0'>", 800);
  const std::vector<TElement*> chain = NestUnderBody(*doc, 100000, u"div");
  doc->CalcStyle(doc->Styles.get());

  BuildBoxes(*doc);
  EXPECT_EQ(chain[9]->LineBlocks.Count(), 1);
  EXPECT_EQ(chain.back()->LineBlocks.Count(), 0);
  EXPECT_EQ(TLayoutDepthGuard::Level(), 0);
}

}  // namespace
}  // namespace vexo::tests
