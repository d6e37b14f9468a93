/*
 * Drives the calls that take HTML text and change a node with it: parsing into a node, replacing
 * its inner or outer HTML, appending, reading attributes from text, and doing the same through a
 * node list. Most tests start from the same small div under a root, apply one call and compare the
 * serialized result. Counts and parent links are checked beside the text, since a misplaced node
 * would not always show in it.
 */
#include <gtest/gtest.h>

#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

std::string HtmlEntryTestOuter(const THtmlNode& Node) {
  return rtl::UTF8Encode(Node.GetOuterHTML());
}

// A "div" with class "old" and a text child, under a root.
THtmlNode* HtmlEntryTestOldDiv(THtmlNode& Root) {
  Root.Parse(u"<div class=old>old text</div>");
  // The div belongs to Root, so the pointer is good just as long as Root lives and keeps this
  // child.
  return Root.Node(0);
}

// The root starts with an empty tag. Content without an html element turns it into "body", while a
// parsed html element becomes a child and leaves the root's tag empty.
TEST(HtmlEntryPointsTest, ParseRenamesOnlyARootWithoutDocumentElement) {
  THtmlNode fragment;
  fragment.Parse(u"<div>x</div>");
  EXPECT_EQ(fragment.Tag(), u"body");
  EXPECT_EQ(fragment.TagType, htUnknown);

  THtmlNode document;
  document.Parse(u"<html><body>x</body></html>");
  EXPECT_EQ(document.Tag(), u"");
  EXPECT_EQ(HtmlEntryTestOuter(document), "<html><body>x</body></html>");
}

TEST(HtmlEntryPointsTest, ParseReplacesChildrenAndKeepsTagAndAttributes) {
  THtmlNode root;
  THtmlNode* div = HtmlEntryTestOldDiv(root);
  div->Parse(u"<p>new</p>");
  EXPECT_EQ(HtmlEntryTestOuter(*div), "<div class=\"old\"><p>new</p></div>");
  EXPECT_EQ(div->TagType, htUnknown);
  EXPECT_EQ(div->Node(0)->Parent(), div);
}

TEST(HtmlEntryPointsTest, SetInnerHTMLReplacesTheContent) {
  THtmlNode root;
  THtmlNode* div = HtmlEntryTestOldDiv(root);
  // A "</p>" that closes nothing is passed over and parsing goes on, so "d" is still added after
  // the b element.
  div->SetInnerHTML(u"a<b>c</b></p>d");
  EXPECT_EQ(HtmlEntryTestOuter(*div), "<div class=\"old\">a<b>c</b>d</div>");
  EXPECT_EQ(div->Node(1)->Parent(), div);
  // An unbalanced "</div>" ends the parse: what follows it is dropped.
  div->SetInnerHTML(u"<i>kept</i></div>dropped<p>too</p>");
  EXPECT_EQ(HtmlEntryTestOuter(*div), "<div class=\"old\"><i>kept</i></div>");
  // The dropped text must not turn up as a sibling of the div either.
  EXPECT_EQ(root.GetCount(), 1);
}

// Written is the expected outer HTML and Kind the expected TagType after the call. The class and
// the old text of the div are gone in each expected result, even where its tag is kept.
struct THtmlEntryOuterCase {
  const char* Name;
  const char16_t* Value;
  const char* Written;
  THTMLTokenType Kind;
};

TEST(HtmlEntryPointsTest, SetOuterHTMLTakesTheFirstElement) {
  const THtmlEntryOuterCase cases[] = {
      {"declarations and one blank after them are skipped; the rest is ignored",
       u"<!DOCTYPE html> \n<p id=a>t<b>u</b></p><p>rest</p>", "<p id=\"a\">t<b>u</b></p>", htIdent},
      {"text keeps the tag and stays empty", u"plain text", "<div></div>", htString},
      {"an empty value leaves the node empty", u"", "<div></div>", htUnknown},
      {"an end tag keeps the tag and stays empty", u"</p>x", "<div></div>", htIdent},
      {"a void element takes no content", u"<br class=x>after", "<br class=\"x\"/>", htIdent},
      {"a script element keeps its body", u"<script src=a>x<y</script>", "<script src=\"a\">x<y</script>",
       htScript},
  };
  for (const THtmlEntryOuterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THtmlNode root;
    THtmlNode* div = HtmlEntryTestOldDiv(root);
    // Starts from a known value, so that the check below shows what SetOuterHTML itself left
    // there; the empty value is expected to leave it as it is.
    div->TagType = htUnknown;
    div->SetOuterHTML(c.Value);
    EXPECT_EQ(HtmlEntryTestOuter(*div), c.Written);
    EXPECT_EQ(div->TagType, c.Kind);
    EXPECT_EQ(root.GetCount(), 1);
  }
}

TEST(HtmlEntryPointsTest, AddHTMLAppendsAndGivesTheFirstNewNode) {
  THtmlNode root;
  THtmlNode* div = HtmlEntryTestOldDiv(root);
  THtmlNode* first = div->AddHTML(u"<p>1</p><p>2</p>");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(HtmlEntryTestOuter(*first), "<p>1</p>");
  EXPECT_EQ(first->Parent(), div);
  EXPECT_EQ(HtmlEntryTestOuter(*div), "<div class=\"old\">old text<p>1</p><p>2</p></div>");
  // A declaration alone makes no node, so there is no first new node to return and the count stays
  // at the old text plus the two paragraphs.
  EXPECT_EQ(div->AddHTML(u"<!DOCTYPE html>"), nullptr);
  EXPECT_EQ(div->GetCount(), 3);
}

TEST(HtmlEntryPointsTest, ParseAttributesFromText) {
  THtmlNode root;
  THtmlNode* div = HtmlEntryTestOldDiv(root);
  // Empty text leaves the attributes alone, whereas the call below replaces the whole set: "class"
  // is gone afterwards. The written order is not the source order, as "checked" comes before "id".
  div->ParseAttributes(u"");
  EXPECT_EQ(div->GetAttribute(u"class"), u"old");
  div->ParseAttributes(u"id=a checked title=\"x y\"");
  EXPECT_EQ(HtmlEntryTestOuter(*div), "<div checked id=\"a\" title=\"x y\">old text</div>");
}

TEST(HtmlEntryPointsTest, NodeListHtmlReadsTheFirstNodeAndWritesEveryNode) {
  THtmlNode root;
  root.Parse(u"<p>a<b>b</b></p><p>c</p>");
  EXPECT_EQ(rtl::UTF8Encode(root.Nodes()->GetHTML()), "a<b>b</b>");

  // A node that is not an HTML node. SetHTML has to pass over it and still reach the paragraph
  // that follows it in the list.
  THtNode plain;
  // Declared after the nodes it refers to, so the reference is released before they are destroyed.
  rtl::TRefPtr<IHtNodeList> list(new THtNodeList(false, true));
  EXPECT_EQ(list->html(), u"");
  list->AddNode(root.GetNode(0));
  list->AddNode(&plain);
  list->AddNode(root.GetNode(1));
  list->SetHTML(u"<i>x</i>");
  EXPECT_EQ(HtmlEntryTestOuter(root), "<p><i>x</i></p><p><i>x</i></p>");
  EXPECT_EQ(plain.GetCount(), 0);
  EXPECT_EQ(rtl::UTF8Encode(list->html()), "<i>x</i>");
}

}  // namespace
}  // namespace vexo
