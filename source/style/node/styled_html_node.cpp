#include "vexo/style/node/styled_html_node.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TStyledHTMLNode, THtmlNode)

TStyledHTMLNode::~TStyledHTMLNode() = default;

}  // namespace vexo
