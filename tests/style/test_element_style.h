// A style class of the tests' own, so that a test can tell which class a style was made with.
#pragma once

#include "vexo/style/computed/element_style.h"

namespace vexo::tests {

class TTestElementStyle : public TBaseElementStyle {
  VEXO_CLASS_META(TTestElementStyle, TElementStyleClass)
};

// Every measure's value, unit and flags are those of B's.
inline bool SameMeasures(const TBaseElementStyle& A, const TBaseElementStyle& B) {
  for (int32_t i = 0; i < TStyleMeasures::kCount; ++i) {
    const TMeasure& a = A.Measure(i);
    const TMeasure& b = B.Measure(i);
    if (a.fValue != b.fValue || a.fMUnit != b.fMUnit || a.Flags != b.Flags) return false;
  }
  return true;
}

}  // namespace vexo::tests
