// Dates and times as TDateTime: days since 1899-12-30, the time as the fraction of the day.
#pragma once

#include <cstdint>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// EConvertError for an impossible date or a year outside 1..9999.
VEXO_RTL_API TDateTime EncodeDate(uint16_t year, uint16_t month, uint16_t day);
VEXO_RTL_API bool TryEncodeDate(uint16_t year, uint16_t month, uint16_t day, TDateTime& value);
// EConvertError for hour > 23, minute or second > 59, millisecond > 999.
VEXO_RTL_API TDateTime EncodeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond);
VEXO_RTL_API bool TryEncodeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond,
                                TDateTime& value);
VEXO_RTL_API void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day);
VEXO_RTL_API void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second,
                             uint16_t& millisecond);
VEXO_RTL_API bool IsLeapYear(uint16_t year);
VEXO_RTL_API uint16_t DaysInMonth(uint16_t year, uint16_t month);

// Local time.
VEXO_RTL_API TDateTime Now();
VEXO_RTL_API TDateTime Date();

}  // namespace vexo::rtl
