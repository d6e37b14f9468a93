// The unit's shared objects. Fonts and the measuring context belong to one thread each: every thread
// has its own font cache and measuring context, so no font is ever reachable from two threads.
#pragma once

#include <mutex>

#include "vexo/backends/gdiplus/measure.h"
#include "vexo/backends/gdiplus/private_fonts.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/style/draw/font_cache.h"

namespace vexo::gpcanvas {

// Guards the private fonts. Re-entrant: a font made while they are read measures again.
rtl::TCriticalSection& Lock();
// The calling thread's, made on first use; freed when the thread ends or the library unloads.
TGPMeasureClass& MeasureContext();
THtFontCache& FontCache(const THtCanvasClass& AskingClass);
// The calling thread's font cache; null while it asked for no font.
THtFontCache* ExistingFontCache();
// Under Lock(); null while no font was registered.
TGPPrivateFonts& PrivateFonts();
TGPPrivateFonts* ExistingPrivateFonts();
// At unload: every thread's font caches and measuring context, then the private fonts.
void FinalizeGlobals();

}  // namespace vexo::gpcanvas
