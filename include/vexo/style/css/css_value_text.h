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
// url("URL") with the characters that could end the string or the function, blanks and control
// characters percent-encoded: the URL keeps its meaning and never reaches past the function.
VEXO_CORE_API String CSSQuotedURL(std::u16string_view URL);

// Whether Value holds what ends a declaration or a rule wherever it stands, or a control character.
VEXO_CORE_API bool CSSValueHoldsDeclarationEnd(std::u16string_view Value);
// Whether Value can stand unquoted as a declaration's value in CSS text and stays inside it: it ends
// nothing, starts no string, escape or comment, and leaves no parenthesis open.
VEXO_CORE_API bool CSSValueIsPlain(std::u16string_view Value);

}  // namespace vexo
