#include "vexo/style/css/css_ancestor_filter.h"

#include <string_view>

#include "core/base/string_hashes.h"
#include "vexo/core/tree/node.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// Tags, ids and classes hash apart, so that a class named as a tag does not stand in for it.
enum class TAncestorPart : uint32_t { Tag = 0x1B873593, Id = 0xCC9E2D51, Class = 0x85EBCA6B };

// RSHash mixed down (the final step of MurmurHash3), so both filter positions are well spread.
uint32_t AncestorHash(TAncestorPart Part, uint32_t Hash) {
  uint32_t h = Hash ^ static_cast<uint32_t>(Part);
  h ^= h >> 16;
  h *= 0x85EBCA6B;
  h ^= h >> 13;
  h *= 0xC2B2AE35;
  return h ^ (h >> 16);
}

uint32_t AncestorHash(TAncestorPart Part, std::u16string_view Text) {
  return AncestorHash(Part, static_cast<uint32_t>(RSHashOf(Text)));
}

// The same parts the compound test compares: a type other than "*", an id, every class.
void AddCompoundHashes(const TCSSSelector& C, std::vector<uint32_t>& Hashes) {
  if (!C.Tag.empty() && !C.Universal) Hashes.push_back(AncestorHash(TAncestorPart::Tag, C.Tag));
  if (!C.ID.empty()) Hashes.push_back(AncestorHash(TAncestorPart::Id, C.ID));
  for (const TCSSClassRec& Class : C.Classes)
    Hashes.push_back(AncestorHash(TAncestorPart::Class, static_cast<uint32_t>(Class.hash)));
}

}  // namespace

TCSSAncestorFilter::TCSSAncestorFilter() = default;

// Every compound is met by E, a sibling of E, an ancestor of E or a sibling of an ancestor; the
// one to the left of a descendant or child combinator always by an ancestor.
std::vector<uint32_t> TCSSAncestorFilter::RequiredHashes(const TCSSSelector& S) {
  std::vector<uint32_t> hashes;
  for (const TCSSSelector* C = &S; C->Parent; C = C->Parent.get())
    if (C->Position == spDescendant || C->Position == spChild) AddCompoundHashes(*C->Parent, hashes);
  return hashes;
}

void TCSSAncestorFilter::MoveTo(const THtNode& E) {
  const THtNode* parent = E.Parent();
  while (!fChain.empty() && fChain.back() != parent) {
    if (parent && parent->Parent() == fChain.back()) {
      Push(*parent);
      return;
    }
    Pop();
  }
  if (!fChain.empty() || !parent) return;
  std::vector<const THtNode*> ancestors;
  for (const THtNode* node = parent; node; node = node->Parent())
    ancestors.push_back(node);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    Push(**it);
}

bool TCSSAncestorFilter::MayMatch(const THtNode& E, const TCSSSelector& S) const {
  if ((fChain.empty() ? nullptr : fChain.back()) != E.Parent()) return true;
  for (const uint32_t hash : S.AncestorHashes)
    if (!Holds(hash)) return false;
  return true;
}

void TCSSAncestorFilter::Push(const THtNode& Node) {
  fChain.push_back(&Node);
  fHashStarts.push_back(fHashes.size());
  if (!Node.fTag.empty()) fHashes.push_back(AncestorHash(TAncestorPart::Tag, Node.fTag));
  if (const String id = Node.GetAttribute(u"id"); !id.empty())
    fHashes.push_back(AncestorHash(TAncestorPart::Id, id));
  if (const auto* styled = dynamic_cast<const TStyledHTMLNode*>(&Node))
    for (const TCSSClassRec& Class : styled->ClassHashes())
      fHashes.push_back(AncestorHash(TAncestorPart::Class, static_cast<uint32_t>(Class.hash)));
  for (size_t i = fHashStarts.back(); i < fHashes.size(); ++i)
    Count(fHashes[i], 1);
}

void TCSSAncestorFilter::Pop() {
  for (size_t i = fHashStarts.back(); i < fHashes.size(); ++i)
    Count(fHashes[i], -1);
  fHashes.resize(fHashStarts.back());
  fHashStarts.pop_back();
  fChain.pop_back();
}

// Two counters per hash, from its low and its high bits.
void TCSSAncestorFilter::Count(uint32_t Hash, int32_t Delta) {
  fCounts[Hash & ((1u << kBits) - 1)] += static_cast<uint32_t>(Delta);
  fCounts[(Hash >> 16) & ((1u << kBits) - 1)] += static_cast<uint32_t>(Delta);
}

bool TCSSAncestorFilter::Holds(uint32_t Hash) const {
  return fCounts[Hash & ((1u << kBits) - 1)] != 0 && fCounts[(Hash >> 16) & ((1u << kBits) - 1)] != 0;
}

}  // namespace vexo
