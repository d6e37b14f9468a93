// Printing the panel's page: a separate document over the print canvas of the page's canvas class,
// built again from the page's markup and the panel's styles, paged by its own @page rules and
// handed to the print canvas, which runs the dialog and sends the PDF jobs to the printer.
#include <memory>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/printers.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// The page's markup as a save in the default encoding writes it; the page keeps its encoding.
String DefaultEncodedOuterHTML(THtDocument& D) {
  const THtmlEncoding saved = D.Encoding;
  const rtl::TScopeExit restore([&D, saved] { D.Encoding = saved; });
  D.Encoding = heDefault;
  return D.GetOuterHTML();
}

}  // namespace

void THtPanel::Print(vcl::TPrintDialog* PrintDialog) {
  THtDocument* doc = Doc();
  if (!doc) return;
  const auto print = std::make_unique<THtDocument>(doc->CanvasClass()->PrintCanvasClass());
  print->OnGetUrl = doc->OnGetUrl;
  print->OnGetImage = doc->OnGetImage;
  print->SetCurrentFile(doc->CurrentFile());
  print->SetTagObject(doc->TagObject());
  // The print reads exactly the local files the page on screen may.
  print->SetLocalFileRoot(doc->LocalFileRoot());
  print->Styles->Parse(fStyles->Text());
  print->Parse(DefaultEncodedOuterHTML(*doc), heDefault, 0);
  print->GeneratePagesForPrint(0, 0, false, 0);
  print->Surface->G->Print(PrintDialog, String());
}

}  // namespace vexo
