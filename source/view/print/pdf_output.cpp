// Printing a document and writing HTML as PDF through the print canvas of the default back-end.
#include <memory>

#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// A document over the default class's print canvas, AHTML parsed with AStyles and paged.
std::unique_ptr<THtDocument> PagedPrintDocument(const String& AHTML, const String& AStyles) {
  const THtCanvasClass* canvasClass = HtDefaultCanvasClass.load();
  if (!canvasClass) throw rtl::Exception("VCL default canvas class is null: add htcanvasgdip to uses list");
  auto doc = std::make_unique<THtDocument>(canvasClass->PrintCanvasClass());
  if (!AStyles.empty()) doc->Styles->Parse(AStyles);
  doc->Parse(AHTML, heDefault, 0);
  doc->GeneratePagesForPrint(0, 0, false, 0);
  return doc;
}

}  // namespace

void THtDocument::Print(rtl::TObject* PrintDialog) {
  if (!Paged) GeneratePagesForPrint(0, 0, false, 0);
  if (Surface->G) Surface->G->Print(PrintDialog, String());
}

rtl::TBytes THtDocument::HTMLtoPDF(const String& AHTML, const String& AStyles) {
  const std::unique_ptr<THtDocument> doc = PagedPrintDocument(AHTML, AStyles);
  rtl::TBytesStream pdf;
  doc->Surface->G->SavetoPDFStream(pdf);
  return pdf.Bytes();
}

void THtDocument::HTMLtoPDFFile(const String& AHTML, const String& FileName) {
  PagedPrintDocument(AHTML, String())->Surface->G->SavetoPDF(FileName);
}

}  // namespace vexo
