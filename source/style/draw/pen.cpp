/*
 * Stores a pen's dash lengths as multiples of its width and duplicates pens with their settings.
 */
#include "vexo/style/draw/pen.h"

#include <memory>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPen, rtl::TObject, THtPenClass)

void THtPen::SetDashes(const std::vector<float>& ADashes) {
  const float width = GetWidth();
  Dashes = ADashes;
  // Width 2 turns dashes 6 and 4 into 3 and 2; a zero width keeps them undivided.
  if (width == 0) return;
  for (float& length : Dashes)
    length /= width;
}

THtPen* THtPen::Clone() const {
  std::unique_ptr<THtPen> copy(ClassTypeAs<THtPenClass>()->Create(GetColor(), GetWidth()));
  copy->SetLineJoin(GetLineJoin());
  copy->SetAlignInset(GetAlignInset());
  copy->SetPenStyle(GetPenStyle());
  copy->SetDashOffset(GetDashOffset());
  copy->fMode = fMode;
  // Already divided by the width, so SetDashes would divide them twice.
  copy->Dashes = Dashes;
  return copy.release();
}

}  // namespace vexo
