// Navigation: siblings, document order, visible and non-empty neighbours, the elements a caret can
// stand in, and caret positions.
#include <algorithm>

#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// An element that has no style yet counts as inline.
TDisplayStyle DisplayOf(const TElement& E) {
  const TBaseElementStyle* style = E.BaseStyle();
  return style ? style->Display() : dsInline;
}

// Text that is no line break, not flagged empty and not blank.
bool ShowsText(const TElement& E) {
  const auto* text = dynamic_cast<const TTextElement*>(&E);
  if (E.IsLineBreak() || (text && text->Empty)) return false;
  // Tabs, line feeds and other control characters lie below the space and count as blank; a
  // no-break space (U+00A0) lies above it and counts as text.
  return std::ranges::any_of(E.Content(), [](Char c) { return c > u' '; });
}

// A line element that the caret may enter: forward also into an empty inline table.
bool TakesCaret(TElement& E, bool Forward) {
  if (!E.Visible() || !E.InFlow() || E.LineBlocks.Count() == 0) return false;
  if (E.IsText()) {
    const auto* text = dynamic_cast<const TTextElement*>(&E);
    return !text || !text->Empty;
  }
  const TDisplayStyle display = DisplayOf(E);
  // One that has children is no stop itself: the walk goes on to the elements inside it.
  return E.GetCount() == 0 && (display == dsInlineBlock || (Forward && display == dsInlineTable));
}

// Null for an index out of range, so callers may step past either end: the first child's Previous
// asks for -1, the last child's Next for the count.
TElement* ChildElement(const THtNode& Parent, int32_t Index) {
  return Index >= 0 && Index < Parent.GetCount() ? AsElement(Parent.GetNode(Index)) : nullptr;
}

}  // namespace

TElement* TElement::Next() const {
  const int32_t index = IndexInParent();
  // The index is tested first because fParent is dereferenced only for an element found in its
  // parent's list.
  return index >= 0 ? ChildElement(*fParent, index + 1) : nullptr;
}

TElement* TElement::Previous() const {
  const int32_t index = IndexInParent();
  return index >= 0 ? ChildElement(*fParent, index - 1) : nullptr;
}

TElement* TElement::NextElement() const {
  if (GetCount() > 0) return ChildElement(*this, 0);
  // A leaf climbs until it or an ancestor has a next sibling; running out of ancestors ends the
  // document order with null.
  for (const TElement* element = this; element; element = element->Parent())
    if (TElement* next = element->Next()) return next;
  return nullptr;
}

TElement* TElement::PreviousElement() const {
  TElement* previous = Previous();
  if (!previous) return Parent();
  // The exact reverse of a step down: the last descendant of the previous sibling comes just
  // before this element. With A holding B and E, and B holding C and D, E's predecessor is D and
  // B's is A.
  while (TElement* last = ChildElement(*previous, previous->GetCount() - 1))
    previous = last;
  return previous;
}

TElement* TElement::NextVisibleElement() const {
  TElement* element = NextElement();
  // NextElement also enters hidden elements, so their descendants are tested one by one, not
  // skipped as a subtree.
  while (element && !element->Visible())
    element = element->NextElement();
  return element;
}

TElement* TElement::NextNonEmptySibling() const {
  TElement* sibling = Next();
  // Only text is passed over, line breaks that are text included; any other element ends the
  // search, even one without content.
  while (sibling && sibling->IsText() && !ShowsText(*sibling))
    sibling = sibling->Next();
  return sibling;
}

TElement* TElement::PreviousNonEmptySibling() const {
  TElement* sibling = Previous();
  while (sibling && sibling->IsText() && !ShowsText(*sibling))
    sibling = sibling->Previous();
  return sibling;
}

bool TElement::IsLineElement() {
  if (!Visible() || !InFlow()) return false;
  if (IsText()) return true;
  const TDisplayStyle display = DisplayOf(*this);
  return IsReplacedElement() && (display == dsInline || display == dsInlineBlock || display == dsInlineFlex ||
                                 display == dsInlineTable);
}

TElement* TElement::NextLineElement() const {
  TElement* element = NextElement();
  while (element && !TakesCaret(*element, true))
    element = element->NextElement();
  return element;
}

TElement* TElement::PreviousLineElement() const {
  TElement* element = PreviousElement();
  while (element && !TakesCaret(*element, false))
    element = element->PreviousElement();
  return element;
}

int32_t TElement::AbsoluteLinePosition() const {
  int32_t result = 0;
  // Sums the deltas of the elements ahead of this one in document order, its own left out. Each
  // call walks from the root, so asking for many elements in turn costs quadratic time.
  for (TElement* element = AsElement(Root()); element && element != this; element = element->NextElement())
    result += element->AbsolutePositionDelta();
  return result;
}

}  // namespace vexo
