// The HTML writer: a node and its subtree as HTML text, with nothing added (no line breaks, no
// indentation) and text escaped only where it needs it.
#include "vexo/core/html/html_writer.h"

#include <string_view>

#include "core/html/html_tree_rules.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

// "xbody" stands for a body element that the document keeps apart; it is written as "body".
std::u16string_view HtmlWriterTagName(const String& Tag) {
  return Tag == u"xbody" ? std::u16string_view(u"body") : std::u16string_view(Tag);
}

bool HtmlWriterHasAttributes(const THtNode& Node) {
  return Node.fAttributes && Node.fAttributes->Count() > 0;
}

// A comment ends at the first ">" after two dashes, the opening ones included, so a text that
// begins with ">" or "->" (an unclosed "<!-x>" leaves such a text) would end a comment opened with
// "<!--" at once. The reader skips the fourth character of the opening whatever it is: a blank
// there keeps the text whole.
void HtmlWriterAddComment(const String& Content, TFastString& FS) {
  const bool closesAtOnce = Content.starts_with(u">") || Content.starts_with(u"->");
  FS.Add(closesAtOnce ? u"<!- " : u"<!--").Add(Content).Add(u"-->");
}

void HtmlWriterAddDirective(const String& Content, TFastString& FS) {
  FS.Add2Char(u'<', u'?').Add(Content).Add2Char(u'?', u'>');
}

void HtmlWriterAddEndTag(const String& Tag, TFastString& FS) {
  FS.Add2Char(u'<', u'/').Add(HtmlWriterTagName(Tag)).AddChar(u'>');
}

// Text, or a comment, directive or CDATA section, by the kind the parser gave it.
void HtmlWriterAddUntagged(const THtNode& Node, TFastString& FS) {
  switch (Node.TagType) {
    case htComment:
      HtmlWriterAddComment(Node.fContent, FS);
      break;
    case htDirective:
      HtmlWriterAddDirective(Node.fContent, FS);
      break;
    case htCData:
      FS.Add(u"<![CDATA[").Add(Node.fContent).Add(u"]]>");
      break;
    default:
      HtmlEncodeTo(FS, Node.fContent);
      break;
  }
}

// A script or style body is written exactly as it was read.
void HtmlWriterAddRawTextElement(const THtNode& Node, TFastString& FS) {
  FS.AddChar(u'<').Add(Node.fTag);
  if (HtmlWriterHasAttributes(Node)) FS.AddChar(u' ').Add(Node.fAttributes->AsString());
  FS.AddChar(u'>').Add(Node.fContent);
  HtmlWriterAddEndTag(Node.fTag, FS);
}

// An element without attributes and children; the "!" and "?" nodes are comments and directives.
void HtmlWriterAddBareElement(const THtNode& Node, TFastString& FS) {
  if (Node.fTag == u"!") {
    HtmlWriterAddComment(Node.fContent, FS);
  } else if (Node.fTag == u"?") {
    HtmlWriterAddDirective(Node.fContent, FS);
  } else if (IsHtmlVoidElement(Node.fTag)) {
    FS.AddChar(u'<').Add(Node.fTag).Add2Char(u'/', u'>');
  } else {
    FS.AddChar(u'<').Add(HtmlWriterTagName(Node.fTag)).AddChar(u'>');
    HtmlWriterAddEndTag(Node.fTag, FS);
  }
}

// Reading drops a line break right after such an element's start tag, so a text child that
// begins with one needs another in front of it to come back whole.
bool HtmlWriterStartsWithDroppedNewline(const THtmlNode& Node) {
  if (!IsHtmlLeadingNewlineDropped(Node.fTag)) return false;
  const THtNode* first = Node.GetNode(0);
  if (!first->fTag.empty() || first->TagType != htString) return false;
  return first->fContent.starts_with(u'\n') || first->fContent.starts_with(u'\r');
}

void HtmlWriterAddChildren(const THtmlNode& Node, TFastString& FS) {
  for (int32_t i = 0; i < Node.GetCount(); ++i)
    if (const THtmlNode* child = Node.Node(i)) child->FastInnerHTML(FS);
}

}  // namespace

void HtmlWriteTagOpen(const THtNode& Node, TFastString& FS) {
  FS.AddChar(u'<').Add(HtmlWriterTagName(Node.fTag));
  if (Node.fTag == u"meta" && rtl::SameText(Node.GetAttribute(u"http-equiv"), u"content-type")) {
    FS.Add(u" http-equiv=\"Content-Type\" content=\"text/html;");
    if (!FS.Charset.empty()) FS.Add(u" charset=").Add(FS.Charset);
    FS.AddChar(u'"');
  } else if (Node.fAttributes) {
    Node.fAttributes->FastAsString(FS);
  }
}

// A node without a parent is the container of what was parsed: only its content is written.
void THtmlNode::FastInnerHTML(TFastString& FS) const {
  if (fTag.empty()) {
    HtmlWriterAddUntagged(*this, FS);
    if (fParent) return;
  } else if (fTag == u"script" || fTag == u"style") {
    HtmlWriterAddRawTextElement(*this, FS);
    return;
  } else if (!HtmlWriterHasAttributes(*this) && GetCount() == 0) {
    if (fParent) HtmlWriterAddBareElement(*this, FS);
    return;
  }
  if (!fParent) {
    HtmlWriterAddChildren(*this, FS);
    return;
  }
  HtmlWriteTagOpen(*this, FS);
  if (GetCount() == 0) {
    if (IsHtmlVoidElement(fTag)) {
      FS.Add2Char(u'/', u'>');
    } else {
      FS.AddChar(u'>');
      HtmlWriterAddEndTag(fTag, FS);
    }
    return;
  }
  FS.AddChar(u'>');
  if (HtmlWriterStartsWithDroppedNewline(*this)) FS.AddChar(u'\n');
  HtmlWriterAddChildren(*this, FS);
  HtmlWriterAddEndTag(fTag, FS);
}

String THtmlNode::GetOuterHTML() const {
  TFastString fs(HtmlWriterFirstChunk);
  FastInnerHTML(fs);
  return fs.AsString();
}

String THtmlNode::GetInnerHTML() const {
  TFastString fs(HtmlWriterFirstChunk);
  HtmlWriterAddChildren(*this, fs);
  return fs.AsString();
}

}  // namespace vexo
