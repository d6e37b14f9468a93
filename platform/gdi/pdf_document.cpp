/*
 * Writes a document page by page and gives each page a drawing context whose size and scale follow
 * from the page size in points and the requested resolution.
 */
#include "vexo/gdi/pdf_document.h"

#include <algorithm>
#include <cmath>

#include "vexo/rtl/sysutils.h"

namespace vexo::gdi {
namespace {

constexpr double kPointsPerInch = 72;

int32_t DeviceUnits(double points, int32_t logPixels) {
  // At 96 units per inch, 612 points give 816 units. fmax ignores a NaN, so such a size counts as
  // 1 point.
  return std::max(1, rtl::SaturatedRound(std::fmax(points, 1.0) * logPixels / kPointsPerInch));
}

}  // namespace

TPdfDocument::TPdfDocument(rtl::TStream& Stream) : fPages(Stream) {}

// The page goes first, then the writer finishes the document.
TPdfDocument::~TPdfDocument() = default;

TDC& TPdfDocument::BeginPage(double WidthPt, double HeightPt, int32_t LogPixels) {
  // At least 1, because the scale below divides by it.
  const int32_t logPixels = std::max(LogPixels, 1);
  return fPages.BeginPage(WidthPt, HeightPt, [&](_cairo_surface* surface) {
    return TDC::OnSurface(surface, DeviceUnits(WidthPt, logPixels), DeviceUnits(HeightPt, logPixels),
                          logPixels, kPointsPerInch / logPixels);
  });
}

void TPdfDocument::EndPage() {
  fPages.EndPage();
}

void TPdfDocument::Finish() {
  fPages.Finish();
}

}  // namespace vexo::gdi
