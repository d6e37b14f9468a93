// The styled node's access to its float map.
#include "vexo/style/node/float_map.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

TBlockFloats& TStyledHTMLNode::GetFloatMap() {
  // The map is made on first use and belongs to this node. Asking for it therefore creates it,
  // unlike the getters below.
  if (!fFloatMap) fFloatMap = std::make_unique<TBlockFloats>(this);
  return *fFloatMap;
}

int32_t TStyledHTMLNode::GetLeft(int32_t y1, int32_t y2) const {
  // A node without a map has no floats to avoid, so the offset is 0 and no map is created.
  return fFloatMap ? fFloatMap->LeftSide.MaxOffset(y1, y2) : 0;
}

int32_t TStyledHTMLNode::GetRight(int32_t y1, int32_t y2) const {
  return fFloatMap ? fFloatMap->RightSide.MaxOffset(y1, y2) : 0;
}

int32_t TStyledHTMLNode::GetLeftClearTop(TStyledHTMLNode* /*LastElement*/) const {
  // The element argument is accepted but has no influence on the result.
  return fFloatMap ? fFloatMap->LeftSide.ClearTop() : 0;
}

int32_t TStyledHTMLNode::GetRightClearTop(TStyledHTMLNode* /*LastElement*/) const {
  return fFloatMap ? fFloatMap->RightSide.ClearTop() : 0;
}

}  // namespace vexo
