/*
 * Finds font faces by family name, in a private collection when one was given and through gfx's
 * lookup otherwise. The regular face found at construction supplies name and metrics, while
 * FaceFor searches again by the name as requested.
 */
#include "vexo/gdiplus/font_family.h"

#include "vexo/gfx/font_match.h"

namespace vexo::gdip {

TFontFamily::TFontFamily(const String& name) : fName(name), fRegular(gfx::FamilyFace(name, false, false)) {}

TFontFamily::TFontFamily(const String& name, std::shared_ptr<const gfx::TPrivateFonts> collection)
    : fName(name),
      fCollection(std::move(collection)),
      fRegular(fCollection ? fCollection->FindFamily(name) : nullptr) {}

String TFontFamily::Name() const {
  return fRegular ? fRegular->Family() : fName;
}

// Without a regular face this answers a static default, so the returned reference stays valid.
const gfx::TFontMetrics& TFontFamily::Metrics() const {
  static const gfx::TFontMetrics none;
  return fRegular ? fRegular->Metrics() : none;
}

std::shared_ptr<gfx::TFontFace> TFontFamily::FaceFor(bool bold, bool italic) const {
  if (fCollection) return fCollection->FindFamily(fName, bold, italic);
  return gfx::FamilyFace(fName, bold, italic);
}

}  // namespace vexo::gdip
