// The "label" element: it forwards clicks and hover to the input it labels.
#include "vexo/view/forms/label_element.h"

#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "view/element/hit_reach.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtLabelElement, TElement, TElementClass)

THtLabelElement::THtLabelElement() = default;

// An id in "for" that matches no element falls through to the search inside the label, as does a
// missing "for". The walk takes the first nested input and stops once it leaves the label's
// subtree.
TElement* THtLabelElement::Target() const {
  const String id = GetAttribute(u"for");
  if (!id.empty() && Document)
    if (TElement* E = Document->GetElementbyId(id)) return E;
  for (TElement* E = NextElement(); E && E->HasAsParent(this); E = E->NextElement())
    if (E->Tag() == u"input") return E;
  return nullptr;
}

void THtLabelElement::StyleChanged() {
  TElement::StyleChanged();
  if (Document) Document->NeedRepaint = true;
}

// Copies the label's hover state, set or cleared, onto the target. ApplyPseudoClass reports
// whether the set changed, so repeated moves over the label restyle nothing.
void THtLabelElement::ShareHover() {
  TElement* target = Target();
  TBaseElementStyle* style = target ? target->BaseStyle() : nullptr;
  if (style && style->ApplyPseudoClass(pcHover, CurrentPC().Contains(pcHover))) target->StyleChanged();
}

void THtLabelElement::DoMouseEnter(int32_t X, int32_t Y, rtl::TShiftState Shift) {
  TElement::DoMouseEnter(X, Y, Shift);
  ShareHover();
}

// MouseMove below has work on moves that miss the label too, since that is how the target loses
// its hover, so no limited area is given here.
rtl::TRectF THtLabelElement::OwnHitReach() {
  return kReachEverywhere;
}

bool THtLabelElement::MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) {
  const bool handled = TElement::MouseMove(X, Y, State, ZIndex, Outside);
  ShareHover();
  return handled;
}

void THtLabelElement::MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                                bool Outside) {
  // As for inputs, the active state stands for the press on the label's own layer.
  const auto x = static_cast<float>(X), y = static_cast<float>(Y);
  // This must run before the base step, which clears pcActive on release. A release that hits the
  // target itself is left to the target, so one click does not act on it twice.
  if (!Down && CurrentPC().Contains(pcActive) && HitTest(x, y, true, Outside))
    if (TElement* target = Target(); target && !target->HitTest(x, y, true, Outside)) {
      const rtl::TRectF R = target->Rects(0);
      bool ignore = false;
      target->DoMouseDown(static_cast<int32_t>(R.Left + target->GetRealLeft()),
                          static_cast<int32_t>(R.Top + target->GetRealTop()), false, ignore, Shift);
    }
  TElement::MouseDown(X, Y, Down, ZIndex, Shift, Outside);
}

}  // namespace vexo
