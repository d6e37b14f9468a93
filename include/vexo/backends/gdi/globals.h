// The GDI-shaped canvas's objects of each thread: its memory context and font cache, made on first
// use. No font or context is ever reachable from two threads.
#pragma once

#include "vexo/gdi/dc.h"
#include "vexo/style/draw/font_cache.h"
#include "vexo/view/export.h"

namespace vexo::gdicanvas {

// The calling thread's screen-compatible context, for measuring and scratch work: callers that
// change its state put it back.
VEXO_VIEW_API gdi::TDC& MemoryDC();
VEXO_VIEW_API THtFontCache& FontCache(const THtCanvasClass& AskingClass);
// The calling thread's font cache; null while it asked for no font.
VEXO_VIEW_API THtFontCache* ExistingFontCache();
// At unload: every thread's font cache and memory context.
VEXO_VIEW_API void FinalizeGlobals();

}  // namespace vexo::gdicanvas
