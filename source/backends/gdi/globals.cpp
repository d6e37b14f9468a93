#include "vexo/backends/gdi/globals.h"

#include <memory>

#include "vexo/rtl/per_thread.h"

namespace vexo::gdicanvas {
namespace {

// What one thread measures with.
struct TThreadGlobals {
  std::unique_ptr<THtFontCache> FontCache;
  std::unique_ptr<gdi::TDC> MemoryDC;
};

// Never destroyed by the exit handlers, which may run before the library's own finalization:
// FinalizeGlobals frees what it holds.
rtl::TPerThread<TThreadGlobals>& Threads() {
  static auto* threads = new rtl::TPerThread<TThreadGlobals>;
  return *threads;
}

}  // namespace

gdi::TDC& MemoryDC() {
  std::unique_ptr<gdi::TDC>& dc = Threads().Get().MemoryDC;
  if (!dc) dc = gdi::TDC::CreateScreenCompatible();
  return *dc;
}

THtFontCache& FontCache(const THtCanvasClass& AskingClass) {
  std::unique_ptr<THtFontCache>& cache = Threads().Get().FontCache;
  if (!cache) cache = std::make_unique<THtFontCache>(&AskingClass);
  return *cache;
}

THtFontCache* ExistingFontCache() {
  const TThreadGlobals* thread = Threads().Find();
  return thread ? thread->FontCache.get() : nullptr;
}

void FinalizeGlobals() {
  Threads().Clear();
}

}  // namespace vexo::gdicanvas
