// THtCanvasGPMeta: the default back-end's print canvas. Pages are recorded as display lists
// (EndPaging puts the page count into them), measured by the screen canvas, written as PDF by
// replaying each page on a THtCanvasGP over a PDF page, and printed as PDF jobs through the
// process-wide printer.
#pragma once

#include <cstdint>

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCanvasGPMetaClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;

  // THtCanvasGP's class: pages are measured as the screen draws them.
  const THtCanvasClass* RefCanvas() const override;
  bool CanSavetoPDF() const override { return true; }
};

class VEXO_VIEW_API THtCanvasGPMeta : public THtMetaCanvas {
  VEXO_CLASS_META(THtCanvasGPMeta, THtCanvasGPMetaClass)

 public:
  using THtMetaCanvas::THtMetaCanvas;

  // A PDF page per page, WidthMM x 72 / 25.4 by HeightMM x 72 / 25.4 points in the page's own
  // orientation; anchors become named destinations and links link areas (see THtCanvasGP's
  // DrawLink). Stream errors propagate.
  void SavetoPDFStream(rtl::TStream& Stream) override;
  // PrintDialog, when a vcl::TPrintDialog, is shown with the range 1 to the page count: false when
  // cancelled; a page range limits the pages. False when the printer has nowhere to send jobs.
  // Pages of one orientation in a row make one PDF job, titled Title or "Unnamed". A range outside
  // the pages sends nothing and answers true.
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

 private:
  // Pages First .. Last (0-based) as one PDF document.
  void WritePDF(rtl::TStream& Stream, int32_t First, int32_t Last);
};

}  // namespace vexo
