// Flex layout: a flex container places its items by the flex algorithms instead of breaking its
// flow into lines.
#pragma once

#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/forward.h"

namespace vexo {

inline bool IsFlexContainer(TDisplayStyle Display) {
  return Display == dsFlex || Display == dsInlineFlex;
}

// Lays out and places the items of Container, sets its ContentHeight (the height its items need)
// and its flow's content width, rectangle and baseline; true, as a broken flow answers.
bool LayOutFlexItems(TElement& Container);

}  // namespace vexo
