/*
 * Computes a selector's weight as a single number by summing CompoundWeight over the Parent chain
 * and cutting the sum at a cap.
 */
#include <algorithm>

#include "vexo/style/css/css_selector.h"

namespace vexo {

namespace {

// Author weights stay below the bit that marks important and inline declarations.
constexpr uint64_t kMaxSelectorWeight = 0x00FFFFFF;

// For "#a p.b" the chain gives 256 + (1 + 16) = 273.
uint64_t CompoundWeight(const TCSSSelector& S) {
  uint64_t weight = 16 * (static_cast<uint64_t>(S.Classes.size()) + static_cast<uint64_t>(S.PseudoCount));
  if (!S.Tag.empty() && S.Tag != u"*") weight += 1;
  if (!S.ID.empty()) weight += 256;
  if (!S.Condition.empty()) weight += 16;
  if (!S.Lang.empty()) weight += 16;
  return weight;
}

}  // namespace

uint32_t TCSSSelector::CalcWeight() const {
  uint64_t weight = 0;
  // Stopping at the cap keeps the 64-bit sum far from wrapping on long chains.
  for (const TCSSSelector* S = this; S && weight < kMaxSelectorWeight; S = S->Parent.get())
    weight += CompoundWeight(*S);
  return static_cast<uint32_t>(std::min(weight, kMaxSelectorWeight));
}

}  // namespace vexo
