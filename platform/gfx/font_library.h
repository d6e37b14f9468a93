// The process-wide font state: one lock, one FreeType library, one fontconfig configuration.
#pragma once

#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>  // IWYU pragma: keep
#include FT_FREETYPE_H

#include <string>

#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx::detail {

// FreeType faces, HarfBuzz fonts on them and the fontconfig configuration are not safe for
// concurrent use: every call that touches them holds this (re-entrant) lock.
rtl::TCriticalSection& FontLock();

// Under the font lock.
FT_Library FreeTypeLibrary();
FcConfig* FontConfig();

// The family a fontconfig pattern names: the English value, else the first.
String FamilyOfPattern(FcPattern* pattern);

}  // namespace vexo::gfx::detail
