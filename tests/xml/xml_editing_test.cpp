/*
 * Exercises edits to an XML tree in memory: adding, removing and moving children, setting values,
 * copying, and sorting. The tests parse a short text, change it through THtXMLNode and mostly
 * compare Code(), the tree written back, with the expected markup. Ownership of a node moves in
 * and out of a tree as a unique_ptr, while the raw pointers returned by calls such as Add only
 * refer to nodes owned elsewhere.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

std::string XmlEditingIndexError(const THtXMLNode& Node, int32_t Index) {
  try {
    Node.GetNode(Index);
  } catch (const EHtXML& E) {
    return E.what();
  }
  // Makes a missing exception show up as a text mismatch in the caller.
  return "no error";
}

TEST(XmlEditing, ChildrenByIndex) {
  THtXMLNode Node(u"<a><b/><c/></a>");
  EXPECT_EQ(Node.GetNode(1)->Tag(), u"c");
  EXPECT_EQ(XmlEditingIndexError(Node, 2), "Node index 2 out of range");
  EXPECT_EQ(XmlEditingIndexError(Node, -1), "Node index -1 out of range");
  EXPECT_EQ(XmlEditingIndexError(THtXMLNode(), 0), "Node index 0 out of range");
  EXPECT_THROW(Node.Delete(2), EHtXML);
  EXPECT_TRUE(Node.HasChildNodes());
  EXPECT_FALSE(Node.GetNode(0)->HasChildNodes());
}

TEST(XmlEditing, AddInsertDeleteExtract) {
  THtXMLNode Node(u"<a/>");
  THtXMLNode* B = Node.Add(u"b");
  EXPECT_EQ(B->TagType, htIdent);
  EXPECT_EQ(B->Parent(), &Node);
  // The new node now belongs to the tree, and the returned pointer allows it to be changed
  // further.
  Node.InsertNode(0, THtXMLNode::CreateFromName(u"z", u"1", nullptr))->SetAttribute(u"q", u"2");
  EXPECT_EQ(Node.Code(), u"<a><z q=\"2\">1</z><b/></a>");
  // An existing child is returned as it is; the next line asks for a missing name, which is
  // appended. That makes the three children z, b and c.
  EXPECT_EQ(Node.GetCreateNode(u"b"), B);
  EXPECT_EQ(Node.GetCreateNode(u"c")->Tag(), u"c");
  EXPECT_EQ(Node.GetCount(), 3);

  // Extract hands ownership to the caller and clears the parent, so B stays valid as long as
  // Extracted holds it. A second call finds no such child and returns null.
  std::unique_ptr<THtXMLNode> Extracted = Node.Extract(B);
  ASSERT_EQ(Extracted.get(), B);
  EXPECT_EQ(B->Parent(), nullptr);
  EXPECT_EQ(Node.Extract(B), nullptr);
  EXPECT_EQ(Node.AddNode(std::move(Extracted))->Parent(), &Node);
  EXPECT_EQ(Node.Code(), u"<a><z q=\"2\">1</z><c/><b/></a>");

  // Removes c, leaving z and b. Later children move down an index after each removal, so the
  // remaining two both go as index 0.
  Node.Delete(1);
  Node.Delete(0);
  Node.Delete(0);
  EXPECT_FALSE(Node.HasChildNodes());
  // The emptied child list keeps the long form.
  EXPECT_EQ(Node.Code(), u"<a></a>");

  THtXMLNode Parent(u"<p/>");
  // Passing a parent only sets the back pointer. The node is not put in the parent's list, and the
  // caller still owns it.
  const std::unique_ptr<THtXMLNode> Named = THtXMLNode::CreateFromName(u"n", u"v", &Parent);
  EXPECT_EQ(Named->Parent(), &Parent);
  EXPECT_EQ(Parent.GetCount(), 0);
  EXPECT_EQ(Named->Code(), u"<n>v</n>");
}

TEST(XmlEditing, NamesValuesAndProperties) {
  THtXMLNode Node(u"<x:a><!--c-->t<b>1</b>u</x:a>");
  EXPECT_EQ(Node.LocalName(), u"a");
  EXPECT_EQ(Node.Prefix(), u"x");
  EXPECT_EQ(Node.GetNode(2)->LocalName(), u"b");
  EXPECT_EQ(Node.GetNode(2)->Prefix(), u"");
  // Only the first colon separates the prefix, so the rest of the name keeps its own.
  EXPECT_EQ(THtXMLNode(u"<a:b:c/>").LocalName(), u"b:c");
  EXPECT_FALSE(Node.GetNode(0)->IsTextElement());
  EXPECT_TRUE(Node.GetNode(1)->IsTextElement());
  EXPECT_TRUE(Node.GetNode(2)->IsTextElement());
  // A comment has no tag either, so its text counts too.
  EXPECT_EQ(Node.GetValue(), u"ctu");
  EXPECT_EQ(Node.NodebyName(u"b")->Value(), u"1");
}

// Without children the value becomes the content. With children, the first text child is replaced
// and later ones stay, so u survives in the third case. If no child is text, the content is set,
// which is written before the children.
TEST(XmlEditing, SetValueChoosesContentOrFirstTextChild) {
  const struct {
    const char16_t* XML;
    const char16_t* Expected;
  } cases[] = {
      {u"<a/>", u"<a>v</a>"},
      {u"<a>old</a>", u"<a>v</a>"},
      {u"<a><b/>t<c/>u</a>", u"<a><b/>v<c/>u</a>"},
      {u"<a><b/></a>", u"<a>v<b/></a>"},
  };
  for (const auto& c : cases) {
    THtXMLNode Node(c.XML);
    Node.SetValue(u"v");
    EXPECT_EQ(Node.Code(), c.Expected);
  }
  THtXMLNode Text(u"<a><b/>t</a>");
  Text.GetNode(1)->SetValue(u"w");
  EXPECT_EQ(Text.Code(), u"<a><b/>w</a>");
}

TEST(XmlEditing, CloneIsDeepAndIndependent) {
  const THtXMLNode Node(u"<?pi?><a k=\"1\">x<!--c--><b xml:space=\"preserve\"> </b><![CDATA[d]]><e></e></a>");
  std::unique_ptr<THtXMLNode> Copy = Node.Clone();
  // The instruction before the root is not part of the copy.
  EXPECT_EQ(Copy->Code(), u"<a k=\"1\">x<!--c--><b xml:space=\"preserve\"> </b><![CDATA[d]]><e/></a>");
  EXPECT_TRUE(Copy->GetNode(1)->PreserveSpace());
  Copy->GetNode(1)->SetAttribute(u"m", u"2");
  Copy->SetAttribute(u"k", u"3");
  EXPECT_EQ(Node.GetAttribute(u"k"), u"1");
  EXPECT_FALSE(Node.GetNode(1)->HasAttribute(u"m"));
  // The mark for nodes read from a JSON array is copied too.
  EXPECT_EQ(THtXMLNode::CreatefromJSON(u"[1]")->Clone()->FromArray(), true);
}

TEST(XmlEditing, AssignCopiesTagAttributesAndParsedChildren) {
  THtXMLNode Target(u"<old o=\"1\">keep<x/></old>");
  const THtXMLNode Source(u"<src s=\"2\">text<b c=\"3\"><d/></b>tail<!--n--></src>");
  Target.Assign(Source);
  // Content, text children and comments are not copied; the node keeps its own content.
  EXPECT_EQ(Target.Code(), u"<src s=\"2\">keep<b c=\"3\"><d/></b></src>");
  // The nodes for "tail" and the comment do arrive, but without their text. They count as children
  // although only b shows in the code.
  EXPECT_EQ(Target.GetCount(), 3);

  // From a node of its own subtree and from itself: the source is read before anything is freed.
  THtXMLNode Tree(u"<r a=\"1\"><c b=\"2\"><g/></c></r>");
  // The source is a child that the assignment replaces, so freeing the old children first would
  // destroy what is being copied.
  Tree.Assign(*Tree.GetNode(0));
  EXPECT_EQ(Tree.Code(), u"<c b=\"2\"><g/></c>");
  Tree.Assign(Tree);
  EXPECT_EQ(Tree.Code(), u"<c b=\"2\"><g/></c>");
}

TEST(XmlEditing, AttributesLoweredAndSorted) {
  THtXMLNode Node(u"<a B=\"1\" a=\"2\" A=\"3\" \u00C9=\"4\"/>");
  Node.LowerAttributes();
  EXPECT_EQ(Node.Code(), u"<a a=\"2\" b=\"1\" \u00e9=\"4\"/>");
  EXPECT_EQ(Node.GetAttribute(u"b"), u"1");
  EXPECT_EQ(Node.GetAttribute(u"\u00e9"), u"4");
  EXPECT_TRUE(Node.Attributes()->CaseSensitive);

  THtXMLNode Target(u"<t x=\"0\"/>");
  // Copying adds to the target's attributes and does not clear them, so x stays and takes its
  // place in the order.
  Target.CopyAttributesFrom(&Node);
  EXPECT_EQ(Target.Code(), u"<t a=\"2\" b=\"1\" x=\"0\" \u00e9=\"4\"/>");
}

// Names compare by code unit, so B (0x42) comes before a (0x61) and b (0x62). False reverses the
// order.
TEST(XmlEditing, SortsChildrenByAttributeCaseSensitively) {
  THtXMLNode Node(u"<l><i n=\"b\"/><i n=\"B\"/><i n=\"a\"/></l>");
  Node.SortbyAttr(u"n", true);
  EXPECT_EQ(Node.Code(), u"<l><i n=\"B\"/><i n=\"a\"/><i n=\"b\"/></l>");
  Node.SortbyAttr(u"n", false);
  EXPECT_EQ(Node.Code(), u"<l><i n=\"b\"/><i n=\"a\"/><i n=\"B\"/></l>");
}

// The first instruction of a name wins, so the href is a.css. The name must match in full: "sty"
// does not find "style". A missing instruction or attribute, and one with an unquoted value, give
// an empty string and no exception.
TEST(XmlEditing, ProcessingInstructionAttributes) {
  THtXMLNode Node(
      u"<?xml version=\"1.0\" encoding=\"utf-8\"?><?style href=\"a.css\"?><?style href=\"b.css\"?><?bad "
      u"x=1?><a/>");
  EXPECT_EQ(Node.GetPIAttribute(u"xml", u"encoding"), u"utf-8");
  EXPECT_EQ(Node.GetPIAttribute(u"style", u"href"), u"a.css");
  EXPECT_EQ(Node.GetPIAttribute(u"style", u"media"), u"");
  EXPECT_EQ(Node.GetPIAttribute(u"sty", u"href"), u"");
  EXPECT_EQ(Node.GetPIAttribute(u"bad", u"x"), u"");
  EXPECT_EQ(THtXMLNode(u"<a/>").GetPIAttribute(u"xml", u"version"), u"");
  Node.AddProcessingInstruction(u"added y=\"1\"");
  EXPECT_EQ(Node.GetPIAttribute(u"added", u"y"), u"1");
  // The added instruction must not come before the XML declaration, which has to open a document.
  EXPECT_EQ(Node.Code().substr(0, 9), u"<?xml ver");
}

}  // namespace
}  // namespace vexo
