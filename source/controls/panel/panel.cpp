// The panel's life cycle, setters, relays of the document's callbacks and geometry queries.
#include "vexo/controls/panel/panel.h"

#include <algorithm>
#include <optional>

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/core/io/inet_client.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/valuecast.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtPanel, vcl::TPanel)

THtPanel::THtPanel(vcl::TComponent* AOwner)
    : vcl::TPanel(AOwner),
      HtHint(std::make_unique<THtBalloonHint>(nullptr)),
      fDocumentClass(&THtDocument::StaticClass()),
      fHTML(std::make_unique<rtl::TStringList>()),
      fStyles(std::make_unique<rtl::TStringList>()) {
  SetControlStyle(ControlStyle() + vcl::TControlStyle{vcl::csCaptureMouse});
  SetControlState(ControlState() + vcl::TControlState{vcl::csCustomPaint});
  Font().SetHeight(17);
  Font().SetName(u"Tahoma");
  HtHint->HideHint();
  RefreshOrigin();
  HtHint->OnGetImage = ThreadAwareImageAnswer();
  const int32_t digitizer = win::GetSystemMetrics(win::SM_DIGITIZER);
  // Both bits are needed: a digitizer that takes several contacts and is ready. Scrolling by a
  // held drag in MouseMove is then switched off, which leaves panning to the gestures set up
  // below.
  if ((digitizer & win::NID_MULTI_INPUT) && (digitizer & win::NID_READY)) {
    fTouchScroll = false;
    FTouchEnabled = true;
  }
  HtFloatHint = new THtFloatWindow(this);
  HtFloatHint->WebLoading = false;
  Touch().SetInteractiveGestures({vcl::igZoom, vcl::igPan, vcl::igPressAndTap});
  Touch().SetInteractiveGestureOptions(
      {vcl::igoPanSingleFingerHorizontal, vcl::igoPanSingleFingerVertical, vcl::igoPanInertia});
  Touch().SetTabletOptions({vcl::toPressAndHold, vcl::toSmoothScrolling});
  // While the owner is being streamed in, the streaming system calls Loaded itself once the
  // properties are read. A panel made in code gets no such call, so it is made here; at design
  // time it is left out.
  if (!ComponentState().Contains(vcl::csDesigning) &&
      (!AOwner || !AOwner->ComponentState().Contains(vcl::csLoading)))
    Loaded();
}

// A showing balloon is hidden and then freed like a hidden one: it has no owner to free it.
THtPanel::~THtPanel() {
  fAlive.reset();
  ReleasePopupMenu();
  if (HtHint->Showing()) HtHint->HideHint();
  HtHint.reset();
  // Freed by hand although the panel is its owner: the base destructor would free it only after
  // FDoc is gone, and the window is shown with a document passed to it.
  delete HtFloatHint;
  HtFloatHint = nullptr;
  FDoc.reset();
}

void THtPanel::Loaded() {
  vcl::TPanel::Loaded();
  AfterInit();
}

// Until this runs, changes to the two lists call no handler, so text set earlier is picked up by
// the one explicit call at the end. It can run more than once, from Loaded and again whenever a
// parent is set outside loading.
void THtPanel::AfterInit() {
  fHTML->OnChange = [this](rtl::TObject* Sender) { HTMLChange(Sender); };
  fStyles->OnChange = [this](rtl::TObject* Sender) { HTMLChange(Sender); };
  HTMLChange(nullptr);
}

void THtPanel::SetParent(vcl::TWinControl* AParent) {
  vcl::TPanel::SetParent(AParent);
  if (AParent && !ComponentState().Contains(vcl::csLoading)) AfterInit();
}

void THtPanel::SetDocumentClass(THtDocumentClass Value) {
  // Null and classes not derived from THtDocument raise before the field changes. A document that
  // already exists is not replaced here.
  if (!Value || !Value->InheritsFrom(&THtDocument::StaticClass())) rtl::RaiseInvalidCast();
  fDocumentClass = Value;
}

void THtPanel::SetCanvasClass(const THtCanvasClass* Value) {
  fCanvasClass = Value;
  if (!FDoc) return;
  // Null stays in the field but the document gets the process-wide default, read at this moment: a
  // later change of that default does not reach it from here.
  FDoc->SetCanvasClass(Value ? Value : HtDefaultCanvasClass.load());
  FDoc->Refresh();
}

void THtPanel::SetScriptAdapter(THtScriptAdapter* Value) {
  fScriptAdapter = Value;
  if (FDoc) FDoc->SetScriptAdapter(Value);
}

bool THtPanel::GetEnableSelection() const {
  return fEnableSelection;
}

void THtPanel::SetEnableSelection(bool Value) {
  fEnableSelection = Value;
  if (FDoc) FDoc->EnableSelection = Value;
}

void THtPanel::SetHighlightTextColor(uint32_t Value) {
  fHighlightTextColor = Value;
  if (FDoc) FDoc->HighlightTextColor = Value;
}

void THtPanel::SetCleartype(bool Value) {
  fCleartype = Value;
  if (!FDoc) return;
  FDoc->Surface->fClearType = Value;
  Repaint();
}

void THtPanel::SetTransparent(bool Value) {
  fTransparent = Value;
  if (!FDoc) return;
  // Paint compares this with 1 to decide whether the document shows its parent panel's through, so
  // the opaque value has to be exactly 1.
  FDoc->Opacity = Value ? 0.5f : 1.0f;
  FDoc->NeedRepaint = true;
  Repaint();
}

void THtPanel::SetAutoHeight(bool Value) {
  fAutoHeight = Value;
  AdjustSize();
}

void THtPanel::SetVScrollBar(THtScrollbar Value) {
  // Recreating the window is costly and drops its handle, so an unchanged value stops here.
  if (Value == FVScrollBar) return;
  FVScrollBar = Value;
  RecreateWnd();
}

void THtPanel::SetHScrollBar(THtScrollbar Value) {
  if (Value == FHScrollBar) return;
  FHScrollBar = Value;
  RecreateWnd();
}

void THtPanel::VisibleChanging() {
  vcl::TPanel::VisibleChanging();
  // This runs before the control's flag flips, so Visible() still gives the old state and its
  // negation is the coming one.
  if (FDoc) FDoc->Visible = !Visible();
}

void THtPanel::Repaint() {
  // The cache goes first, or the base repaint could show the old drawing. DoRepaint leaves the
  // cache alone and only marks an area for a later paint.
  if (FDoc) FDoc->ResetCache();
  vcl::TPanel::Repaint();
}

void THtPanel::DoRepaint(rtl::TObject* Sender) {
  // Asking for Handle() would create a window that does not exist yet, so the check comes before
  // it.
  if (ComponentState().Contains(vcl::csDestroying) || !HandleAllocated()) return;
  // The part of the view the document changed, else all of it.
  const auto* doc = dynamic_cast<const THtDocument*>(Sender);
  // The conditional makes a temporary optional, which the reference keeps alive to the end of the
  // method; the address taken from it below depends on that.
  const std::optional<rtl::TRect>& area = doc ? doc->RepaintArea() : std::nullopt;
  win::InvalidateRect(Handle(), area ? &*area : nullptr, true);
}

// These are plain pointers to elements of the document, so they must be dropped when its elements
// are replaced. With HintElement null, the next handled mouse move also takes down a hint still
// showing.
void THtPanel::NotifyDocumentChanged() {
  fUrlClickList.clear();
  HintElement = nullptr;
  fPopupMenuOrigin = nullptr;
}

void THtPanel::OnElementDeleted(TElement* Sender) {
  // Removes each occurrence, since DoClick appends without looking for duplicates.
  std::erase(fUrlClickList, Sender);
  if (fPopupMenuOrigin == Sender) fPopupMenuOrigin = nullptr;
}

// Only queues the element: the click events fire from DrainClickQueue at the release, in the order
// queued. Senders that are not elements are ignored.
void THtPanel::DoClick(rtl::TObject* Sender) {
  if (auto* element = dynamic_cast<TElement*>(Sender)) fUrlClickList.push_back(element);
}

// ---- Relays.

void THtPanel::DoUrlEnter(TElement* Sender) {
  if (OnURLEnter) OnURLEnter(Sender);
}

void THtPanel::DoUrlExit(TElement* Sender) {
  if (OnURLExit) OnURLExit(Sender);
}

void THtPanel::DoElementDragEnd(TElement* Sender, const rtl::TPoint& P) {
  if (OnElementDragEnd) OnElementDragEnd(Sender, P);
}

void THtPanel::DoElementResizeEnd(TElement* Sender) {
  if (OnElementResizeEnd) OnElementResizeEnd(Sender);
}

void THtPanel::DoTableColumnMoved(TElement* Table, int32_t OldIndex, int32_t NewIndex) {
  if (AfterTableColumnMoved) AfterTableColumnMoved(Table, OldIndex, NewIndex);
}

void THtPanel::DoAnimationEnd(THtDocument* Sender, rtl::TObject* Animation) {
  if (OnAnimationEnd) OnAnimationEnd(Sender, Animation);
}

void THtPanel::AfterImageLoaded(THtImage* Image) {
  if (OnAfterImageLoaded) OnAfterImageLoaded(this, Image);
}

void THtPanel::DoImageLoadFailed(THtImage* Image) {
  if (OnImageLoadFailed) OnImageLoadFailed(this, Image);
}

THtImage* THtPanel::DoGetImageObject(THtDocument* Sender, const String& Url, TElement* Element) {
  return OnGetImageObject ? OnGetImageObject(Sender, Url, Element) : nullptr;
}

String THtPanel::DoGetParam(TElement* Element, const String& Name) {
  return OnGetParam ? OnGetParam(Element, Name) : String();
}

// ---- Geometry.

namespace {

int32_t RoundedQuotient(double Value, double Divisor) {
  return static_cast<int32_t>(rtl::Round(Value / Divisor));
}

}  // namespace

// Device pixels per document unit. Before there is a document only the monitor counts: 120 DPI
// gives 120 / 96 = 1.25.
double THtPanel::ScaleFactor() const {
  return FDoc ? FDoc->Surface->ScaleFactor() : CurrentDPI / 96.0;
}

// The client width in document units: 1000 pixels at a factor of 1.25 give 800.
int32_t THtPanel::InnerWidth() const {
  return RoundedQuotient(ClientWidth(), ScaleFactor());
}

int32_t THtPanel::InnerHeight() const {
  return RoundedQuotient(ClientHeight(), ScaleFactor());
}

// Unlike InnerWidth this divides by the DPI alone, whatever factor the surface has: 1000 pixels at
// 120 DPI give 1000 * 96 / 120 = 800.
int32_t THtPanel::DPIClientWidth() const {
  return RoundedQuotient(ClientWidth() * 96.0, CurrentDPI);
}

int32_t THtPanel::DPIClientHeight() const {
  return RoundedQuotient(ClientHeight() * 96.0, CurrentDPI);
}

// The scroll offset is in device pixels, so it is added before the division: client X 50 with
// OffsetX 200 at a factor of 1.25 gives 250 / 1.25 = 200. Without a document the answer is the
// zero point.
rtl::TPoint THtPanel::Screen2Doc(int32_t X, int32_t Y) const {
  if (!FDoc) return {};
  const rtl::TPoint p = ScreenToClient({X, Y});
  return {RoundedQuotient(OffsetX + p.X, ScaleFactor()), RoundedQuotient(OffsetY + p.Y, ScaleFactor())};
}

}  // namespace vexo
