#include "vexo/gdiplus/pdf_document.h"

#include <cmath>

namespace vexo::gdip {
namespace {

// A page size Cairo takes: at least one point, whole points for the graphics' bounds.
int32_t PagePoints(double Points) {
  return static_cast<int32_t>(std::ceil(std::fmax(Points, 1.0)));
}

}  // namespace

TPdfDocument::TPdfDocument(rtl::TStream& Stream) : fWriter(Stream) {}

// The page goes first, then the writer finishes the document.
TPdfDocument::~TPdfDocument() = default;

TGraphics& TPdfDocument::BeginPage(double WidthPt, double HeightPt) {
  EndPage();
  _cairo_surface* surface = fWriter.BeginPage(WidthPt, HeightPt);
  fPage.reset(new TGraphics(surface, PagePoints(WidthPt), PagePoints(HeightPt)));
  return *fPage;
}

void TPdfDocument::EndPage() {
  fPage.reset();
  fWriter.EndPage();
}

void TPdfDocument::Finish() {
  fPage.reset();
  fWriter.Finish();
}

}  // namespace vexo::gdip
