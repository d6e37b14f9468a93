// The styled node of the style benchmarks: every node of its trees is one, with a plain computed
// style. Include it in one source file of a program (it defines the class reference).
#pragma once

#include "vexo/core/html/html_node.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo::bench {

class TBenchStyledNode : public TStyledHTMLNode {
  VEXO_CLASS_META(TBenchStyledNode, THtmlNodeClass)

 public:
  const THtmlNodeClass* GetElementClass(const String&, THtmlNode*) override { return &StaticClass(); }
  const TElementStyleClass* GetStyleClass() override { return &TBaseElementStyle::StaticClass(); }
  // The rectangle vw and vh refer to; empty unless a benchmark sets it.
  rtl::TRect DrawRect{};
  rtl::TRect GetDrawRect() override { return DrawRect; }
  float GetRealLeft() const override { return 0; }
  float GetRealTop() const override { return 0; }
  float GetSurfaceLeft() const override { return 0; }
  float GetSurfaceTop() const override { return 0; }
  void SetContainer(TStyledHTMLNode* Value) override { Container = Value; }
};

VEXO_IMPLEMENT_CLASS_OF(TBenchStyledNode, TStyledHTMLNode, THtmlNodeClass)

}  // namespace vexo::bench
