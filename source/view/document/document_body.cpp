// Normalising the top of a document's tree: the title, an "html" child absorbed, the body found or
// made, the document's tag.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "vexo/core/html/html_attributes.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

bool HasTagAmong(const THtNode& Node, std::initializer_list<std::u16string_view> Tags) {
  for (const std::u16string_view tag : Tags)
    if (Node.fTag == tag) return true;
  return false;
}

// Beside a body, only these may stand at the top of the tree.
bool MayStandBesideBody(const THtNode& Node) {
  return HasTagAmong(Node, {u"", u"!", u"head", u"style", u"meta", u"link", u"report-objects", u"script"});
}

// What stays at the top when a body is made.
bool StaysAboveBody(const THtNode& Node) {
  return HasTagAmong(Node, {u"head", u"style", u"script", u"meta", u"link"});
}

// A found body is kept only when at most one other top-level node has content of its own.
bool AcceptsBody(const THtDocument& Document) {
  int32_t contentNodes = 0;
  for (int32_t i = 0; i < Document.GetCount(); ++i)
    if (!MayStandBesideBody(*Document.GetNode(i))) ++contentNodes;
  return contentNodes <= 1;
}

// The single "html" child gives the document its attributes and tag; its children move up. False
// when there is no such child.
bool AbsorbHtmlChild(THtDocument& Document) {
  if (Document.GetCount() != 1) return false;
  auto* html = AsElement(Document.GetNode(0));
  if (!html || html->fTag != u"html") return false;
  Document.fAttributes = std::move(html->fAttributes);
  Document.fTag = u"html";
  html->MoveChildrentoParent(true);
  Document.DeleteChild(html);
  return true;
}

// Every top-level node but the head's kind moves, in order, into Body, appended last.
void MoveContentInto(THtDocument& Document, TElement* Body) {
  THtNodeList& children = *Document.GetNodes();
  std::vector<THtNode*> staying;
  std::vector<THtNode*> moving;
  for (THtNode* child : children)
    (child == Body || StaysAboveBody(*child) ? staying : moving).push_back(child);
  children.SetCount(0);
  for (THtNode* child : staying)
    children.AddNode(child);
  THtNodeList& content = *Body->GetNodes();
  for (THtNode* child : moving) {
    content.AddNode(child);
    child->SetParent(Body);
  }
}

}  // namespace

// A document is its own body only before its first parse: every parsed document ends with a body
// element, generated when the text has none or one beside other content. Nodes that moved are
// keyed again with the whole tree; the parse keyed the rest in document order already.
void THtDocument::FindBodyElement() {
  if (THtmlNode* title = FindNode(u"title")) fTitle = title->GetInnerText();
  bool moved = AbsorbHtmlChild(*this);
  THtNode* body = NodebyName(u"body");
  if (!body) body = NodebyName(u"html/body");
  BodyElement = AsElement(body);
  if (BodyElement && !AcceptsBody(*this)) BodyElement = nullptr;
  if (!BodyElement) {
    BodyElement = Add(CreateElement(u"body"));
    MoveContentInto(*this, BodyElement);
    moved = true;
  }
  if (fTag.empty()) fTag = u"html";
  if (moved) RecalcIndexes();
}

TElement* THtDocument::RootElementChild() const {
  for (int32_t i = 0; i < GetCount(); ++i)
    if (TElement* child = AsElement(GetNode(i)); child && child->fTag == u"html") return child;
  return nullptr;
}

// Each replaces the document's content as a parse does, with fetches of its own.
void THtDocument::SetInnerHTML(const String& Value) {
  BodyElement = this;
  fSheetFetches.clear();
  TElement::SetInnerHTML(Value);
  FindBodyElement();
}

void THtDocument::SetOuterHTML(const String& Value) {
  BodyElement = this;
  fSheetFetches.clear();
  TElement::SetOuterHTML(Value);
  FindBodyElement();
}

}  // namespace vexo
