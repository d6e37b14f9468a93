// THtLineBlock, one placed box or text piece of an element in its container's flow, and
// THtLineBlocks, the blocks one element contributes (block 0 first; for an inline element block 1
// is its inline-end marker).
#pragma once

#include <cstdint>

#include "vexo/core/base/object_list.h"
#include "vexo/style/draw/text_runs.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtLineBlock : public THtTextRun {
  VEXO_CLASS_META(THtLineBlock, THtTextRunClass)

 public:
  THtLineBlock() = default;

  // The element the block stands for; not owned.
  TElement* E = nullptr;
};

// Owns its blocks.
class VEXO_VIEW_API THtLineBlocks : public THtObjectList {
  VEXO_CLASS_META(THtLineBlocks, THtObjectListClass)

 public:
  explicit THtLineBlocks(bool AOwnsObjects = true) : THtObjectList(AOwnsObjects) {}

  // 0-based; rtl::EListError outside the list.
  THtLineBlock* GetBlock(int32_t Index) const { return static_cast<THtLineBlock*>(Get(Index)); }
};

}  // namespace vexo
