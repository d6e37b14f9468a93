// Finding web addresses in plain text.
#pragma once

#include <functional>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Gives the text that replaces the web address it is handed.
using TURLReplaceProc = std::function<String(const String&)>;

// Text with every web address replaced by Proc(address) (Proc must be assigned); everything else
// is copied as it stands.
//
// A word starts at an ASCII letter or digit and runs over letters, digits and % ' + , - . / : = @ _;
// a word holding a point that is followed by "?" runs on to a blank, a double quote or a
// character above U+007E. It is an address when it starts with "http://", "https://", "www.",
// "ftp://", "ftps://" or "mailto:" (ignoring case), or when its part before the first "/" or "?"
// ends in ".com", ".net", ".org", ".int", ".edu", ".gov", or in a point and one character with at
// least two characters before the point ("site.x", not "a.b"). Proc gets the word as written, with
// "http://" in front when it holds no "//" and starts with neither "http" nor "mailto:".
VEXO_CORE_API String ReplaceTextURLs(const String& Text, const TURLReplaceProc& Proc);

}  // namespace vexo
