// The Direct2D canvas unit's process-wide objects.
#pragma once

#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/imaging.h"
#include "vexo/d2d/stroke_style.h"
#include "vexo/d2d/text_format.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/font_cache.h"
#include "vexo/win/window.h"

namespace vexo {
class TDXCustomFonts;
}

namespace vexo::d2dcanvas {

// The imaging factory, made on the first call; null when it cannot be made (images then stay not
// loaded). Safe from any thread.
rtl::TRefPtr<d2d::TImagingFactory> ImagingFactory();
// Drops the factory; the next ImagingFactory() makes a new one.
void ReleaseImagingFactory();

// What the first scene of the process makes; the scenes of the UI thread read and write the rest.
struct TSceneGlobals {
  bool Made = false;
  // This platform has no version to ask, and its text draws colour glyphs.
  bool Windows8 = false;
  // All properties zero: flat caps, miter join, miter limit 0, solid, offset 0.
  rtl::TRefPtr<d2d::TStrokeStyle> DefaultStrokeStyle;
  // Decide when the swap chain must be made again.
  win::HWND LastPaintedWindow{};
  rtl::TRect LastSceneRect;
};

TSceneGlobals& SceneGlobals();
// Makes the first-scene items once.
void MakeFirstSceneItems();
// Drops every item of the canvases; the next scene makes them again.
void ReleaseCanvasGlobals();

// Text. Fonts and their widths belong to one thread each: every thread has its own font cache. The
// custom fonts and the typography are shared under TextLock().

// Wide and high enough for any one line of a text layout.
constexpr float kUnboundedExtent = 2147483648.0f;
// The text format's weight of the font styles: bold first, then ultra-light, then light.
int32_t FontWeightOf(const THtFontStyles& Style);

// The device layer's text factory, or, on a machine without the device layer, one of the text's
// own: fonts keep their metrics there too.
rtl::TRefPtr<d2d::TDWriteFactory> TextFactory();
// Guards the custom fonts and the typography. Re-entrant: a font set while they are read may ask again.
rtl::TCriticalSection& TextLock();
// The calling thread's, made on first use with the class first asked.
THtFontCache& FontCache(const THtCanvasClass& AskingClass);
// The calling thread's font cache; null while it asked for no font.
THtFontCache* ExistingFontCache();
// 'kern' off, made on first use; safe from any thread.
rtl::TRefPtr<d2d::TTypography> NoKerningTypography();
// Under TextLock(); the existing ones are null while no font was registered.
TDXCustomFonts& CustomFonts();
TDXCustomFonts* ExistingCustomFonts();
// At shutdown: every thread's font cache, the custom fonts and the typography.
void FinalizeTextGlobals();

}  // namespace vexo::d2dcanvas
