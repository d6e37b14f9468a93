/*
 * Gives geometry code a style reference that is never null: a node without a style, or of another
 * type, reads one shared block style built on first use.
 */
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

}  // namespace vexo
