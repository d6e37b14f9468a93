/*
 * Tests how font names and styles turn into faces, and the metrics those faces report. MatchFace
 * falls back to a default family for an unknown name, while FamilyFace returns null unless the
 * name or an alias rule really leads to a family. Both hand out shared faces from a cache, so
 * several checks compare pointers and not contents. Results are also checked against outside
 * tools, fc-match and Python's fontTools, and those comparisons are left out when the tools give
 * no answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "font_fixtures.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx {
namespace {

using testing::CommandOutput;
using testing::FontFileOf;
using testing::FontFixturePath;
using testing::FontTest;
using testing::Quoted;

using FontMatch = FontTest;

TEST_F(FontMatch, PlatformNamesResolveLikeFcMatch) {
  struct Case {
    const char16_t* name;
    const char16_t* family;
  };
  const Case cases[] = {
      {u"Arial", u"Liberation Sans"},
      {u"Helvetica", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"Times", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"},
      {u"Courier", u"Liberation Mono"},
      {u"Tahoma", u"DejaVu Sans"},
      {u"Segoe UI", u"DejaVu Sans"},
  };
  for (const Case& c : cases) {
    const std::string name = rtl::UTF8Encode(c.name);
    SCOPED_TRACE(name);
    const std::shared_ptr<TFontFace> face = MatchFace(c.name, false, false);
    ASSERT_TRUE(face);
    EXPECT_EQ(rtl::UTF8Encode(face->Family()), rtl::UTF8Encode(c.family));
    EXPECT_TRUE(face->Metrics().Scalable);
    // The configuration is set again inside the command, so fc-match reads the test file even if
    // the test process inherited another setting.
    const std::optional<std::string> fcMatch =
        CommandOutput("FONTCONFIG_FILE=" VEXO_TEST_FONTS_CONF " fc-match -f '%{family[0]}' " + Quoted(name));
    // Without a result from fc-match, just this cross-check is dropped; the expected family above
    // has been tested already.
    if (fcMatch) {
      EXPECT_EQ(*fcMatch, rtl::UTF8Encode(c.family)) << "fc-match";
    }
  }
}

TEST_F(FontMatch, StylesCachesAndBitmapFonts) {
  // The lookup goes through the alias to Liberation Sans, and the style must still be honoured on
  // the family it leads to.
  const std::shared_ptr<TFontFace> bold = MatchFace(u"Arial", true, false);
  EXPECT_TRUE(bold->Bold());
  EXPECT_FALSE(bold->Italic());
  EXPECT_TRUE(MatchFace(u"arial", true, true)->Italic());
  EXPECT_EQ(MatchFace(u"ARIAL", true, false), bold);  // one cache entry per lower-case name and style
  EXPECT_NE(MatchFace(u"Arial", false, false), bold);

  const std::shared_ptr<TFontFace> bitmap = MatchFace(u"TestBitmap", false, false);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Family(), u"TestBitmap");
  EXPECT_FALSE(bitmap->Metrics().Scalable);
  EXPECT_FALSE(bitmap->Metrics().IsSfnt);
  EXPECT_EQ(bitmap->Metrics().CellAscent, 7);
  EXPECT_EQ(bitmap->Metrics().CellDescent, 1);
  EXPECT_EQ(IntegerExtent(bitmap, 8, u"AiB"), 18);  // three glyphs of 6 pixels

  // This fallback is what separates MatchFace from FamilyFace, which gives null for the same name
  // further down.
  EXPECT_EQ(MatchFace(u"No Such Family 12345", false, false)->Family(),
            u"DejaVu Sans");  // fontconfig's default
}

// A name is answered by its own installed family, compared as fontconfig compares names, or by the
// family an alias rule binds it to; a name that only fontconfig's fallbacks answer has no face, even
// one whose fallbacks list a platform name (Georgia's list serif faces and Times New Roman).
TEST_F(FontMatch, WeightsPickTheNearestFace) {
  struct TCase {
    int32_t Weight;
    bool Bold;
  };
  // Weight 600 is nearer to a bold of 700 than to a regular of 400, so it must pick the bold face;
  // 100 and 900 lie outside that pair and take the closer end.
  for (const TCase& c :
       {TCase{100, false}, TCase{400, false}, TCase{600, true}, TCase{700, true}, TCase{900, true}}) {
    const auto face = MatchFace(u"Liberation Sans", c.Weight, false);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Bold(), c.Bold) << c.Weight;
  }
  // A numeric weight of 700 and a plain request for bold must end at the same cached face, not at
  // two equal copies.
  EXPECT_EQ(MatchFace(u"Liberation Sans", 700, true), MatchFace(u"Liberation Sans", true, true));
}

TEST_F(FontMatch, FamilyFacesAnswerOnlyToTheirNames) {
  struct Case {
    const char16_t* name;
    const char16_t* family;  // null: no face
  };
  // The spellings "DEJAVU SANS" and "dejavusans" show that case and spaces do not count. The
  // generic name "serif" has no face, because no family is really called that.
  const Case cases[] = {
      {u"Liberation Serif", u"Liberation Serif"},
      {u"DEJAVU SANS", u"DejaVu Sans"},
      {u"dejavusans", u"DejaVu Sans"},
      {u"Arial", u"Liberation Sans"},
      {u"Courier", u"Liberation Mono"},
      {u"TestBitmap", u"TestBitmap"},
      {u"Georgia", nullptr},
      {u"Consolas", nullptr},
      {u"No Such Family 12345", nullptr},
      {u"serif", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.name));
    const std::shared_ptr<TFontFace> face = FamilyFace(c.name, false, false);
    if (!c.family) {
      EXPECT_FALSE(face);
      // Asked again with bold and italic, so that a style request cannot bring in a substitute
      // family.
      EXPECT_FALSE(FamilyFace(c.name, true, true));
      continue;
    }
    ASSERT_TRUE(face);
    EXPECT_EQ(rtl::UTF8Encode(face->Family()), rtl::UTF8Encode(c.family));
  }
  // The style pair must be met through an alias as well, and asking twice must return the same
  // object.
  const std::shared_ptr<TFontFace> boldItalic = FamilyFace(u"Arial", true, true);
  EXPECT_TRUE(boldItalic->Bold() && boldItalic->Italic());
  EXPECT_EQ(FamilyFace(u"Arial", true, true), boldItalic);
}

TEST_F(FontMatch, FamiliesAreListedOnceSortedWithTheirKinds) {
  const std::vector<TFontFamily> families = FontFamilies();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                             [](const TFontFamily& a, const TFontFamily& b) { return a.Name < b.Name; }));
  // adjacent_find sees only neighbours, so it proves that there are no duplicates just because the
  // list was found sorted above.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end(),
                               [](const TFontFamily& a, const TFontFamily& b) { return a.Name == b.Name; }),
            families.end());
  auto find = [&](const String& name) {
    const auto found =
        std::find_if(families.begin(), families.end(), [&](const TFontFamily& f) { return f.Name == name; });
    // The end iterator must not be dereferenced, so a missing family becomes an empty optional,
    // which compares unequal to the expected entry.
    return found == families.end() ? std::optional<TFontFamily>() : *found;
  };
  // Both flags are true for the outline fonts and false for the bitmap font; CFF outlines count
  // the same as TrueType ones here.
  EXPECT_EQ(find(u"Inconsolata"), (TFontFamily{u"Inconsolata", true, true}));  // CFF-flavoured OpenType
  EXPECT_EQ(find(u"Liberation Sans"), (TFontFamily{u"Liberation Sans", true, true}));
  EXPECT_EQ(find(u"TestBitmap"), (TFontFamily{u"TestBitmap", false, false}));
}

// The tables as python3-fonttools reads them, against our metrics.
TEST_F(FontMatch, MetricsEqualTheFontTables) {
  struct Case {
    const char16_t* family;
    std::string file;
  };
  const Case cases[] = {{u"Inconsolata", FontFixturePath("Inconsolata.otf")},
                        {u"Liberation Sans", FontFileOf("Liberation Sans")},
                        {u"Liberation Mono", FontFileOf("Liberation Mono")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The script prints eleven values on one line, and they are read back below in that same
    // order. A change to one list needs the same change in the other.
    const std::optional<std::string> tables = CommandOutput(
        "/usr/bin/python3 -c \"import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
        "o, h = f['OS/2'], f['hhea']; print(f['head'].unitsPerEm, o.usWinAscent, o.usWinDescent, h.ascent, "
        "h.descent, h.lineGap, f['post'].isFixedPitch != 0, f['post'].underlinePosition, "
        "f['post'].underlineThickness, o.yStrikeoutPosition, o.yStrikeoutSize)\" " +
        Quoted(c.file) + " 2>/dev/null");
    // The skip ends the whole test, not just this case, so the remaining fonts are not compared
    // either.
    if (!tables) GTEST_SKIP() << "python3-fonttools is not installed";
    std::istringstream in(*tables);
    int unitsPerEm, winAscent, winDescent, ascender, descender, lineGap, underline, underlineSize, strike,
        strikeSize;
    // Python prints a truth value as True or False, which stream extraction into a number or a
    // plain bool would reject, so it is read as text.
    std::string fixed;
    in >> unitsPerEm >> winAscent >> winDescent >> ascender >> descender >> lineGap >> fixed >> underline >>
        underlineSize >> strike >> strikeSize;
    const std::shared_ptr<TFontFace> face = MatchFace(c.family, false, false);
    const TFontMetrics& m = face->Metrics();
    EXPECT_EQ(m.UnitsPerEm, unitsPerEm);
    EXPECT_EQ(m.CellAscent, winAscent);
    EXPECT_EQ(m.CellDescent, winDescent);
    // The line is the larger of two heights. The descender is negative, so subtracting it adds:
    // 800, -200 and a gap of 100 give 1100, which wins over a Windows ascent and descent totalling
    // 1000.
    EXPECT_EQ(m.LineSpacing, std::max(winAscent + winDescent, ascender - descender + lineGap));
    EXPECT_EQ(m.FixedPitch, fixed == "True");
    EXPECT_EQ(m.UnderlinePosition, underline);
    EXPECT_EQ(m.UnderlineThickness, underlineSize);
    EXPECT_EQ(m.StrikeoutPosition, strike);
    EXPECT_EQ(m.StrikeoutThickness, strikeSize);
    EXPECT_TRUE(m.IsSfnt);
    // At a size of unitsPerEm pixels one font unit is one pixel, so the height in pixels must
    // equal the unscaled line spacing.
    EXPECT_DOUBLE_EQ(m.HeightPixels(unitsPerEm), m.LineSpacing);
  }
}

}  // namespace
}  // namespace vexo::gfx
