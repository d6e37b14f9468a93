/*
 * Holds an ordered list of nodes in two roles: the owning list of a node's children, and a
 * reference-counted selection such as THtNode::XPath returns. The chained calls return this same
 * list, cut down, refilled or just acted on, so the next call works on what the one before left in
 * it. Calls that swap the contents for parents, children or new nodes first pass RefuseOwningList.
 * Items are stored as untyped pointers, and NodeListItem and GetNode are the matching conversions
 * in and out.
 */
#include "vexo/core/tree/node_list.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtNodeList, THtObjectList, THtObjectListClass)

namespace {

// The conversion happens before the pointer enters an untyped slot. GetNode casts back through the
// same type, so the two must agree or the address could come out wrong.
rtl::TObject* NodeListItem(THtNode* Node) {
  return Node;
}

// Destroying a list that references still point to is a programming error: those references
// would dangle. A destructor cannot report it by raising, so it stops the program here.
void NodeListAbortOnLiveReferences(const rtl::TObject& List, int32_t References) {
  const std::string name = rtl::UTF8Encode(List.ClassName());
  std::fprintf(stderr, "%s destroyed with %d live references\n", name.c_str(), References);
  std::abort();
}

}  // namespace

bool THtNodeListEnumerator::MoveNext() {
  // The count is read again on each call, so a list that shrinks during a loop ends it early. With
  // 3 nodes, index 1 moves to 2, and the next call returns false with the index still at 2.
  if (!FList || FIndex >= FList->GetCount() - 1) return false;
  ++FIndex;
  return true;
}

THtNode* THtNodeListEnumerator::GetCurrent() const {
  return FList->GetNode(FIndex);
}

THtNodeList::THtNodeList(bool AOwnsObjects, bool AIsRefCounted)
    : THtObjectList(AOwnsObjects), fIsRefCounted(AIsRefCounted) {}

std::unique_ptr<THtNodeList> THtNodeList::CreateChildren() {
  auto children = std::make_unique<THtNodeList>(true, false);
  children->KeepChildIndexes();
  return children;
}

// Past Last the nodes kept their places, so their element indexes only move when an element came
// or went before them; the walk stops at the first one that already holds the right value.
void THtNodeList::Reordered(int32_t First, int32_t Last) {
  // Only a children list numbers its nodes. A selection must not, or it would overwrite the places
  // they hold under their parents.
  if (!fIsChildren || First > Last) return;
  const auto isElement = [](const THtNode* Node) { return Node && !Node->fTag.empty(); };
  // Counts the nodes with a non-empty tag that come before the current one. Children p, text, b
  // get node indexes 0, 1, 2 and element indexes 0, 1, 1.
  int32_t elements = 0;
  // Counting resumes from the node before First, so that node's element index must already be
  // right.
  if (First > 0)
    if (const THtNode* before = GetNode(First - 1)) elements = before->fElementIndex + isElement(before);
  for (int32_t i = First; i < Count(); ++i) {
    THtNode* node = GetNode(i);
    if (i > Last && (!node || node->fElementIndex == elements)) break;
    if (node) {
      node->fNodeIndex = i;
      node->fElementIndex = elements;
    }
    elements += isElement(node);
  }
}

THtNodeList::~THtNodeList() {
  if (const int32_t references = FRefCount.load(); references != 0)
    NodeListAbortOnLiveReferences(*this, references);
}

int32_t THtNodeList::_AddRef() {
  // A list that is not counted leaves FRefCount alone, so references to it never keep it alive or
  // delete it.
  if (!fIsRefCounted) return 0;
  return ++FRefCount;
}

int32_t THtNodeList::_Release() {
  if (!fIsRefCounted) return 0;
  // Kept in a local because the members are gone once the list has deleted itself.
  const int32_t count = --FRefCount;
  if (count == 0) delete this;
  return count;
}

THtNode* THtNodeList::GetNode(int32_t Index) const {
  return static_cast<THtNode*>(static_cast<rtl::TObject*>(Get(Index)));
}

THtNode* THtNodeList::AddNode(THtNode* Node) {
  Add(NodeListItem(Node));
  return Node;
}

void THtNodeList::InsertNode(int32_t Index, THtNode* Node) {
  Insert(Index, NodeListItem(Node));
}

void THtNodeList::PutNode(int32_t Index, THtNode* Node) {
  Put(Index, NodeListItem(Node));
}

int32_t THtNodeList::IndexOfNode(const THtNode* Node) const {
  return IndexOf(NodeListItem(const_cast<THtNode*>(Node)));
}

String THtNodeList::GetAttr(const String& Name) const {
  String result;
  for (const THtNode* node : *this) {
    if (result.empty())
      result = node->GetAttribute(Name);
    else
      result += u',' + node->GetAttribute(Name);
  }
  return result;
}

void THtNodeList::SetAttr(const String& Name, const String& Value) {
  for (THtNode* node : *this)
    node->SetAttribute(Name, Value);
}

void THtNodeList::SetCSS(const String& Name, const String& Value) {
  for (THtNode* node : *this)
    if (auto* html = dynamic_cast<THtmlNode*>(node)) html->CSS(Name + u": " + Value);
}

THtNodeList* THtNodeList::AddClass(const String& ClassName) {
  for (THtNode* node : *this)
    if (auto* html = dynamic_cast<THtmlNode*>(node)) html->AddClass(ClassName);
  return this;
}

THtNodeList* THtNodeList::RemoveClass(const String& ClassName) {
  for (THtNode* node : *this)
    if (auto* html = dynamic_cast<THtmlNode*>(node)) html->RemoveClass(ClassName);
  return this;
}

THtNodeList* THtNodeList::ToggleClass(const String& ClassName) {
  for (THtNode* node : *this)
    if (auto* html = dynamic_cast<THtmlNode*>(node)) html->ToggleClass(ClassName);
  return this;
}

THtNodeList* THtNodeList::on(const String& EventName, const String& Func) {
  SetAttr(u"on" + EventName, Func);
  return this;
}

THtNodeList* THtNodeList::Attribute(const String& Name, const String& Value) {
  SetAttr(Name, Value);
  return this;
}

THtNodeList* THtNodeList::Style(const String& StyleName, const String& StyleValue) {
  SetCSS(StyleName, StyleValue);
  return this;
}

THtNodeList* THtNodeList::Each(rtl::TObject* Func) {
  for (THtNode* node : *this)
    node->CallScriptFunction(Func);
  return this;
}

THtNodeList* THtNodeList::First() {
  if (Count() > 1) SetCount(1);
  return this;
}

THtNodeList* THtNodeList::Last() {
  if (Count() > 1) {
    // The last node is copied to the front before the cut: a, b, c becomes c, b, c and then c.
    PutNode(0, GetNode(Count() - 1));
    SetCount(1);
  }
  return this;
}

THtNodeList* THtNodeList::Parent() {
  RefuseOwningList(u"Parent");
  for (int32_t i = 0; i < Count(); ++i)
    PutNode(i, GetNode(i)->fParent);
  // Nodes without a parent left null slots, which are dropped here. Two siblings still yield their
  // parent twice.
  Pack();
  return this;
}

THtNodeList* THtNodeList::Children() {
  RefuseOwningList(u"Children");
  // Gathered aside because the loop is still reading this list, which ReplaceContents clears.
  std::vector<THtNode*> children;
  for (const THtNode* node : *this)
    for (int32_t i = 0; i < node->GetCount(); ++i)
      children.push_back(node->GetNode(i));
  ReplaceContents(children);
  return this;
}

THtNodeList* THtNodeList::Append(const String& Tag) {
  RefuseOwningList(u"Append");
  std::vector<THtNode*> added;
  for (THtNode* node : *this) {
    auto* html = dynamic_cast<THtmlNode*>(node);
    if (!html) continue;
    THtmlNode* child = html->AddChild(html->GetElementClass(Tag, nullptr));
    // The list ends up holding the new children, so a following Style or Attribute call applies to
    // them and not to the nodes they were added to.
    child->SetTag(Tag);
    added.push_back(child);
  }
  ReplaceContents(added);
  return this;
}

THtNodeList* THtNodeList::Text(const String& s) {
  RefuseOwningList(u"Text");
  std::vector<THtNode*> added;
  for (THtNode* node : *this) {
    auto* html = dynamic_cast<THtmlNode*>(node);
    if (!html) continue;
    // An empty tag makes the child a text node, which Reordered does not count as an element.
    THtmlNode* child = html->AddChild(html->GetElementClass(String(), nullptr));
    child->SetContent(s);
    added.push_back(child);
  }
  ReplaceContents(added);
  return this;
}

void THtNodeList::RefuseOwningList(const char16_t* Operation) const {
  // Refilling would drop or overwrite nodes that the list is responsible for. Callers check this
  // first, so a refusal leaves the list unchanged.
  if (OwnsObjects())
    throw rtl::Exception(String(Operation) + u" cannot refill a node list that owns its nodes");
}

void THtNodeList::ReplaceContents(const std::vector<THtNode*>& Nodes) {
  Clear();
  SetCapacity(static_cast<int32_t>(Nodes.size()));
  for (THtNode* node : Nodes)
    AddNode(node);
}

}  // namespace vexo
