// One declaration: property, value tokens, importance and the routine that applies it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_token.h"

namespace vexo {

// The computed style's routine a declaration is bound to; the style dispatches on it.
enum class TCSSApplyProc : uint8_t {
  None,
  DoApplyValue,
  DoApplyBackground,
  DoApplyColor,
  DoApplyDisplay,
  DoApplyFontFamily,
  DoApplyFontSize,
  DoApplyMargins,
  DoApplyPaddings,
  // Not applied as written: the value holds one token, the text as written, which the element's
  // style reads when it computes its custom properties ...
  CustomProperty,
  // ... or replaces the var() references of and reads again through the property's own routine.
  VariableReferences
};

// Codes PrepareValue stores in a value's first token.
inline constexpr int32_t kCSSUnknownKeyword = 999;
inline constexpr int32_t kCSSInheritKeyword = 888;
inline constexpr int32_t kCSSDecorationUnderline = 4;
inline constexpr int32_t kCSSDecorationLineThrough = 8;

struct TCSSValue {
  String Name;       // the property, A-Z lower-cased; a custom property ("--" name) as written
  TCSSToken Prop;    // the property's token as written
  TCSSTokens Value;  // without white space and comments
  bool Important = false;
  TCSSApplyProc Proc = TCSSApplyProc::None;
};

using TCSSValues = std::vector<TCSSValue>;

// A custom property's name: "--" and at least one more character, compared as written.
inline bool CSSIsCustomPropertyName(std::u16string_view Name) {
  return Name.size() > 2 && Name[0] == u'-' && Name[1] == u'-';
}

// Whether the value is kept as written, its one token holding the text.
inline bool CSSValueKeptAsText(const TCSSValue& V) {
  return V.Proc == TCSSApplyProc::CustomProperty || V.Proc == TCSSApplyProc::VariableReferences;
}

}  // namespace vexo
