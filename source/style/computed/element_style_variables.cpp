/*
 * Turns a cascade list into a parallel array of value pointers in which var() references are
 * already resolved. The constructor first updates the style's custom properties, then substitutes
 * and parses each referencing value against them, and last blanks the declarations such a value
 * displaces. Unchanged entries point into the list itself, so it must outlive the result.
 */
#include "style/computed/element_style_variables.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "style/css/css_variable_substitution.h"
#include "vexo/style/css/css_custom_properties.h"
#include "vexo/style/css/css_parser.h"

namespace vexo {

bool StyleListKeepsText(const TCSSWeightList& WL) {
  for (int32_t i = 0; i < WL.Count(); ++i)
    if (const TCSSValue* value = WL.GetValue(i); value && CSSValueKeptAsText(*value)) return true;
  return false;
}

TSubstitutedDeclarations::TSubstitutedDeclarations(TBaseElementStyle& S, const TCSSWeightList& WL) {
  std::vector<const TCSSValue*> custom;
  for (int32_t i = 0; i < WL.Count(); ++i)
    if (const TCSSValue* value = WL.GetValue(i); value && value->Proc == TCSSApplyProc::CustomProperty)
      custom.push_back(value);
  // Must come before the loop below, which resolves references against the updated set.
  if (!custom.empty()) S.CustomProperties = TCSSCustomProperties::Compute(S.CustomProperties, custom);

  fValues.reserve(static_cast<size_t>(WL.Count()));
  // Pushes one entry per index, null included, because the next loop addresses fValues by list
  // position.
  for (int32_t i = 0; i < WL.Count(); ++i) {
    const TCSSValue* value = WL.GetValue(i);
    if (value && value->Proc == TCSSApplyProc::VariableReferences)
      value = Substitute(S.CustomProperties.Get(), *value);
    else if (value && value->Proc == TCSSApplyProc::CustomProperty)
      value = nullptr;
    fValues.push_back(value);
  }
  // A value with references stands in place of every earlier declaration of its property, whether
  // its text reads or not.
  std::vector<std::u16string_view> replaced;
  // Walking backwards spares later declarations: for red, var(--x), blue on one property, blue and
  // the substituted value stay and red becomes null.
  for (int32_t i = WL.Count() - 1; i >= 0; --i) {
    const TCSSValue* declared = WL.GetValue(i);
    if (!declared) continue;
    if (std::ranges::find(replaced, declared->Name) != replaced.end())
      fValues[static_cast<size_t>(i)] = nullptr;
    if (declared->Proc == TCSSApplyProc::VariableReferences) replaced.push_back(declared->Name);
  }
}

const TCSSValue* TSubstitutedDeclarations::Substitute(const TCSSCustomProperties* Properties,
                                                      const TCSSValue& V) {
  const TCSSVariableResolver resolve = [Properties](std::u16string_view Name, String& Value) {
    const String* found = Properties ? Properties->Find(Name) : nullptr;
    if (!found) return TCSSVariableLookup::Missing;
    Value = *found;
    return TCSSVariableLookup::Found;
  };
  String text;
  if (!CSSSubstituteVariables(V.Value.front().Name, resolve, text)) return nullptr;
  std::optional<TCSSValue> parsed = CSSParseDeclaration(V.Name, text);
  // A result that would still be kept as text counts as a failure, so no unresolved value reaches
  // fValues.
  if (!parsed || CSSValueKeptAsText(*parsed)) return nullptr;
  parsed->Important = V.Important;
  return &fSubstituted.emplace_back(std::move(*parsed));
}

}  // namespace vexo
