// What the layout steps ask of the elements they walk: the element behind a styled node and the
// container as an element.
#pragma once

#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/element.h"
#include "view/layout/layout_styles.h"

namespace vexo {

// The element behind Node; null for null or a node that is no element.
inline TElement* AsElement(TStyledHTMLNode* Node) {
  return dynamic_cast<TElement*>(Node);
}

// A layout container of an element is an element of the same tree.
inline TElement* ContainerOf(const TElement& E) {
  return static_cast<TElement*>(E.Container);
}

// A running element named "heading" takes the top page margin band; any other the bottom one.
inline bool IsRunningHeading(const TElement& E) {
  return E.Style()->RunningBlock == u"heading";
}

}  // namespace vexo
