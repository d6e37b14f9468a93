/*
 * Builds trees of styled nodes, either by hand with Add and AddText or from HTML with ParseTree.
 * ParseTree first gives every node its style and classes, then calls ApplyStructuralStates, which
 * skips nodes that have no style. A tree built by hand gets its structural states only when that
 * method is called on it.
 */
#include "styled_test_node.h"

#include <algorithm>
#include <vector>

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TTestStyledNode, TStyledHTMLNode, THtmlNodeClass)

TBaseElementStyle& TTestStyledNode::Style() {
  // After DropStyle the next call lands here again and makes a fresh style.
  if (!BaseStyle()) CreateStyle();
  return *BaseStyle();
}

TTestStyledNode* TTestStyledNode::Add(const String& Tag, const String& Classes) {
  auto* child = static_cast<TTestStyledNode*>(AddChild(&StaticClass()));
  child->SetTag(Tag);
  // Set before CreateStyle, because GetStyleClass answers with this field.
  child->StyleClass = StyleClass;
  child->CreateStyle();
  if (!Classes.empty()) child->SetStyleClass(Classes);
  return child;
}

TTestStyledNode* TTestStyledNode::AddText(const String& Text) {
  auto* text = static_cast<TTestStyledNode*>(AddChild(&StaticClass()));
  text->SetContent(Text);
  text->TextNode = true;
  return text;
}

// As the element tree keeps them: positions count the siblings with a tag (comments and
// directives too), and the root element's parent is the document node.
void TTestStyledNode::ApplyStructuralStates() {
  // Each visited node marks its children, so the starting node gets no state itself. States are
  // only added, never removed: call this once the tree is complete, or a former last child keeps
  // its mark.
  for (THtNode* node = this; node; node = node->NextNodeBelow(this)) {
    std::vector<TTestStyledNode*> tagged;
    for (int32_t i = 0; i < node->GetCount(); ++i)
      if (!node->GetNode(i)->Tag().empty()) tagged.push_back(static_cast<TTestStyledNode*>(node->GetNode(i)));
    for (size_t i = 0; i < tagged.size(); ++i) {
      TBaseElementStyle* style = tagged[i]->BaseStyle();
      // A sibling without a style gets no state but still counts in the positions of the others.
      if (!style) continue;
      const bool first = i == 0, last = i + 1 == tagged.size();
      if (first) style->CurrentPC.Include(pcFirstChild);
      if (last) style->CurrentPC.Include(pcLastChild);
      if (first && last) style->CurrentPC.Include(pcOnlyChild);
      // Looks for the same tag among the earlier siblings: in p, div, p the first two get the
      // state and the last does not.
      if (std::none_of(tagged.begin(), tagged.begin() + i,
                       [&](const TTestStyledNode* e) { return e->Tag() == tagged[i]->Tag(); }))
        style->CurrentPC.Include(pcFirstOfType);
      if (tagged[i]->Tag() == u"a" && tagged[i]->HasAttribute(u"href")) style->CurrentPC.Include(pcLink);
    }
  }
}

std::unique_ptr<TTestStyledNode> TTestStyledNode::ParseTree(const String& Html) {
  auto root = std::make_unique<TTestStyledNode>();
  root->Parse(Html);
  for (THtNode* node = root.get(); node; node = node->NextNode()) {
    auto* styled = static_cast<TTestStyledNode*>(node);
    // The root is ruled out by identity, since an empty tag alone would make it text. Unlike those
    // of AddText, these text nodes also get a style.
    styled->TextNode = node != root.get() && node->Tag().empty() && node->TagType != htCData;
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
