// The rules every walk of hit testing and mouse input shares: which elements take part, when a
// positioned element escapes its ancestors' clipping, and where a clip box ends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "view/layout/box_clip.h"
#include "view/layout/closed_range.h"
#include "view/layout/layer_members.h"
#include "view/layout/layout_elements.h"

namespace vexo {

// Every overflow value but visible clips its axis.
inline bool ClipsAxis(TElementOverflow Overflow) {
  return Overflow != eoVisible;
}

inline bool IsHidden(const TElement& E) {
  return StyleOf(E).Visibility != cvVisible;
}

inline bool IsNotDisplayed(const TElement& E) {
  return StyleOf(E).Display() == dsNone;
}

// Displayed, painted by the last paint, not moved by a drag and not hidden.
inline bool CanBeHit(const TElement& E) {
  return !IsNotDisplayed(E) && E.Flags.Contains(efDrawn) && !E.Flags.Contains(efDragMoved) && !IsHidden(E);
}

// An absolute, fixed or running element whose container does not clip shows wherever it lies, so
// the clipping of its ancestors no longer applies to it or its subtree.
inline bool EscapesClipping(const TElement& E) {
  const TElementPosition position = StyleOf(E).Position();
  if (position != epAbsolute && position != epFixed && position != epRunning) return false;
  const TBaseElementStyle* container = E.Container ? E.Container->BaseStyle() : nullptr;
  return !container || (!ClipsAxis(container->OverflowX) && !ClipsAxis(container->OverflowY));
}

// P, given relative to E's container space, lies outside E's margin box on an axis E clips.
inline bool OutsideMarginClip(const TElement& E, const rtl::TPointF& P) {
  const TBaseElementStyle& style = StyleOf(E);
  return (ClipsAxis(style.OverflowX) && !InClosedRange(P.X - E.OuterRect.Left, 0, E.CalcWidth())) ||
         (ClipsAxis(style.OverflowY) && !InClosedRange(P.Y - E.OuterRect.Top, 0, E.CalcHeight()));
}

// (X, Y) relative to the space E's rectangles are held in.
inline rtl::TPointF RelativePoint(const TElement& E, float X, float Y) {
  return {X - E.GetRealLeft(), Y - E.GetRealTop()};
}

// Whether E and its subtree lie outside what clips them at P, given relative to E's container
// space: an element that escapes its ancestors' clipping starts afresh, and its own "clip"
// rectangle cuts it and its subtree.
inline bool OutsideClipping(const TElement& E, const rtl::TPointF& P, bool Outside) {
  if (EscapesClipping(E)) Outside = false;
  const std::optional<rtl::TRectF> clip = StyleClipRect(E);
  return Outside || (clip && !(InClosedRange(P.X, clip->Left, clip->Right) &&
                               InClosedRange(P.Y, clip->Top, clip->Bottom)));
}

// (X, Y) in the coordinates E's children are hit in.
inline rtl::TPointF ChildPoint(TElement& E, float X, float Y) {
  rtl::TPointF P{X, Y};
  E.TranslatePointtoChildren(P);
  return P;
}

// Visits the children of E that a hit walk of layer ZIndex enters, from the last: while the
// document's layers are indexed, only those whose subtree holds something of the layer.
template <class Visit>
void ForChildrenFromLast(TElement& E, int32_t ZIndex, Visit&& visit) {
  const TLayerMembers* members = E.Document ? E.Document->LayerMembers() : nullptr;
  if (members && members->Indexes(ZIndex)) {
    const std::span<TElement* const> children = members->Children(ZIndex, E);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      visit(**child);
    return;
  }
  for (int32_t i = E.Count() - 1; i >= 0; --i)
    visit(*E.E_(i));
}

}  // namespace vexo
