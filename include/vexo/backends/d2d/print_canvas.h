// The Direct2D back-end's print canvas: pages recorded as display lists, measured by THtCanvasDX so
// a document paged for printing lays out as on screen, and printed by the GDI print canvas's
// procedure. There is no PDF writer here: HTMLtoPDF with THtCanvasDX as the default canvas class
// raises "PDF is not implemented for class THtMetaCanvasDX"; only the GDI+ print canvas writes PDF.
#pragma once

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMetaCanvasDXClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;

  // THtCanvasDX's class.
  const THtCanvasClass* RefCanvas() const override;
  // THtPageDX.
  const THtPageClass* PageClass() const override;
  bool CanSavetoPDF() const override { return false; }
};

class VEXO_VIEW_API THtMetaCanvasDX : public THtMetaCanvas {
  VEXO_CLASS_META(THtMetaCanvasDX, THtMetaCanvasDXClass)

 public:
  using THtMetaCanvas::THtMetaCanvas;

  // rtl::Exception "PDF export not enabled in this build".
  void SavetoPDFStream(rtl::TStream& Stream) override;
  // THtMetaCanvasGDI::PrintPages(*this, ...).
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;
};

}  // namespace vexo
