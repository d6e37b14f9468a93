// Document-order tests the selection's walks share: elements compare by their Index key.
#pragma once

#include "vexo/view/element/element.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/text/text_element.h"

namespace vexo::selection_order {

// The last node of E's subtree, by descending last children.
inline TElement* LastDescendant(const TElement& E) {
  return static_cast<TElement*>(E.Last());
}

// E is Outer or lies inside it.
inline bool Inside(const TElement* E, const TElement& Outer) {
  return E && E->Index >= Outer.Index && E->Index <= LastDescendant(Outer)->Index;
}

inline TTextElement* AsText(TElement* E) {
  return E && E->IsText() ? static_cast<TTextElement*>(E) : nullptr;
}

// A text element's first visible character; 0 for other elements.
inline int32_t FirstCharOf(TElement* E) {
  const TTextElement* text = AsText(E);
  return text ? text->FirstChar() : 0;
}

inline bool IsCellTag(const TElement& E) {
  return E.Tag() == u"td" || E.Tag() == u"th";
}

// E itself when it is a td or th, else its nearest td or th ancestor.
inline TElement* NearestCell(TElement* E) {
  if (!E || IsCellTag(*E)) return E;
  return static_cast<TElement*>(E->UpTo({u"td", u"th"}));
}

}  // namespace vexo::selection_order
