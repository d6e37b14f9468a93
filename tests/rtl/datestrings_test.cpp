// Short dates written and read by a format settings record's order and separator.
#include "vexo/rtl/datestrings.h"

#include <gtest/gtest.h>

#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

// The "/" in the format stands for DateSeparator, so this format writes 04.03.2024.
TFormatSettings DayFirst() {
  TFormatSettings settings = InvariantFormatSettings();
  settings.DateSeparator = u'.';
  settings.ShortDateFormat = u"dd/mm/yyyy";
  return settings;
}

TEST(DateStrings, ReadInTheFormatsOrder) {
  EXPECT_EQ(StrToDate(u"03/04/2024", InvariantFormatSettings()), EncodeDate(2024, 3, 4));
  EXPECT_EQ(StrToDate(u"4.3.2024", DayFirst()), EncodeDate(2024, 3, 4));
  // A two-digit year is completed with its century: 24 is read as 2024.
  EXPECT_EQ(StrToDate(u"4.3.24", DayFirst()), EncodeDate(2024, 3, 4));
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 4), DayFirst()), u"04.03.2024");
  EXPECT_EQ(StrToDate(DateToStr(EncodeDate(1999, 12, 31))), EncodeDate(1999, 12, 31));
}

TEST(DateStrings, AnythingElseIsAConvertError) {
  // These have too few or too many fields, an empty or non-numeric field, a sign, a day or month
  // the calendar lacks, or a number beyond 32 bits, which must raise and not wrap around to some
  // valid value.
  for (const char16_t* text : {u"", u"4.3", u"4.3.2024.1", u"31.2.2024", u"a.3.2024", u"4..2024",
                               u"-1.3.2024", u"4.13.2024", u"99999999999.1.2024"}) {
    SCOPED_TRACE(UTF8Encode(text));
    EXPECT_THROW(StrToDate(text, DayFirst()), EConvertError);
  }
  try {
    StrToDate(u"x", DayFirst());
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'x' is not a valid date");
  }
}

}  // namespace
}  // namespace vexo::rtl
