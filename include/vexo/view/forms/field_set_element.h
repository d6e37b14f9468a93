// TFieldSetElement, the "fieldset" element: a framed group, with a slot for a legend drawn over its
// frame.
#pragma once

#include <cstdint>

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TFieldSetElement : public TElement {
  VEXO_CLASS_META(TFieldSetElement, TElementClass)

 public:
  TFieldSetElement();

  // The legend a host sets; not owned. Nothing fills it from the tree: a "legend" child is
  // laid out and drawn as any element.
  TElement* Legend = nullptr;

  // The legend, given the background of the nearest of the fieldset and its ancestors that has
  // one of its own, is drawn before the content.
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
};

}  // namespace vexo
