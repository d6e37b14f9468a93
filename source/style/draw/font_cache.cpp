#include "vexo/style/draw/font_cache.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "vexo/core/base/name_offset.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

namespace {
constexpr int32_t kFontCacheCapacity = 64;
}  // namespace

THtFontCache::THtFontCache(const THtCanvasClass* ACanvasClass)
    : THtObjectDictionary(kFontCacheCapacity, true, HtClassFieldOffset(&THtFont::fFontKey)),
      CanvasClass(ACanvasClass) {}

String THtFontCache::FontKey(const String& FontName, int32_t Size, THtFontStyles Style) {
  // Font names are nearly always ASCII, where the ASCII mapping gives the same key much faster.
  const bool ascii = std::all_of(FontName.begin(), FontName.end(), [](Char c) { return c < 0x80; });
  String key = ascii ? rtl::LowerCase(FontName) : rtl::AnsiLowerCase(FontName);
  key += u'|';
  key += rtl::IntToStr(Size);
  key += u'|';
  key += static_cast<Char>(HtFontStyleBits(Style));
  return key;
}

THtFont* THtFontCache::GetFont(const String& FontName, int32_t Size, THtFontStyles Style, float ScaleFactor) {
  const String key = FontKey(FontName, Size, Style);
  const std::lock_guard lock(fSection);
  if (rtl::TObject* cached = Get(key)) return static_cast<THtFont*>(cached);
  std::unique_ptr<THtFont> font(CanvasClass->FontClass()->Create(CanvasClass));
  font->SetFont(FontName, static_cast<float>(Size), Style, ScaleFactor);
  font->fFontKey = key;
  AddObject(font.get());
  return font.release();
}

bool THtFontCache::HasFont(const String& FontName) {
  const std::lock_guard lock(fSection);
  bool found = false;
  Traverse(nullptr, [&](void*, rtl::TObject* Value) {
    if (rtl::AnsiSameText(static_cast<const THtFont*>(Value)->Family(), FontName)) found = true;
  });
  return found;
}

}  // namespace vexo
