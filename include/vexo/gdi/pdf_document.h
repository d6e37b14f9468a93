// A PDF document written onto a stream page by page; each page is drawn through a device context
// with vector output.
#pragma once

#include <cstdint>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"
#include "vexo/gfx/pdf_writer.h"
#include "vexo/rtl/streams.h"

namespace vexo::gdi {

class VEXO_GDI_API TPdfDocument {
 public:
  // Stream must outlive the document; nothing is written to it before Finish.
  explicit TPdfDocument(rtl::TStream& Stream);
  // Finishes an unfinished document, its errors swallowed.
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  // A new page WidthPt x HeightPt points, ending the open one. Its context is Round(points x
  // LogPixels / 72) device units a side (LogPixels at least 1) and reports LogPixels; it lives
  // until EndPage. Pages of one document may differ in size and orientation.
  TDC& BeginPage(double WidthPt, double HeightPt, int32_t LogPixels = 600);
  void EndPage();
  // Ends the open page and writes the rest of the document. Raises what the stream raised, or
  // rtl::Exception when Cairo could not write the document.
  void Finish();

 private:
  gfx::TPdfPageWriter<TDC> fPages;
};

}  // namespace vexo::gdi
