#include "vexo/view/forms/field_set_element.h"

#include <cstdint>

#include "vexo/style/values/background.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TFieldSetElement, TElement, TElementClass)

namespace {

constexpr uint32_t kNoColor = 0x1FFFFFFF;

// The background colour E's style sets itself; kNoColor when none shows.
uint32_t OwnBackgroundColor(TElement& E) {
  const TElementStyle* style = E.Style();
  if (!style || !style->fBackground) return kNoColor;
  const uint32_t color = style->fBackground->Color;
  return color == kNoColor || (color >> 24) == 0 ? kNoColor : color;
}

}  // namespace

TFieldSetElement::TFieldSetElement() = default;

void TFieldSetElement::DrawInnerElements(TFlow* Flow, int32_t ZIndex) {
  if (Legend && Legend->Style()) {
    uint32_t color = kNoColor;
    for (TElement* E = this; E && color == kNoColor; E = E->Parent())
      color = OwnBackgroundColor(*E);
    // The legend covers the frame it stands on.
    if (color != kNoColor) Legend->Style()->SetBackgroundColor(color);
    Legend->Draw(Flow, ZIndex);
  }
  TElement::DrawInnerElements(Flow, ZIndex);
}

}  // namespace vexo
