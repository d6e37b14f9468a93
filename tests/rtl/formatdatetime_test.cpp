#include "vexo/rtl/formatdatetime.h"

#include <gtest/gtest.h>

#include <limits>

#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {
namespace {

struct FormatDateTimeCase {
  const char16_t* format;
  TDateTime value;
  const char16_t* expected;
};

void FormatDateTimeExpectAll(std::initializer_list<FormatDateTimeCase> cases,
                             const TFormatSettings& settings = InvariantFormatSettings()) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.format, c.value, settings), c.expected)
        << ::testing::PrintToString(String(c.format)) << " of " << c.value;
  }
}

TDateTime FormatDateTimeAt(uint16_t hour, uint16_t minute, uint16_t second = 0, uint16_t millisecond = 0) {
  return EncodeDate(2024, 3, 5) + EncodeTime(hour, minute, second, millisecond);
}

TEST(FormatDateTimePictures, LettersAndSettingsFormats) {
  const TDateTime tuesday = FormatDateTimeAt(14, 7, 9, 45);
  FormatDateTimeExpectAll({
      {u"yyyy-mm-dd hh:nn:ss", tuesday, u"2024-03-05 14:07:09"},
      {u"d.m.yy", tuesday, u"5.3.24"},
      {u"d/m/yyyy", tuesday, u"5/3/2024"},
      {u"ddd, dddd", tuesday, u"Tue, Tuesday"},
      {u"mmm mmmm", tuesday, u"Mar March"},
      {u"'day' d", tuesday, u"day 5"},
      {u"h:nn am/pm", tuesday, u"2:07 pm"},
      {u"hh AMPM", tuesday, u"02 PM"},
      {u"h a/p", tuesday, u"2 p"},
      {u"hh:mm", tuesday, u"14:07"},
      {u"hh:nn:ss.zzz", tuesday, u"14:07:09.045"},
      {u"yyy-mm-dd\"T\"hh:nn:ss", tuesday, u"2024-03-05T14:07:09"},
      {u"c", tuesday, u"03/05/2024 14:07:09"},
      {u"", tuesday, u"03/05/2024 14:07:09"},
      {u"ddddd", tuesday, u"03/05/2024"},
      {u"dddddd", tuesday, u"Tuesday, 05 March 2024"},
      {u"t", tuesday, u"14:07"},
      {u"tt", tuesday, u"14:07:09"},
      {u"c", EncodeDate(2024, 3, 5), u"03/05/2024"},
      {u"h:nn am/pm", FormatDateTimeAt(0, 30), u"12:30 am"},
      // Any case; runs longer than the longest form keep that form.
      {u"YYYY-MM-DD HH:NN:SS", tuesday, u"2024-03-05 14:07:09"},
      {u"y yyyyy ddddddd mmmmm", tuesday, u"24 2024 Tuesday, 05 March 2024 March"},
      {u"z zz zzz zzzz", tuesday, u"45 45 045 045"},
      // "m" is the minute right after an hour letter, quoted text and separators between them or not.
      {u"h 'h' m", tuesday, u"14 h 7"},
      {u"hh d mm", tuesday, u"14 5 03"},
      {u"hh:mmm", tuesday, u"14:Mar"},
      {u"mm:hh:mm", tuesday, u"03:14:07"},
      // Letters that are no specifier, and unclosed quotes, are written as they stand.
      {u"x 'b\" q", tuesday, u"x b\" q"},
      {u"\"it's\" w", tuesday, u"it's w"},
      // Day 0 was a Saturday; before it, the time is the fraction's distance from the day.
      {u"dddd c", 0, u"Saturday 12/30/1899"},
      {u"dddd c", -1.25, u"Friday 12/29/1899 06:00:00"},
      // The time rounds to the millisecond, carrying into the date.
      {u"yyyy-mm-dd hh:nn:ss.zzz", EncodeDate(2024, 12, 31) + 0.9999999999, u"2025-01-01 00:00:00.000"},
  });
}

TEST(FormatDateTimePictures, TwelveHourClock) {
  FormatDateTimeExpectAll({
      {u"hh:nn am/pm", FormatDateTimeAt(0, 0), u"12:00 am"},
      {u"hh:nn am/pm", FormatDateTimeAt(11, 59, 59, 999), u"11:59 am"},
      {u"hh:nn am/pm", FormatDateTimeAt(12, 0), u"12:00 pm"},
      {u"hh:nn am/pm", FormatDateTimeAt(23, 5), u"11:05 pm"},
      {u"h AM/PM", FormatDateTimeAt(9, 0), u"9 AM"},
      {u"h Am/pM", FormatDateTimeAt(21, 0), u"9 pM"},
      {u"h A/p", FormatDateTimeAt(9, 0), u"9 A"},
      {u"h A/p", FormatDateTimeAt(21, 0), u"9 p"},
      {u"am/pm h", FormatDateTimeAt(21, 0), u"pm 9"},  // the specifier may come first
      // Without a specifier, or with one only inside quotes, hours are 24-hour.
      {u"hh", FormatDateTimeAt(0, 0), u"00"},
      {u"hh 'am/pm'", FormatDateTimeAt(21, 0), u"21 am/pm"},
      {u"h a", FormatDateTimeAt(21, 0), u"21 a"},
  });
}

TEST(FormatDateTimeSettings, SeparatorsNamesAndFormatsComeFromTheSettings) {
  TFormatSettings settings = InvariantFormatSettings();
  settings.DateSeparator = u'.';
  settings.TimeSeparator = u'-';
  settings.ShortDateFormat = u"dd/mm/yyyy";
  settings.LongTimeFormat = u"h:nn:ss ampm";
  settings.TimeAMString = u"vorm.";
  settings.TimePMString = u"nachm.";
  settings.ShortMonthNames[2] = u"Mrz";
  settings.LongDayNames[2] = u"Dienstag";
  FormatDateTimeExpectAll(
      {
          {u"c", FormatDateTimeAt(14, 7, 9), u"05.03.2024 2-07-09 nachm."},
          {u"tt hh", FormatDateTimeAt(14, 7, 9), u"2-07-09 nachm. 14"},  // 12-hour only within its own format
          {u"dddd d mmm", FormatDateTimeAt(14, 7, 9), u"Dienstag 5 Mrz"},
      },
      settings);
}

TEST(FormatDateTimeSettings, SettingsFormatsDoNotNest) {
  TFormatSettings settings = InvariantFormatSettings();
  settings.ShortDateFormat = u"[ddddd c t]";
  settings.LongDateFormat = u"<dddddd tt>";
  FormatDateTimeExpectAll(
      {
          {u"ddddd", FormatDateTimeAt(14, 7), u"[  ]"},
          {u"dddddd", FormatDateTimeAt(14, 7), u"< >"},
      },
      settings);
}

TEST(FormatDateTimeErrors, NotANumberRaises) {
  EXPECT_THROW(FormatDateTime(u"c", std::numeric_limits<double>::quiet_NaN()), ERangeError);
}

}  // namespace
}  // namespace vexo::rtl
