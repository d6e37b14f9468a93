#include "vexo/view/initialization.h"

#include <mutex>

#include "backends/gdiplus/globals.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/core/initialization.h"
#include "view/initialization.h"

namespace vexo {
namespace {

std::once_flag gViewInitialized;
bool gViewFinalized = false;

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
    const THtCanvasClass* unset = nullptr;
    HtDefaultCanvasClass.compare_exchange_strong(unset, &THtCanvasGP::StaticClass());
    detail::InitializeElementRegistry();
    detail::RegisterMouseEventProperties();
    detail::RegisterTableProperties();
  });
}

void FinalizeView() {
  if (gViewFinalized) return;
  gViewFinalized = true;
  detail::FinalizeSelfStyles();
  gpcanvas::FinalizeGlobals();
}

}  // namespace vexo
