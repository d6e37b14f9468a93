/*
 * Builds one fixed set of English names, separators and date and time formats on first use and
 * hands every caller the same read-only object.
 */
#include "vexo/rtl/formatsettings.h"

namespace vexo::rtl {

namespace {

TFormatSettings FormatSettingsMakeInvariant() {
  TFormatSettings settings;
  settings.DecimalSeparator = u'.';
  settings.ThousandSeparator = u',';
  settings.DateSeparator = u'/';
  settings.TimeSeparator = u':';
  settings.ShortDateFormat = u"mm/dd/yyyy";
  settings.LongDateFormat = u"dddd, dd mmmm yyyy";
  // The comma and spaces are copied as they stand.
  settings.ShortTimeFormat = u"hh:nn";
  settings.LongTimeFormat = u"hh:nn:ss";
  settings.TimeAMString = u"AM";
  settings.TimePMString = u"PM";
  settings.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  settings.LongMonthNames = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                             u"July",    u"August",   u"September", u"October", u"November", u"December"};
  // Sunday comes first because FormatDateTime indexes these names with 0 for Sunday.
  settings.ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  settings.LongDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                           u"Thursday", u"Friday", u"Saturday"};
  return settings;
}

}  // namespace

const TFormatSettings& InvariantFormatSettings() {
  // Initialised once, even when threads race to the first call.
  static const TFormatSettings settings = FormatSettingsMakeInvariant();
  return settings;
}

}  // namespace vexo::rtl
