/*
 * Tests the reading of dates and times from text by a pattern, with the result as a day serial
 * plus a fraction of a day. An empty pattern lets the function choose one from the text, and
 * "cisco" selects a fixed clock layout. Valid inputs run through one table helper. Bad inputs fall
 * into two groups: fields out of range raise one kind of error, while non-digits and dates missing
 * from the calendar raise EConvertError.
 */
#include "vexo/core/base/date_reader.h"

#include <gtest/gtest.h>

#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// Day serials from python3: (datetime.date(y, m, d) - datetime.date(1899, 12, 30)).days
constexpr double kDec25th2020 = 44190;
constexpr double kDec5th2020 = 44170;

// Gives the time as a fraction of a day, which is added to a serial: 13:05:09 is 47109 / 86400.
constexpr double DateTestTime(int hour, int minute, int second = 0) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

struct DateReaderCase {
  String s, pattern;
  double expected;
};

void DateReaderExpect(std::initializer_list<DateReaderCase> cases) {
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrtoDateFmt(c.s, c.pattern), c.expected)
        << ::testing::PrintToString(c.s) << " by " << ::testing::PrintToString(c.pattern);
  }
}

TEST(StrtoDateFmt, AutomaticPatterns) {
  // With no pattern given, length and separators decide. "25.12.20 13:05" has 14 characters and
  // "25.12.2020 9:05" has 15, so the two are told apart. Text that fits no pattern gives 0 and no
  // error.
  DateReaderExpect({
      {u"", u"", 0},
      {u"2020-12-25", u"", kDec25th2020},
      {u"25-Dec-2020", u"", kDec25th2020},
      {u"25-Dec-20", u"", kDec25th2020},
      {u"25.12.2020", u"", kDec25th2020},
      {u"25.12.20", u"", kDec25th2020},
      {u"25.12.202", u"", 0},  // a length with no pattern
      {u"2020-12-25 13:05:09", u"", kDec25th2020 + DateTestTime(13, 5, 9)},
      {u"25-Dec-2020 13:05:09", u"", kDec25th2020 + DateTestTime(13, 5, 9)},
      {u"25.12.2020 13:05:09", u"", kDec25th2020 + DateTestTime(13, 5, 9)},
      {u"25.12.2020 9:05:09", u"", kDec25th2020 + DateTestTime(9, 5, 9)},
      {u"25.12.2020 13:05", u"", kDec25th2020 + DateTestTime(13, 5)},
      {u"25.12.2020 9:05", u"", kDec25th2020 + DateTestTime(9, 5)},
      {u"25.12.20 13:05", u"", kDec25th2020 + DateTestTime(13, 5)},
      {u"25.12.20 9:05", u"", kDec25th2020 + DateTestTime(9, 5)},
  });
}

TEST(StrtoDateFmt, NumericFieldWidths) {
  // A single "d" or "m" takes one digit or two, as 5.3 and 15.3 show. "60" means 1960 and "59"
  // means 2059. The pm mark adds 12 hours to 7 but leaves 12 as it is.
  DateReaderExpect({
      {u"5.3.2020", u"d.m.yyyy", 43895},
      {u"15.3.2020", u"d.m.yyyy", 43905},
      {u"5.12.2020", u"d.m.yyyy", kDec5th2020},
      {u"5.12.2020", u"d.mm.yyyy", kDec5th2020},
      {u"1 Jan 60", u"d mmm yy", 21916},  // yy above 59 is 19yy
      {u"1 Jan 59", u"d mmm yy", 58076},
      {u"9:05", u"h:nn", DateTestTime(9, 5)},  // no date fields: date 0
      {u"07:30 pm", u"hh:nn pp", DateTestTime(19, 30)},
      {u"07:30 PM", u"hh:nn pp", DateTestTime(19, 30)},
      {u"07:30 am", u"hh:nn pp", DateTestTime(7, 30)},
      {u"12:30 pm", u"hh:nn pp", DateTestTime(12, 30)},
  });
}

TEST(StrtoDateFmt, MonthNames) {
  // Month names are read in English and Russian without regard to case. Lower-case "mmm" goes with
  // names of three letters, while "mmmm" and upper-case "MMM" also take full names such as "March"
  // or "August", so the case of the pattern matters.
  DateReaderExpect({
      {u"5 Dec 20", u"d mmm yy", kDec5th2020},     {u"05-DEC-2020", u"", kDec5th2020},
      {u"7 Jun 1999", u"d mmm yyyy", 36318},       {u"9 jul 2001", u"d mmm yyyy", 37081},
      {u"1 Mar 2020", u"d mmm yyyy", 43891},       {u"4 May 2020", u"d mmm yyyy", 43955},
      {u"1 March 2013", u"d mmmm yyyy", 41334},    {u"17 August 2021", u"d MMM yyyy", 44425},
      {u"3 November 2019", u"d MMM yyyy", 43772},  {u"29 February 2024", u"d MMM yyyy", 45351},
      {u"1 April 2020", u"d MMM yyyy", 43922},     {u"4 May 2020", u"d MMM yyyy", 43955},
      {u"5 дек 2020", u"d mmm yyyy", kDec5th2020}, {u"5 ДЕК 2020", u"d mmm yyyy", kDec5th2020},
      {u"1 мар 2020", u"d mmm yyyy", 43891},       {u"4 май 2020", u"d mmm yyyy", 43955},
      {u"7 июн 1999", u"d mmm yyyy", 36318},       {u"9 июл 2001", u"d mmm yyyy", 37081},
      {u"17 Августа 2021", u"d mmmm yyyy", 44425},
  });
}

TEST(StrtoDateFmt, CiscoClockText) {
  // The "clock=" in front is optional, and the day may have one digit or two. The .123 is not part
  // of the result: it would add about 1.4e-6 of a day, far more than EXPECT_DOUBLE_EQ tolerates.
  DateReaderExpect({
      {u"clock=*10:15:30.123 UTC Sun Mar 1 2020", u"cisco", 43891 + DateTestTime(10, 15, 30)},
      {u"*10:15:30.123 UTC Thu Mar 12 2020", u"cisco", 43902 + DateTestTime(10, 15, 30)},
  });
}

TEST(StrtoDateFmt, OutOfRangeFieldsRaiseInvalidDateTime) {
  // These texts break the limits of single fields: day 1..31, month 1..12, hour up to 23, minute
  // and second up to 59.
  const String texts[][2] = {
      {u"00.01.2020", u""},           {u"13.13.2020", u""},       {u"32.01.2020", u""},
      {u"25.12.2020 24:00", u""},     {u"25.12.2020 23:60", u""}, {u"25.12.2020 23:59:60", u""},
      {u"25.12.20", u"dd.mm.yyyy"},  // "yyyy" with fewer than four characters left
      {u"5 Foo 2020", u"d mmm yyyy"}, {u"2", u"dd.mm.yyyy"},
  };
  for (const auto& t : texts) {
    // The handler for EConvertError has to stand before the one for rtl::Exception, which would
    // otherwise take conversion errors too and hide that the wrong kind was raised.
    try {
      StrtoDateFmt(t[0], t[1]);
      ADD_FAILURE() << "no error for " << ::testing::PrintToString(t[0]);
    } catch (const rtl::EConvertError&) {
      ADD_FAILURE() << "conversion error for " << ::testing::PrintToString(t[0]);
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), u"Invalid date/time " + t[0]);
    }
  }
}

TEST(StrtoDateFmt, NonDigitsAndImpossibleDatesRaiseConversionErrors) {
  // 31 passes as a day and 02 as a month, so 31.02.2020 fails only once the fields are put
  // together as a date.
  const String texts[][2] = {
      {u"31.02.2020", u""},
      {u"ab.12.2020", u""},
      {u"25.1", u"dd.mm.yyyy"},  // no year: year 0
      {u"25.12.2020 1x:00", u""},
  };
  for (const auto& t : texts) {
    EXPECT_THROW(StrtoDateFmt(t[0], t[1]), rtl::EConvertError) << ::testing::PrintToString(t[0]);
  }
}

}  // namespace
}  // namespace vexo
