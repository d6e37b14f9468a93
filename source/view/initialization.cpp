/*
 * Starts and stops the view library as a whole. Loading the module runs InitializeView and
 * unloading it runs FinalizeView, and both may also be called directly because each does its work
 * once. Start-up goes from the core through the drawing back-ends to the element registry,
 * services and controls. Shut-down ends the animation thread first and frees the canvas globals
 * last, logging a step that throws and going on.
 */
#include "vexo/view/initialization.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "backends/d2d/startup.h"
#include "controls/initialization.h"

#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/gdi/globals.h"
#include "vexo/backends/gdiplus/initialization.h"
#include "vexo/core/initialization.h"
#include "vexo/rtl/debugoutput.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/libraryhost.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/resources/image_loader.h"
#include "view/initialization.h"
#include "view/resources/global_services_unit.h"

namespace vexo {
namespace {

// If a start-up step throws, call_once leaves the flag unset and the next call runs the whole list
// again.
std::once_flag gViewInitialized;

// The host's pick of back-end, read once at start-up: only the classes built in can be chosen.
std::string_view CanvasChoice() {
  // The view points into the environment's own memory, so it must be used before the variable can
  // change.
  const char* choice = std::getenv("VEXO_CANVAS");
  return choice ? choice : "";
}
bool gViewFinalized = false;

// Runs while the module loads. The flag it relies on has a constexpr constructor, so it is ready
// by then.
__attribute__((constructor)) void InitializeViewOnLoad() {
  InitializeView();
}
__attribute__((destructor)) void FinalizeViewOnUnload() {
  FinalizeView();
}

}  // namespace

void InitializeView() {
  std::call_once(gViewInitialized, [] {
    InitializeCore();
    InitializeGdiPlusBackend();
    d2dcanvas::ChooseDefaultCanvasClass(CanvasChoice(), rtl::IsLibrary());
    detail::InitializeElementRegistry();
    detail::RegisterFormElements();
    detail::RegisterSvgElements();
    detail::RegisterMouseEventProperties();
    detail::RegisterTableProperties();
    detail::InitializeGlobalServices();
    detail::InitializeControls();
  });
}

namespace {

// Shut-down goes on past a failing step.
template <class Step>
void ShutDown(const char16_t* What, Step&& Run) {
  // Also keeps exceptions from leaving the unload function, where nothing could catch them.
  try {
    Run();
  } catch (...) {
    rtl::OutputDebugString(String(u"FinalizeView: ") + What + u": " + rtl::CurrentExceptionMessage());
  }
}

}  // namespace

// Threads are joined also in a library host: none may run on into unloaded code.
void FinalizeView() {
  if (gViewFinalized) return;
  // Set before the steps, so a call made from within one of them returns at once.
  gViewFinalized = true;
  ShutDown(u"animation thread", HtDestroyAnimationThread);
  ShutDown(u"style caches", detail::FinalizeSelfStyles);
  ShutDown(u"image loader", HtDestroyImageThread);
  ShutDown(u"global services", detail::FinalizeGlobalServices);
  ShutDown(u"canvas globals", FinalizeGdiPlusBackend);
  ShutDown(u"Direct2D globals", d2dcanvas::FinalizeGlobals);
  ShutDown(u"Direct2D device layer", FinalizeDeviceLayer);
  ShutDown(u"canvas globals", gdicanvas::FinalizeGlobals);
}

}  // namespace vexo
