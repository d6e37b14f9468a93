// THtCommentElement, the element of a comment ("!"): never laid out or drawn.
#pragma once

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCommentElement : public TElement {
  VEXO_CLASS_META(THtCommentElement, TElementClass)

 public:
  THtCommentElement();

  // The style starts out not displayed.
  void AfterConstruction() override;
};

}  // namespace vexo
