// Cutting tokens and e-mail addresses from the front of a text.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Cuts the next token from the front of `s`. With `flag` true the token skips leading
// delimiters and its ending delimiter is removed too; with `flag` false the result keeps the
// leading delimiters and the ending delimiter stays at the front of `s`.
VEXO_CORE_API String Q_StrTok(String& s, const String& delimiters, bool flag);

// Splits the first entry of an address list ("Name <a@b>", "\"Last, First\" <a@b>", "a@b").
// Returns the text after the entry's "," or ">", empty at the end of `s`.
VEXO_CORE_API String SplitEmailAdress(const String& s, String& name, String& address);

}  // namespace vexo
