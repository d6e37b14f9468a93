// The unit's shared objects and the one lock that guards them and the fonts' width caches.
#pragma once

#include <mutex>

#include "vexo/backends/gdiplus/measure.h"
#include "vexo/backends/gdiplus/private_fonts.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/style/draw/font_cache.h"

namespace vexo::gpcanvas {

// Re-entrant: measuring while a font is made measures again.
rtl::TCriticalSection& Lock();
// Both under Lock().
TGPMeasureClass& MeasureContext();
THtFontCache& FontCache(const THtCanvasClass& AskingClass);
// Null while no font was asked for.
THtFontCache* ExistingFontCache();
// Under Lock(); null while no font was registered.
TGPPrivateFonts& PrivateFonts();
TGPPrivateFonts* ExistingPrivateFonts();
// At unload: the font caches, the private fonts, then the measuring context.
void FinalizeGlobals();

}  // namespace vexo::gpcanvas
