// Finding installed faces through fontconfig.
//
// The process has one fontconfig configuration: the system's (or the one FONTCONFIG_FILE names) plus
// our alias rules, which bind strongly: Arial and Helvetica -> Liberation Sans, Times New Roman and
// Times -> Liberation Serif, Courier New and Courier -> Liberation Mono (metric-compatible), Tahoma
// and Segoe UI -> DejaVu Sans (no metric-compatible free face exists).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// fontconfig's best match for the family and style: always a face while any font is installed
// (null only on a system without fonts). Cached by lower-case family and style.
VEXO_GFX_API std::shared_ptr<TFontFace> MatchFace(const String& family, bool bold, bool italic);
// The same for a weight on the OpenType scale (400 regular, 700 bold, 1..1000).
VEXO_GFX_API std::shared_ptr<TFontFace> MatchFace(const String& family, int32_t weight, bool italic);

// The face for the style of the installed family of that name, or of the family an alias rule binds
// the name to; null when no installed family answers to the name (fontconfig's fallbacks do not).
// Cached by lower-case family and style.
VEXO_GFX_API std::shared_ptr<TFontFace> FamilyFace(const String& family, bool bold, bool italic);

// The face fontconfig picks for a character that `face` lacks, from the default family in the
// face's style; null when no installed face has it. Cached by style and character.
VEXO_GFX_API std::shared_ptr<TFontFace> FallbackFace(const TFontFace& face, char32_t codePoint);

struct TFontFamily {
  String Name;
  bool Scalable = false;  // some face of the family has outlines
  bool IsSfnt = false;    // some face is TrueType or CFF-flavoured OpenType
  friend bool operator==(const TFontFamily&, const TFontFamily&) = default;
};

// Every installed family once, sorted by name.
VEXO_GFX_API std::vector<TFontFamily> FontFamilies();

}  // namespace vexo::gfx
