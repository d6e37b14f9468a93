// THtPenGP: a pen whose settings become a facade pen when it draws.
#pragma once

#include "vexo/gdiplus/pen.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPenGP : public THtPen {
  VEXO_CLASS_META(THtPenGP, THtPenClass)

 public:
  using THtPen::THtPen;

  bool GetAlignInset() const override { return fAlignInset; }
  void SetAlignInset(bool Value) override { fAlignInset = Value; }

  // The facade pen of the current settings: the style maps to the dash style of the same ordinal, a
  // dash array replaces it, and the line join carries over.
  gdip::TPen GPPen() const;
  // hpsClear strokes nothing on this back-end.
  bool Visible() const { return GetPenStyle() != hpsClear; }

 private:
  bool fAlignInset = false;
};

}  // namespace vexo
