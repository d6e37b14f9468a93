/*
 * Finds faces for logical fonts, looking first among the fonts the process has added and then
 * among the installed ones. One store, shared by all threads behind a mutex, holds the private
 * faces, their family entries and the aliases. Additions, lookups and enumeration go through it
 * and hand back copies or shared pointers, so results stay usable after the lock is released.
 */
#include "vexo/gdi/fonts.h"

#include <map>
#include <mutex>

#include "vexo/gdi/errors.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gdi {
namespace {

// Weights from this value up ask for a bold face: 600 does, 599 does not.
constexpr int32_t kBoldWeight = 600;

// The process's private fonts; every text call of every thread may read them.
class TProcessFonts {
 public:
  static TProcessFonts& Instance() {
    static TProcessFonts fonts;
    return fonts;
  }

  template <typename TAdd>
  TFontResource Add(TAdd add) {
    // The lock covers both face counts, so the difference holds just what this call added: 3 faces
    // before and 5 after give 2. The callback runs under the lock and must not call back into this
    // class, because std::mutex is not recursive.
    std::lock_guard guard(fLock);
    const size_t before = fFonts.FaceCount();
    TFontResource resource;
    resource.Families = add(fFonts);
    resource.Faces = static_cast<int32_t>(fFonts.FaceCount() - before);
    for (const String& name : resource.Families) {
      const std::shared_ptr<gfx::TFontFace> face = fFonts.FindFamily(name);
      fFamilies[name] = {name, IsTrueType(face->Metrics())};
    }
    return resource;
  }

  std::shared_ptr<gfx::TFontFace> Find(const String& family, bool bold, bool italic) const {
    std::lock_guard guard(fLock);
    if (std::shared_ptr<gfx::TFontFace> face = fFonts.FindFamily(family, bold, italic)) return face;
    // A real private family wins over an alias of the same name. The alias is resolved once, so an
    // alias that names another alias is not followed further.
    const auto alias = fAliases.find(rtl::LowerCase(family));
    return alias == fAliases.end() ? nullptr : fFonts.FindFamily(alias->second, bold, italic);
  }

  void AddAlias(const String& alias, const String& family) {
    std::lock_guard guard(fLock);
    // emplace keeps an existing entry, so the first family registered for an alias stays.
    fAliases.emplace(rtl::LowerCase(alias), family);
  }

  std::map<String, TFontFamilyEntry> Families() const {
    std::lock_guard guard(fLock);
    return fFamilies;
  }

  static bool IsTrueType(const gfx::TFontMetrics& metrics) { return metrics.Scalable && metrics.IsSfnt; }

 private:
  mutable std::mutex fLock;
  gfx::TPrivateFonts fFonts;
  std::map<String, TFontFamilyEntry> fFamilies;
  // Lower-cased aliases with the private family each stands for.
  std::map<String, String> fAliases;
};

}  // namespace

TFontResource AddFontResourceEx(const String& FileName) {
  return TProcessFonts::Instance().Add(
      [&](gfx::TPrivateFonts& fonts) { return fonts.AddFile(rtl::UTF8Encode(FileName)); });
}

TFontResource AddFontMemResourceEx(std::span<const uint8_t> Data) {
  TFontResource resource =
      TProcessFonts::Instance().Add([&](gfx::TPrivateFonts& fonts) { return fonts.AddMemory(Data); });
  if (resource.Faces == 0) SetLastError(ERROR_INVALID_DATA);
  return resource;
}

void AddFontAlias(const String& Alias, const String& Family) {
  TProcessFonts::Instance().AddAlias(Alias, Family);
}

std::vector<TFontFamilyEntry> EnumFontFamilies() {
  std::map<String, TFontFamilyEntry> families = TProcessFonts::Instance().Families();
  for (const gfx::TFontFamily& installed : gfx::FontFamilies()) {
    TFontFamilyEntry& entry = families[installed.Name];
    entry.FaceName = installed.Name;
    // A family both added and installed shares one entry, and the flag stays set if either source
    // set it.
    entry.TrueType |= installed.Scalable && installed.IsSfnt;
  }
  std::vector<TFontFamilyEntry> result;
  result.reserve(families.size());
  for (auto& [name, entry] : families)
    result.push_back(std::move(entry));
  return result;
}

std::shared_ptr<gfx::TFontFace> MatchFontFace(const String& FaceName, bool Bold, bool Italic) {
  if (std::shared_ptr<gfx::TFontFace> face = TProcessFonts::Instance().Find(FaceName, Bold, Italic))
    return face;
  return gfx::MatchFace(FaceName, Bold, Italic);
}

TFont::TFont(const TLogFont& logFont)
    : fLogFont(logFont),
      fFace(MatchFontFace(logFont.FaceName, logFont.Weight >= kBoldWeight, logFont.Italic)) {
  // Without a face there are no metrics to scale by, so the em and text metrics keep their initial
  // values.
  if (!fFace) return;
  fEm = EmForHeight(logFont.Height, fFace->Metrics());
  fMetric = TextMetricAt(fFace->Metrics(), fEm);
}

std::shared_ptr<const TFont> CreateFontIndirect(const TLogFont& logFont) {
  return std::make_shared<const TFont>(logFont);
}

const TFont& DefaultFont() {
  static const TFont font(TLogFont{.FaceName = u"Arial"});
  return font;
}

}  // namespace vexo::gdi
