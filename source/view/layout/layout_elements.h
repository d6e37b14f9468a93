// What the layout steps ask of the elements they walk: the element behind a styled node, the
// container as an element, and the kinds of box the line layout places.
#pragma once

#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

// The element behind Node; null for null or a node that is no element.
inline TElement* AsElement(TStyledHTMLNode* Node) {
  return dynamic_cast<TElement*>(Node);
}

// A layout container of an element is an element of the same tree.
inline TElement* ContainerOf(const TElement& E) {
  return static_cast<TElement*>(E.Container);
}

// Boxes that stand on a line like inline content.
inline bool IsInlineLevelBox(TDisplayStyle Display) {
  return Display == dsInlineBlock || Display == dsInlineFlex || Display == dsInlineTable;
}

// A running element named "heading" takes the top page margin band; any other the bottom one.
inline bool IsRunningHeading(const TElement& E) {
  return E.Style()->RunningBlock == u"heading";
}

}  // namespace vexo
