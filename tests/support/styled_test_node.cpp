#include "styled_test_node.h"

#include <algorithm>
#include <vector>

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TTestStyledNode, TStyledHTMLNode, THtmlNodeClass)

TTestStyledNode* TTestStyledNode::Add(const String& Tag, const String& Classes) {
  auto* child = static_cast<TTestStyledNode*>(AddChild(&StaticClass()));
  child->SetTag(Tag);
  child->CreateStyle();
  if (!Classes.empty()) child->SetStyleClass(Classes);
  return child;
}

void TTestStyledNode::AddText(const String& Text) {
  THtmlNode* text = AddChild(&StaticClass());
  text->SetContent(Text);
}

namespace {

bool IsElement(const THtNode* Node) {
  return !Node->Tag().empty() && Node->Tag() != u"!" && Node->Tag() != u"?";
}

}  // namespace

void TTestStyledNode::ApplyStructuralStates() {
  for (THtNode* node = this; node; node = node->NextNodeBelow(this)) {
    std::vector<TTestStyledNode*> elements;
    for (int32_t i = 0; i < node->GetCount(); ++i)
      if (IsElement(node->GetNode(i))) elements.push_back(static_cast<TTestStyledNode*>(node->GetNode(i)));
    for (size_t i = 0; i < elements.size(); ++i) {
      TBaseElementStyle* style = elements[i]->BaseStyle();
      if (!style) continue;
      const bool first = i == 0, last = i + 1 == elements.size();
      if (first) style->CurrentPC.Include(pcFirstChild);
      if (last) style->CurrentPC.Include(pcLastChild);
      if (first && last) style->CurrentPC.Include(pcOnlyChild);
      if (std::none_of(elements.begin(), elements.begin() + i,
                       [&](const TTestStyledNode* e) { return e->Tag() == elements[i]->Tag(); }))
        style->CurrentPC.Include(pcFirstOfType);
      if (elements[i]->Tag() == u"a" && elements[i]->HasAttribute(u"href")) style->CurrentPC.Include(pcLink);
    }
  }
}

std::unique_ptr<TTestStyledNode> TTestStyledNode::ParseTree(const String& Html) {
  auto root = std::make_unique<TTestStyledNode>();
  root->Parse(Html);
  for (THtNode* node = root.get(); node; node = node->NextNode()) {
    auto* styled = static_cast<TTestStyledNode*>(node);
    styled->CreateStyle();
    if (styled->HasAttribute(u"class")) styled->SetStyleClass(styled->GetAttribute(u"class"));
  }
  root->ApplyStructuralStates();
  return root;
}

TTestStyledNode* TTestStyledNode::ById(const String& Id) {
  for (THtNode* node = this; node; node = node->NextNode())
    if (node->GetAttribute(u"id") == Id) return static_cast<TTestStyledNode*>(node);
  return nullptr;
}

}  // namespace vexo::tests
