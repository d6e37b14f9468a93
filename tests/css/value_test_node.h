// A styled node for the tests of values that ask their element: it owns a style and answers a
// draw rectangle set by the test.
#pragma once

#include <memory>

#include "vexo/style/css/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo::csstest {

class TStyledTestNode : public TStyledHTMLNode {
  VEXO_CLASS_META(TStyledTestNode, THtmlNodeClass)

 public:
  TStyledTestNode() {
    fStyle = std::make_unique<TBaseElementStyle>();
    fStyle->fElement = this;
  }
  const TElementStyleClass* GetStyleClass() override { return &TBaseElementStyle::StaticClass(); }
  rtl::TRect DrawRect{};
  rtl::TRect GetDrawRect() override { return DrawRect; }
  TBaseElementStyle& Style() { return *fStyle; }
  TStyledTestNode* AddStyled() { return static_cast<TStyledTestNode*>(AddChild(&StaticClass())); }
};

}  // namespace vexo::csstest
