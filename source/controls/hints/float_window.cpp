/*
 * Shows HTML in a stay-on-top popup that is not activated by a click, and hides it once the
 * pointer has gone. A form with a panel is built for each showing and destroyed when it ends;
 * Forget clears both pointers together with the state. The state runs from hidden through showing
 * and visible to hiding: ST times both waits, Ani raises the opacity and MouseMon polls the
 * pointer. The document's size event leads back into AdjustSize, so its handler is bound again
 * after each step that replaces it.
 */
#include "vexo/controls/hints/float_window.h"

#include <algorithm>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo {
namespace {

constexpr char16_t kFloatStyles[] =
    u"body {font-family: 'Segoe UI'; font-size: 10pt; padding: 10px 10px; }  table {border-collapse: "
    u"collapse}";
constexpr uint32_t kShowDelay = 300;
constexpr uint32_t kFadeStep = 20;
constexpr uint32_t kMonitorInterval = 300;
constexpr int32_t kFirstAlpha = 20;
constexpr int32_t kFadedInAlpha = 200;
constexpr int32_t kFullAlpha = 230;
// How far the pointer may stray from the window before it counts as gone.
constexpr int32_t kNearby = 30;
// The band along the window's bounds that sizes it.
constexpr int32_t kSizingBand = 7;

vcl::TTimer* MakeTimer(vcl::TComponent* Owner, uint32_t Interval, std::function<void()> OnTimer) {
  auto* timer = new vcl::TTimer(Owner);
  timer->SetEnabled(false);
  timer->SetInterval(Interval);
  timer->OnTimer = [OnTimer = std::move(OnTimer)](rtl::TObject*) { OnTimer(); };
  return timer;
}

bool Contains(const rtl::TRect& R, rtl::TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtFloatForm, vcl::TCustomForm)
VEXO_IMPLEMENT_CLASS(THtFloatWindow, vcl::TComponent)

void THtFloatForm::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomForm::CreateParams(Params);
  // The style is replaced outright, while the extended bits join the inherited ones. WS_EX_LAYERED
  // is what lets SetAlpha fade the window.
  Params.Style = win::WS_POPUP | win::WS_BORDER;
  Params.ExStyle |= win::WS_EX_NOACTIVATE | win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW;
  Params.WindowClass.style = win::CS_DROPSHADOW;
}

void THtFloatForm::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == win::WM_MOUSEACTIVATE) {
    // MA_NOACTIVATE refuses activation but still delivers the click, so links in the panel work
    // while another window stays active.
    Message.Result = win::MA_NOACTIVATE;
    return;
  }
  vcl::TCustomForm::WndProc(Message);
  if (Message.Msg != win::WM_NCHITTEST) return;
  const rtl::TRect b = BoundsRect();
  const int32_t x = win::LowWord(uintptr_t(Message.LParam)), y = win::HighWord(uintptr_t(Message.LParam));
  const int32_t dl = x - b.Left, dr = b.Right - x, dt = y - b.Top, db = b.Bottom - y;
  const bool top = dt <= kSizingBand, left = dl <= kSizingBand;
  const bool bottom = db <= kSizingBand, right = dr <= kSizingBand;
  // Corners are tested before edges, since a corner point also satisfies both edge tests.
  if (top && left)
    Message.Result = win::HTTOPLEFT;
  else if (top && right)
    Message.Result = win::HTTOPRIGHT;
  else if (bottom && left)
    Message.Result = win::HTBOTTOMLEFT;
  else if (bottom && right)
    Message.Result = win::HTBOTTOMRIGHT;
  else if (top)
    Message.Result = win::HTTOP;
  else if (left)
    Message.Result = win::HTLEFT;
  else if (db < kSizingBand + 1)
    Message.Result = win::HTBOTTOM;
  else if (dr < kSizingBand + 1)
    Message.Result = win::HTRIGHT;
}

THtFloatWindow::THtFloatWindow(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner),
      ST(MakeTimer(this, kShowDelay, [this] { ShowTimer(); })),
      Ani(MakeTimer(this, kFadeStep, [this] { FadeTimer(); })),
      MouseMon(MakeTimer(this, kMonitorInterval, [this] { MouseMonitor(); })) {}

THtFloatWindow::~THtFloatWindow() {
  // The form is owned by Owner() and its panel's callbacks capture this object, so the form has to
  // go first.
  Hide(true);
}

void THtFloatWindow::Show(int32_t X, int32_t Y, int32_t Width, int32_t Height, const String& HTML,
                          THtDocument* MainDoc, bool Animated) {
  // A request made while an earlier one still waits for its delay is dropped; the earlier content
  // and position stay.
  if (fState == fwsShowing) return;
  ST->SetEnabled(false);
  if (fState != fwsHidden) Hide(true);
  F = new THtFloatForm(Owner());
  // Owner() may destroy the form first; Notification then hears of it and clears F and P, which
  // would otherwise dangle.
  FreeNotification(F);
  fState = fwsShowing;
  F->SetStyleElements({});
  F->SetBorderIcons({});
  F->SetBorderStyle(vcl::bsSingle);
  F->SetCaption(String());
  F->SetFormStyle(vcl::fsStayOnTop);
  F->HorzScrollBar().SetVisible(false);
  F->VertScrollBar().SetVisible(false);
  F->SetAlphaBlend(true);
  SetAlpha(kFirstAlpha);
  UserX = X;
  UserY = Y;
  UserWidth = Width;
  UserHeight = Height;
  fMainDoc = MainDoc;
  // The page wraps at the width asked for; Autosize then fits the window to it.
  F->SetBounds(X, Y, Width, Height);

  P = new THtPanel(F);
  P->SetParent(F);
  P->SetAlign(vcl::alClient);
  P->SetAllowFocus(AllowFocus);
  P->OnMouseEnter = [this](rtl::TObject*) { PanelMouseEnter(); };
  P->OnMouseLeave = [this](rtl::TObject*) { PanelMouseLeave(); };
  P->OnUrlClick = [this](TElement* Element) {
    if (OnUrlClick) OnUrlClick(Element);
  };
  P->SetVScrollBar(hsbAuto);
  P->SetHScrollBar(hsbAuto);
  if (MainDoc) {
    P->OnGetImage = MainDoc->OnGetImage;
    P->OnGetImageObject = MainDoc->OnGetImageObject;
    P->TagObject = MainDoc->TagObject();
  }
  P->SetWebLoading(WebLoading);
  P->SetBackgroundImageLoading(BackgroundImageLoading);
  fHTML = HTML;
  P->HTML().SetText(HTML);
  P->Styles().SetText(kFloatStyles);
  if (fAutoSize) AdjustSize(false);

  if (Animated) {
    ST->SetEnabled(true);
  } else {
    fState = fwsVisible;
    SetAlpha(kFullAlpha);
    F->ShowNoActivate();
  }
  BindPanelResize();
  // The window opens where the pointer is: it takes two checks away from it to hide it.
  fLastInWindow = true;
  MouseMon->SetEnabled(true);
}

// A forced hide destroys the form at once. Otherwise a pointer in or near the window defers the
// hide to PanelMouseLeave through HideOnLeave; from the showing or visible state ST delays the
// destruction, and PanelMouseEnter can still cancel it.
void THtFloatWindow::Hide(bool Force) {
  if (Force) {
    THtFloatForm* form = F;
    // The pointers are cleared before the delete, so the removal notice it triggers finds F null
    // and does not run Forget again.
    Forget();
    delete form;  // the panel with it
    return;
  }
  if (MouseInWindow(false)) {
    HideOnLeave = true;
  } else if (fState == fwsVisible || fState == fwsShowing) {
    fState = fwsHiding;
    ST->SetEnabled(true);
  }
}

void THtFloatWindow::Forget() {
  MouseMon->SetEnabled(false);
  Ani->SetEnabled(false);
  ST->SetEnabled(false);
  F = nullptr;
  P = nullptr;
  fState = fwsHidden;
}

void THtFloatWindow::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && AComponent == F && F) Forget();
}

String THtFloatWindow::HTML() const {
  return P ? fHTML : String();
}

// Does nothing without a panel. AdjustSize starts again from the bounds given to Show, so earlier
// shifts towards the pointer do not add up.
void THtFloatWindow::SetHTML(const String& Value) {
  if (!P) return;
  fHTML = Value;
  P->HTML().SetText(Value);
  // The rebuild gave the document back to the panel's own size handler.
  BindPanelResize();
  AdjustSize(true);
}

void THtFloatWindow::SetAlpha(int32_t Value) {
  fAlpha = Value;
  if (F) F->SetAlphaBlendValue(uint8_t(std::clamp(Value, 0, 255)));
}

// ST serves two waits and the state tells them apart: fwsShowing ends in a visible form and a
// fade, fwsHiding in its destruction.
void THtFloatWindow::ShowTimer() {
  ST->SetEnabled(false);
  if (fState == fwsShowing && F) {
    fState = fwsVisible;
    SetAlpha(kFirstAlpha);
    F->ShowNoActivate();
    Ani->SetEnabled(true);
  } else if (fState == fwsHiding) {
    Hide(true);
  }
}

void THtFloatWindow::FadeTimer() {
  if (!F) {
    Ani->SetEnabled(false);
    return;
  }
  // The first alpha doubles as the step: 20, 40 and so on to 200, nine ticks after the start. The
  // tenth gives 220, which is recorded but not applied; it ends the fade, and the window goes to
  // 230 then only if the pointer is over it.
  const int32_t alpha = fAlpha + kFirstAlpha;
  if (alpha <= kFadedInAlpha) {
    SetAlpha(alpha);
    return;
  }
  fAlpha = alpha;
  Ani->SetEnabled(false);
  if (MouseInside()) SetAlpha(kFullAlpha);
}

void THtFloatWindow::MouseMonitor() {
  if (!F) {
    MouseMon->SetEnabled(false);
    return;
  }
  const bool inWindow = MouseInWindow(false);
  // A hide takes two misses in a row, about 300 ms apart, and is not started while ST runs, so a
  // pending show or hide is not disturbed.
  if (!inWindow && !fLastInWindow && !ST->Enabled()) Hide(false);
  fLastInWindow = inWindow;
}

void THtFloatWindow::PanelMouseEnter() {
  if (!Ani->Enabled() && F && F->AlphaBlendValue() != kFullAlpha) SetAlpha(kFullAlpha);
  if (fState == fwsHiding) {
    ST->SetEnabled(false);
    fState = fwsVisible;
  }
}

void THtFloatWindow::PanelMouseLeave() {
  if (HideOnLeave && ((fState == fwsVisible && !MouseInWindow(false)) || fState == fwsShowing)) {
    fState = fwsHiding;
    ST->SetEnabled(true);
  }
}

bool THtFloatWindow::MouseInside() const {
  return MouseInWindow(true);
}

bool THtFloatWindow::MouseInWindow(bool Exact) const {
  if (!F) return false;
  const rtl::TPoint origin = F->ClientToScreen({0, 0});
  rtl::TRect r{origin.X, origin.Y, origin.X + F->ClientWidth(), origin.Y + F->ClientHeight()};
  // With a client left edge at 100, a pointer at x = 70 still counts as near and 69 does not.
  if (!Exact) r = {r.Left - kNearby, r.Top - kNearby, r.Right + kNearby, r.Bottom + kNearby};
  return Contains(r, vcl::Mouse().CursorPos());
}

void THtFloatWindow::AdjustSize(bool FollowCursor) {
  THtDocument* doc = P ? P->Doc() : nullptr;
  if (!doc) return;
  doc->CalcSize(fAutoSize ? P->ClientWidth() : UserWidth, 0);
  int32_t x = UserX, y = UserY, w = UserWidth, h = UserHeight;
  if (fAutoSize) {
    w = rtl::Round(std::max(float(doc->ContentWidth), doc->CalcWidth()));
    h = rtl::Round(std::max(doc->ContentHeight, doc->CalcHeight()));
  }
  // Opening upwards keeps the bottom edge at the requested y. On a screen 1080 high, with
  // auto-size, y = 800 and h = 200, y becomes 800 - 205 = 595 and h becomes 205, ending at 800.
  const int32_t screenWidth = vcl::Screen().Width(), screenHeight = vcl::Screen().Height();
  // Below the middle of the screen the window opens upwards.
  if (y > screenHeight / 2) y -= std::min(screenHeight / 2, h + 5);
  if (fAutoSize) {
    h = rtl::Round(std::min(h + 5.0, screenHeight * 0.5));
    w += 20;  // room for the vertical scroll bar
  }
  // The window is shifted to the pointer, since a change of size could otherwise leave the pointer
  // far outside and lead MouseMonitor to hide it.
  if (FollowCursor) {
    const rtl::TPoint c = vcl::Mouse().CursorPos();
    if (c.X < x + 10) x = c.X - 10;
    if (x + w - 1 < c.X) x = c.X - w;
    if (c.Y < y + 10) y = c.Y - 10;
    if (y + h - 10 < c.Y) y = c.Y - h + 10;
  }
  w = std::min(w, screenWidth - x);
  // Sizing the form lays the page out again: that layout reports to the panel alone.
  doc->OnSizeChanged = [panel = P](rtl::TObject* Sender) { panel->DocSizeChanged(Sender); };
  F->SetBounds(x, y, w, h);
  // PanelResize takes over again only once SetBounds is done; bound during it, it could call
  // AdjustSize from inside AdjustSize.
  BindPanelResize();
}

void THtFloatWindow::BindPanelResize() {
  if (THtDocument* doc = P ? P->Doc() : nullptr)
    doc->OnSizeChanged = [this](rtl::TObject*) { PanelResize(); };
}

void THtFloatWindow::PanelResize() {
  if (!P) return;
  P->DocSizeChanged(P->Doc());
  if (fAutoSize) AdjustSize(MouseInWindow(false));
}

}  // namespace vexo
