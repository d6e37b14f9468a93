// A test page whose styles are computed the way the element style pass does it in outline: each
// element's style reset, inherited from its parent's and given the declarations of the default
// sheet and of the page's own sheet, in document order.
#pragma once

#include <memory>

#include "styled_test_node.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"

namespace vexo::tests {

class TStylePage {
 public:
  // The root stands for the document: 16 px black text in Times New Roman.
  TStylePage(const String& Html, const String& Css) : Root(TTestStyledNode::ParseTree(Html)) {
    if (!Css.empty()) Sheet.Parse(Css);
    Compute();
  }

  // Computes every element's style again, keeping what styles keep across computations.
  void Compute() {
    TBaseElementStyle& root = Root->Style();
    root.Reset();
    root.FontSize.SetPixels(16);
    root.IntFontSize = 16;
    root.fTextColor = 0xFF000000;
    root.FontName = u"Times New Roman";
    for (THtNode* node = Root->NextNode(); node; node = node->NextNode()) {
      auto* element = static_cast<TTestStyledNode*>(node);
      if (element->Tag().empty()) continue;  // text
      ComputeElement(*element);
    }
  }

  TTestStyledNode& Node(const String& Id) { return *Root->ById(Id); }
  TBaseElementStyle& Style(const String& Id) { return Node(Id).Style(); }

  std::unique_ptr<TTestStyledNode> Root;
  TCSSStyleSheet Sheet;

 private:
  void ComputeElement(TTestStyledNode& Element) {
    TBaseElementStyle& style = Element.Style();
    style.Reset();
    style.Inherit(*static_cast<TTestStyledNode*>(Element.Parent())->BaseStyle());
    TCSSWeightList list(16, nullptr);
    HTML4StyleSheet()->GetElementSelectors(Element, list, {}, cmScreen, 1024);
    Sheet.GetElementSelectors(Element, list, {}, cmScreen, 1024);
    style.ApplyValue(list);
  }
};

}  // namespace vexo::tests
