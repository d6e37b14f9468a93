// Tree maintenance: Add, AddElements, InsertAfter, InsertBefore and AddChild, each keying what it inserts.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "style/node/box_values.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "view/element/element_walk.h"
#include "view/element/order_keys.h"

namespace vexo {

void TElement::CheckInsertable(const TElement* E) const {
  if (E == this || HasAsParent(E)) throw rtl::Exception(u"Cannot insert an element into itself");
}

void TElement::ShareStyle(TElement& E) {
  if (!E.BaseStyle()) E.fStyle.BorrowParent();
}

namespace {

// Elements deep in a moved subtree may still name a block it left, which can be freed before the
// next style pass hands containers down again. Parents come before their children in the walk, so
// each child takes its in-flow container from its parent's, as the style pass does, and a long
// moved chain costs no search up the tree per element.
void FindMovedContainers(TElement& Top) {
  ForEachElementWithPseudo(Top, [&Top](TElement& Moved) {
    auto* parent = dynamic_cast<TStyledHTMLNode*>(Moved.Parent());
    if (&Moved == &Top || !parent) {
      Moved.FindContainer();
      return;
    }
    // An inline parent's own container is its in-flow one, unless the parent is out of flow.
    const TBaseElementStyle* style = parent->BaseStyle();
    const bool outOfFlow = style && IsOutOfFlowPosition(style->Position());
    TStyledHTMLNode* known = parent->ContainsInFlowChildren() ? parent
                             : outOfFlow                      ? nullptr
                                                              : parent->Container;
    Moved.FindContainerWith(known);
  });
}

// A document keeps an index of its tree for its walks: each insertion or move makes it stale.
void NoteTreeChanged(const TElement& E) {
  if (E.Document) E.Document->NoteTreeOrStylesChanged();
}

}  // namespace

TElement* TElement::Insert(int32_t Index, TElement* E) {
  NoteTreeChanged(*E);
  if (THtNode* oldParent = E->fParent) {
    const int32_t oldIndex = E->IndexInParent();
    if (oldIndex >= 0) {
      oldParent->ChildNodeList()->Delete(oldIndex);
      if (oldParent == this && oldIndex < Index) --Index;
    }
  }
  GetNodes()->InsertNode(Index, E);
  E->SetParent(this);
  NoteTreeChanged(*this);
  ShareStyle(*E);
  KeyChildrenInPlace(*this, Index, Index);
  FindMovedContainers(*E);
  return E;
}

TElement* TElement::Add(TElement* E) {
  CheckInsertable(E);
  return Insert(GetCount(), E);
}

void TElement::AddElements(const std::vector<TElement*>& Elements) {
  for (const TElement* e : Elements)
    CheckInsertable(e);
  // Slots are cleared from the back of each old list, so each gap renumbers its later siblings
  // only up to the previous gap; each list then closes its gaps in one pass.
  std::vector<std::pair<THtNode*, int32_t>> slots;
  for (const TElement* e : Elements)
    if (const int32_t at = e->IndexInParent(); at >= 0) slots.emplace_back(e->fParent, at);
  std::sort(slots.begin(), slots.end(), [](const auto& A, const auto& B) {
    return A.first != B.first ? std::less<>()(A.first, B.first) : A.second > B.second;
  });
  for (const auto& [parent, at] : slots)
    parent->ChildNodeList()->Put(at, nullptr);
  for (size_t i = 0; i < slots.size(); ++i)
    if (i == 0 || slots[i].first != slots[i - 1].first) slots[i].first->ChildNodeList()->Pack();
  const int32_t first = GetCount();
  NoteTreeChanged(*this);
  for (TElement* e : Elements) {
    NoteTreeChanged(*e);
    GetNodes()->AddNode(e);
    e->SetParent(this);
    ShareStyle(*e);
  }
  if (Elements.empty()) return;
  KeyChildrenInPlace(*this, first, GetCount() - 1);
  for (TElement* e : Elements)
    FindMovedContainers(*e);
}

TElement* TElement::InsertAfter(TElement* EAfter, TElement* E) {
  CheckInsertable(E);
  const int32_t after = EAfter ? EAfter->IndexInParent() : -1;
  if (EAfter && (EAfter->fParent != this || after < 0)) throw rtl::Exception(u"Element not found");
  if (E == EAfter) return E;
  return Insert(after + 1, E);
}

TElement* TElement::InsertBefore(TElement* EBefore, TElement* E) {
  CheckInsertable(E);
  const int32_t before = EBefore->IndexInParent();
  if (EBefore->fParent != this || before < 0) throw rtl::Exception(u"Element not found");
  if (E == EBefore) return E;
  return Insert(before, E);
}

THtmlNode* TElement::AddChild(const THtmlNodeClass* NodeClass) {
  THtmlNode* node = TStyledHTMLNode::AddChild(NodeClass);
  auto* child = AsElement(node);
  if (!child) return node;
  NoteTreeChanged(*this);
  const int32_t at = GetCount() - 1;
  ShareStyle(*child);
  KeyChildrenInPlace(*this, at, at);
  if (Flags.Contains(efStyleCalculated)) {
    child->FindContainer();
    if (!child->fStyle.Borrowed() && child->BaseStyle() && BaseStyle())
      child->BaseStyle()->Inherit(*BaseStyle());
  }
  return child;
}

TElement* TElement::AddChild(const TElementClass* ElementClass) {
  return static_cast<TElement*>(AddChild(static_cast<const THtmlNodeClass*>(ElementClass)));
}

}  // namespace vexo
