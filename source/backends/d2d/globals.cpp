#include "backends/d2d/globals.h"

#include <mutex>

#include "vexo/backends/d2d/device_layer.h"
#include "vexo/d2d/results.h"

namespace vexo::d2dcanvas {
namespace {

std::mutex gLock;

rtl::TRefPtr<d2d::TImagingFactory>& Factory() {
  static auto* factory = new rtl::TRefPtr<d2d::TImagingFactory>;
  return *factory;
}

}  // namespace

rtl::TRefPtr<d2d::TImagingFactory> ImagingFactory() {
  std::lock_guard guard(gLock);
  rtl::TRefPtr<d2d::TImagingFactory>& factory = Factory();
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
  globals.Made = true;
}

void ReleaseCanvasGlobals() {
  SceneGlobals() = {};
}

}  // namespace vexo::d2dcanvas
