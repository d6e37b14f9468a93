// A PDF document written onto a stream page by page; each page is drawn through a TGraphics that
// has no pixels.
#pragma once

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gfx/pdf_writer.h"
#include "vexo/rtl/streams.h"

namespace vexo::gdip {

class VEXO_GDIPLUS_API TPdfDocument {
 public:
  // Stream must outlive the document; nothing is written to it before Finish.
  explicit TPdfDocument(rtl::TStream& Stream);
  // Finishes an unfinished document, its errors swallowed.
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  // A new page WidthPt x HeightPt points, ending the open one; its graphics draws in points, y
  // down, until EndPage.
  TGraphics& BeginPage(double WidthPt, double HeightPt);
  void EndPage();
  // Ends the open page and writes the rest of the document. Raises what the stream raised, or
  // rtl::Exception when Cairo could not write the document.
  void Finish();

 private:
  gfx::TPdfPageWriter<TGraphics> fPages;
};

}  // namespace vexo::gdip
