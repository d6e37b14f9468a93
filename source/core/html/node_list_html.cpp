// The node list's html property: reading the first node's content as HTML and replacing every
// node's content with the parse of a text.
#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/node_list.h"

namespace vexo {

String THtNodeList::GetHTML() const {
  if (Count() == 0) return String();
  const auto* first = dynamic_cast<const THtmlNode*>(GetNode(0));
  return first ? first->GetInnerHTML() : String();
}

void THtNodeList::SetHTML(const String& Value) {
  for (THtNode* node : *this)
    if (auto* html = dynamic_cast<THtmlNode*>(node)) html->SetInnerHTML(Value);
}

}  // namespace vexo
