/*
 * Adjusts the text style an element holds after its cascade, in one of two ways: a decoration the
 * element declares may get its colour set here, and one it does not declare may be dropped. Which
 * way is taken depends on the property names found in the declaration list.
 */
#include "view/element/text_decorations.h"

#include <string_view>

#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {
namespace {

bool DeclaresProperty(const TCSSWeightList& WL, std::u16string_view Property) {
  for (int32_t i = 0; i < WL.Count(); ++i)
    if (const TCSSValue* value = WL.GetValue(i); value && value->Name == Property) return true;
  return false;
}

bool StartsOwnText(const TElementStyle& S) {
  return S.Float != fNone || S.fPosition == epAbsolute || S.fPosition == epFixed ||
         S.fDisplay == dsInlineBlock || S.fDisplay == dsInlineTable || S.fDisplay == dsInlineFlex;
}

}  // namespace

void SettleTextDecorations(TElement& E, const TCSSWeightList& WL) {
  TElementStyle* S = E.GetStyle();
  if (!S) return;
  const bool declared =
      DeclaresProperty(WL, u"text-decoration") || DeclaresProperty(WL, u"text-decoration-line");
  if (declared) {
    const bool decorated = S->TextStyle.Contains(hfsUnderline) || S->TextStyle.Contains(hfsStrikeOut);
    if (decorated && !DeclaresProperty(WL, u"text-decoration-color")) S->TextDecorationColor = S->TextColor();
    return;
  }
  const TElement* parent = E.Parent();
  const TBaseElementStyle* parentStyle = parent ? parent->BaseStyle() : nullptr;
  if (!parentStyle || !StartsOwnText(*S)) return;
  // A line is dropped where the parent carries it too. With an underlined parent, a float loses
  // the underline but keeps a strike-out the parent lacks.
  for (const THtFontStyle line : {hfsUnderline, hfsStrikeOut})
    if (parentStyle->TextStyle.Contains(line)) S->TextStyle.Exclude(line);
}

}  // namespace vexo
