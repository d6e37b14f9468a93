// The page loop: the document laid out and drawn page by page into its canvas's pages, with the
// page geometry line layout reads and the printed-text map text elements fill.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/bitmap.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "view/paint/ancestor_canvas.h"
#include "view/print/page_units.h"

namespace vexo {
namespace {

using print::kA4LongMM;
using print::kA4ShortMM;
using print::kMMPerInch;

constexpr float kLayoutDPI = 96;
// Fitting into one page shrinks the content by this factor a step, down to kSmallestFitZoom.
constexpr float kFitStep = 0.95f;
constexpr float kSmallestFitZoom = 0.5f;
// Pages in a row that drew nothing of the document before paging gives up on the rest.
constexpr int32_t kMaxBarrenPages = 2;

float LayoutPixels(float MM) {
  return static_cast<float>(rtl::SaturatedRound(MM * kLayoutDPI / kMMPerInch));
}

// The elements below Root that place hosted controls, below no element that is not displayed and
// none inside another (whose preparation covers its subtree), in tree order.
std::vector<TElement*> ShownHostedControls(TElement& Root) {
  std::vector<TElement*> found;
  std::vector<TElement*> pending{&Root};
  while (!pending.empty()) {
    TElement* e = pending.back();
    pending.pop_back();
    if (e != &Root && e->PlacesHostedControl()) {
      found.push_back(e);
      continue;
    }
    for (int32_t i = e->Count() - 1; i >= 0; --i) {
      TElement* child = e->E_(i);
      if (child->Style() && child->Style()->Display() != dsNone) pending.push_back(child);
    }
  }
  return found;
}

}  // namespace

void THtDocument::GeneratePagesForPrint(float APageWidthMM, float APageHeightMM, bool AFitInOnePage,
                                        int32_t ATopOffset) {
  CheckUIThread();
  SetMedia(cmPrint);
  FitInOnePage = AFitInOnePage;
  BindPrintTarget();
  Page = 0;
  fPageMemo = {};
  PrintedTextMap.clear();
  SetPrintPageSize(APageWidthMM, APageHeightMM);

  const TElementStyle& root = *Style();
  PageWidthPixels = LayoutPixels(PageWidthMM);
  PageHeightPixels = LayoutPixels(PageHeightMM);
  Paged = true;
  fBoxesBelowPage.clear();
  fBoxesWaiting.clear();
  for (int32_t side = 0; side < 4; ++side)
    PageMargins[static_cast<size_t>(side)] = rtl::SaturatedRound(root.Margin[side].GetFPixels());
  const float contentWidth =
      PageWidthPixels - static_cast<float>(rtl::SaturatedSum({PageMargins[1], PageMargins[3]}));
  const float contentHeight =
      PageHeightPixels - static_cast<float>(rtl::SaturatedSum({PageMargins[0], PageMargins[2]}));
  fClientHeightBase = contentHeight;
  Style()->SetPercentBase(Style()->Height, &fClientHeightBase);
  ClientWidth = rtl::SaturatedRound(contentWidth);
  ClientHeight = rtl::SaturatedRound(contentHeight);

  RecalcStyles();
  CalcSize(ClientWidth, 0);
  Surface->BeginPaging(PageWidthMM, PageHeightMM);
  PageWidthPixels = static_cast<float>(Surface->G->PageWidthPixels());
  PageHeightPixels = static_cast<float>(Surface->G->PageHeightPixels());
  if (FitInOnePage) FitToOnePage();

  NewPageOrientation = coDefault;
  ViewPort.Top = static_cast<float>(PageMargins[0]);
  ViewPort.Bottom = ViewPort.Top + contentHeight;
  CalcStyle(Styles.get());
  if (!fFlow) fFlow = std::make_unique<TFlow>(this);
  fFlow->Reset();
  InnerWidth =
      PageWidthPixels -
      static_cast<float>(rtl::SaturatedSum({OuterDeltaX(), InnerDeltaX(), PageMargins[1], PageMargins[3]}));
  InnerHeight =
      PageHeightPixels -
      static_cast<float>(rtl::SaturatedSum({OuterDeltaY(), InnerDeltaY(), PageMargins[0], PageMargins[2]}));
  CalcBoxes(fFlow.get());
  BeforeCalcLayout();

  int32_t barrenPages = 0;
  for (;;) {
    LayOutPage(ATopOffset);
    const int32_t width = rtl::SaturatedRound(PageWidthPixels);
    const int32_t height = rtl::SaturatedRound(PageHeightPixels);
    Draw(Surface->Canvas(),
         {PageMargins[3], PageMargins[0], rtl::SaturatedSum({width, -int64_t{PageMargins[1]}}),
          rtl::SaturatedSum({height, -int64_t{PageMargins[2]}})},
         {0, 0, width, height}, 0, 0);
    for (TBoxBelowPage& waiting : fBoxesBelowPage)
      waiting.Top -= PageContentHeight();
    const bool boxesWait = !fBoxesBelowPage.empty();
    if (Flags.Contains(efCompletelyDrawn) && !boxesWait) break;
    // A box taller than any page, or a layout that moves nothing on, would page forever; a box
    // put off comes nearer with every page.
    barrenPages = fPageHoldsContent ? 0 : barrenPages + 1;
    if ((barrenPages >= kMaxBarrenPages && !boxesWait) || Page + 1 >= HtMaxPrintPages) break;
    ++Page;
    Surface->NewPage(coDefault);
    PageWidthPixels = Surface->PageWidthPixels;
    PageHeightPixels = Surface->PageHeightPixels;
    ClientWidth = rtl::SaturatedRound(
        PageWidthPixels - static_cast<float>(rtl::SaturatedSum({PageMargins[1], PageMargins[3]})));
    ClientHeight = rtl::SaturatedRound(PageHeightPixels);
  }
  Surface->G->EndPaging();
  fPageMemo = {};
}

float THtDocument::PageContentHeight() const {
  return PageHeightPixels - static_cast<float>(rtl::SaturatedSum({PageMargins[0], PageMargins[2]}));
}

// Each page lays the document out from its own top: a box placed below it would be drawn out of
// view and count as printed.
bool THtDocument::PutOffBelowPage(TElement& E) {
  const TElementStyle* style = E.Style();
  if (!style || E.IsText() || style->Position() != epAbsolute) return false;
  // A box already waiting is drawn from the list alone, however a later page's walk meets it.
  if (fBoxesWaiting.contains(&E)) return true;
  const float top = E.GetSurfaceTop() + E.BorderRect.Top;
  const float height = PageContentHeight();
  // Inside a fixed box or a running heading or footing it stands where the view or the margins are.
  if (!(height > 0) || !(top >= height) || E.IsRunning()) return false;
  // Beyond the last page paging may make, the box shows on none.
  if (top / height < static_cast<float>(HtMaxPrintPages - Page)) {
    fBoxesBelowPage.push_back({&E, top});
    fBoxesWaiting.insert(&E);
  }
  return true;
}

void THtDocument::DrawArrivedBoxes() {
  const float height = PageContentHeight();
  // Drawing a box may put off boxes inside it: the list grows while it is walked.
  for (size_t i = 0; i < fBoxesBelowPage.size(); ++i) {
    const TBoxBelowPage waiting = fBoxesBelowPage[i];
    if (!(waiting.Top < height)) continue;
    fBoxesWaiting.erase(waiting.Box);
    THtLineBlock* run = waiting.Box->FirstRun();
    if (!run || !Surface || !Surface->G) continue;
    // The box is drawn at its place on this page, and stands where its layout put it once drawn.
    const float shift = waiting.Top - (waiting.Box->GetSurfaceTop() + waiting.Box->BorderRect.Top);
    waiting.Box->OffsetRects(0, shift);
    const rtl::TScopeExit back([&] { waiting.Box->OffsetRects(0, -shift); });
    // Under the transforms and clips of the boxes around it, moved with it.
    const THtCanvasStateScope state(*Surface->G);
    if (ApplyAncestorCanvas(*waiting.Box, *Surface->G, shift)) waiting.Box->Draw(run->Flow(), 0);
  }
  std::erase_if(fBoxesBelowPage, [height](const TBoxBelowPage& B) { return B.Top < height; });
}

// A page starts with every element completely drawn, and its layout marks what it leaves for the
// next. Between pages of an unchanged tree only what the last page marked needs the reset, so a
// page costs what it holds rather than a walk of the whole tree.
void THtDocument::StartPageFinished() {
  if (FastWalks && fPageMemo.FlagsKnown)
    for (TElement* e : fPageMemo.Unfinished)
      e->Flags.Include(efCompletelyDrawn);
  else
    SetFlag(efCompletelyDrawn, true, false, true);
  fPageMemo.Unfinished.clear();
  fPageMemo.FlagsKnown = true;
}

void THtDocument::NoteUnfinished(TElement& E) {
  if (fPageMemo.FlagsKnown) fPageMemo.Unfinished.push_back(&E);
}

void THtDocument::NoteTreeOrStylesChanged() {
  ForgetLayerMembers();
  NoteStylesChanged();
}

void THtDocument::NoteStylesChanged() {
  ForgetHitBounds();
  fPageMemo = {};
}

// Pages of one tree differ only in where its boxes stand: after the first, only the elements whose
// preparation follows the layout prepare again. A host told of each new page may change anything,
// and a paint on screen prepares everything.
void THtDocument::PrepareElementsForPaint() {
  if (!Paged || !FastWalks || OnNewPage || !fPageMemo.Prepared) {
    BeforeDocumentPaint();
    if (Paged) {
      fPageMemo.Prepared = true;
      fPageMemo.PreparedEachPage = ShownHostedControls(*this);
    }
    return;
  }
  for (TElement* e : fPageMemo.PreparedEachPage)
    e->BeforeDocumentPaint();
}

// The page size: the arguments win over the @page rule, A4 when neither gives one.
void THtDocument::SetPrintPageSize(float APageWidthMM, float APageHeightMM) {
  PageWidthMM = APageWidthMM;
  PageHeightMM = APageHeightMM;
  GetPageBounds(coDefault, String(), 4);
  if (APageWidthMM != 0) {
    PageWidthMM = APageWidthMM;
    PageHeightMM = APageHeightMM;
    if (Orientation == coLandscape && PageWidthMM < PageHeightMM) std::swap(PageWidthMM, PageHeightMM);
  }
  if (PageWidthMM == 0) {
    const bool landscape = Orientation == coLandscape;
    PageWidthMM = landscape ? kA4LongMM : kA4ShortMM;
    PageHeightMM = landscape ? kA4ShortMM : kA4LongMM;
  }
}

void THtDocument::FitToOnePage() {
  const int32_t width = rtl::SaturatedRound(static_cast<float>(Surface->DPI) * PageWidthMM / kMMPerInch);
  CalcSize(width, 0);
  const auto documentMM = [this] {
    return (OuterRect.Bottom - OuterRect.Top) * kMMPerInch / static_cast<float>(Surface->DPI);
  };
  while (ContentZoom > kSmallestFitZoom && PageHeightMM < documentMM()) {
    ContentZoom *= kFitStep;
    RecalcStyles();
    CalcSize(width, 0);
  }
}

void THtDocument::LayOutPage(int32_t ATopOffset) {
  if (OnNewPage) OnNewPage(this, Page);
  GetPageMargins();
  if (Page == 0) PageMargins[2] += ATopOffset;
  StartPageFinished();
  PageHasContent = false;

  const float width =
      PageWidthPixels - static_cast<float>(rtl::SaturatedSum({PageMargins[1], PageMargins[3]}));
  const float height = PageContentHeight();
  InnerWidth = width - static_cast<float>(rtl::SaturatedSum({OuterDeltaX(), InnerDeltaX()}));
  InnerHeight = height - static_cast<float>(rtl::SaturatedSum({OuterDeltaY(), InnerDeltaY()}));
  OuterRect = {0, 0, width, height};
  CalcRects();
  Container = this;
  CalcLayout();
  UpdateOutOfFlowPosition();
  SetChanged(false);
  SetNeedRecalc(false);
}

void THtDocument::BindPrintTarget() {
  std::unique_ptr<THtBitmap> target(CanvasClass()->BitmapClass()->Create(1, 1, true));
  Surface->SetCanvas(target->GetCanvas());
  // The surface has left the previous target: it may go now.
  fPrintTarget = std::move(target);
}

void THtDocument::DrawRunningElements() {
  TFlow& own = CheckSelfFlow();
  const std::vector<TElement*> running = fRunningElements;
  for (TElement* e : running) {
    if (!e->CheckPage()) continue;
    e->SetFlag(efStyleCalculated, false, false, true);
    e->CalcStyle(Styles.get());
    e->SetFlag(efCompletelyDrawn, false, false, true);
    e->CalcBlockBoxes(&own);
    e->BeforeCalcLayout();
    e->CalcLayout();
    e->UpdateOutOfFlowPosition();
    SetChanged(false);
    SetNeedRecalc(false);
    e->Draw(&own, 0);
    e->SetFlag(efCompletelyDrawn, true, false, true);
  }
}

float THtDocument::PageBottom() const {
  const rtl::TRectF inner = InnerRect();
  if (!Paged) return inner.Bottom - FDocOffsetY;
  return PageHeightPixels - FDocOffsetY - static_cast<float>(PageMargins[2]) -
         static_cast<float>(PageMargins[0]) - (OuterRect.Bottom - inner.Bottom);
}

float THtDocument::GetLastPageHeight() const {
  TFlow* flow = BodyElement ? BodyElement->SelfFlow.get() : nullptr;
  if (!flow || flow->LineCount() == 0) return 0;
  const TLineInfo& last = *flow->GetLine(flow->LineCount() - 1);
  return last.Y + last.Height;
}

void THtDocument::AddRunningElement(TElement* E) {
  if (std::find(fRunningElements.begin(), fRunningElements.end(), E) == fRunningElements.end())
    fRunningElements.push_back(E);
}

void THtDocument::AddTextMap(TElement* E, const rtl::TRect& R) {
  if (EnablePrintedTextMap) PrintedTextMap.push_back({Page, R, E});
}

TTextElement* THtDocument::GetPrintedTextAt(int32_t APage, int32_t X, int32_t Y) const {
  for (const THtTextRec& rec : PrintedTextMap)
    if (rec.Page == APage && RContains(rec.R, rtl::TPoint{X, Y})) return dynamic_cast<TTextElement*>(rec.E);
  return nullptr;
}

}  // namespace vexo
