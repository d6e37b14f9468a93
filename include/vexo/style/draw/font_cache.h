// Fonts by name, size and style, made through a canvas class and guarded by the cache's own lock.
#pragma once

#include <cstdint>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// Cached fonts carry their colour: a caller that recolours one for a call sets it back. A back-end
// keeps one cache per thread (rtl::TPerThread), so no cached font is ever drawn by two threads.
class VEXO_CORE_API THtFontCache : public THtObjectDictionary {
 public:
  explicit THtFontCache(const THtCanvasClass* ACanvasClass);

  // The font of that name, size and style, made through the canvas class's FontClass on first use.
  // The scale factor is given to a new font only: it is not part of the key.
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style, float ScaleFactor);
  // Whether a cached font has this family, ignoring case.
  bool HasFont(const String& FontName);

  // Lower-case name, "|", size, "|" and one character holding the style bits.
  static String FontKey(const String& FontName, int32_t Size, THtFontStyles Style);

  const THtCanvasClass* CanvasClass;

 private:
  rtl::TCriticalSection fSection;
};

}  // namespace vexo
