/*
 * Places an element absolutely within an svg drawing. Inside an svg root its real offsets read as
 * 0, and hit points and block drawing are adjusted here instead; elsewhere TElement's own offsets
 * and drawing apply. InUserUnits makes that choice from Container, which CalcOwnStyle brings up to
 * date through FindContainer.
 */
#include "vexo/view/svg/svg_foreign_object.h"

#include <string_view>

#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/svg/svg_root.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

constexpr std::u16string_view kForeignDeclarationAttributes[] = {u"display", u"font-size", u"opacity",
                                                                 u"transform", u"text-anchor"};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGForeignObject, TElement, TElementClass)

void TSVGForeignObject::FindContainer() {
  FindSvgContainer(*this);
}

bool TSVGForeignObject::InUserUnits() const {
  return dynamic_cast<const TSVGElement*>(Container) != nullptr;
}

float TSVGForeignObject::GetRealLeft() const {
  return InUserUnits() ? 0 : TElement::GetRealLeft();
}

float TSVGForeignObject::GetRealTop() const {
  return InUserUnits() ? 0 : TElement::GetRealTop();
}

void TSVGForeignObject::TranslatePointtoChildren(rtl::TPointF& P) {
  TElement::TranslatePointtoChildren(P);
  if (!InUserUnits()) return;
  // The calls are qualified because this class's own GetRealLeft and GetRealTop return 0 here.
  P.X += TElement::GetRealLeft();
  P.Y += TElement::GetRealTop();
}

void TSVGForeignObject::DrawBlock(TFlow* Flow, int32_t ZIndex) {
  THtCanvas* G = SvgCanvas(*this);
  if (!InUserUnits() || !G) {
    TElement::DrawBlock(Flow, ZIndex);
    return;
  }
  // Cancels the surface offset for the drawing below; the shift must outlive DrawBlock, as its
  // destructor undoes it.
  const TSvgShift shift(*this, *G, -GetSurfaceLeft(), -GetSurfaceTop());
  TElement::DrawBlock(Flow, ZIndex);
}

void TSVGForeignObject::ParseAttribute(const String& Param, const String& Value) {
  TElement::ParseAttribute(Param, Value);
  ParseSvgDeclaration(*this, kForeignDeclarationAttributes, Param, Value);
}

void TSVGForeignObject::GetTransformOrigin(float& OX, float& OY) {
  SvgTransformOrigin(*this, OX, OY);
}

TOwnStyleResult TSVGForeignObject::CalcOwnStyle(const TStyleStep& Step) {
  const TOwnStyleResult result = TElement::CalcOwnStyle(Step);
  TElementStyle* style = GetStyle();
  // A style that belongs to another element is left alone, or the writes below would change that
  // element too.
  if (!style || style->GetElement() != this) return result;
  style->fPosition = epAbsolute;
  for (TMeasure* offset : {&style->Left, &style->Top})
    if (offset->GetAuto()) offset->SetPixels(0);
  FindContainer();
  return result;
}

}  // namespace vexo
