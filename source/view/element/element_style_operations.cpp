// The element's style object and the operations that mark it for the next style pass.
#include <memory>
#include <utility>

#include "style/node/descendant_walk.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

void TElement::SetStyle(std::unique_ptr<TElementStyle> Value) {
  TElementStyle* style = Value.get();
  fStyle.reset(Value.release());
  if (style) style->SetElement2(this);
}

void TElement::SetStyleCalculated(bool Value) {
  if (Value)
    Flags.Include(efStyleCalculated);
  else
    Flags.Exclude(efStyleCalculated);
}

void TElement::SetContainer(TStyledHTMLNode* Value) {
  Container = Value;
  TElementStyle* style = GetStyle();
  if (!style || fStyle.Borrowed()) return;
  style->SetElement2(this);
  if (Document) style->SetSurface(Document->Surface);
  style->SetPointers();
  style->IntFontSize = static_cast<float>(style->FontSize.GetPixels());
}

// The body's colour and font styles come first; inheritance, where it applies, replaces them.
void TElement::ResetStyle() {
  TStyledHTMLNode::ResetStyle();
  TBaseElementStyle* style = BaseStyle();
  TElement* body = Document ? Document->BodyElement : nullptr;
  const TBaseElementStyle* bodyStyle = body && body != this ? body->BaseStyle() : nullptr;
  if (!style || !bodyStyle || bodyStyle == style) return;
  style->fTextColor = bodyStyle->fTextColor;
  style->TextStyle = bodyStyle->TextStyle;
}

void TElement::StyleChanged() {
  Flags.Exclude(efStyleCalculated);
  if (Document) Document->SetChanged(true);
  if (!Parent()) return;
  if (TElement* next = Next()) next->Flags.Exclude(efStyleCalculated);
}

void TElement::SetSelfStyle(const String& Value) {
  TStyledHTMLNode::SetSelfStyle(Value);
  Flags.Exclude(efSelfStyleProcessed);
}

void TElement::SetPseudoClass(TCSSPseudoClass PClass, bool Add, bool Recursive) {
  if (TBaseElementStyle* style = BaseStyle()) style->ApplyPseudoClass(PClass, Add);
  if (!Recursive) return;
  // Text nodes show their parent's style, which was treated with the parent.
  WalkDescendants(*this, [PClass, Add](THtNode* node) {
    auto* element = AsElement(node);
    if (element && !element->IsText())
      if (TBaseElementStyle* style = element->BaseStyle()) style->ApplyPseudoClass(PClass, Add);
    return TWalkStep::Descend;
  });
}

}  // namespace vexo
