// The clear of a "br", which has no style of its own: its "clear" attribute ("all" and "both" clear
// either side), overridden by any "clear" declaration of the rules that match it, as a hint of the
// page's markup gives way to its style sheets.
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/text_element.h"
#include "view/element/element_style_steps.h"

namespace vexo {
namespace {

TElementClear ClearOfAttribute(const String& Value) {
  if (rtl::SameText(Value, u"left")) return {ecLeft};
  if (rtl::SameText(Value, u"right")) return {ecRight};
  if (rtl::SameText(Value, u"all") || rtl::SameText(Value, u"both")) return {ecLeft, ecRight};
  return {};
}

}  // namespace

void TTextElement::CascadeBreakClear(const TStyleStep& Step) {
  TElementClear clear = ClearOfAttribute(GetAttribute(u"clear"));
  if (Document) {
    if (!Flags.Contains(efSelfStyleProcessed)) BuildSelfStyleSheet();
    TCSSWeightList& weights = Document->ElementWeights();
    weights.Clear();
    CollectOwnDeclarations(*this, Step, weights);
    const TBaseElementStyle* parent = Parent() ? Parent()->BaseStyle() : nullptr;
    for (int32_t i = 0; i < weights.Count(); ++i) {
      const TCSSValue* value = weights.GetValue(i);
      if (!value || value->Name != u"clear") continue;
      TCSSTokenSequence TS;
      TS.Init(value->Value, weights.ColorConversion);
      clear = ClearOfKeyword(TS.T, clear, parent ? parent->Clear : TElementClear());
    }
  }
  if (clear == fBreakClear) return;
  fBreakClear = clear;
  if (Document) Document->SetNeedRecalc(true);
}

}  // namespace vexo
