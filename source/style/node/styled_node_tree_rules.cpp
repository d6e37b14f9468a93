// HTML's tree rules on top of the lenient builder: the elements a start tag closes implicitly, and
// the renames of nested documents and colour shorthand tags once an element is built.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "vexo/core/html/html_parser.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

bool TagRuleIn(std::u16string_view Tag, std::initializer_list<std::u16string_view> Tags) {
  return std::ranges::find(Tags, Tag) != Tags.end();
}

// What a row may hold without closing its table.
bool TagRuleStaysInRow(std::u16string_view Tag) {
  return TagRuleIn(Tag, {u"tr", u"tbody", u"thead", u"tfoot", u"caption", u"td", u"th", u"font"});
}

// What a head may hold.
bool TagRuleStaysInHead(std::u16string_view Tag) {
  return TagRuleIn(
      Tag, {u"base", u"basefont", u"bgsound", u"link", u"meta", u"script", u"style", u"title", u"noscript"});
}

// The block starts that close an open paragraph.
bool TagRuleClosesParagraph(std::u16string_view Tag) {
  static constexpr std::u16string_view kBlocks[] = {
      u"address", u"article",  u"aside",      u"blockquote", u"center",  u"details", u"dir",    u"div",
      u"dl",      u"fieldset", u"figcaption", u"figure",     u"footer",  u"header",  u"hgroup", u"menu",
      u"nav",     u"ol",       u"p",          u"pre",        u"section", u"summary", u"ul",     u"h1",
      u"h2",      u"h3",       u"h4",         u"h5",         u"h6"};
  return std::ranges::find(kBlocks, Tag) != std::end(kBlocks);
}

// A start tag beginning with "t" inside Node: the open table part it closes.
THtmlNode* TagRuleTablePart(const THtmlNode& Node, std::u16string_view Tag, const THtmlNode* Root) {
  if (Tag == u"thead" || Tag == u"tbody") return Node.FloatUpTo({u"table"}, Root);
  if (Tag == u"tr") {
    if (THtmlNode* section = Node.FloatUpTo({u"thead", u"tbody", u"tfoot", u"table"}, Root)) return section;
    if (TagRuleIn(Node.Tag(), {u"thead", u"tbody", u"tfoot", u"table"})) return nullptr;
    return Node.FloatUpOver({u"tr"}, Root, true);
  }
  if (Tag == u"td" || Tag == u"th") return Node.FloatUpTo({u"tr"}, Root);
  if (Tag == u"table" && Node.Tag() == u"table") return const_cast<THtmlNode*>(&Node);
  return nullptr;
}

}  // namespace

THtmlNode* TStyledHTMLNode::CheckTagOrder(const String& Tag, THtmlNode* Root) {
  if (fTag == u"tr" && !TagRuleStaysInRow(Tag)) return FloatUpOver({u"table"}, Root, true);
  if (!Tag.empty() && Tag.front() == u't') return TagRuleTablePart(*this, Tag, Root);
  if (Tag == u"li") return FloatUpTo({u"ul", u"ol"}, Root);
  if (Tag == u"dt" || Tag == u"dd") return FloatUpTo({u"dl"}, Root);
  // Options are mostly written without end tags; left open, each would hold the next and a list
  // would read only its first.
  if (Tag == u"option") return FloatUpTo({u"select", u"datalist", u"optgroup"}, Root);
  if (Tag == u"optgroup") return FloatUpTo({u"select", u"datalist"}, Root);
  if (Tag == u"body") return FloatUpOver({u"head"}, Root, false);
  if (fTag == u"head" && !TagRuleStaysInHead(Tag)) return this;
  if (TagRuleClosesParagraph(Tag)) return FloatUpOver({u"p"}, Root, false);
  return nullptr;
}

THtmlNode* TStyledHTMLNode::InternalParse(THtmlParser& HP) {
  THtmlNode* result = THtmlNode::InternalParse(HP);
  RenameParsedElement();
  return result;
}

bool TStyledHTMLNode::IsNestedBody() const {
  return fTag == u"body" && fParent && fParent->fTag != u"foreignobject" &&
         (THtNode::Root()->fTag == u"body" || HasParentTag(u"body"));
}

void TStyledHTMLNode::RenameParsedElement() {
  if (!fParent) return;
  if (IsNestedBody()) {
    fTag = u"xbody";
  } else if (fTag == u"html") {
    if (UpTo({u"html", u"body"})) fTag = u"xhtml";
  } else if (fTag.starts_with(u"c:")) {
    ParseAttribute(u"color", fTag.substr(2));
    fTag = u"span";
  }
}

}  // namespace vexo
