#include "view/element/order_keys.h"

#include <optional>
#include <vector>

#include "style/node/descendant_walk.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

// The styled nodes of the subtrees of Parent's children First..Last, in pre-order.
std::vector<TStyledHTMLNode*> SubtreesInPreOrder(TElement& Parent, int32_t First, int32_t Last) {
  std::vector<TStyledHTMLNode*> nodes;
  const auto collect = [&nodes](THtNode* node) {
    if (auto* styled = dynamic_cast<TStyledHTMLNode*>(node)) nodes.push_back(styled);
    return TWalkStep::Descend;
  };
  for (int32_t i = First; i <= Last; ++i) {
    THtNode* child = Parent.GetNode(i);
    collect(child);
    WalkDescendants(*child, collect);
  }
  return nodes;
}

int64_t KeyOf(const THtNode* Node, int64_t Otherwise) {
  const auto* styled = dynamic_cast<const TStyledHTMLNode*>(Node);
  return styled ? styled->Index : Otherwise;
}

// The key of the element just before child First in document order.
int64_t KeyBefore(TElement& Parent, int32_t First) {
  return First > 0 ? KeyOf(Parent.GetNode(First - 1)->Last(), Parent.Index) : Parent.Index;
}

// The index of Node among its parent's children.
int32_t SiblingIndex(const THtNode& Node) {
  const auto* element = AsElement(&Node);
  return element ? element->IndexInParent() : Node.NodeIndex();
}

// The key of the first element after child Last's subtree; none when nothing follows. The
// document knows its largest key, so appends at its end never walk up. AtDocumentEnd tells that
// the walk reached the document itself.
std::optional<int64_t> KeyAfter(TElement& Parent, int32_t Last, int64_t Before, bool& AtDocumentEnd) {
  if (Last + 1 < Parent.GetCount()) return KeyOf(Parent.GetNode(Last + 1), Before);
  THtDocument* document = Parent.Document;
  if (document && Before == document->LargestKey()) {
    AtDocumentEnd = true;
    return std::nullopt;
  }
  const THtNode* node = &Parent;
  for (; node->fParent; node = node->fParent) {
    const THtNode* parent = node->fParent;
    if (parent->LastChild() != node) return KeyOf(parent->GetNode(SiblingIndex(*node) + 1), Before);
  }
  AtDocumentEnd = node == document;
  return std::nullopt;
}

// Whole units in document order from the tree's root: the document's RecalcIndexes, or 0, 1, 2 ...
// for a tree outside any document.
void Renumber(TElement& Member) {
  auto* root = AsElement(Member.Root());
  if (!root) return;
  if (root == Member.Document) {
    Member.Document->RecalcIndexes();
    return;
  }
  int64_t next = 0;
  root->Index = next;
  WalkDescendants(*root, [&next](THtNode* node) {
    if (auto* styled = dynamic_cast<TStyledHTMLNode*>(node)) styled->Index = (++next) * kKeyUnit;
    return TWalkStep::Descend;
  });
  if (Member.Document) Member.Document->KeyAssigned(next * kKeyUnit, false);
}

}  // namespace

int64_t KeyShare(int64_t Span, int64_t I, int64_t Parts) {
  const __int128 scaled = static_cast<__int128>(Span) * I;
  int64_t quotient = static_cast<int64_t>(scaled / Parts);
  const int64_t twice = static_cast<int64_t>(scaled % Parts) * 2;
  if (twice > Parts || (twice == Parts && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

void KeyChildrenInPlace(TElement& Parent, int32_t First, int32_t Last) {
  const std::vector<TStyledHTMLNode*> nodes = SubtreesInPreOrder(Parent, First, Last);
  if (nodes.empty()) return;
  const auto count = static_cast<int64_t>(nodes.size());
  const int64_t before = KeyBefore(Parent, First);
  bool atDocumentEnd = false;
  const std::optional<int64_t> after = KeyAfter(Parent, Last, before, atDocumentEnd);
  if (!after) {
    for (int64_t i = 0; i < count; ++i)
      nodes[i]->Index = before + kKeyUnit * (i + 1);
    if (Parent.Document) Parent.Document->KeyAssigned(nodes.back()->Index, atDocumentEnd);
    return;
  }
  if (*after - before < count + 1) {
    Renumber(Parent);
    return;
  }
  for (int64_t i = 0; i < count; ++i)
    nodes[i]->Index = before + KeyShare(*after - before, i + 1, count + 1);
}

void TElement::SetIndex() {
  int64_t local = 0;
  const auto nextKey = [this, &local]() -> int64_t {
    const int64_t key = (Document ? Document->GenIndex() : local++) * kKeyUnit;
    if (Document) Document->KeyAssigned(key, false);
    return key;
  };
  Index = nextKey();
  WalkDescendants(*this, [&nextKey](THtNode* node) {
    if (auto* styled = dynamic_cast<TStyledHTMLNode*>(node)) styled->Index = nextKey();
    return TWalkStep::Descend;
  });
}

}  // namespace vexo
