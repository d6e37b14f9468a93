// Fonts by name, size and style, made through a canvas class and guarded by the cache's own lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "vexo/core/base/interned_string.h"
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
  // GetFont for an interned family, found by the family's identity: no text is hashed on a hit.
  THtFont* GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                           float ScaleFactor);
  // Whether a cached font has this family, ignoring case.
  bool HasFont(const String& FontName);

  // Lower-case name, "|", size, "|" and one character holding the style bits.
  static String FontKey(const String& FontName, int32_t Size, THtFontStyles Style);

  const THtCanvasClass* CanvasClass;

 private:
  // A family as given (ASCII, any case), a size and the style bits.
  struct TFontTriple {
    std::u16string_view Family;
    int32_t Size;
    uint8_t StyleBits;
    bool operator==(const TFontTriple& Other) const;
  };
  struct TFontTripleHash {
    size_t operator()(const TFontTriple& T) const;
  };

  // An interned family's identity, a size and the style bits.
  struct TInternedFontKey {
    const void* Family;
    int32_t Size;
    uint8_t StyleBits;
    bool operator==(const TInternedFontKey& Other) const = default;
  };
  struct TInternedFontKeyHash {
    size_t operator()(const TInternedFontKey& K) const;
  };
  // The family is held so that no other text takes its identity while the font is found by it.
  struct TInternedFont {
    TInternedString Family;
    THtFont* Font;
  };

  // GetFont's general path: the key string, the dictionary, a new font on a miss.
  THtFont* GetFontByKey(const String& FontName, int32_t Size, THtFontStyles Style, float ScaleFactor);

  rtl::TCriticalSection fSection;
  // The fonts of ASCII families by their triple, so that a hit builds no key string. A stored
  // family views the lower-case start of its font's key; fonts leave only with the cache.
  std::unordered_map<TFontTriple, THtFont*, TFontTripleHash> fByTriple;
  std::unordered_map<TInternedFontKey, TInternedFont, TInternedFontKeyHash> fByInterned;
};

}  // namespace vexo
