/*
 * Checks the text that XML nodes are written to, first against exact strings and then against
 * libxml2 as an independent reader. For the second part, the output is parsed by libxml2 and both
 * trees are flattened into lists of elements, parents before children. The lists are then compared
 * entry by entry on name, attributes and direct text. Both walks must therefore keep the same
 * order and the same idea of what counts as text.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// Puts a processing instruction, comment, empty element, mixed text, CDATA and nesting into one
// document. The last character of c lies outside the 16-bit range and takes a surrogate pair,
// which UTF-8 output must join into one four-byte sequence.
const char16_t* const kXmlWriterFixture =
    u"<?pi x?><a k=\"v&quot;&lt;\"><!--c--><b/><c>x &amp; y \u00e9\u20ac\U0001F600</c>t<![CDATA[<raw>]]>"
    u"<d><e/></d></a>";

std::string XmlWriterUTF8(const String& s) {
  return rtl::UTF8Encode(s);
}

TEST(XmlWriter, WritesTheFixtureInAllFourForms) {
  const THtXMLNode Node(kXmlWriterFixture);
  const String Body =
      u"<a k=\"v&quot;&lt;\"><!--c--><b/><c>x &amp; y "
      u"\u00e9\u20ac\U0001F600</c>t<![CDATA[<raw>]]><d><e/></d></a>";
  // Only elements start a new line, two spaces deeper per level. The comment, the text t and the
  // CDATA stay where they are, and c closes on its own line because it holds only text.
  const String Indented =
      u"<a k=\"v&quot;&lt;\"><!--c-->\r\n  <b/>\r\n  <c>x &amp; y "
      u"\u00e9\u20ac\U0001F600</c>t<![CDATA[<raw>]]>"
      u"\r\n  <d>\r\n    <e/>\r\n  </d>\r\n</a>";
  const std::string Header = R"(<?xml version="1.0" encoding="utf-8"?>)";
  EXPECT_EQ(XmlWriterUTF8(Node.Code()), XmlWriterUTF8(u"<?pi x?>\r\n" + Body));
  EXPECT_EQ(XmlWriterUTF8(Node.XML()), XmlWriterUTF8(Node.Code()));
  EXPECT_EQ(XmlWriterUTF8(Node.FormattedCode()), XmlWriterUTF8(u"<?pi x?>\r\n" + Indented));
  // The UTF-8 forms leave out the leading instruction that Code keeps. The formatted one begins
  // with a line break even when no header is asked for.
  EXPECT_EQ(Node.UTF8Code(true), Header + XmlWriterUTF8(Body));
  EXPECT_EQ(Node.UTF8Code(false), XmlWriterUTF8(Body));
  EXPECT_EQ(Node.UTF8FormattedCode(true), Header + "\r\n" + XmlWriterUTF8(Indented));
  EXPECT_EQ(Node.UTF8FormattedCode(false), "\r\n" + XmlWriterUTF8(Indented));
}

TEST(XmlWriter, PartsOfTheTree) {
  THtXMLNode Node(kXmlWriterFixture);
  THtXMLNode* D = Node.NodebyName(u"d");
  EXPECT_EQ(XmlWriterUTF8(D->FormattedCode()), "<d>\r\n  <e/>\r\n</d>");
  TFastString FS(64);
  // Level 1 indents d by two spaces and e by four. Unlike FormattedCode on the same node, the
  // result starts with a line break.
  D->FastFormatCode(FS, 1);
  EXPECT_EQ(XmlWriterUTF8(FS.AsString()), "\r\n  <d>\r\n    <e/>\r\n  </d>");
  // Inner code writes the content as it is.
  EXPECT_EQ(XmlWriterUTF8(Node.NodebyName(u"c")->InnerCode()),
            XmlWriterUTF8(u"x & y \u00e9\u20ac\U0001F600"));
  EXPECT_EQ(XmlWriterUTF8(D->InnerCode()), "<e/>");
  // The comment, b and c take indexes 0 to 2, so this is the text node t, which has no inner code.
  EXPECT_EQ(Node.GetNode(3)->InnerCode(), u"");
  // An element whose children were all removed keeps the long form.
  D->Delete(0);
  EXPECT_EQ(D->Code(), u"<d></d>");
  EXPECT_EQ(THtXMLNode(u"<a><b/><c>x</c></a>").FormattedCode(), u"<a>\r\n  <b/>\r\n  <c>x</c>\r\n</a>");
  EXPECT_EQ(THtXMLNode(u"<a/>").Code(), u"<a/>");
  EXPECT_EQ(THtXMLNode(u"<a>x</a>").UTF8FormattedCode(true),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<a>x</a>");
}

// What a reader sees of one element: its name, attributes and direct character data.
struct TXmlPeerElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::string Text;

  bool operator==(const TXmlPeerElement&) const = default;
};

// Indenting adds blanks to the text the peer reads, so both sides drop all blanks before an
// indented output is compared. The outputs without indentation are still compared blank for blank.
std::string XmlPeerWithoutBlanks(std::string s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return s;
}

// Lists our elements in document order. Direct text is the content of the element plus that of its
// untagged children except comments and directives, so CDATA counts: the fixture's root gets
// "t<raw>".
std::vector<TXmlPeerElement> XmlPeerOurElements(const THtNode& Root) {
  std::vector<TXmlPeerElement> Elements;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const THtNode&)> Visit = [&](const THtNode& Node) {
    TXmlPeerElement Element{rtl::UTF8Encode(Node.fTag), {}, rtl::UTF8Encode(Node.fContent)};
    if (Node.fAttributes) {
      for (const THtAttribute& a : Node.fAttributes->List())
        Element.Attributes.emplace_back(rtl::UTF8Encode(a.Name), rtl::UTF8Encode(a.Value));
    }
    for (int32_t i = 0; i < Node.GetCount(); ++i) {
      const THtNode* Child = Node.GetNode(i);
      if (Child->fTag.empty() && Child->TagType != htComment && Child->TagType != htDirective)
        Element.Text += rtl::UTF8Encode(Child->fContent);
    }
    // Stored before the children are visited, which puts a parent ahead of its descendants as in
    // the libxml2 walk.
    Elements.push_back(std::move(Element));
    for (int32_t i = 0; i < Node.GetCount(); ++i) {
      if (!Node.GetNode(i)->fTag.empty()) Visit(*Node.GetNode(i));
    }
  };
  Visit(Root);
  return Elements;
}

// Builds the same list from a libxml2 tree. That library splits x:item into a prefix and a local
// name, so the two are joined again to match our tags.
std::vector<TXmlPeerElement> XmlPeerLibxmlElements(xmlDocPtr Doc) {
  std::vector<TXmlPeerElement> Elements;
  auto Text = [](const xmlChar* s) {
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  std::function<void(xmlNodePtr)> Visit = [&](xmlNodePtr Node) {
    TXmlPeerElement Element;
    Element.Name =
        Node->ns && Node->ns->prefix ? Text(Node->ns->prefix) + ":" + Text(Node->name) : Text(Node->name);
    for (xmlAttrPtr a = Node->properties; a; a = a->next) {
      // The returned string is allocated by libxml2 and has to be released with xmlFree, after
      // Text has copied it. Text turns a null into an empty string.
      xmlChar* Value = xmlNodeListGetString(Doc, a->children, 1);
      const std::string Name =
          a->ns && a->ns->prefix ? Text(a->ns->prefix) + ":" + Text(a->name) : Text(a->name);
      Element.Attributes.emplace_back(Name, Text(Value));
      xmlFree(Value);
    }
    // libxml2 keeps namespace declarations apart from the attributes, while our nodes list them as
    // attributes. They are added back here, for example as xmlns:x with the value urn:x.
    for (xmlNsPtr ns = Node->nsDef; ns; ns = ns->next)
      Element.Attributes.emplace_back(ns->prefix ? "xmlns:" + Text(ns->prefix) : "xmlns", Text(ns->href));
    std::sort(Element.Attributes.begin(), Element.Attributes.end());
    for (xmlNodePtr Child = Node->children; Child; Child = Child->next) {
      if (Child->type == XML_TEXT_NODE || Child->type == XML_CDATA_SECTION_NODE)
        Element.Text += Text(Child->content);
    }
    Elements.push_back(std::move(Element));
    for (xmlNodePtr Child = Node->children; Child; Child = Child->next) {
      if (Child->type == XML_ELEMENT_NODE) Visit(Child);
    }
  };
  Visit(xmlDocGetRootElement(Doc));
  return Elements;
}

// Parses Output with libxml2 and expects the same elements as in Node. A null document means the
// text was not well formed and ends the check. XML_PARSE_NONET keeps the parser off the network.
void XmlPeerCheck(const THtXMLNode& Node, const std::string& Output, bool Indented) {
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> Doc(
      xmlReadMemory(Output.data(), static_cast<int>(Output.size()), nullptr, "utf-8", XML_PARSE_NONET),
      xmlFreeDoc);
  ASSERT_NE(Doc, nullptr) << Output;
  std::vector<TXmlPeerElement> Ours = XmlPeerOurElements(Node);
  std::vector<TXmlPeerElement> Theirs = XmlPeerLibxmlElements(Doc.get());
  for (auto* List : {&Ours, &Theirs}) {
    for (TXmlPeerElement& e : *List) {
      // Attribute order has no meaning in XML, so both sides are sorted before comparing.
      std::sort(e.Attributes.begin(), e.Attributes.end());
      if (Indented) e.Text = XmlPeerWithoutBlanks(e.Text);
    }
  }
  // Must stop on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(Ours.size(), Theirs.size()) << Output;
  for (size_t i = 0; i < Ours.size(); ++i) {
    EXPECT_EQ(Ours[i].Name, Theirs[i].Name) << Output;
    EXPECT_EQ(Ours[i].Attributes, Theirs[i].Attributes) << Output;
    EXPECT_EQ(Ours[i].Text, Theirs[i].Text) << Output;
  }
}

TEST(XmlWriter, OutputIsWellFormedForAPeerReader) {
  std::vector<std::unique_ptr<THtXMLNode>> Documents;
  Documents.push_back(std::make_unique<THtXMLNode>(kXmlWriterFixture));
  Documents.push_back(std::make_unique<THtXMLNode>(
      u"<?xml version=\"1.0\"?><root xmlns:x=\"urn:x\"><x:item id=\"1\" note=\"a &quot;b&quot; &amp; "
      u"&lt;c&gt; "
      u"'d'\">caf&#233; &amp; &#x1F600; more</x:item><empty/><![CDATA[a]]b]]><!-- note --></root>"));
  // nbsp and mdash are not predefined in XML, so the peer would reject the output if they were
  // written back as named entities.
  Documents.push_back(std::make_unique<THtXMLNode>(
      u"<p>one <b>two</b> three<i>4&nbsp;&mdash;</i>five<q xml:space=\"preserve\">  </q></p>"));
  Documents.push_back(THtXMLNode::CreatefromJSON(
      uR"({"name":"A & B","list":[1,"<x>",{"k":"\"q\""}],"nested":{"deep":[[]], "t":"a>b"}})"));
  for (const auto& Node : Documents) {
    SCOPED_TRACE(rtl::UTF8Encode(Node->Code()));
    XmlPeerCheck(*Node, rtl::UTF8Encode(Node->Code()), false);
    XmlPeerCheck(*Node, rtl::UTF8Encode(Node->FormattedCode()), true);
    XmlPeerCheck(*Node, Node->UTF8Code(true), false);
    XmlPeerCheck(*Node, Node->UTF8FormattedCode(true), true);
  }
}

}  // namespace
}  // namespace vexo
