#include "vexo/backends/gdiplus/print_canvas.h"

#include <set>

#include "backends/gdi/page_replay.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/pdf_document.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/meta_state_recs.h"
#include "vexo/style/draw/pen.h"
#include "vexo/vcl/metafile.h"
#include "view/print/print_jobs.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGPMeta, THtMetaCanvas, THtCanvasGPMetaClass)
VEXO_IMPLEMENT_CLASS_OF(THtPageGP, THtPageMeta, THtPageClass)

namespace {

constexpr double kPdfPointsPerInch = 72;
constexpr double kPdfPointsPerMM = kPdfPointsPerInch / 25.4;
constexpr std::size_t kPageCountRoom = 5;

void AddAnchors(THtPage& Page, std::set<String>& Anchors) {
  if (const THtMetaList* list = HtPageList(Page))
    for (int32_t r = 0; r < list->Count(); ++r)
      if (const auto* link = dynamic_cast<const THtMetaLinkRec*>(&list->GetRec(r)); link && link->IsAnchor)
        Anchors.insert(link->HRef);
}

// Replays a page onto a PDF page or a page's metafile: each anchor's destination once, links into
// the document only to anchors it has (a link to a missing destination would spoil the whole
// file), and dashed boxes dashed at every size, as paper shows them.
class THtPageCanvasGP final : public THtCanvasGP {
 public:
  THtPageCanvasGP(gdip::TGraphics& Page, const std::set<String>& Anchors, std::set<String>& Placed)
      : THtCanvasGP(&Page), fAnchors(Anchors), fPlaced(Placed) {}

  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override {
    if (IsAnchor ? !fPlaced.insert(Href).second
                 : !Href.empty() && Href.front() == u'#' && !fAnchors.contains(Href.substr(1)))
      return;
    THtCanvasGP::DrawLink(R, Href, IsAnchor);
  }

  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override {
    StrokeRectangle(Pen, x, y, w, h, true);
  }

 private:
  const std::set<String>& fAnchors;
  std::set<String>& fPlaced;
};

// The page as the next page of Pdf: its own size in points, drawn at 72 / DPI; blank without a
// list or a resolution.
void WritePage(gdip::TPdfDocument& Pdf, THtPage& Page, const std::set<String>& Anchors,
               std::set<String>& Placed) {
  gdip::TGraphics& graphics = Pdf.BeginPage(Page.WidthMM * kPdfPointsPerMM, Page.HeightMM * kPdfPointsPerMM);
  const THtMetaList* list = HtPageList(Page);
  if (!list || Page.DPI <= 0) return;
  THtPageCanvasGP canvas(graphics, Anchors, Placed);
  canvas.AfterConstruction();
  const rtl::TRect bounds{0, 0, Page.WidthPx, Page.HeightPx};
  canvas.BeginScene(bounds, bounds, 0, 0, static_cast<float>(kPdfPointsPerInch / Page.DPI));
  list->Play(canvas);
  canvas.EndScene();
}

// A metafile drawn on a device: the page on a THtCanvasGP over the device, whose paths its own
// canvas class draws (they carry no path data another back-end could read).
void PlayPageOnDC(const THtMetaList& List, gdi::TDC& DC, const rtl::TRect& R, float Scale) {
  const std::unique_ptr<gdip::TGraphics> graphics = gdip::TGraphics::FromHDC(DC);
  THtCanvasGP canvas(graphics.get());
  canvas.AfterConstruction();
  canvas.BeginScene(R, R, 0, 0, Scale);
  const rtl::TScopeExit endScene([&canvas] { canvas.EndScene(); });
  List.Play(canvas);
}

}  // namespace

// The print canvas

const THtCanvasClass* THtCanvasGPMetaClass::RefCanvas() const {
  return &THtCanvasGP::StaticClass();
}

const THtPageClass* THtCanvasGPMetaClass::PageClass() const {
  return &THtPageGP::StaticClass();
}

String THtCanvasGPMeta::PaddedPageCount(int32_t Count) {
  String text = rtl::IntToStr(Count);
  if (text.size() < kPageCountRoom) text.resize(kPageCountRoom, u' ');
  return text;
}

void THtCanvasGPMeta::EndPaging() {
  THtCanvas::EndPaging();
  PutPageCount(PaddedPageCount(GetPageCount()));
}

void THtCanvasGPMeta::DrawCheck(const rtl::TRectF& R, bool Checked, bool /*Active*/, bool HOver,
                                bool Disabled) {
  const std::unique_ptr<THtPen> pen = NewPen(0xFF000000, 1);
  if (Disabled)
    pen->SetColor(0xFFAAAAAA);
  else if (HOver)
    pen->SetColor(0xFF000050);
  DrawRectangle(*pen, R.Left + 1, R.Top, R.Right - R.Left - 2, R.Bottom - R.Top - 2);
  if (!Checked) return;
  pen->SetWidth(2);
  DrawLine(*pen, R.Left + 3, R.Bottom - 8, R.Left + 5, R.Bottom - 5);
  DrawLine(*pen, R.Left + 5, R.Bottom - 5, R.Left + 10, R.Top + 2);
}

void THtCanvasGPMeta::SavetoPDFStream(rtl::TStream& Stream) {
  WritePDF(Stream, 0, GetPageCount() - 1);
}

void THtCanvasGPMeta::WritePDF(rtl::TStream& Stream, int32_t First, int32_t Last) {
  std::set<String> anchors;
  for (int32_t i = First; i <= Last; ++i)
    AddAnchors(GetPage(i), anchors);
  std::set<String> placed;
  gdip::TPdfDocument pdf(Stream);
  for (int32_t i = First; i <= Last; ++i)
    WritePage(pdf, GetPage(i), anchors, placed);
  pdf.Finish();
}

bool THtCanvasGPMeta::Print(rtl::TObject* PrintDialog, const String& Title) {
  return HtPrintPageJobs(*this, PrintDialog, Title, [this](rtl::TStream& Job, int32_t First, int32_t Last) {
    WritePDF(Job, First, Last);
  });
}

// Its pages

THtPageGP::~THtPageGP() = default;

rtl::TRefPtr<THtImage> THtPageGP::AsImage(int32_t AWidth, int32_t DPI) {
  rtl::TRefPtr<THtImage> image = THtPageMeta::AsImage(AWidth, DPI);
  image->Width = WidthPx;
  image->Height = HeightPx;
  return image;
}

rtl::TBytes THtPageGP::AsMetaFileBytes() {
  return MetaFile().SaveToBytes();
}

rtl::TObject* THtPageGP::AsMetaFile() {
  return &MetaFile();
}

vcl::TMetafile& THtPageGP::MetaFile() {
  if (!fMetaFile) {
    std::set<String> anchors;
    AddAnchors(*this, anchors);
    std::set<String> placed;
    rtl::TBytesStream pdf;
    gdip::TPdfDocument document(pdf);
    WritePage(document, *this, anchors, placed);
    document.Finish();
    fMetaFile = HtPageMetafile(*this, pdf.Bytes(), PlayPageOnDC);
  }
  return *fMetaFile;
}

}  // namespace vexo
