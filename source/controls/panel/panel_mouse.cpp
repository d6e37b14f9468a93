// The mouse on the panel: presses, moves and releases forwarded to the document, the queue of
// clicked elements fired at the release, and the rebuild a handler asked for run after it.
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"
#include "vexo/win/timers.h"

namespace vexo {
namespace {

// Off-view: the document ends every hover state.
constexpr int32_t kNowhere = -1000;
// The selection scrolls by this much while the pointer is held above or below the control.
constexpr int32_t kSelectionScrollStep = 10;

}  // namespace

// No double click was seen while DoubleClickTime is 0: a clock that starts near 0 would take the
// first click for a third.
void THtPanel::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  fTouchScrolled = false;
  vcl::TPanel::MouseDown(Button, Shift, X, Y);
  fIsDoubleClick = Shift.Contains(rtl::ssDouble);
  fIsTouchClick = Shift.Contains(rtl::ssTouch);
  if (FDoc) FDoc->SetTouchEnabled(FTouchEnabled && fIsTouchClick);
  MouseDownPos = {X, Y};
  if (HtHint->Showing()) HtHint->HideHint();
  if (fAllowFocus && CanFocus()) SetFocus();
  if (!FDoc) return;
  {
    fInDocEvent = true;
    const rtl::TScopeExit left([this] { fInDocEvent = false; });
    FDoc->OnMouseDown(X, Y, true, Shift);
  }
  if (Button == vcl::mbLeft) {
    const TDocSelection& selection = *FDoc->Selection;
    const uint64_t now = win::GetTickCount64();
    if (DoubleClickTime != 0 && now - DoubleClickTime <= win::GetDoubleClickTime() &&
        dynamic_cast<TTextElement*>(selection.StartElement())) {
      // A third click: the paragraph.
      static_cast<TTextElement*>(selection.StartElement())->SelectPara();
      Repaint();
    } else if (fIsDoubleClick) {
      DoubleClickTime = static_cast<int64_t>(now);
    }
    if (fIsDoubleClick && selection.StartElement() && selection.StartElement()->IsText()) {
      if (auto* text = dynamic_cast<TTextElement*>(selection.StartElement()))
        text->SelectWordAt(selection.StartPos);
      Repaint();
    }
  }
  if (fHTMLChanged) RunDeferredRebuild();
}

// Pending moves are dropped for the last one's point: a slow document never lags the pointer. A
// handler of the document's hover events that changes the text rebuilds after the move, not under
// the document's own call.
void THtPanel::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TPanel::MouseMove(Shift, X, Y);
  if (HandleAllocated()) {
    // Only the moves before the next press or release: one taken past it would be lost to it.
    win::TMsg pending;
    while (win::PeekMessage(pending, Handle(), win::WM_MOUSEFIRST, win::WM_MOUSELAST, win::PM_NOREMOVE) &&
           pending.message == win::WM_MOUSEMOVE) {
      win::PeekMessage(pending, Handle(), win::WM_MOUSEMOVE, win::WM_MOUSEMOVE, win::PM_REMOVE);
      X = win::LowWord(static_cast<uintptr_t>(pending.lParam));
      Y = win::HighWord(static_cast<uintptr_t>(pending.lParam));
    }
  }
  if (!FDoc || !fActive) return;
  if (fIsTouchClick) Shift.Include(rtl::ssTouch);
  FDoc->SetTouchEnabled(FTouchEnabled && fIsTouchClick);
  if (!(FTouchEnabled && fIsTouchClick)) {
    fInDocEvent = true;
    const rtl::TScopeExit left([this] { fInDocEvent = false; });
    FDoc->OnMouseMove(X, Y, Shift);
  }
  if (!HintElement) {
    if (HtHint->Showing()) HtHint->HideHint();
    HtFloatHint->Hide(false);
  }
  const bool leftHeld = Shift.Contains(rtl::ssLeft);
  if (fTouchScroll && !FDoc->DragElement && !FDoc->SizingElement && leftHeld &&
      (MouseDownPos.X != X || MouseDownPos.Y != Y)) {
    Scroll(MouseDownPos.X - X, MouseDownPos.Y - Y, true);
    MouseDownPos = {X, Y};
  }
  if (FDoc->EnableSelection && leftHeld) {
    if (Y > Height())
      Scroll(0, kSelectionScrollStep, true);
    else if (Y < 0)
      Scroll(0, -kSelectionScrollStep, true);
  }
  if (fHTMLChanged) RunDeferredRebuild();
}

void THtPanel::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TPanel::MouseUp(Button, Shift, X, Y);
  fIsTouchClick = false;
  if (fIsDoubleClick) Shift.Include(rtl::ssDouble);
  if (!FDoc) return;
  {
    fInDocEvent = true;
    const rtl::TScopeExit left([this] { fInDocEvent = false; });
    if (fTouchScrolled) {
      // The press became a scroll: nothing was clicked.
      FDoc->SetPseudoClass(pcActive, false, true);
      fUrlClickList.clear();
    } else {
      FDoc->OnMouseDown(X, Y, false, Shift);
      DrainClickQueue(Button, Shift);
    }
  }
  if (fHTMLChanged) RunDeferredRebuild();
}

// A handler may empty the queue (NotifyDocumentChanged), which ends the drain, or delete an
// element, which leaves the queue: only the element just handled is taken off, never the next.
void THtPanel::DrainClickQueue(vcl::TMouseButton Button, rtl::TShiftState Shift) {
  const bool left = Button == vcl::mbLeft;
  while (!fUrlClickList.empty()) {
    TElement* element = fUrlClickList.front();
    if (OnUrlClick && left && element->Tag() == u"a") OnUrlClick(element);
    if (OnElementClick && left && !fUrlClickList.empty()) OnElementClick(element);
    if (OnElementClickEx && !fUrlClickList.empty()) OnElementClickEx(element, Button, Shift);
    if (!fUrlClickList.empty() && fUrlClickList.front() == element)
      fUrlClickList.erase(fUrlClickList.begin());
  }
}

// The pending rebuild parses with the encoding forced when it was asked, which the loader that
// asked has reset since.
void THtPanel::RunDeferredRebuild() {
  fForcedEncoding = fDeferredEncoding;
  fForcedCodePage = fDeferredCodePage;
  const rtl::TScopeExit reset([this] {
    fForcedEncoding = fDeferredEncoding = heDefault;
    fForcedCodePage = fDeferredCodePage = 0;
  });
  HTMLChange(nullptr);
}

void THtPanel::CMMouseLeave() {
  if (!FDoc) return;
  FDoc->OnMouseMove(kNowhere, kNowhere, {});
  HtFloatHint->Hide(false);
  HintElement = nullptr;
}

}  // namespace vexo
