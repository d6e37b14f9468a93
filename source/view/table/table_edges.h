// A table's border and padding on one side: its captions stand beyond them and span them.
#pragma once

#include "style/node/box_values.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"

namespace vexo {

inline float EdgeWidth(const TTableElement& Table, TBoxSide Side) {
  const TElementStyle& style = *Table.Style();
  return style.GetBorder(Side).FW() + style.Padding[Side].GetFPixels();
}

}  // namespace vexo
