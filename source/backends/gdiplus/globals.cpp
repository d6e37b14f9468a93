#include "backends/gdiplus/globals.h"

#include <memory>
#include <vector>

#include "vexo/backends/gdiplus/globals.h"
#include "vexo/rtl/per_thread.h"

namespace vexo::gpcanvas {
namespace {

// What one thread draws and measures with.
struct TThreadGlobals {
  std::unique_ptr<THtFontCache> FontCache;
  // Caches GPClearGlobals retired: their fonts may still be in use.
  std::vector<std::unique_ptr<THtFontCache>> RetiredCaches;
  std::unique_ptr<TGPMeasureClass> Measure;
};

struct TGlobals {
  rtl::TPerThread<TThreadGlobals> Threads;
  std::unique_ptr<TGPPrivateFonts> PrivateFonts;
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
  std::unique_ptr<TGPMeasureClass>& measure = Globals().Threads.Get().Measure;
  if (!measure) measure = std::make_unique<TGPMeasureClass>();
  return *measure;
}

THtFontCache& FontCache(const THtCanvasClass& AskingClass) {
  std::unique_ptr<THtFontCache>& cache = Globals().Threads.Get().FontCache;
  if (!cache) cache = std::make_unique<THtFontCache>(&AskingClass);
  return *cache;
}

THtFontCache* ExistingFontCache() {
  const TThreadGlobals* thread = Globals().Threads.Find();
  return thread ? thread->FontCache.get() : nullptr;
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
  Globals().Threads.Clear();
  const std::lock_guard lock(Lock());
  Globals().PrivateFonts.reset();
}

}  // namespace vexo::gpcanvas

namespace vexo {

void GPClearGlobals() {
  gpcanvas::TThreadGlobals& thread = gpcanvas::Globals().Threads.Get();
  thread.Measure.reset();
  if (thread.FontCache) thread.RetiredCaches.push_back(std::move(thread.FontCache));
}

}  // namespace vexo
