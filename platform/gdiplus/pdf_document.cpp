#include "vexo/gdiplus/pdf_document.h"

#include <cmath>

namespace vexo::gdip {
namespace {

// A page size Cairo takes: at least one point, whole points for the graphics' bounds.
int32_t PagePoints(double Points) {
  return static_cast<int32_t>(std::ceil(std::fmax(Points, 1.0)));
}

}  // namespace

TPdfDocument::TPdfDocument(rtl::TStream& Stream) : fPages(Stream) {}

// The page goes first, then the writer finishes the document.
TPdfDocument::~TPdfDocument() = default;

TGraphics& TPdfDocument::BeginPage(double WidthPt, double HeightPt) {
  return fPages.BeginPage(WidthPt, HeightPt, [&](_cairo_surface* surface) {
    return std::unique_ptr<TGraphics>(new TGraphics(surface, PagePoints(WidthPt), PagePoints(HeightPt)));
  });
}

void TPdfDocument::EndPage() {
  fPages.EndPage();
}

void TPdfDocument::Finish() {
  fPages.Finish();
}

}  // namespace vexo::gdip
