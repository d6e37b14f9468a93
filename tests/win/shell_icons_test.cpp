// The shell's type icons and the system icons, over a fixture data folder of a small MIME database
// and a theme inheriting hicolor with solid-colour icons; the MIME chain against GIO's.
#include "vexo/win/shell_icons.h"
#include "fixtures_dir.h"

#include <gtest/gtest.h>

#include <string>

#include "vexo/gfx/ico.h"
#include "vexo/rtl/unicode.h"
#include "win/shell_icons/mime_database.h"

#ifdef VEXO_HAVE_GIO
#include <gio/gio.h>
#endif

namespace vexo::win {
namespace {

const String kFixtureData = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/controls/xdg");

class ShellIconsTest : public ::testing::Test {
 protected:
  ShellIconsTest() {
    SetIconTheme(u"TestTheme");
    SetXdgDataDirs({u"/nonexistent", kFixtureData});
  }
  ~ShellIconsTest() override {
    SetIconTheme(u"Adwaita");
    SetXdgDataDirs({});
  }
};

struct TDecoded {
  int32_t Side = 0;
  uint32_t Centre = 0;
  uint32_t Corner = 0;
};

TDecoded Decode(const rtl::TBytes& Icon) {
  const auto bitmap = gfx::DecodeIco(Icon);
  if (!bitmap) return {};
  EXPECT_EQ(bitmap->Width(), bitmap->Height());
  return {bitmap->Width(), bitmap->Pixel(bitmap->Width() / 2, bitmap->Height() / 2), bitmap->Pixel(0, 0)};
}

TEST_F(ShellIconsTest, ATypesIconComesFromTheThemeChainAtTheSizeAsked) {
  const struct {
    const char16_t* Name;
    int32_t Size;
    int32_t Side;
    uint32_t Colour;
  } cases[] = {
      {u"report.pdf", 16, 16, 0xFFFF0000},  {u"report.pdf", 32, 32, 0xFF0000FF},
      {u".pdf", 16, 16, 0xFFFF0000},        {u"/no/such/folder/REPORT.PDF", 32, 32, 0xFF0000FF},
      {u"notes.txt", 16, 16, 0xFF00FF00},  // only at 48, scaled down
      {u"notes.txt", 64, 48, 0xFF00FF00},  // none larger: the largest
      {u"Makefile", 16, 16, 0xFFFFFF00},   // a plain name, its generic icon from hicolor
      {u"a.tar.gz", 32, 32, 0xFFFF00FF},   // the longer pattern wins
      {u"x.gz", 16, 16, 0xFF808080},       // no icon of its own: the generic file's
      {u"unknown.zzz", 16, 16, 0xFF808080},
  };
  for (const auto& c : cases) {
    const TDecoded icon = Decode(ShellTypeIcon(c.Name, c.Size));
    EXPECT_EQ(icon.Side, c.Side) << rtl::UTF8Encode(c.Name) << " " << c.Size;
    EXPECT_EQ(icon.Centre, c.Colour) << rtl::UTF8Encode(c.Name) << " " << c.Size;
  }
}

TEST_F(ShellIconsTest, SystemIconsAreThemedOrDrawnAndNeverEmpty) {
  EXPECT_EQ(Decode(SystemIcon(IDI_WARNING)).Centre, 0xFFFF8000u) << "hicolor's";
  const TDecoded error = Decode(SystemIcon(IDI_ERROR));
  EXPECT_EQ(error.Side, 32);
  EXPECT_EQ(error.Centre & 0xFF0000FFu, 0xFF000000u | (error.Centre & 0xFF)) << "opaque";
  EXPECT_GT((error.Centre >> 16) & 0xFF, 0x80u) << "red";
  EXPECT_EQ(error.Corner >> 24, 0u) << "a circle, transparent in the corners";
  EXPECT_EQ(SystemIcon(12345), SystemIcon(IDI_WINLOGO));
  EXPECT_NE(SystemIcon(IDI_INFORMATION), SystemIcon(IDI_WINLOGO));

  SetXdgDataDirs({u"/nonexistent"});
  EXPECT_TRUE(ShellTypeIcon(u"report.pdf", 16).empty());
  for (const int32_t id : {IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO, IDI_SHIELD})
    EXPECT_EQ(Decode(SystemIcon(id)).Side, 32) << id;
}

// A change of settings is seen at once: the caches go with it.
TEST_F(ShellIconsTest, SettingsClearTheCaches) {
  ASSERT_FALSE(ShellTypeIcon(u"report.pdf", 16).empty());
  SetIconTheme(u"NoSuchTheme");
  EXPECT_EQ(Decode(ShellTypeIcon(u"report.pdf", 16)).Centre, 0xFF808080u) << "hicolor has no PDF icon";
  EXPECT_EQ(Decode(ShellTypeIcon(u"Makefile", 16)).Centre, 0xFFFFFF00u);
  SetIconTheme(u"../TestTheme");
  EXPECT_EQ(Decode(ShellTypeIcon(u"report.pdf", 16)).Centre, 0xFF808080u)
      << "a theme is a name, never a path";
}

#ifdef VEXO_HAVE_GIO
// Our first icon name for a file name is GIO's, on the installed database.
TEST(ShellIconsMime, TheFirstIconNameIsGios) {
  const detail::TMimeDatabase mime({"/usr/share"});
  for (const char* name : {"a.pdf",    "a.html", "a.txt",    "a.png",        "a.jpg",  "a.svg", "a.zip",
                           "a.tar.gz", "a.odt",  "a.mp3",    "a.c",          "a.cpp",  "a.py",  "a.json",
                           "a.xml",    "a.css",  "Makefile", "a.unknownext", "a.DOCX", "a.sh"}) {
    gboolean uncertain = false;
    gchar* type = g_content_type_guess(name, nullptr, 0, &uncertain);
    GIcon* icon = g_content_type_get_icon(type);
    const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
    EXPECT_EQ(mime.IconNames(mime.TypeOf(name)).front(), names[0]) << name;
    g_object_unref(icon);
    g_free(type);
  }
}
#endif

}  // namespace
}  // namespace vexo::win
