#include "vexo/backends/gdiplus/print_canvas.h"

#include <algorithm>
#include <set>
#include <vector>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/pdf_document.h"
#include "vexo/style/draw/meta_state_recs.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/vcl/printers.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGPMeta, THtMetaCanvas, THtCanvasGPMetaClass)

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMMPerInch = 25.4;

const THtMetaList* ListOf(THtPage& Page) {
  const auto* page = dynamic_cast<const THtPageMeta*>(&Page);
  return page ? page->Meta().Get() : nullptr;
}

bool Landscape(const THtPage& Page) {
  return Page.WidthMM > Page.HeightMM;
}

// Replays a page onto a PDF page: each anchor's destination once, and links into the document
// only to anchors it has (a link to a missing destination would spoil the whole file).
class TPdfPageCanvas final : public THtCanvasGP {
 public:
  TPdfPageCanvas(gdip::TGraphics& Page, const std::set<String>& Anchors, std::set<String>& Placed)
      : THtCanvasGP(&Page), fAnchors(Anchors), fPlaced(Placed) {}

  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override {
    if (IsAnchor ? !fPlaced.insert(Href).second
                 : !Href.empty() && Href.front() == u'#' && !fAnchors.contains(Href.substr(1)))
      return;
    THtCanvasGP::DrawLink(R, Href, IsAnchor);
  }

 private:
  const std::set<String>& fAnchors;
  std::set<String>& fPlaced;
};

}  // namespace

const THtCanvasClass* THtCanvasGPMetaClass::RefCanvas() const {
  return &THtCanvasGP::StaticClass();
}

void THtCanvasGPMeta::SavetoPDFStream(rtl::TStream& Stream) {
  WritePDF(Stream, 0, GetPageCount() - 1);
}

void THtCanvasGPMeta::WritePDF(rtl::TStream& Stream, int32_t First, int32_t Last) {
  std::set<String> anchors;
  for (int32_t i = First; i <= Last; ++i)
    if (const THtMetaList* list = ListOf(GetPage(i)))
      for (int32_t r = 0; r < list->Count(); ++r)
        if (const auto* link = dynamic_cast<const THtMetaLinkRec*>(&list->GetRec(r)); link && link->IsAnchor)
          anchors.insert(link->HRef);

  std::set<String> placed;
  gdip::TPdfDocument pdf(Stream);
  for (int32_t i = First; i <= Last; ++i) {
    THtPage& page = GetPage(i);
    gdip::TGraphics& graphics = pdf.BeginPage(page.WidthMM * kPointsPerInch / kMMPerInch,
                                              page.HeightMM * kPointsPerInch / kMMPerInch);
    const THtMetaList* list = ListOf(page);
    if (!list || page.DPI <= 0) continue;
    TPdfPageCanvas canvas(graphics, anchors, placed);
    canvas.AfterConstruction();
    const rtl::TRect bounds{0, 0, page.WidthPx, page.HeightPx};
    canvas.BeginScene(bounds, bounds, 0, 0, static_cast<float>(kPointsPerInch / page.DPI));
    list->Play(canvas);
    canvas.EndScene();
  }
  pdf.Finish();
}

bool THtCanvasGPMeta::Print(rtl::TObject* PrintDialog, const String& Title) {
  const int32_t count = GetPageCount();
  int32_t first = 1, last = count;
  if (auto* dialog = dynamic_cast<vcl::TPrintDialog*>(PrintDialog)) {
    dialog->SetMinPage(1);
    dialog->SetMaxPage(count);
    dialog->SetFromPage(1);
    dialog->SetToPage(count);
    if (!dialog->Execute()) return false;
    if (dialog->PrintRange() == vcl::prPageNums) {
      first = std::max(dialog->FromPage(), 1);
      last = std::min(dialog->ToPage(), count);
    }
  }
  vcl::TPrinter& printer = vcl::Printer();
  if (!printer.CanPrint()) return false;

  std::vector<rtl::TBytes> jobs;
  for (int32_t start = first; start <= last;) {
    int32_t end = start;
    while (end < last && Landscape(GetPage(end)) == Landscape(GetPage(start - 1)))
      ++end;
    rtl::TBytesStream job;
    WritePDF(job, start - 1, end - 1);
    jobs.push_back(job.Bytes());
    start = end + 1;
  }
  if (!jobs.empty()) printer.Print(Title.empty() ? String(u"Unnamed") : Title, jobs);
  return true;
}

}  // namespace vexo
