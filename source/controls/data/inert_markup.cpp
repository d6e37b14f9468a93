#include "controls/data/inert_markup.h"

#include <vector>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"

namespace vexo::detail {
namespace {

void RemoveEventAttributes(THtAttributes& Attributes) {
  // ClearAttr drops the first entry of a name, at or before i: walking down meets every entry.
  for (int32_t i = Attributes.Count() - 1; i >= 0; --i)
    if (Attributes.GetName(i).starts_with(u"on")) Attributes.ClearAttr(Attributes.GetName(i));
}

}  // namespace

// The walk keeps its own stack: the tree builder bounds the depth, not the native stack here.
String InertMarkup(const String& Markup) {
  THtmlNode root;
  root.Parse(Markup);
  std::vector<THtNode*> pending{&root};
  std::vector<THtNode*> scripts;
  while (!pending.empty()) {
    THtNode* node = pending.back();
    pending.pop_back();
    if (node->fTag == u"script") {
      scripts.push_back(node);
      continue;
    }
    if (THtAttributes* attributes = node->Attributes()) RemoveEventAttributes(*attributes);
    for (int32_t i = 0; i < node->GetCount(); ++i)
      pending.push_back(node->GetNode(i));
  }
  for (THtNode* script : scripts)
    script->fParent->DeleteChild(script);
  return root.GetInnerHTML();
}

}  // namespace vexo::detail
