// The declarations of a cascade list as they apply once their var() references are replaced.
#pragma once

#include <deque>
#include <vector>

#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_value.h"
#include "vexo/style/css/css_weight_list.h"

namespace vexo {

// Whether the list holds a custom property or a value with var() references.
bool StyleListKeepsText(const TCSSWeightList& WL);

// Computes S's custom properties from the inherited ones and the list's custom property
// declarations, then reads each value with references again from its substituted text. A value
// whose substitution fails, or that its property's parser rejects, leaves its property unset: it
// and every earlier declaration of the same property are left out, so the property keeps the value
// it inherited or its initial one.
class TSubstitutedDeclarations {
 public:
  TSubstitutedDeclarations(TBaseElementStyle& S, const TCSSWeightList& WL);
  TSubstitutedDeclarations(const TSubstitutedDeclarations&) = delete;
  TSubstitutedDeclarations& operator=(const TSubstitutedDeclarations&) = delete;

  // In the list's order; null for a declaration left out.
  const std::vector<const TCSSValue*>& Values() const { return fValues; }

 private:
  const TCSSValue* Substitute(const TCSSCustomProperties* Properties, const TCSSValue& V);

  std::vector<const TCSSValue*> fValues;
  std::deque<TCSSValue> fSubstituted;  // a deque keeps their addresses
};

}  // namespace vexo
