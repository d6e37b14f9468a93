// SetFlag through trees with ::before and ::after nodes, and DebugPrint's lines.
#include <gtest/gtest.h>

#include <memory>

#include "styled_test_node.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

// Checks how SetFlag spreads one flag through a tree and what DebugPrint writes for it. The third
// argument of SetFlag asks for the walk up through the ancestors, the fourth for the walk down
// through the descendants, and the optional fifth names an element at which the walk ends, itself
// included. The fixture's members build on one another in declaration order: Root parses the tree,
// the references are looked up in it, and the nodes for the pseudo-elements are then added under
// P.
struct FlagTree : ::testing::Test {
  // div > p#p (with ::before and ::after, each with a child) > span#s
  std::unique_ptr<TTestStyledNode> Root =
      TTestStyledNode::ParseTree(u"<div id=d><p id=p><span id=s>x</span></p></div>");
  TTestStyledNode& Div = *Root->ById(u"d");
  TTestStyledNode& P = *Root->ById(u"p");
  TTestStyledNode& Span = *Root->ById(u"s");
  TTestStyledNode* Before = P.Add(u"before");
  TTestStyledNode* After = P.Add(u"after");
  TTestStyledNode* BeforeChild = Before->Add(u"b");

  FlagTree() {
    P.Before = Before;
    P.After = After;
  }
  bool Has(const TStyledHTMLNode& E) const { return E.Flags.Contains(efDrawn); }
};

TEST_F(FlagTree, UpReachesAncestorsAndPseudoElementsAndEnds) {
  P.SetFlag(efDrawn, true, true, false);
  EXPECT_TRUE(Has(P) && Has(Div) && Has(*Root) && Has(*Before) && Has(*After));
  EXPECT_FALSE(Has(Span));
  EXPECT_FALSE(Has(*BeforeChild)) << "no downward walk was asked";
  P.SetFlag(efDrawn, false, true, false);
  EXPECT_FALSE(Has(P) || Has(Div) || Has(*Before));
}

TEST_F(FlagTree, DownReachesDescendantsAndPseudoChildren) {
  Div.SetFlag(efDrawn, true, false, true);
  EXPECT_TRUE(Has(Div) && Has(P) && Has(Span) && Has(*Before) && Has(*BeforeChild) && Has(*After));
  EXPECT_FALSE(Has(*Root));
}

TEST_F(FlagTree, StopElementEndsTheWalk) {
  Span.SetFlag(efDrawn, true, true, false, &P);
  EXPECT_TRUE(Has(Span) && Has(P));
  EXPECT_FALSE(Has(Div) || Has(*Before)) << "nothing past the stop, not even its pseudo-elements";
  // This half needs a second flag: Span already carries efDrawn from the upward walk, so that flag
  // could not show whether the downward walk went past P.
  Root->SetFlag(efVisible, true, false, true, &P);
  EXPECT_TRUE(P.Flags.Contains(efVisible));
  EXPECT_FALSE(Span.Flags.Contains(efVisible));
}

TEST(FlagWalk, DeepChainBothWays) {
  TTestStyledNode root;
  TStyledHTMLNode* leaf = &root;
  // At 100000 levels, a walk that made one nested call per level could exhaust the stack.
  for (int i = 0; i < 100000; ++i)
    leaf = static_cast<TStyledHTMLNode*>(leaf->AddChild(&TTestStyledNode::StaticClass()));
  leaf->SetFlag(efDrawn, true, true, false);
  EXPECT_TRUE(root.Flags.Contains(efDrawn));
  root.SetFlag(efChecked, true, false, true);
  EXPECT_TRUE(leaf->Flags.Contains(efChecked));
}

TEST(DebugPrint, WritesOneLinePerNode) {
  auto root = TTestStyledNode::ParseTree(u"<div class=c id=i><b></b></div>");
  auto* div = static_cast<TTestStyledNode*>(root->GetNode(0));
  // Halves go to the even neighbour when printed: 2.5 gives 2, 3.5 gives 4 and -4.5 gives -4,
  // while 10.49 gives 10.
  div->OuterRect = {2.5f, 3.5f, 10.49f, -4.5f};
  rtl::TStringList lines;
  div->DebugPrint(u" ", lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(rtl::UTF8Encode(lines.Get(0)),
            "&nbsp;<b>div</b>.c#i<span color=\"green\"></span> [2, 4] (2, 4, 10, -4)<br>");
  // The child's indent is its parent's plus two spaces, each written as a six-character entity.
  EXPECT_EQ(rtl::UTF8Encode(lines.Get(1)),
            "&nbsp;&nbsp;&nbsp;<b>b</b><span color=\"green\"></span> [0, 0] (0, 0, 0, 0)<br>");

  TTestStyledNode deep;
  TStyledHTMLNode* leaf = &deep;
  for (int i = 0; i < 512; ++i)
    leaf = static_cast<TStyledHTMLNode*>(leaf->AddChild(&TTestStyledNode::StaticClass()));
  rtl::TStringList all;
  deep.DebugPrint(u"", all);
  EXPECT_EQ(all.Count(), 513);
  // The last node is 512 levels below an empty indent, so its tag starts at 512 * 2 * 6 = 6144.
  EXPECT_EQ(all.Get(512).find(u"<b>"), 512u * 2 * 6);
}

}  // namespace
}  // namespace vexo::tests
