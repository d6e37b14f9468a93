// The styled node of the fuzz targets that match selectors, and a fixed tree of them. Each target
// is one translation unit, so the class is defined here.
#pragma once

#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/styled_html_node.h"

class TFuzzStyledNode : public vexo::TStyledHTMLNode {
  VEXO_CLASS_META(TFuzzStyledNode, vexo::THtmlNodeClass)

 public:
  const vexo::THtmlNodeClass* GetElementClass(const vexo::String&, vexo::THtmlNode*) override {
    return &StaticClass();
  }
  const vexo::TElementStyleClass* GetStyleClass() override { return &vexo::TBaseElementStyle::StaticClass(); }
  // The rectangle vw and vh refer to; empty unless a target sets it.
  vexo::rtl::TRect DrawRect{};
  vexo::rtl::TRect GetDrawRect() override { return DrawRect; }
  float GetRealLeft() const override { return 0; }
  float GetRealTop() const override { return 0; }
  float GetSurfaceLeft() const override { return 0; }
  float GetSurfaceTop() const override { return 0; }
  void SetContainer(vexo::TStyledHTMLNode* Value) override { Container = Value; }
};

VEXO_IMPLEMENT_CLASS_OF(TFuzzStyledNode, vexo::TStyledHTMLNode, vexo::THtmlNodeClass)

// Html parsed under Root, every node with a style and its class list; answers the nodes, Root first.
inline std::vector<TFuzzStyledNode*> FuzzStyledTree(TFuzzStyledNode& Root, const vexo::String& Html) {
  std::vector<TFuzzStyledNode*> nodes;
  Root.Parse(Html);
  for (vexo::THtNode* node = &Root; node; node = node->NextNode()) {
    auto* styled = static_cast<TFuzzStyledNode*>(node);
    styled->CreateStyle();
    if (styled->HasAttribute(u"class")) styled->SetStyleClass(styled->GetAttribute(u"class"));
    nodes.push_back(styled);
  }
  return nodes;
}
