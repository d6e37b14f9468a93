#include "backends/d2d/globals.h"

#include <mutex>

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

}  // namespace vexo::d2dcanvas
