// The separators, formats and names that FormatFloat and FormatDateTime write with.
#pragma once

#include <array>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// A separator of U+0000 writes nothing. Day names start with Sunday.
struct VEXO_RTL_API TFormatSettings {
  Char DecimalSeparator = 0;
  Char ThousandSeparator = 0;
  Char DateSeparator = 0;
  Char TimeSeparator = 0;
  String ShortDateFormat;
  String LongDateFormat;
  String ShortTimeFormat;
  String LongTimeFormat;
  String TimeAMString;
  String TimePMString;
  std::array<String, 12> ShortMonthNames;
  std::array<String, 12> LongMonthNames;
  std::array<String, 7> ShortDayNames;
  std::array<String, 7> LongDayNames;
};

// Fixed settings independent of the process locale: "." and "," as decimal and thousands separators,
// "/" and ":", "mm/dd/yyyy", "dddd, dd mmmm yyyy", "hh:nn", "hh:nn:ss", "AM"/"PM", English names.
// Start from a copy of these to format for a user.
VEXO_RTL_API const TFormatSettings& InvariantFormatSettings();

}  // namespace vexo::rtl
