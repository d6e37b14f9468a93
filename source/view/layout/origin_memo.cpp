#include "view/layout/origin_memo.h"

#include <cstdint>
#include <utility>

namespace vexo {
namespace {

thread_local TOriginMemo* tActiveMemo = nullptr;
// Counts the changes of joint matrices on this thread; slots start below it, unknown.
thread_local uint32_t tJointGeneration = 1;

constexpr size_t kFirstSize = 256;

}  // namespace

TOriginMemo::TOriginMemo() : fOuter(tActiveMemo), fSlots(kFirstSize) {
  tActiveMemo = this;
}

TOriginMemo::~TOriginMemo() {
  tActiveMemo = fOuter;
}

TOriginMemo* TOriginMemo::Active() {
  return tActiveMemo;
}

// Elements are heap objects: the low bits carry no information, the multiply spreads the rest.
size_t TOriginMemo::Home(const TElement& E) const {
  const auto bits = reinterpret_cast<uintptr_t>(&E) >> 4;
  return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull >> 32) & (fSlots.size() - 1);
}

size_t TOriginMemo::SlotOf(const TElement& E) const {
  size_t i = Home(E);
  while (fSlots[i].Element && fSlots[i].Element != &E)
    i = (i + 1) & (fSlots.size() - 1);
  return i;
}

const float* TOriginMemo::Find(const TElement& E, bool Vertical) const {
  const TSlot& slot = fSlots[SlotOf(E)];
  return slot.Element && slot.Known[Vertical] ? &slot.Origin[Vertical] : nullptr;
}

TOriginMemo::TSlot& TOriginMemo::SlotFor(const TElement& E) {
  // Half full at most, so probes stay short and an empty slot always ends them.
  if ((fUsed + 1) * 2 > fSlots.size()) Grow();
  TSlot& slot = fSlots[SlotOf(E)];
  if (!slot.Element) {
    slot.Element = &E;
    ++fUsed;
  }
  return slot;
}

void TOriginMemo::Remember(const TElement& E, bool Vertical, float Origin) {
  TSlot& slot = SlotFor(E);
  if (slot.Known[Vertical]) return;
  slot.Known[Vertical] = true;
  slot.Origin[Vertical] = Origin;
}

bool TOriginMemo::KnownFreeOfJoints(const TElement& E) const {
  const TSlot& slot = fSlots[SlotOf(E)];
  return slot.Element && slot.FreeOfJointsGeneration == tJointGeneration;
}

void TOriginMemo::RememberFreeOfJoints(const TElement& E) {
  SlotFor(E).FreeOfJointsGeneration = tJointGeneration;
}

void TOriginMemo::ForgetJoints() {
  // Slots start at 0: the count passes over it as it wraps.
  if (++tJointGeneration == 0) tJointGeneration = 1;
}

void TOriginMemo::Grow() {
  std::vector<TSlot> old = std::exchange(fSlots, std::vector<TSlot>(fSlots.size() * 2));
  for (const TSlot& slot : old)
    if (slot.Element) fSlots[SlotOf(*slot.Element)] = slot;
}

}  // namespace vexo
