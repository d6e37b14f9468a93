/*
 * Keeps the canvas's shared objects behind accessors that create them on first use. The imaging
 * factory has a mutex of its own, the custom fonts and the typography share TextLock(), and font
 * caches are kept per thread. The holders are allocated once and not deleted; the release
 * functions empty them instead, so a later call can fill them again.
 */
#include "backends/d2d/globals.h"

#include <memory>
#include <mutex>

#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/custom_fonts.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/d2d/results.h"
#include "vexo/rtl/per_thread.h"

namespace vexo::d2dcanvas {
namespace {

// Guards the imaging factory alone; the text objects use TextLock().
std::mutex gLock;

rtl::TRefPtr<d2d::TImagingFactory>& Factory() {
  static auto* factory = new rtl::TRefPtr<d2d::TImagingFactory>;
  return *factory;
}

struct TThreadText {
  std::unique_ptr<THtFontCache> FontCache;
};

// Never destroyed by the exit handlers, which may run before the library's own finalization:
// FinalizeTextGlobals frees what it holds.
struct TTextGlobals {
  rtl::TPerThread<TThreadText> Threads;
  std::unique_ptr<TDXCustomFonts> CustomFonts;
  rtl::TRefPtr<d2d::TTypography> NoKerning;
};

TTextGlobals& TextGlobals() {
  static auto* globals = new TTextGlobals;
  return *globals;
}

}  // namespace

rtl::TRefPtr<d2d::TImagingFactory> ImagingFactory() {
  std::lock_guard guard(gLock);
  rtl::TRefPtr<d2d::TImagingFactory>& factory = Factory();
  // A failed creation leaves null behind, so the next call tries again. The caller gets its own
  // reference, which outlives a ReleaseImagingFactory() on another thread.
  if (!factory && !d2d::Succeeded(d2d::CreateImagingFactory(factory))) factory = nullptr;
  return factory;
}

void ReleaseImagingFactory() {
  std::lock_guard guard(gLock);
  Factory() = nullptr;
}

TSceneGlobals& SceneGlobals() {
  static auto* globals = new TSceneGlobals;
  return *globals;
}

void MakeFirstSceneItems() {
  TSceneGlobals& globals = SceneGlobals();
  if (globals.Made) return;
  d2d::D2D1_STROKE_STYLE_PROPERTIES zero;
  zero.miterLimit = 0;
  d2d::Check(D2DHelper().Factory()->CreateStrokeStyle(zero, nullptr, 0, globals.DefaultStrokeStyle));
  globals.Windows8 = true;
  // Set last, after the checked creation, so Made stands for a finished set of items.
  globals.Made = true;
}

void ReleaseCanvasGlobals() {
  // Assigning a fresh value also clears Made and the last painted window and rectangle, not just
  // the stroke style.
  SceneGlobals() = {};
}

rtl::TRefPtr<d2d::TDWriteFactory> TextFactory() {
  if (THtCanvasDX::IsDirectXSupported()) return DWriteFactory();
  static auto* own = new rtl::TRefPtr<d2d::TDWriteFactory>(new d2d::TDWriteFactory);
  return *own;
}

rtl::TCriticalSection& TextLock() {
  static auto* section = new rtl::TCriticalSection;
  return *section;
}

int32_t FontWeightOf(const THtFontStyles& Style) {
  if (Style.Contains(hfsBold)) return d2d::DWRITE_FONT_WEIGHT_BOLD;
  if (Style.Contains(hfsUltraLight)) return 200;
  if (Style.Contains(hfsLight)) return d2d::DWRITE_FONT_WEIGHT_LIGHT;
  return d2d::DWRITE_FONT_WEIGHT_NORMAL;
}

THtFontCache& FontCache(const THtCanvasClass& AskingClass) {
  std::unique_ptr<THtFontCache>& cache = TextGlobals().Threads.Get().FontCache;
  // The class matters on a thread's first call only; a later call with another class gets the same
  // cache.
  if (!cache) cache = std::make_unique<THtFontCache>(&AskingClass);
  return *cache;
}

THtFontCache* ExistingFontCache() {
  // Find and not Get, so that merely asking doesn't create an entry for the thread.
  const TThreadText* thread = TextGlobals().Threads.Find();
  return thread ? thread->FontCache.get() : nullptr;
}

rtl::TRefPtr<d2d::TTypography> NoKerningTypography() {
  const std::lock_guard lock(TextLock());
  rtl::TRefPtr<d2d::TTypography>& typography = TextGlobals().NoKerning;
  if (!typography) {
    d2d::Check(TextFactory()->CreateTypography(typography));
    // The value 0 switches the feature off for text that uses this typography.
    d2d::Check(typography->AddFontFeature({d2d::DWRITE_MAKE_OPENTYPE_TAG('k', 'e', 'r', 'n'), 0}));
  }
  return typography;
}

TDXCustomFonts& CustomFonts() {
  std::unique_ptr<TDXCustomFonts>& fonts = TextGlobals().CustomFonts;
  if (!fonts) fonts = std::make_unique<TDXCustomFonts>();
  return *fonts;
}

TDXCustomFonts* ExistingCustomFonts() {
  return TextGlobals().CustomFonts.get();
}

void FinalizeTextGlobals() {
  // Done before taking the text lock, which guards the two members below and not the per-thread
  // caches.
  TextGlobals().Threads.Clear();
  const std::lock_guard lock(TextLock());
  TextGlobals().CustomFonts.reset();
  TextGlobals().NoKerning = nullptr;
}

}  // namespace vexo::d2dcanvas
