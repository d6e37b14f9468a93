#include "font_library.h"

#include <cstring>
#include <string>

#include "vexo/gfx/font_face.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx::detail {
namespace {

// The platform's font names, and the older names it stands them in for, resolve to free faces:
// Liberation is metric-compatible with Arial, Times New Roman and Courier New; nothing free matches
// Tahoma's and Segoe UI's metrics, so DejaVu Sans keeps those names working. Each rule looks at the
// name asked for only, not at the fallbacks the system's rules append to every request (which list
// Arial): a name that no installed font answers to stays unanswered.
constexpr struct {
  const char* Name;
  const char* Family;
} kFontAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
};

// One rule a name: it binds the name asked for first to its face's family, strongly.
std::string FontAliasRules() {
  std::string rules = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const auto& alias : kFontAliases) {
    rules += "<match target=\"pattern\"><test qual=\"first\" name=\"family\" ignore-blanks=\"true\"><string>";
    rules += alias.Name;
    rules += "</string></test><edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>";
    rules += alias.Family;
    rules += "</string></edit></match>\n";
  }
  return rules + "</fontconfig>\n";
}

FcConfig* LoadFontConfig() {
  // The system's configuration, or the one FONTCONFIG_FILE names, plus our rules. It lives as long
  // as the process. LeakSanitizer reports a pattern it holds (a rejectfont rule's, 288 bytes with
  // Debian's 70-no-bitmaps.conf) as leaked: fontconfig keeps a pattern's elements by offset, which
  // the checker cannot follow, though FcConfigDestroy frees them.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) throw rtl::Exception("fontconfig: no configuration could be loaded");
  const std::string rules = FontAliasRules();
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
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
