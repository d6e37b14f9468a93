// The entry points that build or rebuild part of an HTML tree from text: Parse, SetInnerHTML,
// SetOuterHTML, AddHTML and ParseAttributes from text. Each runs the tree builder over a parser of
// its own.
#include <string_view>

#include "core/html/html_tree_rules.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"

namespace vexo {

namespace {

THtmlNode* ParseEntryTreeRoot(THtmlNode& Node) {
  return dynamic_cast<THtmlNode*>(Node.THtNode::Root());
}

void ParseEntryClearChildren(THtmlNode& Node) {
  if (Node.fNodes) Node.fNodes->Clear();
}

bool ParseEntryHasDocumentChild(const THtmlNode& Node) {
  for (int32_t i = 0; i < Node.GetCount(); ++i) {
    const String& tag = Node.GetNode(i)->fTag;
    if (tag == u"body" || tag == u"html") return true;
  }
  return false;
}

bool ParseEntryIsBlank(std::u16string_view Text) {
  for (const Char c : Text)
    if (c > u' ') return false;
  return true;
}

// The first item that is no declaration, passing over one blank text after each declaration.
bool ParseEntryReadFirstItem(THtmlParser& HP) {
  bool read = HP.NextItem();
  while (read && HP.TagType == htCustom) {
    read = HP.NextItem();
    if (read && HP.TagType == htString && ParseEntryIsBlank(HP.Value)) read = HP.NextItem();
  }
  return read;
}

// A temporary "div" child that collects what a parse builds.
THtmlNode* ParseEntryAddHolder(THtmlNode& Node) {
  static const String kHolderTag = u"div";
  THtmlNode* holder = Node.AddChild(Node.GetElementClass(kHolderTag, nullptr));
  holder->SetTag(kHolderTag);
  return holder;
}

// The holder's children go into Node where the holder stands; the holder goes.
void ParseEntryDissolveHolder(THtmlNode& Node, THtmlNode* Holder) {
  Holder->MoveChildrentoParent(true);
  Node.DeleteChild(Holder);
}

}  // namespace

void THtmlNode::Parse(const String& html) {
  ParseDecoded(html, heDefault);
}

void THtmlNode::ParseDecoded(const String& html, THtmlEncoding Encoding) {
  ParseEntryClearChildren(*this);
  THtmlParser parser(TTextInPlace{html}, false, Encoding);
  parser.GlobalRoot = ParseEntryTreeRoot(*this);
  InternalParse(parser);
  if (!fParent && !ParseEntryHasDocumentChild(*this)) fTag = u"body";
}

// The text is parsed inside a "div" that stands for this node, so that a stray "</div>" in Value
// ends the parse there.
void THtmlNode::SetInnerHTML(const String& Value) {
  ParseEntryClearChildren(*this);
  THtmlNode* holder = ParseEntryAddHolder(*this);
  THtmlParser parser(u"<div>" + Value + u"</div>");
  parser.Root = holder;
  parser.GlobalRoot = ParseEntryTreeRoot(*this);
  if (parser.NextItem()) holder->InternalParse(parser);
  ParseEntryDissolveHolder(*this, holder);
}

// This node becomes the first element of Value. An end tag first leaves it empty, with that item's
// kind; a void element takes no content; a script or style element keeps its body.
void THtmlNode::SetOuterHTML(const String& Value) {
  ParseEntryClearChildren(*this);
  fAttributes.reset();
  THtmlParser parser(Value);
  parser.Root = this;
  parser.GlobalRoot = ParseEntryTreeRoot(*this);
  if (!ParseEntryReadFirstItem(parser)) return;
  if (parser.IsCloseTag) {
    TagType = parser.TagType;
    return;
  }
  if (parser.TagType == htIdent && IsHtmlVoidElement(parser.Tag)) parser.TagClosed = true;
  const bool rawText = parser.TagType == htScript || parser.TagType == htStyle;
  InternalParse(parser);
  if (rawText) SetContent(parser.Value);
}

// The holder is the parse's root, as in SetInnerHTML: a start tag that closes elements implicitly
// ("li" under a list, a block in a paragraph) stops there instead of closing the holder itself,
// which would end the parse and lose the rest.
THtmlNode* THtmlNode::AddHTML(const String& HTML) {
  THtmlNode* holder = ParseEntryAddHolder(*this);
  THtmlParser parser(TTextInPlace{HTML}, false, heDefault);
  parser.Root = holder;
  parser.GlobalRoot = ParseEntryTreeRoot(*this);
  holder->InternalParse(parser);
  THtmlNode* first = holder->GetCount() > 0 ? holder->Node(0) : nullptr;
  ParseEntryDissolveHolder(*this, holder);
  return first;
}

void THtmlNode::ParseAttributes(const String& s) {
  THtmlParser parser(u"<x " + s + u"/>");
  if (parser.NextItem()) ParseAttributes(parser);
}

}  // namespace vexo
