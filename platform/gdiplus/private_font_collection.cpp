/*
 * Loads fonts from files or memory and hands out families built on the shared fFonts. Both ways of
 * adding pass the names found to Added, which also records them in fNames, the list behind
 * GetFamilies.
 */
#include "vexo/gdiplus/private_font_collection.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"

namespace vexo::gdip {

std::vector<TFontFamily> TPrivateFontCollection::AddFontFile(const std::string& path) {
  return Added(fFonts->AddFile(path));
}

std::vector<TFontFamily> TPrivateFontCollection::AddMemoryFont(std::span<const uint8_t> data) {
  return Added(fFonts->AddMemory(data));
}

namespace {

bool HasName(const std::vector<String>& names, const String& name) {
  return std::any_of(names.begin(), names.end(),
                     [&name](const String& n) { return rtl::AnsiSameText(n, name); });
}

}  // namespace

// Returns one family for each distinct name of this load, even if known before, while fNames takes
// just the new ones. With "Foo" known, {"Foo", "foo", "Bar"} returns Foo and Bar and records Bar,
// as names compare without case.
std::vector<TFontFamily> TPrivateFontCollection::Added(const std::vector<String>& names) {
  std::vector<String> unique;
  for (const String& name : names) {
    if (!HasName(unique, name)) unique.push_back(name);
    if (!HasName(fNames, name)) fNames.push_back(name);
  }
  std::vector<TFontFamily> families;
  for (const String& name : unique)
    families.emplace_back(name, fFonts);
  return families;
}

std::vector<TFontFamily> TPrivateFontCollection::GetFamilies() const {
  std::vector<TFontFamily> families;
  for (const String& name : fNames)
    families.emplace_back(name, fFonts);
  return families;
}

// Asks the font set itself, not fNames.
std::optional<TFontFamily> TPrivateFontCollection::FindFamily(const String& name) const {
  TFontFamily family(name, fFonts);
  if (!family.IsAvailable()) return std::nullopt;
  return family;
}

}  // namespace vexo::gdip
