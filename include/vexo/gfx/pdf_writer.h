// A PDF document written by Cairo onto a stream, page by page.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "vexo/gfx/export.h"
#include "vexo/rtl/streams.h"

struct _cairo_surface;

namespace vexo::gfx {

// The one PDF writer of the drawing layers: each facade draws a page on the surface BeginPage
// answers. The document is kept until Finish, mended there (see pdf_writer.cpp) and handed to the
// stream in one piece.
class VEXO_GFX_API TPdfWriter {
 public:
  // Stream must outlive the writer; nothing is written to it before Finish.
  explicit TPdfWriter(rtl::TStream& Stream);
  // Finishes an unfinished document, its errors swallowed.
  ~TPdfWriter();
  TPdfWriter(const TPdfWriter&) = delete;
  TPdfWriter& operator=(const TPdfWriter&) = delete;

  // Ends the open page and starts one of WidthPt x HeightPt points (at least one each); the
  // surface draws in points, y down, and belongs to the writer. Raises rtl::Exception once the
  // document is finished.
  _cairo_surface* BeginPage(double WidthPt, double HeightPt);
  // Ends the open page; nothing without one.
  void EndPage();
  // Ends the open page and writes the document. Raises what the stream raised, or rtl::Exception
  // when Cairo could not write the document. Only the first call does anything.
  void Finish();

 private:
  static int WriteChunk(void* Closure, const unsigned char* Data, unsigned int Length);

  rtl::TStream& fStream;
  std::string fBytes;
  _cairo_surface* fSurface = nullptr;
  std::exception_ptr fWriteError;
  bool fPageOpen = false;
  bool fFinished = false;
};

// A writer with the object a facade draws the open page through, which goes before its page ends.
template <typename TPage>
class TPdfPageWriter {
 public:
  explicit TPdfPageWriter(rtl::TStream& Stream) : fWriter(Stream) {}

  // Ends the open page and starts one; `makePage(surface)` answers the page's drawing object.
  template <typename TMakePage>
  TPage& BeginPage(double WidthPt, double HeightPt, TMakePage&& makePage) {
    EndPage();
    fPage = std::forward<TMakePage>(makePage)(fWriter.BeginPage(WidthPt, HeightPt));
    return *fPage;
  }
  void EndPage() {
    fPage.reset();
    fWriter.EndPage();
  }
  void Finish() {
    fPage.reset();
    fWriter.Finish();
  }

 private:
  TPdfWriter fWriter;
  std::unique_ptr<TPage> fPage;  // declared last, so it goes first
};

}  // namespace vexo::gfx
