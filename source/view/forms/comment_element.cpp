/*
 * Keeps a comment as an element of the tree but gives it no box, by setting display to none after
 * construction.
 */
#include "vexo/view/forms/comment_element.h"

#include "vexo/view/element/element_style.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCommentElement, TElement, TElementClass)

THtCommentElement::THtCommentElement() = default;

void THtCommentElement::AfterConstruction() {
  TElement::AfterConstruction();
  if (TElementStyle* style = Style()) style->fDisplay = dsNone;
}

}  // namespace vexo
