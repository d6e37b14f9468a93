// Element origins remembered for the length of a walk that changes no geometry (a paint scene, a
// hit test): each origin is then the parent's remembered origin plus one step, not a climb over
// every ancestor, so a walk of a deep tree stays linear in its size.
#pragma once

#include <unordered_map>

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

  // The origins known so far on one axis.
  std::unordered_map<const TElement*, float>& Axis(bool Vertical) { return Vertical ? fTops : fLefts; }

 private:
  TOriginMemo* fOuter;
  std::unordered_map<const TElement*, float> fLefts;
  std::unordered_map<const TElement*, float> fTops;
};

}  // namespace vexo
