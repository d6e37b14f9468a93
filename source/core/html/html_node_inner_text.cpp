// The text of an HTML node as a user would see it.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

constexpr std::u16string_view kInnerTextLineBreak = u"\r\n";

// The blocks whose text is set off by a line break.
bool InnerTextIsBlock(const String& Tag) {
  static constexpr std::u16string_view kBlocks[] = {u"p",  u"pre", u"blockquote", u"li", u"tr", u"div",
                                                    u"h1", u"h2",  u"h3",         u"h4", u"h5"};
  return std::ranges::find(kBlocks, std::u16string_view(Tag)) != std::end(kBlocks);
}

// Script, style, comment, directive and CDATA nodes show nothing, not even their children.
bool InnerTextIsHidden(const THtNode* Node) {
  switch (Node->TagType) {
    case htScript:
    case htStyle:
    case htComment:
    case htDirective:
    case htCData:
      return true;
    default:
      return Node->fTag == u"script" || Node->fTag == u"style" || Node->fTag == u"!" || Node->fTag == u"?";
  }
}

bool InnerTextIsTextNode(const THtNode* Node) {
  return Node->fTag.empty() && Node->TagType != htCData;
}

bool InnerTextIsBlankText(const THtNode* Node) {
  return InnerTextIsTextNode(Node) && std::ranges::all_of(Node->fContent, [](Char c) { return c <= u' '; });
}

// A block at the very start of a block (or of the body) needs no line break of its own.
bool InnerTextStartsParentBlock(const THtNode* Node) {
  const THtNode* parent = Node->fParent;
  if (!parent || !(InnerTextIsBlock(parent->fTag) || parent->fTag == u"body")) return false;
  const int32_t index = Node->NodeIndex();
  for (int32_t i = 0; i < index; ++i)
    if (!InnerTextIsBlankText(parent->GetNode(i))) return false;
  return true;
}

// One open node of the inner-text walk: the next child to visit and the text gathered so far.
struct InnerTextLevel {
  const THtmlNode* Node;
  int32_t Next;
  String Text;
};

}  // namespace

bool THtmlNode::InnerTextHidden() const {
  return InnerTextIsHidden(this);
}

bool THtmlNode::InnerTextOwnPart(String& Text) const {
  if (fTag == u"br")
    Text += kInnerTextLineBreak;
  else if (fTag != u"a" && fTag != u"img")
    Text += fContent;
  return fTag != u"noscript";
}

void THtmlNode::InnerTextFinish(String& Text) const {
  if (!Text.empty() && InnerTextIsBlock(fTag)) {
    Text = rtl::Trim(Text);
    if (!InnerTextStartsParentBlock(this)) Text.insert(0, kInnerTextLineBreak);
  }
  if ((fTag == u"td" || fTag == u"th") && fParent && fParent->LastChildTag() != this) Text += u'\t';
}

// A loop over (node, next child, text so far): each node's text is finished when its last child
// is done and goes to its parent's.
String THtmlNode::GetInnerText() const {
  if (InnerTextHidden()) return String();
  std::vector<InnerTextLevel> open;
  open.push_back({this, 0, String()});
  if (!InnerTextOwnPart(open.back().Text)) return std::move(open.back().Text);
  for (;;) {
    InnerTextLevel& level = open.back();
    if (level.Next < level.Node->GetCount()) {
      const THtmlNode* child = level.Node->Node(level.Next++);
      if (!child || child->InnerTextHidden()) continue;
      String own;
      if (child->InnerTextOwnPart(own))
        open.push_back({child, 0, std::move(own)});
      else
        level.Text += own;
      continue;
    }
    level.Node->InnerTextFinish(level.Text);
    String text = std::move(level.Text);
    open.pop_back();
    if (open.empty()) return text;
    open.back().Text += text;
  }
}

void THtmlNode::SetInnerText(const String& Value) {
  THtNode* text = GetCount() > 0 && InnerTextIsTextNode(GetNode(0)) ? GetNode(0) : nullptr;
  while (GetCount() > (text ? 1 : 0))
    DeleteChild(GetNode(GetCount() - 1));
  if (!text) text = AddChild(GetElementClass(String(), nullptr));
  text->SetContent(Value);
}

String THtmlNode::GetRawInnerText() const {
  if (InnerTextIsHidden(this) || fTag == u"noscript") return String();
  String result;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (const THtmlNode* child = Node(i)) result += child->GetRawInnerText();
  return result;
}

}  // namespace vexo
