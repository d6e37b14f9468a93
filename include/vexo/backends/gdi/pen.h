// THtPenGDI: a pen that remembers whether its stroke is drawn inside the outline.
#pragma once

#include "vexo/style/draw/pen.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPenGDI : public THtPen {
  VEXO_CLASS_META(THtPenGDI, THtPenClass)

 public:
  using THtPen::THtPen;

  bool GetAlignInset() const override { return Inset; }
  void SetAlignInset(bool Value) override { Inset = Value; }

  bool Inset = false;
};

}  // namespace vexo
