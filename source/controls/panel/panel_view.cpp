// The view: scrolling within the document, the panel's own scroll bars, the window's parameters,
// zoom and DPI, and the messages the panel answers itself.
#include <algorithm>
#include <cstdlib>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"
#include "vexo/win/scroll_bars.h"
#include "vexo/win/system.h"
#include "vexo/win/window.h"

namespace vexo {
namespace {

// DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS.
constexpr intptr_t kDialogCodes = 131;

int32_t Rounded(double x) {
  return static_cast<int32_t>(rtl::Round(x));
}

// False when the document has no canvas class, in which case Scroll moves the pixels already on
// the screen.
bool BackEndRepaintsWhole(const THtDocument& D) {
  const THtCanvasClass* canvasClass = D.CanvasClass();
  return canvasClass && canvasClass->GetFlags().Contains(hcfFullRepaint);
}

bool BackEndCachesTextWidth(const THtDocument& D) {
  const THtCanvasClass* canvasClass = D.CanvasClass();
  return canvasClass && canvasClass->GetFlags().Contains(hcfCacheTextWidth);
}

}  // namespace

// The larger of the laid-out width and the content width, in device pixels: 800 document units at
// a scale of 1.5 give 1200. FDoc must be set, so Scroll and UpdateScrollBars test it before they
// call this.
int32_t THtPanel::DeviceDocWidth() const {
  return Rounded(std::max(FDoc->CalcWidth(), FDoc->ContentWidth) * ScaleFactor());
}

int32_t THtPanel::DeviceDocHeight() const {
  return Rounded(std::max(FDoc->CalcHeight(), FDoc->ContentHeight) * ScaleFactor());
}

// True only while an enabled style other than the system's is active. Scroll and UpdateScrollBars
// then push the window to paint at once.
bool THtPanel::StyleHandlesMessages() {
  const std::shared_ptr<const vcl::TCustomStyleServices> style = vcl::StyleServices();
  return style && style->Enabled() && !style->IsSystemStyle();
}

bool THtPanel::HasChildWindows() {
  return HandleAllocated() && win::HasChildWindows(Handle());
}

// With child windows the redraw has to reach them too, and Erase plays no part on that branch.
void THtPanel::InvalidateClient(bool Erase) {
  if (!HandleAllocated()) return;
  if (HasChildWindows())
    win::RedrawWindow(Handle(), nullptr, win::RDW_ALLCHILDREN | win::RDW_INVALIDATE);
  else
    win::InvalidateRect(Handle(), nullptr, Erase);
}

// DX and DY are relative moves in device pixels, positive towards the document's end. The offsets
// change even without a window handle; only the screen work needs one.
void THtPanel::Scroll(int32_t DX, int32_t DY, bool AUpdateScrollBars) {
  if (!FDoc) return;
  const int32_t docHeight = DeviceDocHeight();
  const int32_t docWidth = DeviceDocWidth();
  const int32_t clientWidth = ClientWidth();
  const int32_t clientHeight = ClientHeight();
  // A document that fits has no scrolled position, so whatever was asked becomes the move back to
  // 0.
  if (clientHeight >= docHeight) DY = -OffsetY;
  if (clientWidth >= docWidth) DX = -OffsetX;
  if (DX == 0 && DY == 0) return;

  // The outer max comes last so that a document smaller than the client gives 0, not a negative
  // offset. With a height of 1000, a client of 300, OffsetY 650 and DY 100, y is min(750, 700) =
  // 700 and DY shrinks to 50 below.
  const int32_t x = std::max(std::min(OffsetX + DX, docWidth - clientWidth), 0);
  const int32_t y = std::max(std::min(OffsetY + DY, docHeight - clientHeight), 0);
  DX = x - OffsetX;
  DY = y - OffsetY;
  OffsetX = x;
  OffsetY = y;
  // Queries before the next paint see the new view.
  FDoc->FDocOffsetX = static_cast<float>(-x / ScaleFactor());
  // The document holds its offset negated and in its own units: 300 device pixels at a scale of
  // 1.5 become -200.
  FDoc->FDocOffsetY = static_cast<float>(-y / ScaleFactor());
  FDoc->ResetCache();

  if (HandleAllocated()) {
    const win::HWND window = Handle();
    const rtl::TRect client = ClientRect();
    // After a move of a full client or more no old pixel stays in view, and with a repaint or
    // layout pending the old pixels are stale. Either way the whole client is invalidated instead
    // of just the uncovered strip.
    if (std::abs(DY) >= clientHeight || std::abs(DX) >= clientWidth || FDoc->NeedFullRepaint() ||
        FDoc->NeedRecalc() || FDoc->NeedRepaint) {
      if (FDoc->NeedFullRepaint()) {
        // The empty clip rectangle keeps the client's pixels where they are, while
        // SW_SCROLLCHILDREN still moves the child windows.
        const rtl::TRect none{};
        win::ScrollWindowEx(window, -DX, -DY, nullptr, &none, win::SW_SCROLLCHILDREN);
      } else {
        win::ScrollWindowEx(window, -DX, -DY, &client, &client, win::SW_SCROLLCHILDREN);
      }
      InvalidateClient(true);
    } else if (DX != 0 || DY != 0) {
      // Copying pixels gains nothing when the back end redraws everything anyway. Child windows
      // still need ScrollWindowEx to move them, so they rule this shortcut out.
      if (!HasChildWindows() && BackEndRepaintsWhole(*FDoc)) {
        Paint();
      } else {
        // The content moves against the offset, hence the minus signs. SW_INVALIDATE marks the
        // uncovered strip for the next paint.
        win::ScrollWindowEx(window, -DX, -DY, &client, &client, win::SW_INVALIDATE | win::SW_SCROLLCHILDREN);
        if (StyleHandlesMessages()) win::UpdateWindow(window);
      }
    }
  }
  UpdateScrollBars();
  FDoc->RunImmediateEvent(u"scroll");
}

// The horizontal range is in device pixels as Scroll and OffsetX are: dividing it by DPIScale, as
// the vertical one is not, made it too small above 96 DPI.
void THtPanel::UpdateScrollBars() {
  if (!FDoc) return;
  const int32_t docHeight = DeviceDocHeight();
  const int32_t docWidth = DeviceDocWidth();
  // The document has become shorter than the client, so the view returns to the top. This comes
  // before the handle test because the offset matters without a window too.
  if (docHeight < ClientHeight() && OffsetY != 0) ScrollY(-OffsetY);
  if (!HandleAllocated()) return;
  const win::HWND window = Handle();
  const auto setBar = [window](int32_t Bar, int32_t Max, int32_t Page, int32_t Position) {
    win::TScrollInfo info;
    info.fMask = win::SIF_ALL;
    win::GetScrollInfo(window, Bar, info);
    info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    info.nMin = 0;
    info.nMax = Max;
    info.nPage = static_cast<uint32_t>(std::max(Page, 0));
    info.nPos = Position;
    win::SetScrollInfo(window, Bar, info, true);
  };
  if (VBarVisible) {
    // Pulls the view back when the document ends above the client's bottom edge: height 1000,
    // offset 800 and client 300 leave 200 to show, so it scrolls by -100 to 700.
    if (OffsetY > 0 && docHeight - OffsetY < ClientHeight()) ScrollY(docHeight - OffsetY - ClientHeight());
    const int32_t clientHeight = ClientHeight();
    // Windows hides a bar whose page covers the range from 0 to nMax inclusive. For a document of
    // exactly the client's 300 pixels, nMax 299 makes 300 positions and hides the bar; 300 would
    // leave it showing.
    setBar(win::SB_VERT, docHeight == clientHeight ? docHeight - 1 : docHeight, clientHeight, OffsetY);
  }
  if (HBarVisible) {
    if (ClientWidth() >= docWidth && OffsetX != 0) ScrollX(-OffsetX);
    const int32_t clientWidth = ClientWidth();
    // One pixel of overflow is tolerated: with a client of 300, a width of 301 gives nMax 299 and
    // no bar, while 302 gives nMax 302 and a bar.
    setBar(win::SB_HORZ, clientWidth + 1 < docWidth ? docWidth : docWidth - 2, clientWidth, OffsetX);
  }
  if ((VBarVisible || HBarVisible) && StyleHandlesMessages()) win::SendMessage(window, win::WM_NCPAINT, 0, 0);
}

void THtPanel::CreateParams(vcl::TCreateParams& Params) {
  vcl::TPanel::CreateParams(Params);
  Params.Style |= win::WS_TABSTOP;
  // hsbAlways and hsbAuto alike: the window has the bar, hidden while the range fits in the page.
  VBarVisible = FVScrollBar != hsbNone;
  HBarVisible = FHScrollBar != hsbNone;
  if (VBarVisible) Params.Style |= win::WS_VSCROLL;
  if (HBarVisible) Params.Style |= win::WS_HSCROLL;
}

// Aligned children move with the document.
void THtPanel::AdjustClientRect(rtl::TRect& Rect) {
  // An axis without a bar keeps its children at 0, whatever the offset.
  const int32_t left = HBarVisible ? -OffsetX : 0;
  const int32_t top = VBarVisible ? -OffsetY : 0;
  Rect = {left, top, left + ClientWidth(), top + ClientHeight()};
  vcl::TPanel::AdjustClientRect(Rect);
}

// ---- Zoom and DPI.

int32_t THtPanel::GetScale() const {
  if (!FDoc) return 100;
  // The DPI share is taken out, so the answer is the user's zoom: a factor of 1.5 at 144 DPI is
  // 100 percent.
  return Rounded(ScaleFactor() * 100 * 96 / CurrentDPI);
}

// Turns a percentage into the surface's factor, the reverse of GetScale: 200 at 144 DPI gives 3.0.
// An unchanged factor returns early, without layout or repaint.
void THtPanel::SetScale(int32_t Value) {
  if (!FDoc) return;
  const auto factor = static_cast<float>(Value / 100.0 * CurrentDPI / 96.0);
  const float current = FDoc->Surface->ScaleFactor();
  if (factor == current) return;
  // The view's middle stays where it was.
  const double ratio = static_cast<double>(factor) / current;
  const int32_t height = InnerHeight();
  // With a height of 400, an offset of 100 and a ratio of 2, the middle at 300 moves to 600, so
  // the offset becomes 400. Only the lower bound is kept here; UpdateScrollBars pulls back a view
  // past the end on an axis that has its bar.
  OffsetY = std::max(Rounded((height / 2.0 + OffsetY) * ratio - height / 2.0), 0);
  if (!FDoc->AdaptiveZoom) {
    const int32_t width = InnerWidth();
    OffsetX = std::max(Rounded((width / 2.0 + OffsetX) * ratio - width / 2.0), 0);
  }
  FDoc->Surface->SetScale(factor);
  // The old layout is kept through a zoom in progress, and also when the back end caches text
  // widths and the zoom is not adaptive.
  if (!fInZoom && (FDoc->AdaptiveZoom || !BackEndCachesTextWidth(*FDoc))) FDoc->SetNeedRecalc(true);
  UpdateScrollBars();
  Repaint();
}

void THtPanel::SetDPI(int32_t NewDPI) {
  if (!FDoc) {
    CurrentDPI = NewDPI;
    return;
  }
  // The percentage must be read before CurrentDPI changes. Going from 96 to 144 at 100 percent,
  // SetScale then gets 100 and sets 1.5; read afterwards it would be 67, and the factor would stay
  // near 1.
  const int32_t scale = GetScale();
  CurrentDPI = NewDPI;
  FDoc->Surface->DPI = NewDPI;
  SetScale(scale);
  if (FDoc->AdaptiveZoom) {
    FDoc->Recalc();
    Repaint();
  }
}

void THtPanel::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  // M over D is the new DPI over the old: 96 with 144/96 becomes 144. Other rescaling leaves the
  // document's zoom alone.
  if (isDpiChange) SetDPI(win::MulDiv(CurrentDPI, M, D));
  vcl::TPanel::ChangeScale(M, D, isDpiChange);
}

// ---- Messages.

// Posted by the animation thread of a library host; harmless in any other.
void THtPanel::HTAnimate() {
  if (!FDoc) return;
  // Styles go before layout, because new styles can call for the layout that NeedRecalc reports
  // next.
  if (FDoc->Changed()) {
    FDoc->CalcStyle(FDoc->Styles.get());
    FDoc->SetChanged(false);
  }
  if (FDoc->NeedRecalc()) FDoc->Recalc();
  Repaint();
}

// A case that returns without calling the base is answered here entirely; the colour and font
// cases let the base go first, then pass the new values to the document.
void THtPanel::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_ERASEBKGND:
      // The document paints every pixel: erase only without one.
      if (!FDoc) vcl::TPanel::WndProc(Message);
      // A nonzero result tells Windows that the background is done, which avoids a flash before
      // the paint.
      Message.Result = 1;
      return;
    case win::WM_GETDLGCODE:
      Message.Result = kDialogCodes;
      return;
    case vcl::CM_COLORCHANGED:
      vcl::TPanel::WndProc(Message);
      if (!FDoc) return;
      FDoc->DefaultBackgroundColor = ControlColortoARGB(this, Color());
      FDoc->RecalcStyles();
      Repaint();
      return;
    case vcl::CM_FONTCHANGED:
      vcl::TPanel::WndProc(Message);
      if (!FDoc) return;
      ApplyDefaultFont(*FDoc, false);
      FDoc->RecalcStyles();
      // A new font changes text sizes, so it needs a layout; the colour change above needs only
      // styles and a repaint.
      FDoc->Recalc();
      Repaint();
      return;
    case vcl::CM_SYSCOLORCHANGE:
      if (!FDoc) return;
      FDoc->RecalcStyles();
      Paint();
      return;
    case win::WM_VSCROLL:
    case win::WM_HSCROLL:
      // A scroll-bar control's messages (lParam its window) are not the panel's own bars'.
      if (Message.LParam != 0) {
        vcl::TPanel::WndProc(Message);
      } else if (Message.Msg == win::WM_VSCROLL) {
        WMVScroll(Message);
      } else {
        WMHScroll(Message);
      }
      return;
    case vcl::CM_MOUSELEAVE:
      vcl::TPanel::WndProc(Message);
      CMMouseLeave();
      return;
    case kHtAnimationRepaintMessage:
      HTAnimate();
      return;
    default:
      vcl::TPanel::WndProc(Message);
  }
}

}  // namespace vexo
