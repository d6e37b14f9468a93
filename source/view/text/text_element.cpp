#include "vexo/view/text/text_element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTextElement, TElement, TElementClass)

void TTextElement::SetParent(THtNode* Value) {
  fStyle.BorrowParent();
  TElement::SetParent(Value);
}

}  // namespace vexo
