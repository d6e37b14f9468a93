// Fonts of the process: private font resources, the families text calls can name, and the face a
// logical font gets.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vexo/gdi/export.h"
#include "vexo/gdi/objects.h"
#include "vexo/gdi/text_metric.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

// What adding a font resource brought: its faces and their families (none of either on failure).
struct TFontResource {
  int32_t Faces = 0;
  std::vector<String> Families;
};

// Adds the faces of a regular font file, read through gfx's capped reader that never blocks on a
// FIFO or a device, to the fonts of this process.
VEXO_GDI_API TFontResource AddFontResourceEx(const String& FileName);
// Adds the faces of font data (copied); fails with the last error 13 when the data holds no font.
VEXO_GDI_API TFontResource AddFontMemResourceEx(std::span<const uint8_t> Data);

// Makes Alias (case ignored) name the private Family wherever a face name is matched, unless a
// private family is itself called so. An alias already made keeps its family.
VEXO_GDI_API void AddFontAlias(const String& Alias, const String& Family);

struct TFontFamilyEntry {
  String FaceName;
  bool TrueType = false;  // a scalable sfnt face (TrueType or CFF-flavoured OpenType)
  friend bool operator==(const TFontFamilyEntry&, const TFontFamilyEntry&) = default;
};

// Every installed and private family once, sorted by name.
VEXO_GDI_API std::vector<TFontFamilyEntry> EnumFontFamilies();

// The face for a logical font's face name and style: a private family of that name first (case
// ignored; the face of the asked boldness and slant when there is one), else fontconfig's match.
// Null only on a system without fonts.
VEXO_GDI_API std::shared_ptr<gfx::TFontFace> MatchFontFace(const String& FaceName, bool Bold, bool Italic);

// A logical font bound to its face at its em; immutable, so device contexts share it.
class VEXO_GDI_API TFont {
 public:
  // The face MatchFontFace gives the face name (bold from weight 600 on), at the em the height asks
  // for (EmForHeight).
  explicit TFont(const TLogFont& logFont);

  const TLogFont& LogFont() const { return fLogFont; }
  // Null only on a system without fonts.
  const std::shared_ptr<gfx::TFontFace>& Face() const { return fFace; }
  // The em in logical units.
  double Em() const { return fEm; }
  // The cell at the em; all zero without a face.
  const TTextMetric& Metric() const { return fMetric; }

 private:
  TLogFont fLogFont;
  std::shared_ptr<gfx::TFontFace> fFace;
  double fEm = 0;
  TTextMetric fMetric;
};

VEXO_GDI_API std::shared_ptr<const TFont> CreateFontIndirect(const TLogFont& logFont);

// What a context without a selected font draws with: Arial at an em of 12.
VEXO_GDI_API const TFont& DefaultFont();

}  // namespace vexo::gdi
