// Reading a date and time by a pattern of date and time letters.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Pattern letters: d/dd day, m/mm month, mmm/mmmm month name (English or Russian), MMM full
// English name, yy/yyyy year, h/hh hour, nn minutes, ss seconds, pp "pm" marker; any other
// character skips one character of `s`. An empty pattern is chosen from the length of `s`.
// "cisco" drops everything up to the first "=" and a leading "*", then reads the first 8
// characters as "hh:nn:ss" and the last 11 as "mmm d yyyy".
// Out-of-range fields raise rtl::Exception "Invalid date/time " + s; non-numeric fields and
// impossible dates raise rtl::EConvertError. An empty `s` gives 0.
VEXO_CORE_API rtl::TDateTime StrtoDateFmt(const String& s, const String& pattern);

}  // namespace vexo
