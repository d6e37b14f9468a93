// HTML's implicit closes and the renames of the styled node's tree builder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "fixtures_dir.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

// Rows of tree_rules.txt: kind, HTML, the tree written back (the html5lib oracle reads the same file).
TEST(StyledTreeRules, FixtureRowsGiveTheirTrees) {
  std::ifstream rules(vexo::tests::FixturesDir() + "/style/tree_rules.txt");
  ASSERT_TRUE(rules);
  int rows = 0;
  for (std::string line; std::getline(rules, line);) {
    if (line.empty() || line.front() == '#') continue;
    const size_t html = line.find('\t') + 1;
    const size_t tree = line.find('\t', html) + 1;
    ASSERT_GT(tree, html) << line;
    const std::string source = line.substr(html, tree - html - 1);
    EXPECT_EQ(rtl::UTF8Encode(TTestStyledNode::ParseTree(rtl::UTF8Decode(source))->GetInnerHTML()),
              line.substr(tree))
        << source;
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

TEST(StyledTreeRules, ClosesNothingAboveTheParseRoot) {
  auto root = TTestStyledNode::ParseTree(u"<p id=p>x</p>");
  TTestStyledNode* p = root->ById(u"p");
  p->SetInnerHTML(u"a<div>b</div><li>c");
  EXPECT_EQ(root->GetInnerHTML(), u"<p id=\"p\">a<div>b</div><li>c</li></p>");
}

TEST(StyledTreeRules, NestedDocumentsAreRenamed) {
  auto root = TTestStyledNode::ParseTree(
      u"<html><body><div id=d><body id=inner>x</body><html id=h>y</html></div>"
      u"<foreignobject><body id=fo>z</body></foreignobject></body></html>");
  EXPECT_EQ(root->ById(u"d")->Parent()->Tag(), u"body");
  EXPECT_EQ(root->ById(u"inner")->Tag(), u"xbody");
  EXPECT_EQ(root->ById(u"h")->Tag(), u"xhtml");
  EXPECT_EQ(root->ById(u"fo")->Tag(), u"body");
  EXPECT_NE(root->GetInnerHTML().find(u"<body id=\"inner\">x</body>"), String::npos);

  // A body directly under a root tagged "body" is nested too.
  TTestStyledNode body;
  body.SetTag(u"body");
  body.Parse(u"<body id=b>x</body>");
  EXPECT_EQ(body.ById(u"b")->Tag(), u"xbody");
}

TEST(StyledTreeRules, ColourTagsBecomeColouredSpans) {
  auto root = TTestStyledNode::ParseTree(u"<p><c:blue id=c>x</c:blue>y</p>");
  TTestStyledNode* c = root->ById(u"c");
  EXPECT_EQ(c->Tag(), u"span");
  EXPECT_EQ(c->VirtualSelfStyle(), u"color:blue;");
  EXPECT_EQ(c->Parent()->Tag(), u"p");
  EXPECT_EQ(c->Parent()->GetCount(), 2);

  // The colour is spliced into CSS text: nothing after it in the tag becomes a declaration.
  auto injected = TTestStyledNode::ParseTree(u"<c:red;}*{display:none id=c>x</c:red;}*{display:none>");
  EXPECT_EQ(injected->ById(u"c")->Tag(), u"span");
  EXPECT_EQ(injected->ById(u"c")->VirtualSelfStyle(), u"color:red;");
}

}  // namespace
}  // namespace vexo::tests
