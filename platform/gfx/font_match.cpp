#include "vexo/gfx/font_match.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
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

constexpr int32_t kRegularWeight = 400;
constexpr int32_t kBoldWeight = 700;

// `weight` on the OpenType scale (100 thin .. 900 black).
FcPattern* StylePattern(const String& family, int32_t weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = rtl::UTF8Encode(family);
  if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

// A family name as fontconfig compares it: without blanks, ASCII letters in lower case.
std::string FamilyKey(std::string_view name) {
  std::string key;
  for (const char c : name)
    if (c != ' ') key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return key;
}

// The families a request binds strongly once the rules have run, as keys: the name asked for and
// what alias rules put in its place or beside it. The fallbacks the rules append to any request
// bind weakly.
std::vector<std::string> StrongFamilyKeys(const FcPattern* pattern) {
  std::vector<std::string> keys;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (value.type == FcTypeString && binding != FcValueBindingWeak)
      keys.push_back(FamilyKey(reinterpret_cast<const char*>(value.u.s)));
  }
  return keys;
}

// Whether one of the match's family names (in any language) has one of the keys.
bool AnswersToOneOf(const FcPattern* match, const std::vector<std::string>& keys) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (std::ranges::find(keys, FamilyKey(reinterpret_cast<const char*>(family))) != keys.end()) return true;
  }
  return false;
}

enum class TMatchKind {
  Best,       // fontconfig's best match, whatever its family
  OwnFamily,  // only a face of a family the request names
};

std::shared_ptr<TFontFace> BestMatch(FcPattern* pattern, TMatchKind kind) {
  FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
  const std::vector<std::string> named =
      kind == TMatchKind::OwnFamily ? StrongFamilyKeys(pattern) : std::vector<std::string>{};
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FontConfig(), pattern, &result);
  std::shared_ptr<TFontFace> face;
  if (match && (kind == TMatchKind::Best || AnswersToOneOf(match, named))) face = FaceOfPattern(match);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return face;
}

// Each kind of match is made once per lower-case family and style; an answer of no face is kept too.
std::shared_ptr<TFontFace> CachedMatch(const String& family, int32_t weight, bool italic, TMatchKind kind) {
  std::lock_guard guard(FontLock());
  static std::map<std::tuple<String, int32_t, bool, TMatchKind>, std::shared_ptr<TFontFace>> cache;
  const auto key = std::make_tuple(rtl::AnsiLowerCase(family), weight, italic, kind);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  return cache[key] = BestMatch(StylePattern(family, weight, italic), kind);
}

}  // namespace

std::shared_ptr<TFontFace> MatchFace(const String& family, bool bold, bool italic) {
  return CachedMatch(family, bold ? kBoldWeight : kRegularWeight, italic, TMatchKind::Best);
}

std::shared_ptr<TFontFace> MatchFace(const String& family, int32_t weight, bool italic) {
  return CachedMatch(family, weight, italic, TMatchKind::Best);
}

std::shared_ptr<TFontFace> FamilyFace(const String& family, bool bold, bool italic) {
  return CachedMatch(family, bold ? kBoldWeight : kRegularWeight, italic, TMatchKind::OwnFamily);
}

// The request names no family, as browsers ask: a serif face's missing characters come from the
// system's default face, not from a serif face that merely has them.
std::shared_ptr<TFontFace> FallbackFace(const TFontFace& face, char32_t codePoint) {
  std::lock_guard guard(FontLock());
  static std::map<std::tuple<bool, bool, char32_t>, std::shared_ptr<TFontFace>> cache;
  const auto key = std::make_tuple(face.Bold(), face.Italic(), codePoint);
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  FcPattern* pattern = StylePattern(String(), face.Bold() ? kBoldWeight : kRegularWeight, face.Italic());
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, codePoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  std::shared_ptr<TFontFace> fallback = BestMatch(pattern, TMatchKind::Best);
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
