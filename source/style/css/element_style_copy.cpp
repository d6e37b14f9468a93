// Copying and comparing computed styles: the snapshot kept for transitions, and the test that
// decides whether a restyled element needs a new layout or only a repaint.
#include "vexo/style/css/element_style.h"

namespace vexo {
namespace {

// Value, unit and auto state; units count, as 10px and 10% lay out differently.
bool StyleSameMeasure(const TMeasure& A, const TMeasure& B) {
  return A.fValue == B.fValue && A.fMUnit == B.fMUnit && A.GetAuto() == B.GetAuto();
}

// Both absent, or both present and equal by Same.
template <class T>
bool StyleSameObject(const std::unique_ptr<T>& A, const std::unique_ptr<T>& B) {
  if (!A || !B) return !A && !B;
  return A->Same(*B);
}

}  // namespace

// The border setters run before the sides are copied: after them they would overwrite the copied
// per-side colours and radii with one value.
void TBaseElementStyle::Assign(const TBaseElementStyle& S) {
  if (&S == this) return;
  for (int32_t i = 0; i < kCount; ++i)
    Measure(i).Assign(S.Measure(i));
  LayoutGroup() = S.LayoutGroup();
  PaintGroup() = S.PaintGroup();
  StateGroup() = S.StateGroup();
  SetBorderColor(S.fBorderColor);
  SetBorderRadius(S.fBorderRadius);
  if (S.fBorder) {
    CreateBorder().Assign(*S.fBorder);
  } else {
    fBorder.reset();
  }
  FontName = S.FontName;
}

bool TBaseElementStyle::Same(const TBaseElementStyle& S, bool Layout) const {
  return Layout ? SameLayout(S) : SamePaint(S);
}

// A measure that S flagged as changed is left to the code that changed it.
bool TBaseElementStyle::SameLayout(const TBaseElementStyle& S) const {
  for (int32_t i = 0; i < kCount; ++i) {
    const TMeasure& theirs = S.Measure(i);
    if (!theirs.Flags.Contains(mfChanged) && !StyleSameMeasure(Measure(i), theirs)) return false;
  }
  return LayoutGroup() == S.LayoutGroup() && FontName == S.FontName;
}

bool TBaseElementStyle::SamePaint(const TBaseElementStyle& S) const {
  return PaintGroup() == S.PaintGroup() && StyleSameObject(fBorder, S.fBorder);
}

}  // namespace vexo
