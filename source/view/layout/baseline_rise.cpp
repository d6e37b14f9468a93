/*
 * Climbs from a block's element towards the owner of the line and adds up the baseline shifts met
 * on the way, stopping at the first ancestor that is not inline.
 */
#include "view/layout/baseline_rise.h"

#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/layout/text_leading.h"

namespace vexo {

namespace {

bool RisesWithItsParent(TVAlign VAlign) {
  return VAlign == vaBaseLine || VAlign == vaSub || VAlign == vaSuper;
}

// E's own shift: a percentage is of its line-height.
float ShiftOf(TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  const TMeasure& shift = style.BaselineShift;
  if (shift.GetAuto() || style.VAlign != vaBaseLine) return 0;
  // A shift of 50 percent with a line-height of 20 lifts by 10.
  if (shift.MUnit() == muPercent) return shift.Value() / 100 * WantedTextHeight(E);
  return shift.GetFPixels();
}

}  // namespace

float BaselineRise(const THtLineBlock& B, const TElement& Owner) {
  if (!B.E || B.Flags.Contains(trfBlock) || !RisesWithItsParent(B.VAlign)) return 0;
  // Text shows its parent's style: the shifts start at the parent.
  TElement* element = B.E->IsText() ? AsElement(B.E->Parent()) : B.E;
  float rise = 0;
  // Only the starting element may be an inline-level box other than a plain inline; further up,
  // such a box ends the climb and its shift is left out.
  for (bool own = true; element && element != &Owner; own = false) {
    const TDisplayStyle display = StyleOf(*element).Display();
    if (display != dsInline && !(own && IsInlineLevelBox(display))) break;
    rise += ShiftOf(*element);
    element = AsElement(element->Parent());
  }
  return rise;
}

}  // namespace vexo
