// A declaration written back as CSS text.
#pragma once

#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_value.h"

namespace vexo {

// "name:value;" or "name:value!important;". Each token is written so that the tokenizer reads it
// back as the same token: strings quoted and escaped, names escaped where a character would end or
// change them, and a separator wherever two tokens would otherwise read back as others.
VEXO_CORE_API String CSSValuetoString(const TCSSValue& V);

// s as a CSS string in single quotes: quotes and backslashes escaped, line breaks as hex escapes.
VEXO_CORE_API String CSSQuotedString(std::u16string_view s);

// Whether Value can stand unquoted as a declaration's value in CSS text: it holds nothing that
// would end the declaration or the rule, or start a string, an escape or a comment.
VEXO_CORE_API bool CSSValueIsPlain(std::u16string_view Value);

}  // namespace vexo
