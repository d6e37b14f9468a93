/*
 * Turns date and time text into a TDateTime by walking the text and a pattern side by side.
 * StrtoDateFmt picks the pattern: the caller's, one guessed from the text's length and third
 * character, or a fixed one once Cisco clock text has been rearranged. TDatePatternReader fills a
 * TDateFields from the two, and DateEncode then checks the ranges and builds the result, so an
 * impossible value is refused only at the end.
 */
#include "vexo/core/base/date_reader.h"

#include <algorithm>
#include <string_view>

#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Fields the pattern never reaches stay zero, and the two flags tell DateEncode which halves to
// use. A date that lacks its day or month therefore fails the range check.
struct TDateFields {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
  bool HasDate = false;
  bool HasTime = false;
};

[[noreturn]] void DateInvalid(const String& s) {
  throw rtl::Exception(u"Invalid date/time " + s);
}

bool DateIsDigit(Char c) {
  return c >= u'0' && c <= u'9';
}

bool DateIsLetter(Char c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 128;
}

// ASCII and Cyrillic capitals to lower case.
Char DateLower(Char c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F)) return static_cast<Char>(c + 32);
  // The capital Ё lies outside the main block, and its small form is 80 higher, not 32.
  if (c == 0x0401) return 0x0451;
  return c;
}

// English month abbreviation by its first three letters; 0 when not recognised.
int32_t DateEnglishMonth(Char c1, Char c2, Char c3) {
  switch (c1) {
    case u'a':
      return c2 == u'p' ? 4 : (c2 == u'u' ? 8 : 0);
    case u'd':
      return c2 == u'e' ? 12 : 0;
    case u'f':
      return c2 == u'e' ? 2 : 0;
    case u'j':
      return c2 == u'a' ? 1 : (c3 == u'n' ? 6 : (c3 == u'l' ? 7 : 0));
    case u'm':
      return c3 == u'r' ? 3 : (c3 == u'y' ? 5 : 0);
    case u'n':
      return c2 == u'o' ? 11 : 0;
    case u'o':
      return c2 == u'c' ? 10 : 0;
    case u's':
      return c2 == u'e' ? 9 : 0;
    default:
      return 0;
  }
}

// Russian month abbreviation by its first letters; 0 when not recognised.
int32_t DateRussianMonth(Char c1, Char c2, Char c3) {
  const auto starts = [&](std::u16string_view prefix) { return c1 == prefix[0] && c2 == prefix[1]; };
  if (c1 == u'я') return 1;
  if (starts(u"фе")) return 2;
  if (starts(u"ма")) return c3 == u'р' ? 3 : (c3 == u'й' ? 5 : 0);
  if (starts(u"ап")) return 4;
  if (starts(u"ию")) return c3 == u'н' ? 6 : (c3 == u'л' ? 7 : 0);
  if (starts(u"ав")) return 8;
  if (starts(u"се")) return 9;
  if (starts(u"ок")) return 10;
  if (starts(u"но")) return 11;
  if (starts(u"де")) return 12;
  return 0;
}

// Reads the month name at 0-based `p`; needs at least two characters.
int32_t DateMonthName(const String& s, size_t p, bool russian) {
  if (p + 2 > s.size()) return 0;
  const Char c1 = DateLower(s[p]);
  const Char c2 = DateLower(s[p + 1]);
  const Char c3 = p + 2 < s.size() ? DateLower(s[p + 2]) : Char(0);
  if (c1 > 0x80) return russian ? DateRussianMonth(c1, c2, c3) : 0;
  return DateEnglishMonth(c1, c2, c3);
}

// The automatic pattern for `s`; empty when its length fits none.
std::u16string_view DateAutoPattern(const String& s) {
  // Only dotted text can end up without a pattern; other short text of an unlisted length is tried
  // as dd-mmm-yy. "05.03.24 9:07" has a dot in third place and 13 characters, so it gets dd.mm.yy
  // h:nn.
  const size_t length = s.size();
  const Char third = length >= 3 ? s[2] : Char(0);
  if (length < 12) {
    if (third != u'.') return length == 10 ? u"yyyy-mm-dd" : (length == 11 ? u"dd-mmm-yyyy" : u"dd-mmm-yy");
    if (length == 10) return u"dd.mm.yyyy";
    if (length == 8) return u"dd.mm.yy";
    return {};
  }
  if (third == u'-') return u"dd-mmm-yyyy hh:nn:ss";
  if (third != u'.') return u"yyyy-mm-dd hh:nn:ss";
  switch (length) {
    case 19:
      return u"dd.mm.yyyy hh:nn:ss";
    case 18:
      return u"dd.mm.yyyy h:nn:ss";
    case 16:
      return u"dd.mm.yyyy hh:nn";
    case 15:
      return u"dd.mm.yyyy h:nn";
    case 14:
      return u"dd.mm.yy hh:nn";
    case 13:
      return u"dd.mm.yy h:nn";
    default:
      return {};
  }
}

// Holds a reference to the text and a view of the pattern, so both must outlive it.
class TDatePatternReader {
 public:
  TDatePatternReader(const String& s, std::u16string_view pattern) : fText(s), fPattern(pattern) {}

  TDateFields Read() {
    // Stops at whichever end comes first. Each Step thus starts with fP inside the text, which the
    // subtraction in ReadYear and the direct indexing in ReadAfternoon rely on.
    while (fK < fPattern.size() && fP < fText.size())
      Step();
    return fFields;
  }

 private:
  bool PatternHas(std::u16string_view field) const { return fPattern.substr(fK).starts_with(field); }
  bool NextIsDigit() const { return fP + 1 < fText.size() && DateIsDigit(fText[fP + 1]); }
  bool AtLastChar() const { return fP + 1 == fText.size(); }

  // A numeric field of `count` characters (fewer at the end of the text), trimmed.
  int32_t Number(size_t count) {
    // Trimming lets a blank-padded field such as " 4" read as 4. fP moves by the full count even
    // past the end of the text, which ends the loop in Read.
    const String field = rtl::Trim(std::u16string_view(fText).substr(fP, count));
    fP += count;
    return rtl::StrToInt(field);
  }

  // "m"/"h" read two characters for "mm"/"hh", at the text's last character or before a digit.
  int32_t OneOrTwoDigits(Char letter) {
    const bool doubled = fK + 1 < fPattern.size() && fPattern[fK + 1] == letter;
    fK += doubled ? 2 : 1;
    // With a single "h", "9:05" reads one character because a colon follows, and "14:05" reads
    // two.
    return Number(doubled || AtLastChar() || NextIsDigit() ? 2 : 1);
  }

  void Step() {
    switch (fPattern[fK]) {
      case u'd':
        return ReadDay();
      case u'm':
        return ReadMonth();
      case u'M':
        if (PatternHas(u"MMM")) return ReadFullMonthName();
        break;
      case u'y':
        return ReadYear();
      case u'h':
        fFields.Hour = OneOrTwoDigits(u'h');
        fFields.HasTime = true;
        return;
      case u'n':
        if (PatternHas(u"nn")) return ReadTimeField(fFields.Minute);
        break;
      case u's':
        if (PatternHas(u"ss")) return ReadTimeField(fFields.Second);
        break;
      case u'p':
        if (fK + 1 < fPattern.size()) return ReadAfternoon();
        break;
    }
    // A separator, or a letter that starts no field, skips one character on both sides without
    // comparing them, so "2024/03/05" also reads under yyyy-mm-dd.
    ++fK;
    ++fP;
  }

  void ReadDay() {
    fFields.HasDate = true;
    if (PatternHas(u"dd")) {
      fK += 2;
      fFields.Day = Number(2);
    } else {
      ++fK;
      fFields.Day = Number(NextIsDigit() ? 2 : 1);
    }
  }

  void ReadMonth() {
    fFields.HasDate = true;
    // The longest run is tested first, since "mmmm" also starts with "mmm". It skips all the
    // letters of the name, while "mmm" moves on exactly three characters.
    if (PatternHas(u"mmmm")) {
      fK += 4;
      fFields.Month = DateMonthName(fText, fP, true);
      while (fP < fText.size() && DateIsLetter(fText[fP]))
        ++fP;
    } else if (PatternHas(u"mmm")) {
      fK += 3;
      fFields.Month = DateMonthName(fText, fP, true);
      fP += 3;
    } else {
      fFields.Month = OneOrTwoDigits(u'm');
    }
  }

  void ReadFullMonthName() {
    // Lengths of the English month names by month number. Entry 0 serves an unrecognised name,
    // whose month 0 DateEncode refuses.
    static constexpr size_t kNameLengths[13] = {8, 7, 8, 5, 5, 3, 4, 4, 6, 9, 7, 8, 8};
    fFields.HasDate = true;
    fK += 3;
    fFields.Month = DateMonthName(fText, fP, false);
    fP += kNameLengths[fFields.Month];
  }

  void ReadYear() {
    fFields.HasDate = true;
    if (PatternHas(u"yyyy")) {
      if (fText.size() - fP < 4) DateInvalid(fText);
      fK += 4;
      fFields.Year = Number(4);
    } else if (PatternHas(u"yy")) {
      fK += 2;
      const int32_t year = Number(2);
      // 59 becomes 2059 and 60 becomes 1960.
      fFields.Year = year + (year > 59 ? 1900 : 2000);
    } else {
      ++fK;
      ++fP;
    }
  }

  void ReadTimeField(int32_t& field) {
    fK += 2;
    field = Number(2);
    fFields.HasTime = true;
  }

  void ReadAfternoon() {
    // Needs the hour to come earlier in the pattern, as a later "h" would overwrite the sum. 3
    // becomes 15, and 12 stays 12.
    if ((fText[fP] == u'p' || fText[fP] == u'P') && fFields.Hour < 12) fFields.Hour += 12;
    fK += 2;
    fP += 2;
  }

  const String& fText;
  std::u16string_view fPattern;
  size_t fK = 0;  // 0-based position in the pattern
  size_t fP = 0;  // 0-based position in the text
  TDateFields fFields;
};

rtl::TDateTime DateEncode(const String& s, const TDateFields& f) {
  rtl::TDateTime result = 0;
  if (f.HasDate) {
    // Checked before the casts to uint16_t, so no month or day can wrap into a valid one. A day
    // too high for its month, such as 31 in February, passes here and is left to EncodeDate.
    if (f.Month < 1 || f.Month > 12 || f.Day < 1 || f.Day > 31 || f.Year > 9999) DateInvalid(s);
    // A year below 1 is the platform's conversion error, like any other impossible date.
    result = rtl::EncodeDate(static_cast<uint16_t>(std::max(f.Year, 0)), static_cast<uint16_t>(f.Month),
                             static_cast<uint16_t>(f.Day));
  }
  if (f.HasTime) {
    if (f.Hour < 0 || f.Hour > 23 || f.Minute < 0 || f.Minute > 59 || f.Second < 0 || f.Second > 59) {
      DateInvalid(s);
    }
    // The time is a fraction of a day: 18:30:00 is 66600 / 86400, about 0.7708.
    result += (f.Hour * 3600.0 + f.Minute * 60.0 + f.Second) / 86400.0;
  }
  return result;
}

// Drops everything up to the first "=" and one leading "*", then joins the first 8 characters, the
// time, with the last 11, the date. "*12:34:56.789 UTC Mon Mar 4 2024" becomes "12:34:56 Mar 4
// 2024"; the trim removes the extra blank that a one-digit day brings in.
String DateCiscoText(const String& s) {
  std::u16string_view text = s;
  if (const size_t equals = text.find(u'='); equals != text.npos) text.remove_prefix(equals + 1);
  if (text.starts_with(u'*')) text.remove_prefix(1);
  const std::u16string_view date = text.substr(text.size() - std::min<size_t>(text.size(), 11));
  return String(text.substr(0, 8)) + u' ' + rtl::Trim(date);
}

}  // namespace

// Empty text, or text no automatic pattern fits, gives 0 rather than an exception. For "cisco" the
// call repeats on the rearranged text, so a DateInvalid message then shows that text and not the
// original.
rtl::TDateTime StrtoDateFmt(const String& s, const String& pattern) {
  if (s.empty()) return 0;
  if (pattern == u"cisco") return StrtoDateFmt(DateCiscoText(s), u"hh:nn:ss mmm d yyyy");
  const std::u16string_view chosen = pattern.empty() ? DateAutoPattern(s) : std::u16string_view(pattern);
  if (chosen.empty()) return 0;
  return DateEncode(s, TDatePatternReader(s, chosen).Read());
}

}  // namespace vexo
