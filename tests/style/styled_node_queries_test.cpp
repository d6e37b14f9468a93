// CSS-selector queries over an element's descendants.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/node/jquery_processor.h"

namespace vexo::tests {
namespace {

// Runs selector queries over the descendants of an element and compares the ids found, joined in
// list order. GetJQueryList and JQuery return a list, and another form of JQuery hands each match
// to a callback that can end the search. The starting element is not a candidate itself, and
// neither are text and comment nodes.
std::string Ids(const IHtNodeList& L) {
  std::string out;
  for (int32_t i = 0; i < L.GetCount(); ++i)
    out += (i ? " " : "") + rtl::UTF8Encode(L.GetNode(i)->GetAttribute(u"id"));
  return out;
}

struct QueryTree : ::testing::Test {
  std::unique_ptr<TTestStyledNode> Root = TTestStyledNode::ParseTree(
      u"<div id=top class=x><p id=p1 class=x><b id=b1></b></p><p id=p2><span id=s class=x><b "
      u"id=b2></b></span></p></div>");
  TTestStyledNode& Top = *Root->ById(u"top");
};

TEST_F(QueryTree, DescendantsInDocumentOrderWithoutSelf) {
  // Top has class x too but is left out as the starting element.
  EXPECT_EQ(Ids(*Top.GetJQueryList(u".x", false)), "p1 s");
  EXPECT_EQ(Ids(*Top.GetJQueryList(u"b, p", false)), "p1 b1 p2 b2");
  EXPECT_EQ(Ids(*Top.GetJQueryList(u"p > b", false)), "b1");
  // With true the search ends at the first match; b2 fits the selector as well.
  EXPECT_EQ(Ids(*Top.GetJQueryList(u"p b", true)), "b1");
  EXPECT_EQ(Ids(*Root->GetJQueryList(u"div.x", false)), "top");
  EXPECT_EQ(Ids(*Top.JQuery(u"#s b", false)), "b2");
}

TEST_F(QueryTree, BadQueriesMatchNothing) {
  for (const char16_t* query : {u"", u"{", u"}}}", u"@media", u"\\"}) {
    EXPECT_EQ(Top.GetJQueryList(query, false)->GetCount(), 0) << rtl::UTF8Encode(query);
    int32_t calls = 0;
    Top.JQuery(query, [&](THtNode*, bool&) { ++calls; });
    EXPECT_EQ(calls, 0);
  }
  EXPECT_EQ(TJQueryProcessor(u"p").Root, false);
  EXPECT_NE(TJQueryProcessor(u"p").Section, nullptr);
}

TEST_F(QueryTree, CallbackStopsWhenAsked) {
  std::string seen;
  // The flag arrives as true on each call. Clearing it at b1 ends the walk before p2 and b2.
  Top.JQuery(u"p, b", [&](THtNode* node, bool& ContinueFlag) {
    EXPECT_TRUE(ContinueFlag);
    seen += rtl::UTF8Encode(node->GetAttribute(u"id")) + " ";
    ContinueFlag = node->GetAttribute(u"id") != u"b1";
  });
  EXPECT_EQ(seen, "p1 b1 ");
}

TEST(QueryWalk, OnlyElementsMatch) {
  auto root = TTestStyledNode::ParseTree(u"<p id=p>a<!--c--><b id=b>x</b></p>");
  // The text and the comment would show up here as empty ids if they could match.
  EXPECT_EQ(Ids(*root->GetJQueryList(u"*", false)), "p b");
  EXPECT_EQ(Ids(*root->GetJQueryList(u":not(#b)", false)), "p");
}

TEST(QueryWalk, DeepChain) {
  TTestStyledNode root;
  TTestStyledNode* leaf = &root;
  for (int i = 0; i < 100000; ++i)
    leaf = static_cast<TTestStyledNode*>(leaf->AddChild(&TTestStyledNode::StaticClass()));
  // Only the deepest node gets a tag and an id, so the walk must go all the way down.
  leaf->SetTag(u"b");
  leaf->SetAttr(u"id", u"leaf");
  EXPECT_EQ(Ids(*root.GetJQueryList(u"b", false)), "leaf");
}

}  // namespace
}  // namespace vexo::tests
