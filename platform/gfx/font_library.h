// The process-wide font state: one FreeType library and one fontconfig configuration, used under
// FontLock() (vexo/gfx/font_face.h).
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

// Needs the two above first.
#include <fontconfig/fcfreetype.h>

#include <string>

#include "vexo/rtl/types.h"

namespace vexo::gfx::detail {

// Under the font lock.
FT_Library FreeTypeLibrary();
FcConfig* FontConfig();

// The family a fontconfig pattern names: the English value, else the first.
String FamilyOfPattern(FcPattern* pattern);

}  // namespace vexo::gfx::detail
