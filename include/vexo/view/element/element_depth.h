// The one depth limit of the recursive walks of layout, paint, hit testing and selection
// serialisation: elements deeper than HtMaxLayoutDepth are not laid out, painted or hit.
#pragma once

#include <cstdint>

#include "vexo/view/export.h"

namespace vexo {

inline constexpr int32_t HtMaxLayoutDepth = 1024;

// Raises this thread's walk level for its lifetime. A walk that finds Exceeded() leaves the element
// (and so its subtree) alone.
class VEXO_VIEW_API TLayoutDepthGuard {
 public:
  TLayoutDepthGuard();
  // Raises it by Levels, for a walk that starts that deep in the tree.
  explicit TLayoutDepthGuard(int32_t Levels);
  ~TLayoutDepthGuard();
  TLayoutDepthGuard(const TLayoutDepthGuard&) = delete;
  TLayoutDepthGuard& operator=(const TLayoutDepthGuard&) = delete;

  bool Exceeded() const;
  // This thread's current level: the guards alive on it.
  static int32_t Level();

 private:
  int32_t fLevels = 1;
};

}  // namespace vexo
