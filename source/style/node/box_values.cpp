#include "style/node/box_values.h"

#include <algorithm>
#include <limits>

#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

struct TUnstyledBox : TBaseElementStyle {
  TUnstyledBox() { fDisplay = dsBlock; }
};

}  // namespace

const TBaseElementStyle& StyleOrDefault(const TStyledHTMLNode* Node) {
  static const TUnstyledBox unstyled;
  if (Node && Node->BaseStyle()) return *Node->BaseStyle();
  return unstyled;
}

const TBaseElementStyle& StyleOrDefault(const THtNode* Node) {
  return StyleOrDefault(dynamic_cast<const TStyledHTMLNode*>(Node));
}

int32_t WholeSum(std::initializer_list<int64_t> Parts) {
  int64_t sum = 0;  // each part is a 32-bit count, so a handful of them cannot wrap 64 bits
  for (const int64_t part : Parts)
    sum += part;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace vexo
