#include "vexo/view/text/text_element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTextElement, TElement, TElementClass)

void TTextElement::SetParent(THtNode* Value) {
  fStyle.BorrowParent();
  TElement::SetParent(Value);
}

TOwnStyleResult TTextElement::CalcOwnStyle(const TStyleStep& Step) {
  FindContainerWith(Step.InFlowContainer);
  if (fTag == u"br") {
    Flags.Include(efLineBreak);
    SetContent(u"\n");
    Empty = false;
  }
  TextFlags.Include(tfFontChanged);
  return {false, TOwnStyleResult::Done};
}

}  // namespace vexo
