// A family of font faces, installed or brought along in a private collection.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gdiplus/export.h"
#include "vexo/gfx/font_face.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

class VEXO_GDIPLUS_API TFontFamily {
 public:
  // The installed family of that name, or the one an alias binds it to; a name that no installed
  // family answers to gives no family (not IsAvailable), whatever fontconfig would fall back to.
  explicit TFontFamily(const String& name);
  // A family of a private collection; the collection stays alive with the family.
  TFontFamily(const String& name, std::shared_ptr<const gfx::TPrivateFonts> collection);

  bool IsAvailable() const { return fRegular != nullptr; }
  // The matched face's family name (the face that stands in for a platform name, if any).
  String Name() const;

  // Design units of the regular face, as gfx defines them.
  int32_t CellAscent() const { return Metrics().CellAscent; }
  int32_t CellDescent() const { return Metrics().CellDescent; }
  int32_t EmHeight() const { return Metrics().UnitsPerEm; }
  int32_t LineSpacing() const { return Metrics().LineSpacing; }

  // The face for a style: the family's own bold or italic face where it has one.
  std::shared_ptr<gfx::TFontFace> FaceFor(bool bold, bool italic) const;

 private:
  const gfx::TFontMetrics& Metrics() const;

  String fName;
  std::shared_ptr<const gfx::TPrivateFonts> fCollection;  // null: installed fonts
  std::shared_ptr<gfx::TFontFace> fRegular;
};

}  // namespace vexo::gdip
