#include "vexo/gfx/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx {
namespace {

// Cairo 1.16 lists an object it never writes once a page has link annotations: its cross-reference
// entry points at another object, and readers call the file damaged. Entries whose offset holds no
// such object become free entries, the same width, so no offset moves.
void FreeMisplacedObjects(std::string& Pdf) {
  const size_t start = Pdf.rfind("startxref");
  if (start == std::string::npos) return;
  const size_t xref = std::strtoull(Pdf.c_str() + start + 9, nullptr, 10);
  if (xref >= Pdf.size() || Pdf.compare(xref, 5, "xref\n") != 0) return;
  char* cursor = nullptr;
  const size_t first = std::strtoull(Pdf.c_str() + xref + 5, &cursor, 10);
  const size_t count = std::strtoull(cursor, &cursor, 10);
  size_t entry = static_cast<size_t>(cursor - Pdf.c_str()) + 1;
  constexpr size_t kEntryBytes = 20;
  for (size_t i = 0; i < count && entry + kEntryBytes <= Pdf.size(); ++i, entry += kEntryBytes) {
    if (Pdf[entry + 17] != 'n') continue;
    const size_t offset = std::strtoull(Pdf.c_str() + entry, nullptr, 10);
    const std::string header = std::to_string(first + i) + " 0 obj";
    if (offset < Pdf.size() && Pdf.compare(offset, header.size(), header) == 0) continue;
    Pdf.replace(entry, kEntryBytes, "0000000000 00001 f \n");
  }
}

}  // namespace

TPdfWriter::TPdfWriter(rtl::TStream& Stream) : fStream(Stream) {}

TPdfWriter::~TPdfWriter() {
  try {
    Finish();
  } catch (...) {
    // A destructor reports nothing; Finish is where errors are heard.
  }
  if (fSurface) cairo_surface_destroy(fSurface);
}

int TPdfWriter::WriteChunk(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto& writer = *static_cast<TPdfWriter*>(Closure);
  if (writer.fWriteError) return CAIRO_STATUS_WRITE_ERROR;
  // Exceptions must not cross Cairo: the first one is kept for Finish.
  try {
    writer.fBytes.append(reinterpret_cast<const char*>(Data), Length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    writer.fWriteError = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

_cairo_surface* TPdfWriter::BeginPage(double WidthPt, double HeightPt) {
  if (fFinished) throw rtl::Exception("The PDF document is finished");
  EndPage();
  const double width = std::fmax(WidthPt, 1.0), height = std::fmax(HeightPt, 1.0);
  if (!fSurface)
    fSurface = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
          return static_cast<cairo_status_t>(WriteChunk(closure, data, length));
        },
        this, width, height);
  else
    cairo_pdf_surface_set_size(fSurface, width, height);
  fPageOpen = true;
  return fSurface;
}

void TPdfWriter::EndPage() {
  if (!fPageOpen) return;
  fPageOpen = false;
  cairo_surface_show_page(fSurface);
}

void TPdfWriter::Finish() {
  if (fFinished) return;
  fFinished = true;
  EndPage();
  if (!fSurface) return;
  cairo_surface_finish(fSurface);
  if (fWriteError) std::rethrow_exception(fWriteError);
  const cairo_status_t status = cairo_surface_status(fSurface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw rtl::Exception(u"PDF output failed: " + rtl::UTF8Decode(cairo_status_to_string(status)));
  FreeMisplacedObjects(fBytes);
  fStream.WriteBuffer(fBytes.data(), static_cast<int64_t>(fBytes.size()));
}

}  // namespace vexo::gfx
