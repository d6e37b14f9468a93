/*
 * Implements tree work on HTML nodes: creating children, moving them between parents, searching
 * upward by tag, numbering elements and re-decoding text. Child lists and parent pointers are
 * separate state, so the bulk moves change the lists first and set the parents last. Upward
 * searches follow fParent and give up at null or at a node that is its own parent, while numbering
 * and re-decoding walk forward.
 */
#include "vexo/core/html/html_node.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtmlNode, THtNode, THtmlNodeClass)

namespace {

bool HtmlNodeTagIn(const THtNode* Node, std::initializer_list<std::u16string_view> Tags) {
  return std::ranges::find(Tags, std::u16string_view(Node->fTag)) != Tags.end();
}

// One step up, stopping at a node that is its own parent.
const THtNode* HtmlNodeStepUp(const THtNode* Node) {
  return Node->fParent == Node ? nullptr : Node->fParent;
}

void HtmlNodeReDecode(String& Text, THtmlEncoding Encoding, uint32_t CodePage) {
  if (!Text.empty()) ReDecodeAnsiText(Text, Encoding, CodePage);
}

}  // namespace

// The recursion ends at a node without a parent, which answers with its own class.
const THtmlNodeClass* THtmlNode::GetElementClass(const String& Tag, THtmlNode* Root) {
  if (Root) return Root->GetElementClass(Tag, nullptr);
  if (!fParent) return ClassTypeAs<THtmlNodeClass>();
  auto* treeRoot = dynamic_cast<THtmlNode*>(THtNode::Root());
  return treeRoot ? treeRoot->GetElementClass(Tag, nullptr) : ClassTypeAs<THtmlNodeClass>();
}

THtmlNode* THtmlNode::AddChild(const THtmlNodeClass* NodeClass) {
  // The smart pointer frees the child if linking it throws, so release comes last.
  std::unique_ptr<THtmlNode> child(NodeClass->Create());
  child->SetParent(this);
  GetNodes()->AddNode(child.get());
  return child.release();
}

void THtmlNode::MoveChildrentoParent(bool ABefore) {
  if (!fParent || GetCount() == 0) return;
  std::vector<THtNode*> moving;
  for (THtNode* child : *fNodes)
    moving.push_back(child);
  THtNodeList* siblings = fParent->GetNodes();
  // Read before any insert, because inserting shifts this node: at index 2 with two children, they
  // take 2 and 3 and this node ends at 4.
  int32_t at = NodeIndex();
  for (THtNode* child : moving)
    siblings->InsertNode(at++, child);
  fNodes->SetCount(0);
  for (THtNode* child : moving)
    child->SetParent(fParent);
}

THtmlNode* THtmlNode::Node(int32_t Index) const {
  return dynamic_cast<THtmlNode*>(GetNode(Index));
}

THtmlNode* THtmlNode::Parent() const {
  return fParent && fParent->HasClassMark(cmHtmlNode) ? static_cast<THtmlNode*>(fParent) : nullptr;
}

THtmlNode* THtmlNode::FindNode(const String& NodeName) const {
  return dynamic_cast<THtmlNode*>(THtNode::FindNode(NodeName));
}

void THtmlNode::MoveNode(THtNode* OldNode, THtNode* NewNode) {
  THtNodeList* children = GetNodes();
  children->Move(children->IndexOfNode(OldNode), children->IndexOfNode(NewNode));
}

void THtmlNode::MoveChildrento(THtNode* E, int32_t Index) {
  if (E == this || GetCount() == 0) return;
  std::vector<THtNode*> moving;
  std::vector<THtNode*> staying;
  // E itself or an ancestor of E stays, since moving it under E would close a cycle. With children
  // a, b, c and E inside b, only a and c move.
  for (THtNode* child : *fNodes)
    (child == E || E->HasAsParent(child) ? staying : moving).push_back(child);
  THtNodeList* target = E->GetNodes();
  int32_t at = Index == -1 ? target->Count() : Index;
  // An index outside E's children raises here, before anything moved.
  for (THtNode* child : moving)
    target->InsertNode(at++, child);
  fNodes->SetCount(0);
  for (THtNode* child : staying)
    fNodes->AddNode(child);
  for (THtNode* child : moving)
    child->SetParent(E);
}

// A node without a tag gets the number of the last tagged node before it. For a root holding a p
// with text and then a b, the p and its text give 1 and the b gives 2.
int32_t THtmlNode::AbsoluteTagIndex() const {
  const THtNode* root = THtNode::Root();
  if (root == this) return 0;
  int32_t result = 0;
  for (const THtNode* node = root->NextNode(); node; node = node->NextNode()) {
    if (!node->fTag.empty()) ++result;
    if (node == this) break;
  }
  return result;
}

// Returns the node just below the matching ancestor: from a text inside li inside ul, the tag ul
// yields the li. A match on the starting node itself gives null, as does reaching Root first.
THtmlNode* THtmlNode::FloatUpTo(std::initializer_list<std::u16string_view> Tags, const THtNode* Root) const {
  const THtNode* previous = nullptr;
  for (const THtNode* node = this; node && node != Root; node = HtmlNodeStepUp(node)) {
    if (HtmlNodeTagIn(node, Tags)) return dynamic_cast<THtmlNode*>(const_cast<THtNode*>(previous));
    previous = node;
  }
  return nullptr;
}

THtmlNode* THtmlNode::FloatUpOver(std::initializer_list<std::u16string_view> Tags, const THtNode* Root,
                                  bool CrossTableParts) const {
  for (const THtNode* node = this; node && node != Root; node = HtmlNodeStepUp(node)) {
    if (HtmlNodeTagIn(node, Tags)) return dynamic_cast<THtmlNode*>(const_cast<THtNode*>(node));
    // Tested after Tags, so a search for td that starts inside a cell still finds that cell.
    if (!CrossTableParts && HtmlNodeTagIn(node, {u"td", u"th", u"tr", u"table", u"tbody", u"thead"}))
      return nullptr;
  }
  return nullptr;
}

void THtmlNode::ToggleClass(const String& CSSClass) {
  if (HasClass(CSSClass))
    RemoveClass(CSSClass);
  else
    AddClass(CSSClass);
}

void THtmlNode::EnumerateElements() {
  int32_t number = 0;
  for (THtNode* node = this; node; node = node->NextNode()) {
    // Skipped nodes use up no number, so the ids run 0, 1, 2 without gaps.
    if (node->fTag.empty() || node->fTag == u"!" || node->fTag == u"?") continue;
    const String text = rtl::IntToStr(number++);
    node->SetAttr(u"_id", text);
    if (rtl::SameText(node->fTag, u"datapacket") && !node->HasAttribute(u"id")) node->SetAttr(u"id", text);
  }
}

// Encodings other than these two leave the tree untouched. Node content and attribute values are
// re-decoded, tags and attribute names are not.
void THtmlNode::ChangeEncoding(THtmlEncoding Encoding, uint32_t CodePage) {
  if (Encoding != heUTF8 && Encoding != heANSI) return;
  for (THtNode* node = this; node; node = node->NextNodeBelow(this)) {
    HtmlNodeReDecode(node->fContent, Encoding, CodePage);
    if (!node->fAttributes) continue;
    for (int32_t i = 0; i < node->fAttributes->Count(); ++i) {
      String value = node->fAttributes->GetValue(i);
      HtmlNodeReDecode(value, Encoding, CodePage);
      node->fAttributes->SetValue(i, value);
    }
  }
}

}  // namespace vexo
