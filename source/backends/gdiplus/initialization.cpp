/*
 * Makes the GDI+ canvas class the default only while no default is set, and frees the back-end's
 * shared objects at the end.
 */
#include "vexo/backends/gdiplus/initialization.h"

#include "backends/gdiplus/globals.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

void InitializeGdiPlusBackend() {
  const THtCanvasClass* unset = nullptr;
  HtDefaultCanvasClass.compare_exchange_strong(unset, &THtCanvasGP::StaticClass());
}

void FinalizeGdiPlusBackend() {
  gpcanvas::FinalizeGlobals();
}

}  // namespace vexo
