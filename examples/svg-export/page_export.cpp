#include "page_export.h"

#include <algorithm>

#include <vexo/backends/svg/svg_canvas.h>
#include <vexo/gfx/bitmap32.h>
#include <vexo/view/document/document.h>
#include <vexo/view/surface/surface.h>

#include "page_render.h"

namespace vexo::svgexport {

int32_t ExportPage(const String& File, int32_t Width, int32_t Height, const String& OutFile) {
  const std::unique_ptr<THtDocument> document =
      render::LayOutPage(File, Width, Height, &THtCanvasGDISVG::StaticClass());
  Height = std::min(Height, render::kMaxPageSide);
  // Drawn straight onto the target: a buffer's background would be filled past the canvas.
  document->DoubleBuffered = false;
  // The target keeps what the canvas draws rather than writes (images, shadows).
  gfx::TBitmap32 target(Width, Height);
  document->Draw(&target, rtl::TRect{0, 0, Width, Height});
  auto& canvas = dynamic_cast<THtCanvasGDISVG&>(*document->Surface->G);
  canvas.SavetoFile(OutFile, Width, Height);
  return Height;
}

}  // namespace vexo::svgexport
