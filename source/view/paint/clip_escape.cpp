#include "clip_escape.h"

#include "style/node/box_values.h"
#include "view/layout/layout_elements.h"

namespace vexo {
namespace {

// Boxes whose block painting clips their content; tables paint theirs through their own steps.
bool ClipsItsOverflow(const TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  const TDisplayStyle display = style.Display();
  return display != dsInline && display != dsNone && display != dsTable && display != dsInlineTable &&
         (ClipsOverflow(style.OverflowX) || ClipsOverflow(style.OverflowY));
}

}  // namespace

const TElement* ClipEscapedBy(const TElement& E) {
  const TElementPosition position = StyleOf(E).Position();
  if (position != epAbsolute && position != epFixed) return nullptr;
  // A fixed box is placed against the view: no box of the page contains it.
  const TElement* containingBlock = position == epFixed ? nullptr : ContainerOf(E);
  const TElement* outermost = nullptr;
  for (const TElement* up = E.Parent(); up && up != containingBlock; up = up->Parent())
    if (ClipsItsOverflow(*up)) outermost = up;
  return outermost;
}

std::vector<TElement*> ClipEscapesOf(const TElement& Clipper) {
  std::vector<TElement*> escapes;
  std::vector<TElement*> pending;
  const auto pushChildren = [&pending](const TElement& E) {
    for (int32_t i = E.Count() - 1; i >= 0; --i) {
      TElement* child = E.E_(i);
      if (!child->IsText() && StyleOf(*child).Display() != dsNone &&
          (child->OutofFlow() || child->Flags.Contains(efHasOutOfFlowElements)))
        pending.push_back(child);
    }
  };
  pushChildren(Clipper);
  while (!pending.empty()) {
    TElement* e = pending.back();
    pending.pop_back();
    if (ClipEscapedBy(*e) == &Clipper) escapes.push_back(e);
    pushChildren(*e);
  }
  return escapes;
}

}  // namespace vexo
