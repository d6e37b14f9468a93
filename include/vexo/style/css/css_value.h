// One declaration: property, value tokens, importance and the routine that applies it.
#pragma once

#include <cstdint>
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
  DoApplyPaddings
};

// Codes PrepareValue stores in a value's first token.
inline constexpr int32_t kCSSUnknownKeyword = 999;
inline constexpr int32_t kCSSInheritKeyword = 888;
inline constexpr int32_t kCSSDecorationUnderline = 4;
inline constexpr int32_t kCSSDecorationLineThrough = 8;

struct TCSSValue {
  String Name;       // the property, A-Z lower-cased
  TCSSToken Prop;    // the property's token as written
  TCSSTokens Value;  // without white space and comments
  bool Important = false;
  TCSSApplyProc Proc = TCSSApplyProc::None;
};

using TCSSValues = std::vector<TCSSValue>;

}  // namespace vexo
