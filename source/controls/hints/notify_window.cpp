/*
 * Fades in a topmost HTML notice, holds it for ShowTime, fades it out and, if FreeAfterHide is
 * set, releases it. AnimatedShow and AnimatedHide subscribe Animate to the animation clock; it
 * computes the next alpha and posts messages, and TakeFadeStep, run from WndProc, does the window
 * work. A finished fade-in starts the timer whose WM_TIMER message leads to AnimatedHide. fAlfa,
 * the two marks and fRepaintPosted carry the state between the two sides.
 */
#include "vexo/controls/hints/notify_window.h"

#include <algorithm>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/system.h"
#include "vexo/win/timers.h"
#include "vexo/win/window.h"

namespace vexo {
namespace {

constexpr char16_t kDefaultStyles[] =
    u".htnotifywindow {position: relative; height: 80%; width: 95%; font-family: 'Segoe UI'; "
    u"background-color: #888; border: solid white 1px; border-radius: 20px; text-align: center; "
    u"color: #fefefe; font-size: 20px; padding: 10 10 10 10;} td {text-align: center; color: #fefefe; "
    u"padding: 0 5 }";
// The colour key of the window, as a Windows colour and as the pixel the buffer holds.
constexpr uint32_t kNotifyKey = 0xFFFFFE;
// The Windows colour has red in its lowest byte and the pixel has blue there: both spell red FE,
// green FF, blue FF.
constexpr uint32_t kNotifyKeyPixel = 0xFFFEFFFF;
constexpr int32_t kFullAlfa = 230;
constexpr int32_t kFirstAlfa = 10;
// Fade frames when the clock's step does not divide the fade.
constexpr int32_t kDefaultFrames = 10;
constexpr uintptr_t kShowTimer = 1;
constexpr int32_t kDefaultWidth = 600;
constexpr int32_t kDefaultHeight = 150;
constexpr int32_t kDefaultShowTime = 2000;

// Where a window of Size starts to stand centred in Screen, or at At when that is not negative.
int32_t Placed(int32_t At, int32_t Size, int32_t Screen) {
  // Zero is a real position. For Size 600 on a Screen of 1920, a negative At gives (1920 - 600) /
  // 2 = 660.
  return At >= 0 ? At : (Screen - Size) / 2;
}

// The background rule is added after the default styles and has the same selector, so it wins the
// cascade.
win::HWND NotifyWith(const String& Icon, const String& Text, const String& Background) {
  return HtNotify(Icon + u" " + Text, kDefaultShowTime, kDefaultWidth, kDefaultHeight, -1, -1,
                  u".htnotifywindow {background: " + Background + u"}");
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtNotifyWindow, vcl::THintWindow)

THtNotifyWindow::THtNotifyWindow(vcl::TComponent* AOwner) : vcl::THintWindow(AOwner) {
  CurrentDPI = vcl::Screen().PixelsPerInch();
  fStyles.Add(kDefaultStyles);
  SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
}

THtNotifyWindow::~THtNotifyWindow() {
  // The clock's callback captures this object, so it is dropped before the memory goes; a clock
  // that does not exist is not created for it.
  if (TAnimationThread* clock = HtExistingAnimationThread()) clock->Unsubscribe(this);
  if (fTimerRunning && HandleAllocated()) win::KillTimer(Handle(), kShowTimer);
}

void THtNotifyWindow::CreateParams(vcl::TCreateParams& Params) {
  vcl::THintWindow::CreateParams(Params);
  Params.Style = win::WS_POPUP | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
  Params.ExStyle = win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW;
  Params.WindowClass.style &= ~win::CS_DROPSHADOW;
  Params.WndParent = win::ApplicationWindow();
}

void THtNotifyWindow::BuildDoc() {
  fDoc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  fDoc->Surface->DPI = CurrentDPI;
  fDoc->Surface->SetScale(float(CurrentDPI) / 96);
  fDoc->DoubleBuffered = true;
  fDoc->DefaultTextColor = 0xFF000000;
  fDoc->Styles->Parse(fStyles.Text());
  fDoc->Parse(
      u"<div class=\"htnotifywindow\"><table width=\"100%\" height=\"100%\"><tr><td width=\"100%\" "
      u"style=\"vertical-align: middle\">" +
      HTML + u"</td></tr></table></div>");
  // The window's device pixels in document pixels, so the box fits at any DPI.
  const int32_t width = rtl::Round(Width() * 96.0 / CurrentDPI);
  const int32_t height = rtl::Round(Height() * 96.0 / CurrentDPI);
  fDoc->ClientWidth = width;
  fDoc->ClientHeight = height;
  fDoc->RecalcStyles();
  fDoc->CalcSize(width, height);
}

void THtNotifyWindow::Paint() {
  // The document is built at the first paint after a show and kept, so the fade-out still draws it
  // when fShowing is false.
  if (!fDoc && !fShowing) return;
  if (!fDoc) BuildDoc();
  gfx::TBitmap32* target = Canvas().Target();
  if (!target) return;
  const THtNode* box = fDoc->Body() ? fDoc->Body()->FirstChildTag() : nullptr;
  const auto* element = dynamic_cast<const TElement*>(box);
  // Without a shadow round the box, the corners outside its rounded border are keyed out.
  if (!element || !element->Style() || !element->Style()->BoxShadow)
    gfx::Fill(*target, ClientRect(), kNotifyKeyPixel);
  fDoc->Draw(target, ClientRect(), Canvas().ClipRect(), 0, 0);
}

void THtNotifyWindow::AnimatedShow(int32_t ALeft, int32_t ATop) {
  const int32_t left = Placed(ALeft, Width(), vcl::Screen().Width());
  const int32_t top = Placed(ATop, Height(), vcl::Screen().Height());
  SetBounds(left, top, Width(), Height());
  fWindow = Handle();
  win::SetWindowPos(fWindow, win::HWND_TOPMOST, left, top, Width(), Height(), win::SWP_NOACTIVATE);
  // Set before the window is shown, so its first frame appears at alpha 10 and not opaque.
  win::SetLayeredWindowAttributes(fWindow, kNotifyKey, kFirstAlfa, win::LWA_COLORKEY | win::LWA_ALPHA);
  SetVisible(true);
  win::ShowWindow(fWindow, win::SW_SHOWNOACTIVATE);
  fHiddenMark = false;
  fShowing = true;
  fAlfa = kFirstAlfa;
  Subscribe();
}

void THtNotifyWindow::AnimatedHide() {
  // The clock calls nothing of the earlier fade once Unsubscribe returned.
  HtAnimationThread().Unsubscribe(this);
  // A fade-in that had just finished may have left its mark; clearing it keeps TakeFadeStep from
  // starting the show timer during the fade-out.
  fShownMark = false;
  fShowing = false;
  fAlfa = kFullAlfa;
  Subscribe();
}

void THtNotifyWindow::Subscribe() {
  TAnimationThread& clock = HtAnimationThread();
  clock.Unsubscribe(this);
  clock.Subscribe([this](int32_t Step) { Animate(Step); }, this);
}

void THtNotifyWindow::Animate(int32_t Step) {
  // With an AnimationTime of 200 and a Step of 20 there are 10 frames and delta is 23: from 10 the
  // alpha runs 33, 56 and so on to 217, and the tenth step, 240, is cut to 230 and ends the fade.
  int32_t frames = Step > 0 ? AnimationTime.load() / Step : 0;
  if (frames <= 0) frames = kDefaultFrames;
  // A fade longer than 230 steps still moves.
  const int32_t delta = std::max(1, kFullAlfa / frames);
  int32_t alfa = fAlfa.load();
  TAnimationThread& clock = *HtExistingAnimationThread();
  if (fShowing) {
    alfa += delta;
    if (alfa > kFullAlfa) {
      alfa = kFullAlfa;
      clock.Unsubscribe(this);
      fShownMark = true;
    }
  } else {
    alfa -= delta;
    if (alfa <= 0) {
      alfa = 0;
      clock.Unsubscribe(this);
      fHiddenMark = true;
    }
  }
  fAlfa = alfa;
  // fAlfa is stored before the post, and one pending message is enough: steps that arrive
  // meanwhile only update the value it will read.
  if (!fRepaintPosted.exchange(true)) win::PostMessage(fWindow, kHtNotifyRepaintMessage, 0, 0);
  // Posted after the repaint message, so the window is hidden before it is released.
  if (alfa == 0 && !fShowing && FreeAfterHide) win::PostMessage(fWindow, kHtNotifyFreeMessage, 0, 0);
}

void THtNotifyWindow::TakeFadeStep() {
  // Cleared before fAlfa and the marks are read, so a step that comes later posts a new message
  // and is not lost.
  fRepaintPosted = false;
  win::SetLayeredWindowAttributes(Handle(), kNotifyKey, uint8_t(fAlfa.load()),
                                  win::LWA_COLORKEY | win::LWA_ALPHA);
  if (fShownMark.exchange(false)) {
    // ShowTime counts from the end of the fade-in; a negative value is taken as 0.
    win::SetTimer(Handle(), kShowTimer, uint32_t(std::max(ShowTime, 0)));
    fTimerRunning = true;
  }
  if (fHiddenMark.exchange(false)) SetVisible(false);
  Invalidate();
}

void THtNotifyWindow::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case kHtNotifyRepaintMessage:
      TakeFadeStep();
      return;
    case kHtNotifyFreeMessage:
      HtAnimationThread().Unsubscribe(this);
      fDoc.reset();
      vcl::ReleaseControl(this);
      return;
    case win::WM_TIMER:
      if (uintptr_t(Message.WParam) != kShowTimer) break;
      // A Windows timer repeats until killed, so this makes it fire once.
      win::KillTimer(Handle(), kShowTimer);
      fTimerRunning = false;
      AnimatedHide();
      return;
    case win::WM_DPICHANGED:
      // The new DPI applies to what is drawn from now on; the box keeps its layout.
      CurrentDPI = win::HighWord(uintptr_t(Message.WParam));
      if (fDoc) fDoc->Surface->DPI = CurrentDPI;
      return;
    case win::WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case win::WM_NCPAINT:
      Message.Result = 0;
      return;
  }
  vcl::THintWindow::WndProc(Message);
}

win::HWND HtNotify(const String& HTML, int32_t ShowTime, int32_t Width, int32_t Height, int32_t Left,
                   int32_t Top, const String& CSS) {
  auto* window = new THtNotifyWindow(nullptr);
  const int32_t dpi = vcl::Screen().PixelsPerInch();
  // Negative positions are clamped only for this first placement; AnimatedShow gets the raw values
  // and centres on them.
  window->SetBounds(std::max(Left, 0), std::max(Top, 0), win::MulDiv(Width, dpi, 96),
                    win::MulDiv(Height, dpi, 96));
  window->Styles().Add(CSS);
  window->HTML = HTML;
  window->ShowTime = ShowTime;
  // No caller owns the window: it releases itself after the fade-out, and the returned handle is
  // valid only until then.
  window->FreeAfterHide = true;
  window->AnimatedShow(Left, Top);
  return window->Handle();
}

win::HWND HtNotify(const String& HTML, const String& CSS) {
  return HtNotify(HTML, kDefaultShowTime, kDefaultWidth, kDefaultHeight, -1, -1, CSS);
}

win::HWND HtNotifyError(const String& Text) {
  return NotifyWith(
      u"<img style=\"vertical-align: middle\" src=\"_dialogicons/error\" style=\"vertical-align: middle\">",
      Text, u"darkred");
}

win::HWND HtNotifyInfo(const String& Text) {
  return NotifyWith(u"<img style=\"vertical-align: middle; \" src=\"_dialogicons/information\">", Text,
                    u"green");
}

win::HWND HtNotifyWarning(const String& Text) {
  return NotifyWith(u"<img style=\"vertical-align: middle; \" src=\"_dialogicons/warning\">", Text,
                    u"darkorange");
}

}  // namespace vexo
