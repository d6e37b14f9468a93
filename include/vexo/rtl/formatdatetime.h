// Dates and times formatted by a picture such as "yyyy-mm-dd hh:nn:ss" or "dddd, d mmmm".
#pragma once

#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/formatsettings.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// Letters in any case: d, dd (day), ddd, dddd (short, long day name), ddddd, dddddd (short, long date
// format); m, mm (month), mmm, mmmm (short, long month name); y, yy (two-digit year), yyy, yyyy (four
// digits); h, hh (hour); n, nn (minute; "m" and "mm" right after an hour letter are minutes too); s, ss
// (second); z, zzz (millisecond); t, tt (short, long time format); c (short date, then a blank and the
// long time unless the time is midnight). "am/pm" and "a/p" write "am"/"pm" or "a"/"p" in the case they
// are written in, "ampm" the settings' AM and PM strings; any of them makes the hours of its format
// 12-hour, where 0 shows as 12. "/" and ":" write the settings' date and time separators, text in '...'
// or "..." is written as it stands, and so is every other character. An empty format means "c".
// The time is rounded to the millisecond. A format from the settings may not itself use c, ddddd,
// dddddd, t or tt: those write nothing there.
VEXO_RTL_API String FormatDateTime(std::u16string_view Format, TDateTime Value,
                                   const TFormatSettings& Settings = InvariantFormatSettings());

}  // namespace vexo::rtl
