// Element origins remembered for the length of a walk that changes no geometry (a paint scene, a
// hit test): each origin is then the parent's remembered origin plus one step, not a climb over
// every ancestor, so a walk of a deep tree stays linear in its size. That no element from one up to
// the root holds a joint matrix is remembered likewise, until a joint matrix comes or goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexo/view/element/forward.h"

namespace vexo {

// While alive, origins computed on this thread are remembered; the memo made last is the one in
// use, and the one before it is back when it ends.
class TOriginMemo {
 public:
  TOriginMemo();
  ~TOriginMemo();
  TOriginMemo(const TOriginMemo&) = delete;
  TOriginMemo& operator=(const TOriginMemo&) = delete;

  // The memo in use on this thread; null outside any.
  static TOriginMemo* Active();

  // The origin of E on one axis when it is known; null otherwise.
  const float* Find(const TElement& E, bool Vertical) const;
  // Keeps the first origin given for E on that axis.
  void Remember(const TElement& E, bool Vertical, float Origin);

  // Whether E and its ancestors are known to hold no joint matrix.
  bool KnownFreeOfJoints(const TElement& E) const;
  void RememberFreeOfJoints(const TElement& E);
  // A joint matrix was made or dropped on this thread: what every memo knew of joints may be wrong.
  static void ForgetJoints();

 private:
  // Both axes of an element in one open-addressed slot: paint reads them together, and a read is
  // a probe of a flat array rather than a node of a chained table.
  struct TSlot {
    const TElement* Element = nullptr;
    float Origin[2] = {0, 0};
    // The element and its ancestors are known to hold no joint matrix while this is the thread's
    // joint generation.
    uint32_t FreeOfJointsGeneration = 0;
    bool Known[2] = {false, false};
  };
  size_t Home(const TElement& E) const;
  // The slot holding E, or the empty one where E goes.
  size_t SlotOf(const TElement& E) const;
  // The slot holding E, taken for it when it had none.
  TSlot& SlotFor(const TElement& E);
  void Grow();

  TOriginMemo* fOuter;
  std::vector<TSlot> fSlots;
  size_t fUsed = 0;
};

}  // namespace vexo
