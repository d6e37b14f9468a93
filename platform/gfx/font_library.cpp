#include "font_library.h"

#include <cstring>

#include "vexo/gfx/font_face.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx::detail {
namespace {

// The platform's font names resolve to free faces: Liberation is metric-compatible with the first
// three; nothing free matches Tahoma's and Segoe UI's metrics, so DejaVu Sans keeps those names working.
constexpr char kFontAliasRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Helvetica</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Times New Roman</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Serif</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Courier New</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Tahoma</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>Segoe UI</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";

FcConfig* LoadFontConfig() {
  // The system's configuration, or the one FONTCONFIG_FILE names, plus our rules. It lives as long
  // as the process. LeakSanitizer reports a pattern it holds (a rejectfont rule's, 288 bytes with
  // Debian's 70-no-bitmaps.conf) as leaked: fontconfig keeps a pattern's elements by offset, which
  // the checker cannot follow, though FcConfigDestroy frees them.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) throw rtl::Exception("fontconfig: no configuration could be loaded");
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontAliasRules), FcTrue);
  return config;
}

}  // namespace

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw rtl::Exception("FreeType could not be initialised");
    return made;
  }();
  return library;
}

FcConfig* FontConfig() {
  static FcConfig* config = LoadFontConfig();
  return config;
}

String FamilyOfPattern(FcPattern* pattern) {
  FcChar8* family = nullptr;
  FcChar8* lang = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILYLANG, i, &lang) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0 &&
        FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch) {
      return rtl::UTF8Decode(reinterpret_cast<const char*>(family));
    }
  }
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return rtl::UTF8Decode(reinterpret_cast<const char*>(family));
}

}  // namespace vexo::gfx::detail

namespace vexo::gfx {

rtl::TCriticalSection& FontLock() {
  static rtl::TCriticalSection lock;
  return lock;
}

}  // namespace vexo::gfx
