/*
 * Loads private fonts from files and from memory, then checks name matching and the list of
 * families. Fixture fonts supply known names, and a fontconfig file meant for tests sets which
 * fonts count as installed. Input that is no font has to be refused with zero faces and no
 * families.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures_dir.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/fonts.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gdi {
namespace {

class Fonts : public ::testing::Test {
 protected:
  // Runs once before the first test, so the variable is set before these tests ask for a font. The
  // final 0 keeps a value already present in the environment.
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
};

String Fixture(const char* name) {
  return rtl::UTF8Decode(vexo::tests::FixturesDir() + "/" + name);
}

// Stream buffer iterators take each byte as it is, without skipping white space. A file that can't
// be opened gives an empty result, which callers need to check.
rtl::TBytes FileBytes(const char* name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Asks for exactly one entry with this name and kind, so a duplicate fails just as a missing
// family does.
bool Lists(const std::vector<TFontFamilyEntry>& families, const String& name, bool trueType) {
  return std::count(families.begin(), families.end(), TFontFamilyEntry{name, trueType}) == 1;
}

// "Spaced Style" is installed nowhere: only the private resource can answer to it.
TEST_F(Fonts, PrivateFileFamiliesMatchFirstAndAreListed) {
  // Has to come before the font is added: it shows that a later match is owed to the private file.
  EXPECT_NE(MatchFontFace(u"Spaced Style", false, false)->Family(), u"Spaced Style");
  const TFontResource added = AddFontResourceEx(Fixture("gfx/font-style-leading-tab.ttf"));
  EXPECT_EQ(added.Faces, 1);
  EXPECT_EQ(added.Families, std::vector<String>{u"Spaced Style"});
  // The name is matched without regard to case, and the answer carries the font's own spelling.
  EXPECT_EQ(MatchFontFace(u"SPACED style", true, false)->Family(), u"Spaced Style");
  EXPECT_TRUE(Lists(EnumFontFamilies(), u"Spaced Style", true));
}

TEST_F(Fonts, PrivateMemoryFontsAndRefusals) {
  const rtl::TBytes bytes = FileBytes("fonts/Inconsolata.otf");
  // Stops here if the fixture is missing, so an empty buffer isn't mistaken for a refused font.
  ASSERT_FALSE(bytes.empty());
  const TFontResource added = AddFontMemResourceEx(bytes);
  EXPECT_EQ(added.Faces, 1);
  EXPECT_EQ(added.Families, std::vector<String>{u"Inconsolata"});

  SetLastError(0);
  const rtl::TBytes notAFont{'h', 'e', 'l', 'l', 'o'};
  const TFontResource refused = AddFontMemResourceEx(notAFont);
  EXPECT_EQ(refused.Faces, 0);
  EXPECT_TRUE(refused.Families.empty());
  EXPECT_EQ(GetLastError(), 13u);

  // A directory, a missing file and a text file beside the font each have to be turned down.
  for (const char* notAFile : {"fonts", "fonts/missing.ttf", "fonts/Inconsolata.copyright"}) {
    const TFontResource none = AddFontResourceEx(Fixture(notAFile));
    EXPECT_EQ(none.Faces, 0) << notAFile;
    EXPECT_TRUE(none.Families.empty()) << notAFile;
  }
}

TEST_F(Fonts, EnumerationListsEachFamilyOnceSortedWithItsKind) {
  AddFontResourceEx(Fixture("fonts/Inconsolata.otf"));  // installed as well: still listed once
  const std::vector<TFontFamilyEntry> families = EnumFontFamilies();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                             [](const auto& a, const auto& b) { return a.FaceName < b.FaceName; }));
  // Finds equal neighbours only, which is enough to rule out duplicates because the list was just
  // shown to be sorted.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end(),
                               [](const auto& a, const auto& b) { return a.FaceName == b.FaceName; }),
            families.end());
  EXPECT_TRUE(Lists(families, u"Liberation Sans", true));
  EXPECT_TRUE(Lists(families, u"DejaVu Sans", true));
  EXPECT_TRUE(Lists(families, u"Inconsolata", true));
  const auto bitmap =
      std::find_if(families.begin(), families.end(), [](const auto& family) { return !family.TrueType; });
  EXPECT_NE(bitmap, families.end()) << "the bitmap fixture is no TrueType family";
}

}  // namespace
}  // namespace vexo::gdi
