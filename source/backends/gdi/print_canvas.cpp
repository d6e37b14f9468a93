/*
 * Prints recorded pages as PDF jobs and makes a page's metafile. A print job becomes one PDF
 * document, to which PrintPage adds page after page by playing the recorded list at printer
 * resolution. A metafile is made when first asked for: the list is played into a one-page PDF, and
 * PlayOnDC is handed along to replay the list when the metafile is drawn.
 */
#include "vexo/backends/gdi/print_canvas.h"

#include "backends/gdi/page_replay.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/canvas_gdiv.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/pdf_document.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/metafile.h"
#include "view/print/print_jobs.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMetaCanvasGDI, THtMetaCanvas, THtMetaCanvasGDIClass)
VEXO_IMPLEMENT_CLASS_OF(THtMetaCanvasGDIV, THtMetaCanvasGDI, THtMetaCanvasGDIVClass)
VEXO_IMPLEMENT_CLASS_OF(THtPageGDI, THtPageMeta, THtPageClass)

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMMPerInch = 25.4;
// Device units an inch of the printer's pages.
constexpr int32_t kPrinterDPI = 600;

// 25.4 mm give 72 points, and 210 mm about 595.3.
double Points(float MM) {
  return MM * kPointsPerInch / kMMPerInch;
}

// The page as the next page of Pdf, at the printer's resolution: one scale for both axes, so a
// page keeps its proportions.
void PrintPage(gdi::TPdfDocument& Pdf, const THtPage& Page) {
  // Begun before the list is looked up, so a page that keeps no list still comes out, blank.
  gdi::TDC& dc = Pdf.BeginPage(Points(Page.WidthMM), Points(Page.HeightMM), kPrinterDPI);
  const THtMetaList* list = HtPageList(Page);
  if (!list || Page.WidthPx <= 0) return;
  rtl::TRect clip{};
  gdi::GetClipBox(dc, clip);
  // 210 mm are 4961 units, so a page 794 pixels wide plays at a scale of about 6.25.
  const int32_t printerWidth = rtl::SaturatedRound(Page.WidthMM * kPrinterDPI / kMMPerInch);
  HtPlayOnDC(*list, THtCanvasGDI::StaticClass(), dc, clip,
             static_cast<float>(printerWidth) / static_cast<float>(Page.WidthPx), false);
}

// A metafile drawn on a device: the page on a THtCanvasGDI, GDI+ allowed.
void PlayOnDC(const THtMetaList& List, gdi::TDC& DC, const rtl::TRect& R, float Scale) {
  HtPlayOnDC(List, THtCanvasGDI::StaticClass(), DC, R, Scale, true);
}

}  // namespace

// The print canvases

const THtCanvasClass* THtMetaCanvasGDIClass::RefCanvas() const {
  return &THtCanvasGDI::StaticClass();
}

const THtPageClass* THtMetaCanvasGDIClass::PageClass() const {
  return &THtPageGDI::StaticClass();
}

const THtCanvasClass* THtMetaCanvasGDIVClass::RefCanvas() const {
  return &THtCanvasGDIV::StaticClass();
}

void THtMetaCanvasGDI::SavetoPDFStream(rtl::TStream& /*Stream*/) {
  throw rtl::Exception(u"PDF export not enabled in this build");
}

bool THtMetaCanvasGDI::Print(rtl::TObject* PrintDialog, const String& Title) {
  return PrintPages(*this, PrintDialog, Title);
}

bool THtMetaCanvasGDI::PrintPages(THtMetaCanvas& Pages, rtl::TObject* PrintDialog, const String& Title) {
  // First and Last are both included, and Finish comes after the last page of the job.
  return HtPrintPageJobs(Pages, PrintDialog, Title, [&Pages](rtl::TStream& Job, int32_t First, int32_t Last) {
    gdi::TPdfDocument pdf(Job);
    for (int32_t i = First; i <= Last; ++i)
      PrintPage(pdf, Pages.GetPage(i));
    pdf.Finish();
  });
}

// Their pages

THtPageGDI::~THtPageGDI() = default;

rtl::TBytes THtPageGDI::AsMetaFileBytes() {
  if (!fMetaFile) CreateMetaFile();
  return fMetaFile->SaveToBytes();
}

// The page keeps ownership, so the caller must not delete the result.
rtl::TObject* THtPageGDI::AsMetaFile() {
  if (!fMetaFile) CreateMetaFile();
  return fMetaFile.get();
}

void THtPageGDI::CreateMetaFile() {
  rtl::TBytesStream pdf;
  gdi::TPdfDocument document(pdf);
  gdi::TDC& dc = document.BeginPage(Points(WidthMM), Points(HeightMM), DPI);
  // GDI accepts a world transform only in advanced mode, so this comes first.
  dc.SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  dc.SetWorldTransform({});
  // The PDF page has DPI units to the inch, so one pixel of the list is one unit and the scale is
  // 1. Without a DPI the page stays empty.
  if (DPI > 0) HtPlayOnDC(*Meta(), THtCanvasGDIV::StaticClass(), dc, {0, 0, WidthPx, HeightPx}, 1, true);
  // Must come before the bytes are taken, or the document would be incomplete.
  document.Finish();
  fMetaFile = HtPageMetafile(*this, pdf.Bytes(), PlayOnDC);
}

}  // namespace vexo
