// A concrete styled node for tests: every element of its trees is one, with a plain computed style
// and a draw rectangle the test sets.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/html/html_node.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo::tests {

class TTestStyledNode : public TStyledHTMLNode {
  VEXO_CLASS_META(TTestStyledNode, THtmlNodeClass)

 public:
  // Every node of the tree is a test node, so matching can reach each one.
  const THtmlNodeClass* GetElementClass(const String&, THtmlNode*) override { return &StaticClass(); }
  const TElementStyleClass* GetStyleClass() override { return StyleClass; }
  rtl::TRect DrawRect{};
  rtl::TRect GetDrawRect() override { return DrawRect; }
  bool QuirksMode() const override { return Quirks; }
  // Document and surface coordinates: the outer rectangle's corner.
  float GetRealLeft() const override { return OuterRect.Left; }
  float GetRealTop() const override { return OuterRect.Top; }
  float GetSurfaceLeft() const override { return OuterRect.Left; }
  float GetSurfaceTop() const override { return OuterRect.Top; }
  void SetContainer(TStyledHTMLNode* Value) override { Container = Value; }
  void StyleChanged() override { ++StyleChangedCount; }
  bool IsText() override { return TextNode; }
  float VScrollBarWidth() const override { return ScrollBarWidth; }
  bool IsReplacedElement() override { return Replaced; }
  int32_t StartLine() override { return FirstLine; }
  int32_t EndLine() override { return LastLine; }

  // The node's style, created on first use.
  TBaseElementStyle& Style();
  // Back to no style, as before the first style pass.
  void DropStyle() { fStyle.reset(); }

  // The class of the styles this node creates; Add gives children the parent's.
  const TElementStyleClass* StyleClass = &TBaseElementStyle::StaticClass();
  // What the root answers for the document's mode.
  bool Quirks = false;
  int32_t StyleChangedCount = 0;
  // Set on the text nodes of AddText and ParseTree.
  bool TextNode = false;
  float ScrollBarWidth = 0;
  bool Replaced = false;
  int32_t FirstLine = 0;
  int32_t LastLine = 0;

  // A child element with a style, and classes when given.
  TTestStyledNode* Add(const String& Tag, const String& Classes = {});
  // A text child, without a style of its own.
  TTestStyledNode* AddText(const String& Text);

  // Sets the structural states the element tree keeps in each style's CurrentPC (first-child,
  // last-child, only-child, first-of-type among the siblings with a tag; link on "a" with "href")
  // through the whole subtree.
  void ApplyStructuralStates();

  // The tree of Html under a new root, every node with a style, its class list and its
  // structural states set.
  static std::unique_ptr<TTestStyledNode> ParseTree(const String& Html);
  // The first node of the tree, in document order, whose "id" is Id.
  TTestStyledNode* ById(const String& Id);
};

}  // namespace vexo::tests
