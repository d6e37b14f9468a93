#include "backends/gdiplus/globals.h"

#include <memory>
#include <vector>

#include "vexo/backends/gdiplus/globals.h"

namespace vexo::gpcanvas {
namespace {

struct TGlobals {
  std::unique_ptr<THtFontCache> FontCache;
  // Caches GPClearGlobals retired: their fonts may still be in use.
  std::vector<std::unique_ptr<THtFontCache>> RetiredCaches;
  std::unique_ptr<TGPPrivateFonts> PrivateFonts;
  std::unique_ptr<TGPMeasureClass> Measure;
};

// Never destroyed by the exit handlers, which may run before the library's own finalization:
// FinalizeGlobals frees what it holds.
TGlobals& Globals() {
  static auto* globals = new TGlobals;
  return *globals;
}

}  // namespace

rtl::TCriticalSection& Lock() {
  static auto* section = new rtl::TCriticalSection;
  return *section;
}

TGPMeasureClass& MeasureContext() {
  std::unique_ptr<TGPMeasureClass>& measure = Globals().Measure;
  if (!measure) measure = std::make_unique<TGPMeasureClass>();
  return *measure;
}

THtFontCache& FontCache(const THtCanvasClass& AskingClass) {
  std::unique_ptr<THtFontCache>& cache = Globals().FontCache;
  if (!cache) cache = std::make_unique<THtFontCache>(&AskingClass);
  return *cache;
}

THtFontCache* ExistingFontCache() {
  return Globals().FontCache.get();
}

TGPPrivateFonts& PrivateFonts() {
  std::unique_ptr<TGPPrivateFonts>& fonts = Globals().PrivateFonts;
  if (!fonts) fonts = std::make_unique<TGPPrivateFonts>();
  return *fonts;
}

TGPPrivateFonts* ExistingPrivateFonts() {
  return Globals().PrivateFonts.get();
}

void FinalizeGlobals() {
  const std::lock_guard lock(Lock());
  Globals().FontCache.reset();
  Globals().RetiredCaches.clear();
  Globals().PrivateFonts.reset();
  Globals().Measure.reset();
}

}  // namespace vexo::gpcanvas

namespace vexo {

void GPClearGlobals() {
  const std::lock_guard lock(gpcanvas::Lock());
  gpcanvas::TGlobals& globals = gpcanvas::Globals();
  globals.Measure.reset();
  if (globals.FontCache) globals.RetiredCaches.push_back(std::move(globals.FontCache));
}

}  // namespace vexo
