// The inner text of styled nodes: undisplayed elements and list markers.
#include <gtest/gtest.h>

#include <memory>

#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

// Checks the text that GetInnerText collects from a subtree, where the computed style decides what
// is shown. An element with dsNone drops out with its whole subtree, and a list item gets a line
// break and a marker in front. The marker depends on the item's Container, its position there and
// both list styles, so the tests set Container and the styles by hand instead of running a layout.
TEST(StyledInnerText, UndisplayedElementsShowNothing) {
  auto root = TTestStyledNode::ParseTree(u"<div id=d>a<p id=hidden>b<b>c</b></p><span>d</span></div>");
  TTestStyledNode* div = root->ById(u"d");
  EXPECT_EQ(div->GetInnerText(), u"a\r\nbcd");
  root->ById(u"hidden")->Style().fDisplay = dsNone;
  EXPECT_EQ(div->GetInnerText(), u"ad");
  div->Style().fDisplay = dsNone;
  EXPECT_EQ(div->GetInnerText(), u"");

  // A node without a style is displayed.
  TTestStyledNode bare;
  // The leading paragraph gets no line break, unlike a leading list item.
  bare.Parse(u"<p>x</p>");
  EXPECT_EQ(bare.GetInnerText(), u"x");
}

// A list of three items whose container has Kind and, when given, "start"; each item displays as
// a list item in ItemKind.
std::unique_ptr<TTestStyledNode> List(TListStyleType Kind, TListStyleType ItemKind,
                                      const String& Start = {}) {
  auto root = TTestStyledNode::ParseTree(u"<ol id=list><li>a</li><li>b</li><li id=third>c</li></ol>");
  TTestStyledNode* list = root->ById(u"list");
  list->Style().ListStyleType = Kind;
  // An empty Start leaves the attribute out altogether, which tests counting from 1.
  if (!Start.empty()) list->SetAttr(u"start", Start);
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    auto* item = static_cast<TTestStyledNode*>(list->GetNode(i));
    item->Style().fDisplay = dsListItem;
    item->Style().ListStyleType = ItemKind;
    item->Container = list;
  }
  return root;
}

TEST(StyledInnerText, ListItemsTakeTheirMarkers) {
  struct Row {
    TListStyleType Kind, ItemKind;
    const char16_t* Start;
    const char16_t* Third;
  };
  // The container's kind chooses between number, bullet and nothing; the item's kind chooses the
  // numerals. The third item adds 2 to the start: 5 gives 7, 1992 gives MCMXCIV (1994) and 25
  // gives aa (27, one past z). A start of x counts as 1, and the largest int32_t stays put instead
  // of overflowing.
  for (const Row& row :
       {Row{lstDecimal, lstDecimal, u"5", u"\r\n7. c"}, Row{lstDecimal, lstDecimal, u"", u"\r\n3. c"},
        Row{lstDecimal, lstDecimal, u"x", u"\r\n3. c"},
        Row{lstDecimal, lstUpperRoman, u"1992", u"\r\nMCMXCIV. c"},
        Row{lstLowerAlpha, lstLowerAlpha, u"25", u"\r\naa. c"},
        Row{lstDecimal, lstDecimal, u"2147483647", u"\r\n2147483647. c"},
        Row{lstDisk, lstDecimal, u"5", u"\r\n* c"}, Row{lstCircle, lstDecimal, u"", u"\r\n* c"},
        Row{lstSquare, lstDecimal, u"", u"\r\n* c"}, Row{lstNone, lstDecimal, u"5", u"\r\nc"}}) {
    auto root = List(row.Kind, row.ItemKind, row.Start);
    EXPECT_EQ(rtl::UTF8Encode(root->ById(u"third")->GetInnerText()), rtl::UTF8Encode(row.Third))
        << rtl::UTF8Encode(row.Start);
  }
  auto root = List(lstDecimal, lstDecimal);
  EXPECT_EQ(root->ById(u"list")->GetInnerText(), u"\r\n1. a\r\n2. b\r\n3. c");
}

TEST(StyledInnerText, ListItemWithoutContainerKeepsItsLineBreak) {
  auto root = List(lstDecimal, lstDecimal);
  TTestStyledNode* third = root->ById(u"third");
  // The marker needs the container; the line break does not.
  third->Container = nullptr;
  EXPECT_EQ(third->GetInnerText(), u"\r\nc");
}

TEST(StyledInnerText, DeepChain) {
  TTestStyledNode root;
  THtmlNode* leaf = &root;
  // Collecting text with one nested call per level could exhaust the stack here.
  for (int i = 0; i < 100000; ++i)
    leaf = leaf->AddChild(&TTestStyledNode::StaticClass());
  leaf->SetContent(u"x");
  EXPECT_EQ(root.GetInnerText(), u"x");
}

}  // namespace
}  // namespace vexo::tests
