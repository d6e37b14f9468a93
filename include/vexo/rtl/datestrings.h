// Dates written and read in the short date format of a format settings record, by default the
// process's own.
#pragma once

#include "vexo/rtl/export.h"
#include "vexo/rtl/formatsettings.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// The process's settings: a copy of the invariant ones until the host changes them. Not guarded:
// the host sets them up before it starts threads.
VEXO_RTL_API TFormatSettings& FormatSettings();

// The date part of Value in Settings' short date format.
VEXO_RTL_API String DateToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());
// Day, month and year as numbers separated by Settings' date separator, in the order the short date
// format names them; two-digit years are of this century. Raises EConvertError "'s' is not a valid
// date" for anything else.
VEXO_RTL_API TDateTime StrToDate(const String& s, const TFormatSettings& Settings = FormatSettings());

}  // namespace vexo::rtl
