// The pre-order walk over a node's descendants that the styled node's operations share: a loop
// over (node, next child index), so deep trees cost no native frame per level and wide ones no
// linear sibling search per step.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vexo/core/tree/node.h"

namespace vexo {

enum class TWalkStep { Descend, SkipChildren, Stop };

// Calls Visit(child) for each descendant of Top (Top excluded) in document order.
template <class VisitProc>
void WalkDescendants(THtNode& Top, VisitProc&& Visit) {
  std::vector<std::pair<THtNode*, int32_t>> stack{{&Top, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next >= node->GetCount()) {
      stack.pop_back();
      continue;
    }
    THtNode* child = node->GetNode(next++);
    // The walk waits on memory more than on work: the next sibling loads while this one is seen.
    if (next < node->GetCount()) __builtin_prefetch(node->GetNode(next));
    const TWalkStep step = Visit(child);
    if (step == TWalkStep::Stop) return;
    if (step == TWalkStep::Descend) stack.emplace_back(child, 0);
  }
}

}  // namespace vexo
