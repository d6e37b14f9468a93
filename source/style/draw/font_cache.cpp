/*
 * Hands out shared fonts by family, size and style, creating a font when it is first asked for.
 * Lookups run in layers: GetInternedFont tries a map keyed by the interned name and falls back to
 * GetFont, which tries a map for ASCII names and falls back to GetFontByKey, where fonts are made.
 * The maps in front only remember pointers to fonts from the last layer. One lock guards all the
 * layers, and each releases it before calling the next.
 */
#include "vexo/style/draw/font_cache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

#include "vexo/core/base/name_offset.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

namespace {

constexpr int32_t kFontCacheCapacity = 64;

bool IsAscii(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](Char c) { return c < 0x80; });
}

}  // namespace

THtFontCache::THtFontCache(const THtCanvasClass* ACanvasClass)
    : THtObjectDictionary(kFontCacheCapacity, true, HtClassFieldOffset(&THtFont::fFontKey)),
      CanvasClass(ACanvasClass) {}

// Arial at size 12 gives "arial|12|" followed by one character that holds the style bits.
String THtFontCache::FontKey(const String& FontName, int32_t Size, THtFontStyles Style) {
  // Font names are nearly always ASCII, where the ASCII mapping gives the same key much faster.
  String key = IsAscii(FontName) ? rtl::LowerCase(FontName) : rtl::AnsiLowerCase(FontName);
  key += u'|';
  key += rtl::IntToStr(Size);
  key += u'|';
  key += static_cast<Char>(HtFontStyleBits(Style));
  return key;
}

bool THtFontCache::TFontTriple::operator==(const TFontTriple& Other) const {
  return Size == Other.Size && StyleBits == Other.StyleBits &&
         std::equal(Family.begin(), Family.end(), Other.Family.begin(), Other.Family.end(),
                    [](Char a, Char b) { return CharLower(a) == CharLower(b); });
}

size_t THtFontCache::TFontTripleHash::operator()(const TFontTriple& T) const {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  const auto mix = [&hash](uint64_t Value) { hash = (hash ^ Value) * 1099511628211u; };
  // The hash must fold case just as operator== does, or equal names could land in different
  // buckets.
  for (const Char c : T.Family)
    mix(CharLower(c));
  mix(static_cast<uint32_t>(T.Size));
  mix(T.StyleBits);
  return static_cast<size_t>(hash);
}

THtFont* THtFontCache::GetFont(const String& FontName, int32_t Size, THtFontStyles Style, float ScaleFactor) {
  if (!IsAscii(FontName)) return GetFontByKey(FontName, Size, Style, ScaleFactor);
  const TFontTriple triple{FontName, Size, HtFontStyleBits(Style)};
  {
    const std::lock_guard lock(fSection);
    if (const auto found = fByTriple.find(triple); found != fByTriple.end()) return found->second;
  }
  THtFont* font = GetFontByKey(FontName, Size, Style, ScaleFactor);
  const std::lock_guard lock(fSection);
  // The stored view points into the font's own key, not the caller's string, which may be gone
  // later. Lower-casing ASCII keeps the length, so the key's first characters are the name.
  fByTriple.emplace(
      TFontTriple{std::u16string_view(font->fFontKey).substr(0, FontName.size()), Size, triple.StyleBits},
      font);
  return font;
}

size_t THtFontCache::TInternedFontKeyHash::operator()(const TInternedFontKey& K) const {
  // The shift leaves the low byte to the style: size 12 with style bits 1 gives 3073.
  const uint64_t sizeAndStyle = static_cast<uint64_t>(static_cast<uint32_t>(K.Size)) << 8 | K.StyleBits;
  return std::hash<const void*>{}(K.Family) ^ static_cast<size_t>(sizeAndStyle * 0x9E3779B97F4A7C15u);
}

THtFont* THtFontCache::GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                                       float ScaleFactor) {
  const TInternedFontKey key{FontName.Id(), Size, HtFontStyleBits(Style)};
  {
    const std::lock_guard lock(fSection);
    if (const auto found = fByInterned.find(key); found != fByInterned.end()) return found->second.Font;
  }
  THtFont* font = GetFont(FontName.Get(), Size, Style, ScaleFactor);
  const std::lock_guard lock(fSection);
  fByInterned.emplace(key, TInternedFont{FontName, font});
  return font;
}

THtFont* THtFontCache::GetFontByKey(const String& FontName, int32_t Size, THtFontStyles Style,
                                    float ScaleFactor) {
  const String key = FontKey(FontName, Size, Style);
  const std::lock_guard lock(fSection);
  // Looking up and adding under one lock keeps two threads from making the same font twice. The
  // scale is not in the key, so it counts only at creation.
  if (rtl::TObject* cached = Get(key)) return static_cast<THtFont*>(cached);
  std::unique_ptr<THtFont> font(CanvasClass->FontClass()->Create(CanvasClass));
  font->SetFont(FontName, static_cast<float>(Size), Style, ScaleFactor);
  // The key must be set before AddObject, because the dictionary finds it through the field offset
  // given to the constructor.
  font->fFontKey = key;
  AddObject(font.get());
  return font.release();
}

// Sees only fonts already in the cache, comparing names without regard to case.
bool THtFontCache::HasFont(const String& FontName) {
  const std::lock_guard lock(fSection);
  bool found = false;
  Traverse(nullptr, [&](void*, rtl::TObject* Value) {
    if (rtl::AnsiSameText(static_cast<const THtFont*>(Value)->Family(), FontName)) found = true;
  });
  return found;
}

}  // namespace vexo
