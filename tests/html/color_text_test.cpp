/*
 * Checks how text becomes a 32-bit colour with alpha in the top byte, how such a colour is written
 * back, and how ASCII letters are lowered and web addresses found in plain text. Colour names are
 * compared with a fixture file, so the expected values do not come from the table under test.
 * System colours outlive a single test, so a fixture class replaces them with distinct values and
 * restores them afterwards.
 */
#include "vexo/core/html/color_text.h"
#include "fixtures_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/lower_case.h"
#include "vexo/core/html/color_names.h"
#include "vexo/core/html/url_finder.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

// Turns each char into one UTF-16 unit without decoding, which is right only for ASCII such as the
// CSS colour names.
String ColorTextWiden(const std::string& s) {
  return String(s.begin(), s.end());
}

// The named colours of the CSS Color standard, lower case, with their 0x00RRGGBB values.
std::map<String, uint32_t> ColorTextCssNamedColors() {
  // A file that cannot be opened yields an empty map, not an error; the size check in the test
  // below reports it.
  std::ifstream File(vexo::tests::FixturesDir() + "/html/css_named_colors.txt");
  std::map<String, uint32_t> Colors;
  std::string Name, Value;
  while (File >> Name) {
    // Only a token in name position is tested, so the '#' that opens a value starts no comment.
    // Skipping the whole line keeps the comment's words from being read as names.
    if (Name.starts_with('#')) {
      std::getline(File, Value);
      continue;
    }
    File >> Value;
    // Drops the leading '#' before the hex parse: "#ff8000" gives 0xFF8000.
    Colors[ColorTextWiden(Name)] = static_cast<uint32_t>(std::stoul(Value.substr(1), nullptr, 16));
  }
  return Colors;
}

TEST(ColorTextNames, EveryNameGivesItsCssValueInAnyCase) {
  std::map<String, uint32_t> Expected = ColorTextCssNamedColors();
  ASSERT_EQ(Expected.size(), 148u);
  for (const char16_t* Missing :
       {u"rebeccapurple", u"darkgrey", u"darkslategrey", u"dimgrey", u"lightslategrey", u"slategrey"}) {
    ASSERT_EQ(Expected.erase(Missing), 1u) << testing::PrintToString(String(Missing));
  }
  Expected[u"window"] = 0xFFFFFF;
  Expected[u"windowtext"] = 0x000000;

  std::set<String> TableNames;
  for (const TColorPair& Row : HtColorNameTable())
    TableNames.insert(Row.Name);
  // 148 names less six plus two gives 144. The table itself is counted because the set would
  // silently merge repeated rows.
  EXPECT_EQ(HtColorNameTable().size(), 144u);
  std::set<String> ExpectedNames;
  for (const auto& [Name, Value] : Expected)
    ExpectedNames.insert(Name);
  EXPECT_EQ(TableNames, ExpectedNames);

  for (const auto& [Name, Value] : Expected) {
    EXPECT_EQ(htmlHextoColor(Name), 0xFF000000 | Value) << testing::PrintToString(Name);
    EXPECT_EQ(htmlHextoColor(rtl::UpperCase(Name)), 0xFF000000 | Value) << testing::PrintToString(Name);
  }
}

// Expected is 0xAARRGGBB; 1 is the result for text that gives no colour.
struct ColorTextReadCase {
  const char16_t* Text;
  uint32_t Expected;
};

TEST(ColorTextRead, MarkersDigitCountsAndWords) {
  // Three digits are doubled one by one: "#a1C" is AA, 11, CC, and "bad", which is no name, reads
  // as BB, AA, DD. Of seven digits the first six count; of eight or ten the first eight do,
  // starting with alpha. Four or five digits give 1.
  const ColorTextReadCase Cases[] = {
      {u"", 0xFF000000},
      {u"transparent", 0x00FFFFFF},
      {u"none", 0x1FFFFFFF},
      // The markers are compared exactly: other spellings are words that name no colour.
      {u"Transparent", 1},
      {u"NONE", 1},
      {u"#f00", 0xFFFF0000},
      {u"#a1C", 0xFFAA11CC},
      {u"#Ff8000", 0xFFFF8000},
      {u"#ff80001", 0xFFFF8000},   // an eighth character is ignored
      {u"#FF000080", 0xFF000080},  // eight digits are read alpha first
      {u"#80ff0000ab", 0x80FF0000},
      {u"#", 1},
      {u"#f", 1},
      {u"#ff", 1},
      {u"#ff00", 1},
      {u"#ff000", 1},
      {u"#gg0000", 1},
      {u"#ff 000", 1},
      {u"ff0000", 0xFFFF0000},  // no name, so read as digits
      {u"bad", 0xFFBBAADD},
      {u"BAD", 0xFFBBAADD},
      {u"notacolor", 1},
      {u" red", 1},
      {u"r\u0415d", 1},  // a Cyrillic letter is not lowered into a name
      {u"DarkBlue", 0xFF00008B},
      {u"INDIANRED", 0xFFCD5C5C},
      {u"indigo", 0xFF4B0082},
  };
  for (const ColorTextReadCase& c : Cases) {
    // Starts at a value that is never expected, so the check for 0 also proves that the function
    // writes it when the text is no colour.
    int32_t SysColor = -1;
    EXPECT_EQ(htmlHextoColorSys(c.Text, SysColor), c.Expected) << testing::PrintToString(String(c.Text));
    EXPECT_EQ(SysColor, 0) << testing::PrintToString(String(c.Text));
  }
}

// Every system colour index gets its own value while a test runs.
class ColorTextSysNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t i = 0; i < win::kSysColorCount; ++i) {
      fSaved[i] = win::GetSysColor(i);
      win::SetSysColor(i, SysValue(i));
    }
  }
  void TearDown() override {
    for (int32_t i = 0; i < win::kSysColorCount; ++i)
      win::SetSysColor(i, fSaved[i]);
  }

  // 0x00BBGGRR with three different bytes.
  static uint32_t SysValue(int32_t i) {
    // Index 15 gives 0x001F80AF, with red 0xAF in the low byte. Red and blue always differ by
    // 0x90, so leaving them unexchanged cannot go unnoticed.
    return static_cast<uint32_t>((0x10 + i) << 16 | 0x80 << 8 | (0xA0 + i));
  }
  // The same bytes as the caller should get them, opaque and with red on top: index 15 gives
  // 0xFFAF801F.
  static uint32_t ExpectedColor(int32_t i) {
    return static_cast<uint32_t>(0xFF000000u | (0xA0 + i) << 16 | 0x80 << 8 | (0x10 + i));
  }

 private:
  std::array<uint32_t, win::kSysColorCount> fSaved{};
};

TEST_F(ColorTextSysNames, EveryNameGivesItsSystemColourWithRedAndBlueExchanged) {
  struct Row {
    const char16_t* Name;
    int32_t Index;
  };
  // Some names share an index, such as 3DFACE and BTNFACE at 15. A wrong index is noticed because
  // SetUp gave each index its own value.
  const Row Rows[] = {
      {u"3DDKSHADOW", 21},
      {u"3DFACE", 15},
      {u"3DHIGHLIGHT", 20},
      {u"3DHILIGHT", 20},
      {u"3DLIGHT", 22},
      {u"3DSHADOW", 16},
      {u"ACTIVEBORDER", 10},
      {u"ACTIVECAPTION", 2},
      {u"APPWORKSPACE", 12},
      {u"BACKGROUND", 1},
      {u"BTNFACE", 15},
      {u"BTNHIGHLIGHT", 20},
      {u"BTNHILIGHT", 20},
      {u"BTNSHADOW", 16},
      {u"BTNTEXT", 18},
      {u"CAPTIONTEXT", 9},
      {u"DESKTOP", 1},
      {u"GRADIENTACTIVECAPTION", 27},
      {u"GRADIENTINACTIVECAPTION", 28},
      {u"GRAYTEXT", 17},
      {u"HIGHLIGHT", 13},
      {u"HIGHLIGHTTEXT", 14},
      {u"HOTLIGHT", 26},
      {u"INACTIVEBORDER", 11},
      {u"INACTIVECAPTION", 3},
      {u"INACTIVECAPTIONTEXT", 19},
      {u"INFOBK", 24},
      {u"INFOTEXT", 23},
      {u"MENU", 4},
      {u"MENUBAR", 30},
      {u"MENUHILIGHT", 29},
      {u"MENUTEXT", 7},
      {u"SCROLLBAR", 0},
      {u"WINDOWFRAME", 6},
  };
  for (const Row& r : Rows) {
    String Lower = r.Name;
    vLower(Lower);
    for (const String& Name : {String(r.Name), Lower}) {
      // Set to 0 again for each name, so the expected 1 cannot be left over from the one before.
      int32_t SysColor = 0;
      EXPECT_EQ(htmlHextoColorSys(Name, SysColor), ExpectedColor(r.Index)) << testing::PrintToString(Name);
      EXPECT_EQ(SysColor, 1) << testing::PrintToString(Name);
    }
  }
  EXPECT_EQ(HtSysColorNameTable().size(), 36u);
  // "window" and "windowtext" are colour names first.
  int32_t SysColor = -1;
  // The fixture's colours all have 0x80 as green, so pure white and black cannot have come from
  // the system colours.
  EXPECT_EQ(htmlHextoColorSys(u"Window", SysColor), 0xFFFFFFFFu);
  EXPECT_EQ(SysColor, 0);
  EXPECT_EQ(htmlHextoColorSys(u"WINDOWTEXT", SysColor), 0xFF000000u);
  EXPECT_EQ(SysColor, 0);
}

TEST(ColorTextWrite, HexAndCssText) {
  EXPECT_EQ(htmlColortoHex(0x12ABCDEF), u"ABCDEF");
  EXPECT_EQ(htmlColortoHex(0x00000A0B), u"000A0B");
  // Only alpha 0xFF gives the "#" form. Otherwise alpha / 255 is rounded: 0x1F is 31 / 255 =
  // 0.1216, written 0.12, and 0xFE is 0.996, written 1.0.
  const std::pair<uint32_t, const char16_t*> Cases[] = {
      {0xFFFF0000, u"#FF0000"},
      {0xFF0A0BFC, u"#0A0BFC"},
      {0x80FF0000, u"rgba(255,0,0,0.5)"},
      {0x40102030, u"rgba(16,32,48,0.25)"},
      {0x00FFFFFF, u"rgba(255,255,255,0.0)"},
      {0x01000000, u"rgba(0,0,0,0.0)"},
      {0x1FFFFFFF, u"rgba(255,255,255,0.12)"},
      {0xE6000000, u"rgba(0,0,0,0.9)"},
      {0xFE000000, u"rgba(0,0,0,1.0)"},
  };
  for (const auto& [Color, Expected] : Cases) {
    EXPECT_EQ(htmlColortoStr(Color), Expected) << std::hex << Color;
  }
}

// "0.0#": one or two decimals, the second only when it is not 0, rounded to the nearest hundredth.
TEST(ColorTextWrite, EveryAlphaIsWrittenToTheNearestHundredth) {
  // Stops before 255, which is written in the "#" form and has no number to check.
  for (uint32_t Alpha = 0; Alpha < 255; ++Alpha) {
    const String Text = htmlColortoStr(Alpha << 24);
    const String Prefix = u"rgba(0,0,0,";
    ASSERT_TRUE(Text.starts_with(Prefix) && Text.ends_with(u")")) << Alpha;
    const String Number = Text.substr(Prefix.size(), Text.size() - Prefix.size() - 1);
    const size_t Decimals = Number.size() - Number.find(u'.') - 1;
    EXPECT_TRUE(Decimals == 1 || (Decimals == 2 && Number.back() != u'0')) << Alpha;
    // Half a hundredth is the furthest a value rounded to the nearest hundredth can lie from the
    // exact one.
    EXPECT_NEAR(rtl::StrToFloat(Number), Alpha / 255.0, 0.005) << Alpha;
  }
}

TEST(ColorTextLower, LowersAsciiLettersOnly) {
  for (void (*Lower)(String&) : {&vLower, &hLower}) {
    // '@' and '[' sit just outside 'A' to 'Z', so a range that is off by one shows. The three
    // non-ASCII letters have lower-case forms in Unicode but must stay.
    String s = u"AbZ-\u00C0\u0130\u0415x@[`";
    Lower(s);
    EXPECT_EQ(s, u"abz-\u00C0\u0130\u0415x@[`");
  }
}

struct ColorTextUrlCase {
  const char16_t* Text;
  const char16_t* Expected;  // addresses as the Proc got them, in brackets
};

TEST(ColorTextUrls, AddressesGoThroughProcAndTheRestIsCopied) {
  const ColorTextUrlCase Cases[] = {
      {u"", u""},
      {u"www.example.com", u"[http://www.example.com]"},
      {u"see WWW.Example.COM, or not", u"see [http://WWW.Example.COM,] or not"},
      {u"a.b", u"a.b"},
      {u"site.x", u"[http://site.x]"},
      {u"ab.c and 3.14", u"[http://ab.c] and 3.14"},
      {u"example.co example.comx", u"example.co example.comx"},
      {u"(example.org/a.b)", u"([http://example.org/a.b])"},
      {u"a/b.com", u"a/b.com"},  // the host part ends at the first "/"
      {u"HTTPS://Example.com/Path x", u"[HTTPS://Example.com/Path] x"},
      {u"ftp://files.example.net", u"[ftp://files.example.net]"},
      {u"httpbin.org", u"[httpbin.org]"},
      {u"go to http://x.org/a?b=1&c=<2> now", u"go to [http://x.org/a?b=1&c=<2>] now"},
      {u"x.com?q=1\"y\" x.com?q=\u00E9", u"[http://x.com?q=1]\"y\" [http://x.com?q=]\u00E9"},
      {u"abc?def.com", u"abc?[http://def.com]"},  // no point before "?": the word ends there
      {u"mailto:me@example.org", u"[mailto:me@example.org]"},
      {u"MailTo:Me@Example.org", u"[MailTo:Me@Example.org]"},
      {u"\u00E9www.x.com \u043A\u043E\u0442.com", u"\u00E9[http://www.x.com] \u043A\u043E\u0442.com"},
  };
  const TURLReplaceProc Bracket = [](const String& Url) { return u"[" + Url + u"]"; };
  for (const ColorTextUrlCase& c : Cases) {
    EXPECT_EQ(ReplaceTextURLs(c.Text, Bracket), c.Expected) << testing::PrintToString(String(c.Text));
  }
}

}  // namespace
}  // namespace vexo
