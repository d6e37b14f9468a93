/*
 * Turns dates into text and back by the short date format of a TFormatSettings. DateToStr leaves
 * the work to FormatDateTime, while StrToDate takes just the order of day, month and year from the
 * format and splits the text at DateSeparator. FormatSettings hands out one shared set that
 * callers can change.
 */
#include "vexo/rtl/datestrings.h"

#include <array>
#include <cstdint>

#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {
namespace {

constexpr int32_t kCenturyOfShortYears = 2000;

// The fields of the short date format in their order, as 'd', 'm' and 'y'; false unless each
// appears once.
bool FieldOrder(const String& Format, std::array<Char, 3>& Order) {
  size_t count = 0;
  Char last = 0;
  for (Char c : Format) {
    const Char field = c == u'D' ? u'd' : c == u'M' ? u'm' : c == u'Y' ? u'y' : c;
    if (field != u'd' && field != u'm' && field != u'y') {
      last = 0;
      continue;
    }
    // A run of one letter is one field, so "dd/mm/yyyy" gives d, m, y; any other character ends
    // the run.
    if (field == last) continue;
    if (count == Order.size()) return false;
    Order[count++] = last = field;
  }
  return count == Order.size() && Order[0] != Order[1] && Order[1] != Order[2] && Order[0] != Order[2];
}

[[noreturn]] void ThrowNotADate(const String& s) {
  throw EConvertError(u"'" + s + u"' is not a valid date");
}

}  // namespace

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = InvariantFormatSettings();
  return settings;
}

String DateToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime(Settings.ShortDateFormat, Value, Settings);
}

TDateTime StrToDate(const String& s, const TFormatSettings& Settings) {
  std::array<Char, 3> order{};
  if (!FieldOrder(Settings.ShortDateFormat, order)) ThrowNotADate(s);
  int32_t day = 0, month = 0, year = 0;
  size_t start = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // The last field takes the rest of the text, so no separator is looked for after it.
    const size_t end = i + 1 < order.size() ? s.find(Settings.DateSeparator, start) : s.size();
    if (end == String::npos) ThrowNotADate(s);
    int32_t number = 0;
    if (!TryStrToInt(std::u16string_view(s).substr(start, end - start), number) || number < 0)
      ThrowNotADate(s);
    (order[i] == u'd' ? day : order[i] == u'm' ? month : year) = number;
    start = end + 1;
  }
  // Years 0 to 99 fall in 2000 to 2099: "24" becomes 2024.
  if (year < 100) year += kCenturyOfShortYears;
  TDateTime value = 0;
  // The upper limits are tested before the casts, which would wrap a month of 65537 to 1. Zero
  // values are left for TryEncodeDate to refuse.
  if (month > 12 || day > 31 || year > 9999 ||
      !TryEncodeDate(static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                     value))
    ThrowNotADate(s);
  return value;
}

}  // namespace vexo::rtl
