// Numbers formatted by a picture such as "#,##0.00" or "0.0E+00;(0.0E+00);'none'".
#pragma once

#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/formatsettings.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// "0" writes a digit, "#" a digit unless it would be a leading or trailing zero. The first "." places
// the decimal separator (later ones are ignored); any "," groups the integer digits by thousands.
// "E+", "E-", "e+" or "e-" with up to four "0"s writes the exponent ("+" also writes a plus sign).
// Text in '...' or "..." and every other character are written where they stand. ";" splits the format
// into sections for positive, negative and zero values; the negative section writes no sign of its own,
// and an empty or missing section falls back to the positive one. A value that rounds to zero at the
// shown places counts as zero.
//
// The value is taken to 18 significant digits first, then rounded half away from zero at the last shown
// place. An empty format, and a value of 1E18 or more under a format without exponent, give the general
// form of 15 significant digits ("1E20", "0.1"). NaN and infinities give "NAN", "INF" and "-INF".
VEXO_RTL_API String FormatFloat(std::u16string_view Format, long double Value,
                                const TFormatSettings& Settings = InvariantFormatSettings());

}  // namespace vexo::rtl
