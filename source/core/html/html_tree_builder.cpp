// The lenient tree builder: THtmlNode::InternalParse turns the pull parser's items into a subtree,
// one native frame per open element. It repairs misnested inline formatting, closes void elements
// by itself, puts table cells into rows and lets subclasses close elements implicitly through
// CheckTagOrder. Elements deeper than HtMaxParseDepth are added empty, so the recursion is bounded.
#include <utility>

#include "core/html/html_tree_rules.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"

namespace vexo {

namespace {

// One open element of the build: the node a parse starts on is level 0, each element a frame
// opens one level deeper. Each parser counts its own build, so a nested parse from a hook starts
// at 0 again.
class TreeBuilderFrame {
 public:
  explicit TreeBuilderFrame(THtmlParser& HP) : fParser(HP), fLevel(++HP.ParseDepth) {}
  ~TreeBuilderFrame() { --fParser.ParseDepth; }
  TreeBuilderFrame(const TreeBuilderFrame&) = delete;
  TreeBuilderFrame& operator=(const TreeBuilderFrame&) = delete;

  // Whether an element this frame opens may hold content of its own.
  bool CanDescend() const { return fLevel < HtMaxParseDepth; }

 private:
  THtmlParser& fParser;
  int32_t fLevel;
};

THtNode* TreeBuilderStackNode(const THtObjectList& Stack, int32_t Index) {
  return static_cast<THtNode*>(static_cast<rtl::TObject*>(Stack.Get(Index)));
}

// A child's result closes this node too when it is not one of this node's children.
THtmlNode* TreeBuilderPassesThrough(const THtmlNode& Node, THtmlNode* Result) {
  return Result && Result->fParent != &Node ? Result : nullptr;
}

bool TreeBuilderHoldsRows(const String& Tag) {
  return Tag == u"table" || Tag == u"tbody" || Tag == u"thead";
}

bool TreeBuilderIsCell(const String& Tag) {
  return Tag == u"td" || Tag == u"th";
}

// The open element that EndTag closes, walking up from From; the inline formatting elements passed
// on the way go on Stack to be opened again. Null when a barrier or the root stops the walk: "tr",
// "td" and "th" do not close through a table, other end tags not through any table part, "span"
// not through a "div".
THtmlNode* TreeBuilderFindClosed(THtNode* From, const String& EndTag, THtObjectList& Stack) {
  const bool rowOrCell = IsHtmlRowOrCell(EndTag);
  const bool tablePart = rowOrCell || EndTag == u"table";
  const bool span = EndTag == u"span";
  for (THtNode* node = From; node; node = node->fParent) {
    if (rowOrCell && node->fTag == u"table") return nullptr;
    if (!tablePart && IsHtmlTableFamily(node->fTag)) return nullptr;
    if (span && node->fTag == u"div") return nullptr;
    if (node->fTag == EndTag) return dynamic_cast<THtmlNode*>(node);
    if (IsHtmlFormattingElement(node->fTag)) Stack.Add(static_cast<rtl::TObject*>(node));
  }
  return nullptr;
}

// An end tag that does not name Node: the ancestor it closes, or null when it is dropped.
THtmlNode* TreeBuilderCloseUpTo(THtmlNode& Node, THtmlParser& HP) {
  THtObjectList& stack = HP.IncorrectStack;
  for (int32_t i = stack.Count() - 1; i >= 0; --i)
    if (TreeBuilderStackNode(stack, i)->fTag == HP.Tag) stack.Delete(i);
  const int32_t kept = stack.Count();
  THtmlNode* closed = TreeBuilderFindClosed(&Node, HP.Tag, stack);
  if (!closed) stack.SetCount(kept);
  return closed;
}

// Opens the top formatting element of the stack again as a child of Node, and hands it the current
// item, which further stacked elements then enclose in turn. At the depth limit the copy stays
// empty and the item comes back to Node.
THtmlNode* TreeBuilderReopen(THtmlNode& Node, THtmlParser& HP, const TreeBuilderFrame& Frame) {
  THtObjectList& stack = HP.IncorrectStack;
  const THtNode* closed = TreeBuilderStackNode(stack, stack.Count() - 1);
  stack.Delete(stack.Count() - 1);
  THtmlNode* copy = Node.AddChild(Node.GetElementClass(closed->fTag, HP.GlobalRoot));
  copy->SetTag(closed->fTag);
  copy->CopyAttributesFrom(closed);
  HP.RepeatCurrent = true;
  if (!Frame.CanDescend()) return nullptr;
  return TreeBuilderPassesThrough(Node, copy->InternalParse(HP));
}

THtmlNode* TreeBuilderAddLeaf(THtmlNode& Node, THtmlParser& HP, const String& ClassTag, const String& Tag,
                              THTMLTokenType Kind, const String& Content) {
  THtmlNode* child = Node.AddChild(Node.GetElementClass(ClassTag, HP.GlobalRoot));
  child->SetTag(Tag);
  child->TagType = Kind;
  child->SetContent(Content);
  return child;
}

// The text of Node's first child loses one leading line break (CR LF, LF or CR) where Node's tag
// drops it; a text that was only that break adds nothing.
void TreeBuilderAddText(THtmlNode& Node, THtmlParser& HP) {
  static const String kNoTag;
  std::u16string_view text = HP.Value;
  if (Node.GetCount() == 0 && IsHtmlLeadingNewlineDropped(Node.fTag)) {
    if (text.starts_with(u"\r\n"))
      text.remove_prefix(2);
    else if (text.starts_with(u'\n') || text.starts_with(u'\r'))
      text.remove_prefix(1);
    if (text.empty()) return;
  }
  TreeBuilderAddLeaf(Node, HP, kNoTag, kNoTag, htString, String(text));
}

// Text, an element start, a script or style element, a comment, a directive or a CDATA section
// becomes a child of Node; anything else (a declaration) is dropped. Gives the node an element's
// content closed when that is not the element itself.
THtmlNode* TreeBuilderAddItem(THtmlNode& Node, THtmlParser& HP, const TreeBuilderFrame& Frame) {
  static const String kNoTag;
  static const String kCommentTag = u"!";
  static const String kDirectiveTag = u"?";
  switch (HP.TagType) {
    case htString:
      TreeBuilderAddText(Node, HP);
      return nullptr;
    case htIdent: {
      THtmlNode* child = Node.AddChild(Node.GetElementClass(HP.Tag, HP.GlobalRoot));
      child->SetTag(HP.Tag);
      if (!Frame.CanDescend()) HP.TagClosed = true;
      return TreeBuilderPassesThrough(Node, child->InternalParse(HP));
    }
    case htScript:
    case htStyle:
      TreeBuilderAddLeaf(Node, HP, HP.Tag, HP.Tag, HP.TagType, HP.Value)->ParseAttributes(HP);
      return nullptr;
    case htComment:
      TreeBuilderAddLeaf(Node, HP, kCommentTag, kCommentTag, htComment, HP.Value)->ParseAttributes(HP);
      return nullptr;
    case htDirective:
      TreeBuilderAddLeaf(Node, HP, kDirectiveTag, kDirectiveTag, htDirective, HP.Value)->ParseAttributes(HP);
      return nullptr;
    case htCData:
      TreeBuilderAddLeaf(Node, HP, kCommentTag, kNoTag, htCData, HP.Value);
      return nullptr;
    default:
      return nullptr;
  }
}

// A cell straight under a table, tbody or thead gets a row of its own, which then parses the cell.
// At the depth limit the row stays empty and the cell is added empty beside it.
THtmlNode* TreeBuilderOpenRow(THtmlNode& Node, THtmlParser& HP, const TreeBuilderFrame& Frame) {
  static const String kRowTag = u"tr";
  THtmlNode* row = Node.AddChild(Node.GetElementClass(kRowTag, HP.GlobalRoot));
  row->SetTag(kRowTag);
  if (!Frame.CanDescend()) return TreeBuilderAddItem(Node, HP, Frame);
  HP.RepeatCurrent = true;
  return TreeBuilderPassesThrough(Node, row->InternalParse(HP));
}

}  // namespace

THtmlNode* THtmlNode::InternalParse(THtmlParser& HP) {
  const TreeBuilderFrame frame(HP);
  if (!HP.RepeatCurrent) {
    if (!HP.Tag.empty()) SetTag(HP.Tag);
    TagType = HP.TagType;
    ParseAttributes(HP);
    if (HP.TagClosed) return nullptr;
  }
  THtmlNode* result = nullptr;
  while (!result && HP.NextItem()) {
    if (HP.IsCloseTag) {
      if (HP.Tag == fTag) break;
      result = TreeBuilderCloseUpTo(*this, HP);
    } else if (HP.IncorrectStack.Count() > 0) {
      result = TreeBuilderReopen(*this, HP, frame);
    } else if (HP.TagType == htIdent && IsHtmlVoidElement(HP.Tag)) {
      HP.TagClosed = true;
      result = TreeBuilderAddItem(*this, HP, frame);
    } else if (HP.TagType == htIdent && TreeBuilderHoldsRows(fTag) && TreeBuilderIsCell(HP.Tag)) {
      result = TreeBuilderOpenRow(*this, HP, frame);
    } else if (THtmlNode* closing = HP.TagType == htIdent ? CheckTagOrder(HP.Tag, HP.Root) : nullptr) {
      // The item goes to the closed node's parent; this node's content did not end normally.
      HP.RepeatCurrent = true;
      return closing;
    } else {
      result = TreeBuilderAddItem(*this, HP, frame);
    }
  }
  AfterParse();
  return result;
}

void THtmlNode::ParseAttributes(THtmlParser& HP) {
  if (HP.Attributes) fAttributes = std::move(HP.Attributes);
}

}  // namespace vexo
