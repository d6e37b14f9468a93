// Style questions the box building and the line layout both ask of an element or a white-space
// rule.
#pragma once

#include "style/node/box_values.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "view/layout/layout_elements.h"

namespace vexo {

// A block of an element without a style reads the defaults.
inline const TBaseElementStyle& StyleOf(const TElement& E) {
  static const TBaseElementStyle kDefaults;
  const TElementStyle* style = E.Style();
  return style ? *style : kDefaults;
}

inline bool IsAbsolutelyPositioned(const TBaseElementStyle& Style) {
  return Style.Position() == epAbsolute || Style.Position() == epFixed;
}

// Margin, border and padding of one side in whole pixels.
inline int32_t SideExtras(const TBaseElementStyle& Style, TBoxSide Side) {
  return Style.Margin[Side].GetPixels() + Style.GetBorder(Side).W() + Style.Padding[Side].GetPixels();
}

// White-space rules under which lines wrap at break opportunities.
inline bool WrapsAround(TWhiteSpace WhiteSpace) {
  return WhiteSpace == wsNormal || WhiteSpace == wsPreLine || WhiteSpace == wsPreWrap;
}

}  // namespace vexo
