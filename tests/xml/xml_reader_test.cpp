#include <gtest/gtest.h>

#include <string>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

std::string XmlReaderCode(const String& XML) {
  return rtl::UTF8Encode(THtXMLNode(XML).Code());
}

std::string XmlReaderError(const String& XML) {
  try {
    THtXMLNode Node(XML);
  } catch (const EHtXML& E) {
    return E.what();
  }
  return "no error";
}

TEST(XmlReader, ReadsTheFirstElement) {
  const struct {
    const char16_t* XML;
    const char16_t* Code;
  } cases[] = {
      // Instructions before the root are kept; text, comments and declarations there are dropped.
      {u"<?xml version=\"1.0\"?>text<!--c--><!DOCTYPE a><a x=\"1\">t<b/>u</a>",
       u"<?xml version=\"1.0\"?>\r\n<a x=\"1\">t<b/>u</a>"},
      {u"<a/><b/>", u"<a/>"},
      {u"</z><a></a>", u"<a/>"},
      {u"just text", u""},
      {u"", u""},
      // Blank text is dropped unless the element keeps its space.
      {u"<a> <b> </b>\r\n<c/> </a>", u"<a><b/><c/></a>"},
      {u"<a xml:space=\"preserve\"> <b> </b> </a>", u"<a xml:space=\"preserve\"> <b/> </a>"},
      // The first text of an element without children is its content; later text is a child.
      {u"<a><b/>x<c/>y</a>", u"<a><b/>x<c/>y</a>"},
      {u"<a><!--c--><![CDATA[x<y]]><?pi d?></a>", u"<a><!--c--><![CDATA[x<y]]><?pi d?></a>"},
      // Case-sensitive names; attributes sorted by code unit.
      {u"<A b=\"1\" B=\"2\"><a/></A>", u"<A B=\"2\" b=\"1\"><a/></A>"},
      // References are read; only &, <, > (and " in attributes) are written back as references.
      {u"<a t=\"&quot;&amp;&lt;'\">&lt;&#65;&nbsp;&mdash;&gt;</a>",
       u"<a t=\"&quot;&amp;&lt;'\">&lt;A\u00a0\u2014&gt;</a>"},
      // Input that ends early leaves the elements as read.
      {u"<a><b>x", u"<a><b>x</b></a>"},
      {u"<a><b", u"<a/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.XML));
    EXPECT_EQ(XmlReaderCode(c.XML), rtl::UTF8Encode(c.Code));
  }
}

TEST(XmlReader, BuildsTheDocumentedTree) {
  THtXMLNode Node(u"<?xml version=\"1.0\"?><a x=\"1\">t<b/>u</a>");
  EXPECT_EQ(Node.Tag(), u"a");
  EXPECT_EQ(Node.TagType, htIdent);
  EXPECT_EQ(Node.GetAttribute(u"x"), u"1");
  EXPECT_EQ(Node.Content(), u"t");
  ASSERT_EQ(Node.GetCount(), 2);
  EXPECT_EQ(Node.GetNode(0)->Tag(), u"b");
  EXPECT_EQ(Node.GetNode(0)->TagType, htIdent);
  EXPECT_EQ(Node.GetNode(1)->Tag(), u"");
  EXPECT_EQ(Node.GetNode(1)->Content(), u"u");
  EXPECT_EQ(Node.GetValue(), u"tu");
  ASSERT_NE(Node.ProcessingInstructins(), nullptr);
  EXPECT_EQ(Node.ProcessingInstructins()->Count(), 1);
  EXPECT_EQ(Node.ProcessingInstructins()->Get(0), u"xml version=\"1.0\"");
  EXPECT_TRUE(Node.Attributes()->CaseSensitive);
  EXPECT_FALSE(Node.PreserveSpace());
  EXPECT_TRUE(THtXMLNode(u"<a xml:space=\"preserve\"/>").PreserveSpace());
}

TEST(XmlReader, RaisesOnWrongEndTagsAndPassesParserErrors) {
  EXPECT_EQ(XmlReaderError(u"<a></b>"), "Tag order error: /a expected, /b found at position 6");
  EXPECT_EQ(XmlReaderError(u"<r><a>x</A></r>"), "Tag order error: /a expected, /A found at position 10");
  EXPECT_THROW(THtXMLNode(u"<a b=1/>"), EHtmlParserException);
  EXPECT_THROW(THtXMLNode(u"<a>< b/></a>"), EHtmlParserException);
}

// The rest of the text after an XML declaration that names UTF-8 is read again as UTF-8.
TEST(XmlReader, DeclarationInsideTheRootSwitchesToUTF8) {
  const std::string Bytes = "<a><?xml version=\"1.0\" encoding=\"UTF-8\"?><b>\xC3\xA9</b></a>";
  String AsAnsi;
  for (char c : Bytes)
    AsAnsi += static_cast<Char>(static_cast<uint8_t>(c));
  THtXMLNode Node(AsAnsi);
  ASSERT_NE(Node.NodebyName(u"b"), nullptr);
  EXPECT_EQ(Node.NodebyName(u"b")->GetValue(), u"\u00e9");
  EXPECT_EQ(Node.GetNode(0)->TagType, htDirective);
}

String XmlReaderNested(int32_t Levels, const String& Inner) {
  String XML;
  for (int32_t i = 0; i < Levels; ++i)
    XML += u"<e>";
  XML += Inner;
  for (int32_t i = 0; i < Levels; ++i)
    XML += u"</e>";
  return XML;
}

int32_t XmlReaderDepth(const THtXMLNode& Root) {
  int32_t Deepest = 0;
  std::vector<std::pair<const THtNode*, int32_t>> Pending{{&Root, 0}};
  while (!Pending.empty()) {
    const auto [Node, Depth] = Pending.back();
    Pending.pop_back();
    Deepest = std::max(Deepest, Depth);
    for (int32_t i = 0; i < Node->GetCount(); ++i)
      Pending.emplace_back(Node->THtNode::GetNode(i), Depth + 1);
  }
  return Deepest;
}

// Elements below the cap are added empty to the element at the cap; their end tags are still
// matched, and reading goes on at the right level afterwards.
TEST(XmlReader, FlattensElementsBelowTheCap) {
  THtXMLNode Root(u"<r>" + XmlReaderNested(600, u"x") + u"<tail/></r>");
  EXPECT_EQ(XmlReaderDepth(Root), THtXMLNode::MaxDepth + 1);
  const THtXMLNode* AtCap = &Root;
  for (int32_t Level = 0; Level < THtXMLNode::MaxDepth; ++Level)
    AtCap = AtCap->GetNode(0);
  // e513 .. e600 and the text.
  ASSERT_EQ(AtCap->GetCount(), 600 - THtXMLNode::MaxDepth + 1);
  EXPECT_EQ(AtCap->GetNode(0)->Code(), u"<e/>");
  EXPECT_EQ(AtCap->GetNode(AtCap->GetCount() - 1)->Content(), u"x");
  ASSERT_EQ(Root.GetCount(), 2);
  EXPECT_EQ(Root.GetNode(1)->Tag(), u"tail");

  const String Crossed = XmlReaderNested(THtXMLNode::MaxDepth + 1, u"<f></e></f>");
  EXPECT_EQ(XmlReaderError(Crossed).substr(0, 40), "Tag order error: /f expected, /e found a");
}

template <class Text>
Text XmlReaderWithoutLayout(const Text& s) {
  Text Result;
  Result.reserve(s.size());
  for (auto c : s) {
    if (c != ' ' && c != '\r' && c != '\n') Result += c;
  }
  return Result;
}

// The writers and Clone work on the capped tree; the indented forms differ only by layout.
TEST(XmlReader, HundredThousandNestedElements) {
  const THtXMLNode Root(XmlReaderNested(100000, u""));
  EXPECT_EQ(XmlReaderDepth(Root), THtXMLNode::MaxDepth + 1);
  const String Code = Root.Code();
  EXPECT_TRUE(Root.Clone()->Code() == Code);
  EXPECT_TRUE(THtXMLNode(Code).Code() == Code);
  EXPECT_TRUE(XmlReaderWithoutLayout(Root.FormattedCode()) == Code);
  EXPECT_TRUE(Root.UTF8Code(false) == rtl::UTF8Encode(Code));
  EXPECT_TRUE(XmlReaderWithoutLayout(Root.UTF8FormattedCode(false)) == rtl::UTF8Encode(Code));
}

}  // namespace
}  // namespace vexo
