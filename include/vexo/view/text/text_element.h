// TTextElement, the element of every text node and of "br". It has no style of its own: it shows
// its parent's.
#pragma once

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TTextElement : public TElement {
  VEXO_CLASS_META(TTextElement, TElementClass)

 public:
  TTextElement() = default;

  THtTextFlags TextFlags;
  // Nothing to lay out or draw.
  bool Empty = true;

  // Borrows the new parent's style (none without a parent).
  void SetParent(THtNode* Value) override;
  void CreateStyle() override {}
  void SetContainer(TStyledHTMLNode* Value) override {}
  bool IsText() override { return true; }
  // Finds its container and marks its font stale; a "br" becomes a line break holding one line
  // feed. The parent's style is the text's: nothing of it is computed here.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
};

}  // namespace vexo
