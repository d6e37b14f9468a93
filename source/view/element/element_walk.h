// The walk over an element's whole subtree with the ::before and ::after elements of each node:
// one loop, so deep trees cost no native frame per level.
#pragma once

#include <vector>

#include "style/node/descendant_walk.h"
#include "vexo/view/element/element.h"

namespace vexo {

// Calls Visit(element) for Top, each element below it, and each pseudo-element of these with its
// own subtree. Visit must not change the tree.
template <class VisitProc>
void ForEachElementWithPseudo(TElement& Top, VisitProc&& Visit) {
  std::vector<TElement*> tops{&Top};
  const auto visit = [&](TElement& E) {
    Visit(E);
    for (TStyledHTMLNode* pseudo : {E.Before, E.After})
      if (auto* element = AsElement(pseudo)) tops.push_back(element);
  };
  while (!tops.empty()) {
    TElement* top = tops.back();
    tops.pop_back();
    visit(*top);
    WalkDescendants(*top, [&](THtNode* child) {
      if (auto* element = AsElement(child)) visit(*element);
      return TWalkStep::Descend;
    });
  }
}

}  // namespace vexo
