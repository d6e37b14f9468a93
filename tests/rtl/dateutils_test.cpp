/*
 * Checks the conversion of calendar dates and times of day to and from TDateTime, a number whose
 * whole part counts days from 1899-12-30 and whose fraction is the time of day. Dates are compared
 * with known serials in both directions, and impossible fields must be refused. The clock test can
 * only bound its values, because time passes between its calls.
 */
#include "vexo/rtl/dateutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {
namespace {

struct DateUtilsCalendarDate {
  uint16_t year, month, day;
};

// Serials computed with Python: (datetime.date(y, m, d) - datetime.date(1899, 12, 30)).days
struct DateUtilsSerialCase {
  DateUtilsCalendarDate date;
  int64_t serial;
};
// 1900-01-01 is 2, so 1900-03-01 is 2 + 31 + 28 = 61, which holds only if February 1900 has 28
// days.
constexpr DateUtilsSerialCase kDateUtilsSerials[] = {
    {{2020, 12, 25}, 44190}, {{1899, 12, 30}, 0},    {{1899, 12, 29}, -1},      {{1900, 1, 1}, 2},
    {{1900, 3, 1}, 61},      {{2000, 2, 29}, 36585}, {{1600, 2, 29}, -109512},  {{1970, 1, 1}, 25569},
    {{2024, 2, 29}, 45351},  {{1, 1, 1}, -693593},   {{9999, 12, 31}, 2958465},
};

TEST(DateUtilsDates, EncodeAndDecodeMatchCalendarSerials) {
  for (const auto& c : kDateUtilsSerials) {
    EXPECT_EQ(EncodeDate(c.date.year, c.date.month, c.date.day), c.serial) << c.serial;
    uint16_t year, month, day;
    DecodeDate(static_cast<TDateTime>(c.serial), year, month, day);
    EXPECT_EQ(year, c.date.year) << c.serial;
    EXPECT_EQ(month, c.date.month) << c.serial;
    EXPECT_EQ(day, c.date.day) << c.serial;
  }
}

TEST(DateUtilsDates, ImpossibleDatesRaise) {
  // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 in the table
  // above has one.
  const DateUtilsCalendarDate bad[] = {
      {2021, 2, 30}, {2021, 2, 29}, {1900, 2, 29}, {2021, 4, 31}, {2021, 13, 1},
      {2021, 0, 1},  {2021, 1, 0},  {0, 1, 1},     {10000, 1, 1},
  };
  for (const auto& d : bad) {
    EXPECT_THROW(EncodeDate(d.year, d.month, d.day), EConvertError)
        << d.year << "-" << d.month << "-" << d.day;
    // The 7 is a marker: a failed attempt must leave the output as it was.
    TDateTime value = 7;
    EXPECT_FALSE(TryEncodeDate(d.year, d.month, d.day, value));
    EXPECT_EQ(value, 7);
  }
  // Unlike EncodeDate, this answers a month out of range with 0 and does not raise.
  EXPECT_EQ(DaysInMonth(2021, 13), 0);
}

TEST(DateUtilsTimes, EncodeAndDecodeTimeOfDay) {
  const TDateTime t = EncodeTime(18, 30, 15, 250);
  // 18:30:15.250 is 66615.25 seconds, and 66615.25 / 86400 gives the fraction .77100983796.
  EXPECT_DOUBLE_EQ(EncodeDate(2020, 12, 25) + t, 44190.77100983796);  // Python datetime
  uint16_t hour, minute, second, millisecond;
  // Adding the day number costs the fraction some precision, so decoding has to round to the
  // millisecond; cutting off could give 249.
  DecodeTime(44190 + t, hour, minute, second, millisecond);
  EXPECT_EQ(hour, 18);
  EXPECT_EQ(minute, 30);
  EXPECT_EQ(second, 15);
  EXPECT_EQ(millisecond, 250);

  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateUtilsTimes, NegativeValuesSplitLikeThePlatform) {
  // The date part truncates toward zero; the time is the absolute fraction, rounded to milliseconds.
  struct Case {
    TDateTime value;
    DateUtilsCalendarDate date;
    uint16_t hour, minute, second, millisecond;
  };
  // -1.25 is day -1 plus a quarter of a day, 06:00, and not 18:00 of the day before. 0.99999999999
  // rounds up to a full 86400000 milliseconds, which carries into the next day, while 0.4 of a
  // millisecond after noon rounds away.
  const Case cases[] = {
      {-1.25, {1899, 12, 29}, 6, 0, 0, 0},
      {-0.5, {1899, 12, 30}, 12, 0, 0, 0},
      {-2.75, {1899, 12, 28}, 18, 0, 0, 0},
      {0.99999999999, {1899, 12, 31}, 0, 0, 0, 0},
      {44190.5 + 0.4 / 86400000, {2020, 12, 25}, 12, 0, 0, 0},
  };
  for (const auto& c : cases) {
    uint16_t year, month, day, hour, minute, second, millisecond;
    DecodeDate(c.value, year, month, day);
    DecodeTime(c.value, hour, minute, second, millisecond);
    EXPECT_EQ(year, c.date.year) << c.value;
    EXPECT_EQ(month, c.date.month) << c.value;
    EXPECT_EQ(day, c.date.day) << c.value;
    EXPECT_EQ(hour, c.hour) << c.value;
    EXPECT_EQ(minute, c.minute) << c.value;
    EXPECT_EQ(second, c.second) << c.value;
    EXPECT_EQ(millisecond, c.millisecond) << c.value;
  }

  // Starting from 1 shows that DecodeDate really writes the zeros; the fields are unsigned, so
  // their sum is 0 only if each one is.
  uint16_t year = 1, month = 1, day = 1;
  DecodeDate(-693594, year, month, day);  // the day before 0001-01-01
  EXPECT_EQ(year + month + day, 0);
}

TEST(DateUtilsClock, NowIsTheLocalDateAndTime) {
  // 25569 is the serial of 1970-01-01, where std::time starts counting on the usual platforms.
  const TDateTime utc = 25569 + static_cast<double>(std::time(nullptr)) / 86400;
  // Now is read before Date, so a midnight in between makes the difference below slightly
  // negative.
  const TDateTime now = Now();
  const TDateTime today = Date();
  EXPECT_LT(std::fabs(now - utc), 1.0);  // time zones are less than a day away from UTC
  EXPECT_EQ(today, std::trunc(today));
  EXPECT_GE(now - today, -1.0 / 86400);  // tolerate a midnight between the two calls
  EXPECT_LT(now - today, 1.0);
}

}  // namespace
}  // namespace vexo::rtl
