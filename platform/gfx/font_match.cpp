#include "vexo/gfx/font_match.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "font_library.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx {
namespace {

using detail::FontConfig;

// One loaded face per file and index, whichever names reached it.
std::shared_ptr<TFontFace> FaceOfFile(const std::string& path, int32_t index) {
  static std::map<std::pair<std::string, int32_t>, std::shared_ptr<TFontFace>> faces;
  auto& face = faces[{path, index}];
  if (!face) face = TFontFace::FromFile(path, index);
  return face;
}

std::shared_ptr<TFontFace> FaceOfPattern(FcPattern* match) {
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  return FaceOfFile(reinterpret_cast<const char*>(file), index);
}

FcPattern* StylePattern(const String& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = rtl::UTF8Encode(family);
  if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

std::shared_ptr<TFontFace> BestMatch(FcPattern* pattern) {
  FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FontConfig(), pattern, &result);
  std::shared_ptr<TFontFace> face = FaceOfPattern(match);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

std::shared_ptr<TFontFace> MatchFace(const String& family, bool bold, bool italic) {
  std::lock_guard guard(FontLock());
  static std::map<std::tuple<String, bool, bool>, std::shared_ptr<TFontFace>> cache;
  auto& face = cache[{rtl::AnsiLowerCase(family), bold, italic}];
  if (!face) face = BestMatch(StylePattern(family, bold, italic));
  return face;
}

std::shared_ptr<TFontFace> FallbackFace(const TFontFace& face, char32_t codePoint) {
  std::lock_guard guard(FontLock());
  static std::map<std::tuple<String, bool, bool, char32_t>, std::shared_ptr<TFontFace>> cache;
  const auto key = std::make_tuple(face.Family(), face.Bold(), face.Italic(), codePoint);
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  FcPattern* pattern = StylePattern(face.Family(), face.Bold(), face.Italic());
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, codePoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  std::shared_ptr<TFontFace> fallback = BestMatch(pattern);
  if (fallback && !fallback->HasGlyph(codePoint)) fallback = nullptr;
  return cache[key] = fallback;
}

std::vector<TFontFamily> FontFamilies() {
  std::lock_guard guard(FontLock());
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SCALABLE, FC_FONTFORMAT, nullptr);
  FcFontSet* fonts = FcFontList(FontConfig(), pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);

  std::map<String, TFontFamily> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    const String name = detail::FamilyOfPattern(font);
    if (name.empty()) continue;
    FcBool scalable = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcChar8* format = nullptr;
    FcPatternGetString(font, FC_FONTFORMAT, 0, &format);
    const std::string fontFormat = format ? reinterpret_cast<const char*>(format) : "";
    TFontFamily& family = families[name];
    family.Name = name;
    family.Scalable |= scalable == FcTrue;
    family.IsSfnt |= fontFormat == "TrueType" || fontFormat == "CFF";
  }
  if (fonts) FcFontSetDestroy(fonts);
  std::vector<TFontFamily> result;
  result.reserve(families.size());
  for (auto& [name, family] : families)
    result.push_back(std::move(family));
  return result;
}

}  // namespace vexo::gfx
