// Dates and times as days since 1899-12-30, with the platform's split of negative values.
#include "vexo/rtl/dateutils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

constexpr int64_t kDateUtilsMSecsPerDay = 24 * 60 * 60 * 1000;
// Days from 0001-01-01 (day 1) to 1899-12-30 (day 0 of TDateTime).
constexpr int64_t kDateUtilsDateDelta = 693594;
// 400 * 365 days plus 97 leap days.
constexpr int64_t kDateUtilsDaysPer400Years = 146097;
// Holds for the first three centuries of a cycle; the fourth has one day more, as its last year is
// a leap year.
constexpr int64_t kDateUtilsDaysPer100Years = 36524;
constexpr int64_t kDateUtilsDaysPer4Years = 1461;

// A TDateTime split as the platform splits it: whole days counted from 0001-01-01 = 1 (the date part
// truncated toward zero) and the milliseconds of the absolute fraction, both after rounding to whole
// milliseconds.
struct DateUtilsTimeStamp {
  int64_t date;
  int64_t time;
};

// For -1.25 the milliseconds are -108000000: the division gives day -1 and the remainder of the
// absolute value 21600000, so it reads as 06:00 on 1899-12-29. Rounding before the split lets a
// time just short of midnight carry into the date.
DateUtilsTimeStamp DateUtilsSplit(TDateTime value) {
  const int64_t msecs = Round(value * kDateUtilsMSecsPerDay);
  return {kDateUtilsDateDelta + msecs / kDateUtilsMSecsPerDay, std::llabs(msecs) % kDateUtilsMSecsPerDay};
}

bool DateUtilsIsLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// A month outside 1..12 has 0 days, which DateUtilsIsValidDate relies on to refuse it without a
// test of its own.
int64_t DateUtilsDaysInMonth(int64_t year, int64_t month) {
  static constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && DateUtilsIsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateUtilsIsValidDate(uint16_t year, uint16_t month, uint16_t day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

}  // namespace

bool IsLeapYear(uint16_t year) {
  return DateUtilsIsLeapYear(year);
}

// 0 for a month outside 1..12.
uint16_t DaysInMonth(uint16_t year, uint16_t month) {
  return static_cast<uint16_t>(DateUtilsDaysInMonth(year, month));
}

// Leaves value untouched when it returns false.
bool TryEncodeDate(uint16_t year, uint16_t month, uint16_t day, TDateTime& value) {
  if (!DateUtilsIsValidDate(year, month, day)) return false;
  int64_t dayOfYear = day;
  for (uint16_t m = 1; m < month; ++m)
    dayOfYear += DaysInMonth(year, m);
  const int64_t before = year - 1;
  // Counts the days of all earlier years with their leap days, then adds the day of the year. For
  // 1900-01-01 that is 693135 + 474 - 18 + 4 + 1 = 693596, less the delta 693594, which gives 2.
  value = static_cast<TDateTime>(before * 365 + before / 4 - before / 100 + before / 400 + dayOfYear -
                                 kDateUtilsDateDelta);
  return true;
}

TDateTime EncodeDate(uint16_t year, uint16_t month, uint16_t day) {
  TDateTime value;
  if (!TryEncodeDate(year, month, day, value)) throw EConvertError("Invalid argument to date encode");
  return value;
}

bool TryEncodeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond, TDateTime& value) {
  if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) return false;
  // The largest result is 86399999, so the int arithmetic cannot overflow and the value stays
  // below one day.
  const int64_t msecs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  value = static_cast<TDateTime>(msecs) / kDateUtilsMSecsPerDay;
  return true;
}

TDateTime EncodeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond) {
  TDateTime value;
  if (!TryEncodeTime(hour, minute, second, millisecond, value)) {
    throw EConvertError("Invalid argument to time encode");
  }
  return value;
}

// Dates before 0001-01-01 decode as 0/0/0.
void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day) {
  int64_t days = DateUtilsSplit(value).date;
  if (days <= 0) {
    year = month = day = 0;
    return;
  }
  --days;  // from 0001-01-01 = 0
  // Peels off whole cycles, largest first. For 1900-01-01 days is 693595: 4 cycles lead to 1601,
  // then 2 centuries, 24 groups of four years and 3 years lead to 1900 with 0 days left.
  int64_t y = 1 + days / kDateUtilsDaysPer400Years * 400;
  days %= kDateUtilsDaysPer400Years;
  // The last day of a 400-year (or 4-year) cycle belongs to its fourth century (or year).
  const int64_t centuries = std::min<int64_t>(days / kDateUtilsDaysPer100Years, 3);
  days -= centuries * kDateUtilsDaysPer100Years;
  const int64_t quads = days / kDateUtilsDaysPer4Years;
  days -= quads * kDateUtilsDaysPer4Years;
  // On the last day of a leap year 1460 / 365 would give 4, so the cap leaves 365 days, which is
  // 31 December.
  const int64_t years = std::min<int64_t>(days / 365, 3);
  days -= years * 365;
  y += centuries * 100 + quads * 4 + years;
  int64_t m = 1;
  // days is now less than the length of year y, so the loop ends by month 12. It must, because
  // month 13 counts as 0 days and would never end it.
  while (days >= DateUtilsDaysInMonth(y, m))
    days -= DateUtilsDaysInMonth(y, m++);
  year = static_cast<uint16_t>(y);
  month = static_cast<uint16_t>(m);
  day = static_cast<uint16_t>(days + 1);
}

void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& millisecond) {
  // The time comes from the absolute fraction, so it runs forward from midnight for negative
  // values too.
  const int64_t msecs = DateUtilsSplit(value).time;
  hour = static_cast<uint16_t>(msecs / 3600000);
  minute = static_cast<uint16_t>(msecs / 60000 % 60);
  second = static_cast<uint16_t>(msecs / 1000 % 60);
  millisecond = static_cast<uint16_t>(msecs % 1000);
}

TDateTime Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm stops at seconds, so the milliseconds come from the same clock reading to match them.
  const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second (tm_sec 60) counts as the last second of its minute.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), millisecond);
}

TDateTime Date() {
  // Truncation toward zero drops the time, matching the split in DateUtilsSplit.
  return std::trunc(Now());
}

}  // namespace vexo::rtl
