// FormatDateTime: the value is decoded once, then the picture is read letter run by letter run.
#include "vexo/rtl/formatdatetime.h"

#include <algorithm>
#include <cstdint>

#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

struct FormatDateTimeFields {
  uint16_t Year = 0;
  uint16_t Month = 0;
  uint16_t Day = 0;
  // 0 is Sunday; -1 for a date before 0001-01-01, which has no name.
  int32_t DayOfWeek = -1;
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  uint16_t Second = 0;
  uint16_t Millisecond = 0;

  // True only when all four time parts are 0. The "c" format uses it to leave out the time.
  bool IsMidnight() const { return Hour == 0 && Minute == 0 && Second == 0 && Millisecond == 0; }
};

FormatDateTimeFields FormatDateTimeDecode(TDateTime value) {
  FormatDateTimeFields fields;
  DecodeDate(value, fields.Year, fields.Month, fields.Day);
  DecodeTime(value, fields.Hour, fields.Minute, fields.Second, fields.Millisecond);
  TDateTime day;
  // Encoding the decoded date again gives a whole day number, free of the time part. When that
  // fails, DayOfWeek stays -1 and AppendName writes nothing. The % keeps the sign of a negative
  // day, so 13 is added first: day 0 gives 13 % 7 = 6, Saturday, and day -1 gives 12 % 7 = 5,
  // Friday.
  if (TryEncodeDate(fields.Year, fields.Month, fields.Day, day)) {
    // Day 0, 1899-12-30, was a Saturday.
    fields.DayOfWeek = static_cast<int32_t>((static_cast<int64_t>(day) % 7 + 13) % 7);
  }
  return fields;
}

bool FormatDateTimeIsQuote(Char c) {
  return c == u'\'' || c == u'"';
}

// Folds ASCII letters only, so any other character reaches Append unchanged and is written as it
// stands.
Char FormatDateTimeUpper(Char c) {
  return c >= u'a' && c <= u'z' ? static_cast<Char>(c - u'a' + u'A') : c;
}

// The length of the am/pm specifier at `i` ("am/pm" 5, "a/p" 3, "ampm" 4), 0 when there is none.
size_t FormatDateTimeAmPmLength(std::u16string_view format, size_t i) {
  // No specifier is a prefix of another, so their order here does not matter. substr stops at the
  // end of the format, so a cut-off specifier does not match.
  for (const std::u16string_view specifier : {u"am/pm", u"a/p", u"ampm"}) {
    if (SameText(format.substr(i, specifier.size()), specifier)) return specifier.size();
  }
  return 0;
}

// Hours are 12-hour when the format holds an am/pm specifier outside quotes.
bool FormatDateTimeHasAmPm(std::u16string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (FormatDateTimeIsQuote(format[i])) {
      // An unclosed quote gives npos, and the ++i of the loop would wrap that to 0 and scan
      // forever. The clamp to the size ends the loop instead.
      i = std::min(format.find(format[i], i + 1), format.size());
    } else if (FormatDateTimeAmPmLength(format, i) > 0) {
      return true;
    }
  }
  return false;
}

class FormatDateTimeWriter {
 public:
  // The settings are held by reference and must outlive the writer.
  FormatDateTimeWriter(TDateTime value, const TFormatSettings& settings)
      : fFields(FormatDateTimeDecode(value)), fSettings(settings) {}

  String Write(std::u16string_view format) {
    Append(format.empty() ? u"c" : format, false);
    // The result is moved out, so a writer serves one Write.
    return std::move(fResult);
  }

 private:
  // `nested` is set for a format taken from the settings, which expands no further formats: a settings
  // format naming itself must not recurse.
  void Append(std::u16string_view format, bool nested) {
    // Looked up before anything is written, because the hour usually stands before its specifier,
    // as in "h:nn am/pm". A nested format is judged by its own text alone.
    const bool twelveHour = FormatDateTimeHasAmPm(format);
    // The last letter run handled. Separators, quoted text and other characters leave it alone, so
    // "hh:mm" still sees H when it reaches "mm".
    Char lastLetter = 0;
    size_t i = 0;
    while (i < format.size()) {
      const Char c = format[i];
      Char letter = FormatDateTimeUpper(c);
      if (FormatDateTimeIsQuote(c)) {
        i = AppendQuoted(format, i);
      } else if (c == u'/' || c == u':') {
        AppendSeparator(c == u'/' ? fSettings.DateSeparator : fSettings.TimeSeparator);
        ++i;
      } else if (letter < u'A' || letter > u'Z') {
        fResult.push_back(c);
        ++i;
      } else if (letter == u'A') {
        i += AppendAmPm(format, i);
        lastLetter = letter;
      } else {
        size_t count = 1;
        while (i + count < format.size() && FormatDateTimeUpper(format[i + count]) == letter) {
          ++count;
        }
        // After hours, "m" and "mm" mean minutes, while "mmm" stays a month name. lastLetter then
        // becomes N, so in "hh:mm mm" the second "mm" is the month again.
        if (letter == u'M' && lastLetter == u'H' && count <= 2) letter = u'N';
        AppendLetters(letter, format.substr(i, count), twelveHour, nested);
        i += count;
        lastLetter = letter;
      }
    }
  }

  void AppendLetters(Char letter, std::u16string_view run, bool twelveHour, bool nested) {
    const size_t count = run.size();
    switch (letter) {
      case u'Y':
        // One or two letters give two digits, 2007 as "07"; three or more give at least four.
        if (count <= 2) {
          AppendNumber(fFields.Year % 100, 2);
        } else {
          AppendNumber(fFields.Year, 4);
        }
        break;
      case u'M':
        if (count <= 2) {
          AppendNumber(fFields.Month, count);
        } else {
          AppendName(count == 3 ? fSettings.ShortMonthNames : fSettings.LongMonthNames, fFields.Month - 1);
        }
        break;
      case u'D':
        if (count <= 2) {
          AppendNumber(fFields.Day, count);
        } else if (count <= 4) {
          AppendName(count == 3 ? fSettings.ShortDayNames : fSettings.LongDayNames, fFields.DayOfWeek);
        } else if (!nested) {
          // Five letters take the short date format, six or more the long one. In a nested format
          // such a run writes nothing.
          Append(count == 5 ? fSettings.ShortDateFormat : fSettings.LongDateFormat, true);
        }
        break;
      case u'H':
        // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
        AppendNumber(twelveHour ? (fFields.Hour + 11) % 12 + 1 : fFields.Hour, std::min<size_t>(count, 2));
        break;
      case u'N':
        AppendNumber(fFields.Minute, std::min<size_t>(count, 2));
        break;
      case u'S':
        AppendNumber(fFields.Second, std::min<size_t>(count, 2));
        break;
      case u'Z':
        // Pads the millisecond count, not a decimal fraction: 7 is "7" for "z" and "007" for
        // "zzz".
        AppendNumber(fFields.Millisecond, std::min<size_t>(count, 3));
        break;
      case u'T':
        if (!nested) Append(count == 1 ? fSettings.ShortTimeFormat : fSettings.LongTimeFormat, true);
        break;
      case u'C':
        if (nested) break;
        Append(fSettings.ShortDateFormat, true);
        if (!fFields.IsMidnight()) {
          fResult.push_back(u' ');
          Append(fSettings.LongTimeFormat, true);
        }
        break;
      default:
        // The run still has the case of the format, since only `letter` was folded.
        fResult += run;
    }
  }

  // Returns how much of the format the specifier, or the plain letter, took.
  size_t AppendAmPm(std::u16string_view format, size_t i) {
    // Noon counts as pm and midnight as am, matching the 12 that both hours show on the 12-hour
    // clock.
    const bool pm = fFields.Hour >= 12;
    switch (FormatDateTimeAmPmLength(format, i)) {
      case 5:  // "am/pm" in the format's own case
        fResult += format.substr(pm ? i + 3 : i, 2);
        return 5;
      case 3:  // "a/p"
        fResult += format.substr(pm ? i + 2 : i, 1);
        return 3;
      case 4:  // "ampm"
        fResult += pm ? fSettings.TimePMString : fSettings.TimeAMString;
        return 4;
      default:
        fResult.push_back(format[i]);
        return 1;
    }
  }

  // An unclosed quote runs to the end of the format.
  size_t AppendQuoted(std::u16string_view format, size_t open) {
    // The other kind of quote is plain text in here, so "'" between double quotes writes an
    // apostrophe.
    const size_t close = std::min(format.find(format[open], open + 1), format.size());
    fResult += format.substr(open + 1, close - open - 1);
    return std::min(close + 1, format.size());
  }

  void AppendSeparator(Char separator) {
    // A zero separator in the settings means none is written.
    if (separator != 0) fResult.push_back(separator);
  }

  void AppendNumber(uint32_t value, size_t digits) {
    const String text = IntToStr(value);
    // `digits` is a minimum: longer numbers are written whole.
    if (text.size() < digits) fResult.append(digits - text.size(), u'0');
    fResult += text;
  }

  template <size_t N>
  void AppendName(const std::array<String, N>& names, int32_t index) {
    // The range check also covers the -1 of a date without a weekday.
    if (index >= 0 && index < static_cast<int32_t>(N)) fResult += names[index];
  }

  const FormatDateTimeFields fFields;
  const TFormatSettings& fSettings;
  String fResult;
};

}  // namespace

String FormatDateTime(std::u16string_view Format, TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTimeWriter(Value, Settings).Write(Format);
}

}  // namespace vexo::rtl
