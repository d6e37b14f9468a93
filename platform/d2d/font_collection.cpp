/*
 * Presents the fonts known to the gfx layer, or a given list of faces, through DirectWrite-style
 * collections. A lookup runs from TFontCollection, where a name gives an index and an index gives
 * a TFontFamily, to the family's GetFirstMatchingFont, which asks the collection's FaceOf for the
 * nearest face and wraps it in a TFont. The system collection matches by family name through gfx,
 * while other collections choose among the faces stored in their entries. A family is just a
 * collection reference and an index, so entries must keep their order while families exist.
 */
#include "vexo/d2d/font_collection.h"

#include <cstdlib>
#include <limits>

#include "vexo/gfx/font_match.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::d2d {
namespace {

constexpr const char16_t* kPlatformFamilies[] = {u"Arial", u"Times New Roman", u"Courier New", u"Tahoma",
                                                 u"Segoe UI"};

// Oblique counts as italic, since faces only tell italic from upright.
bool IsItalic(DWRITE_FONT_STYLE style) {
  return style != DWRITE_FONT_STYLE::NORMAL;
}

// How far a face is from the weight and style asked for: style first, then weight.
int32_t Distance(const gfx::TFontFace& face, int32_t weight, bool italic) {
  const int32_t faceWeight = face.Bold() ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
  // The 10000 outweighs a weight difference within DirectWrite's 1 to 999. For bold italic (700),
  // an upright bold face scores 10000 and a regular italic one 300, so the italic wins.
  return (face.Italic() != italic ? 10000 : 0) + std::abs(faceWeight - weight);
}

}  // namespace

// A locale other than en-us is not an error: the call still returns S_OK, with `exists` false and
// an index that GetString rejects.
HRESULT TLocalizedStrings::FindLocaleName(const String& locale, uint32_t& index, bool& exists) const {
  exists = rtl::SameText(locale, u"en-us");
  index = exists ? 0 : std::numeric_limits<uint32_t>::max();
  return S_OK;
}

HRESULT TLocalizedStrings::GetLocaleName(uint32_t index, String& locale) const {
  if (index != 0) return E_INVALIDARG;
  locale = u"en-us";
  return S_OK;
}

HRESULT TLocalizedStrings::GetString(uint32_t index, String& text) const {
  if (index != 0) return E_INVALIDARG;
  text = fName;
  return S_OK;
}

void TFont::GetMetrics(DWRITE_FONT_METRICS& metrics) const {
  const gfx::TFontMetrics& m = fFace->Metrics();
  metrics = {};
  metrics.designUnitsPerEm = uint16_t(m.UnitsPerEm);
  metrics.ascent = uint16_t(m.CellAscent);
  metrics.descent = uint16_t(m.CellDescent);
  // What the line spacing leaves after the cell: 2400 - 1900 - 400 gives a gap of 100. It is
  // signed, as spacing may be less than the cell height.
  metrics.lineGap = int16_t(m.LineSpacing - m.CellAscent - m.CellDescent);
  metrics.underlinePosition = int16_t(m.UnderlinePosition);
  metrics.underlineThickness = uint16_t(m.UnderlineThickness);
  metrics.strikethroughPosition = int16_t(m.StrikeoutPosition);
  metrics.strikethroughThickness = uint16_t(m.StrikeoutThickness);
}

TFontFamily::TFontFamily(rtl::TRefPtr<TFontCollection> collection, uint32_t index)
    : fCollection(std::move(collection)), fIndex(index) {}

HRESULT TFontFamily::GetFamilyNames(rtl::TRefPtr<TLocalizedStrings>& out) const {
  out = new TLocalizedStrings(fCollection->FamilyName(fIndex));
  return S_OK;
}

HRESULT TFontFamily::GetFirstMatchingFont(int32_t weight, DWRITE_FONT_STRETCH, DWRITE_FONT_STYLE style,
                                          rtl::TRefPtr<TFont>& out) const {
  out = nullptr;
  std::shared_ptr<gfx::TFontFace> face = fCollection->FaceOf(fIndex, weight, IsItalic(style));
  if (!face) return E_FAIL;
  // The font is given the weight and style asked for, which may differ from those of the face
  // found.
  out = new TFont(std::move(face), weight, style);
  return S_OK;
}

rtl::TRefPtr<TFontCollection> TFontCollection::System() {
  std::vector<TFontCollectionEntry> entries;
  for (const gfx::TFontFamily& family : gfx::FontFamilies())
    if (family.Scalable && family.IsSfnt && !family.Name.starts_with(u'@'))
      entries.push_back({family.Name, {}});
  // Counted before the platform names go in, so those can be found by name or index yet lie past
  // the listed count: with 40 families listed, they start at index 40. A name already listed is
  // found at its earlier index.
  const size_t listed = entries.size();
  for (const char16_t* name : kPlatformFamilies)
    if (gfx::FamilyFace(name, false, false)) entries.push_back({name, {}});
  rtl::TRefPtr<TFontCollection> collection(new TFontCollection(std::move(entries)));
  collection->fSystem = true;
  collection->fListed = uint32_t(listed);
  return collection;
}

TFontCollection::TFontCollection(std::vector<TFontCollectionEntry> entries)
    : fEntries(std::move(entries)), fListed(uint32_t(fEntries.size())) {}

HRESULT TFontCollection::GetFontFamily(uint32_t index, rtl::TRefPtr<TFontFamily>& out) const {
  out = nullptr;
  if (index >= fEntries.size()) return E_INVALIDARG;
  // The family shares ownership of this collection, which therefore has to be held by reference
  // count. The cast is needed because the pointer type is non-const.
  out = new TFontFamily(rtl::TRefPtr<TFontCollection>(const_cast<TFontCollection*>(this)), index);
  return S_OK;
}

HRESULT TFontCollection::FindFamilyName(const String& name, uint32_t& index, bool& exists) const {
  for (uint32_t i = 0; i < fEntries.size(); ++i)
    if (rtl::SameText(fEntries[i].FamilyName, name)) {
      index = i;
      exists = true;
      return S_OK;
    }
  index = std::numeric_limits<uint32_t>::max();
  exists = false;
  return S_OK;
}

// `index` is not checked here; it must come from a family made by GetFontFamily, which does check
// it.
std::shared_ptr<gfx::TFontFace> TFontCollection::FaceOf(uint32_t index, int32_t weight, bool italic) const {
  const TFontCollectionEntry& entry = fEntries[index];
  if (fSystem) return gfx::MatchFace(entry.FamilyName, weight, italic);
  std::shared_ptr<gfx::TFontFace> best;
  // The strict comparison keeps the earlier face on a tie. Null faces are skipped, and with none
  // left the result is null, which GetFirstMatchingFont reports as E_FAIL.
  for (const std::shared_ptr<gfx::TFontFace>& face : entry.Faces)
    if (face && (!best || Distance(*face, weight, italic) < Distance(*best, weight, italic))) best = face;
  return best;
}

}  // namespace vexo::d2d
