/*
 * Ties the Direct2D meta canvas to the Direct2D canvas and page classes through its class object,
 * and hands printing to the GDI meta canvas's page printer.
 */
#include "vexo/backends/d2d/print_canvas.h"

#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/page.h"
#include "vexo/backends/gdi/print_canvas.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMetaCanvasDX, THtMetaCanvas, THtMetaCanvasDXClass)

const THtCanvasClass* THtMetaCanvasDXClass::RefCanvas() const {
  return &THtCanvasDX::StaticClass();
}

const THtPageClass* THtMetaCanvasDXClass::PageClass() const {
  return &THtPageDX::StaticClass();
}

// Raises before the stream is touched, so nothing is written to it.
void THtMetaCanvasDX::SavetoPDFStream(rtl::TStream& /*Stream*/) {
  throw rtl::Exception(u"PDF export not enabled in this build");
}

bool THtMetaCanvasDX::Print(rtl::TObject* PrintDialog, const String& Title) {
  return THtMetaCanvasGDI::PrintPages(*this, PrintDialog, Title);
}

}  // namespace vexo
