/*
 * Shows pop-up hints in borrowed or custom-drawn windows that never take the focus. A custom hint
 * makes its window on the first ShowHint, sizes it from text and image, places it and activates
 * it; the window's Paint then comes back to the hint's PaintHint. The window keeps a reference to
 * its hint, so it must not outlive it. Hiding leaves the window object in place for the next show.
 */
#include "vexo/vcl/hints.h"

#include <algorithm>

#include "vexo/gfx/bitmap32.h"
#include "vexo/vcl/screen.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Room around a hint's text, and between its image and the text.
constexpr int32_t kTextRoom = 8;
constexpr int32_t kImageRoom = 4;
constexpr int32_t kCaptionIndent = 2;

}  // namespace

VEXO_IMPLEMENT_CLASS(THintWindow, TCustomControl)
VEXO_IMPLEMENT_CLASS(TCustomHintWindow, THintWindow)
VEXO_IMPLEMENT_CLASS(TCustomHint, TComponent)
VEXO_IMPLEMENT_CLASS(TBalloonHint, TCustomHint)

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // The base class's style is replaced outright, while its extended style is only added to.
  Params.Style = win::WS_POPUP | win::WS_BORDER;
  // A hint shows what lies under the pointer: the pointer goes on to that.
  Params.ExStyle |= win::WS_EX_TOOLWINDOW | win::WS_EX_TOPMOST | win::WS_EX_TRANSPARENT;
}

void THintWindow::ActivateHint(const rtl::TRect& Rect, const String& Text) {
  fCaption = Text;
  SetBounds(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  // Neither this call nor the ShowWindow below activates the window, so typing stays where it was.
  win::SetWindowPos(Handle(), win::HWND_TOPMOST, Rect.Left, Rect.Top, Width(), Height(), win::SWP_NOACTIVATE);
  SetVisible(true);
  win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
  // Place and size may be the same as for the last hint while the text is new, so a repaint is
  // asked for outright.
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  SetVisible(false);
}

void THintWindow::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
  rtl::TRect r = ClientRect();
  r.Left += kCaptionIndent;
  r.Top += kCaptionIndent;
  Canvas().Brush().SetStyle(bsClear);
  Canvas().TextRect(r, fCaption, DT_NOPREFIX | DT_WORDBREAK);
}

TCustomHintWindow::TCustomHintWindow(TComponent* AOwner, TCustomHint& AHint)
    : THintWindow(AOwner), fHint(AHint) {}

void TCustomHintWindow::CreateParams(TCreateParams& Params) {
  THintWindow::CreateParams(Params);
  // The hint draws its own frame round its own shape; a window border would frame the keyed-out
  // corners too.
  Params.Style &= ~win::WS_BORDER;
  // SetLayeredWindowAttributes in ShowHint takes effect only on a window with this style.
  Params.ExStyle |= win::WS_EX_LAYERED;
}

void TCustomHintWindow::Paint() {
  fHint.PaintHint(*this);
}

TCustomHint::TCustomHint(TComponent* AOwner) : TComponent(AOwner) {}

TCustomHint::~TCustomHint() = default;

void TCustomHint::SetImages(TCustomImageList* Value) {
  if (Value == fImages) return;
  fImages = Value;
  // The list belongs to someone else; the notice lets Notification drop the pointer when the list
  // goes.
  if (Value) FreeNotification(Value);
}

void TCustomHint::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == fImages) fImages = nullptr;
}

// Title and description on separate lines; when one is empty the other stands alone, with no blank
// line.
String TCustomHint::Text() const {
  if (fTitle.empty()) return fDescription;
  if (fDescription.empty()) return fTitle;
  return fTitle + u"\n" + fDescription;
}

// Null without a list or with an index outside it; measuring and painting then both leave out the
// image's room.
const gfx::TBitmap32* TCustomHint::Image() const {
  return fImages ? fImages->Image(fImageIndex) : nullptr;
}

void TCustomHint::SetHintSize(TCustomHintWindow& HintWindow) {
  gfx::TBitmap32 scratch(1, 1);
  TCanvas measure;
  // Measuring needs a target but draws nothing, so one pixel is enough.
  measure.BindBitmap(scratch);
  measure.Font().Assign(HintWindow.Font());
  rtl::TRect text;
  measure.TextRect(text, Text(), DT_CALCRECT | DT_NOPREFIX);
  int32_t width = text.Right + kTextRoom;
  int32_t height = text.Bottom + kTextRoom;
  // Text of 100 by 16 gives 108 by 24; a 32 by 32 image makes that 144 by 36.
  if (const gfx::TBitmap32* image = Image()) {
    width += image->Width() + kImageRoom;
    height = std::max(height, image->Height() + kImageRoom);
  }
  HintWindow.SetBounds(HintWindow.Left(), HintWindow.Top(), width, height);
}

void TCustomHint::PaintHint(TCustomHintWindow& HintWindow) {
  TCanvas& canvas = HintWindow.Canvas();
  const rtl::TRect r = HintWindow.ClientRect();
  canvas.Brush().SetColor(clInfoBk);
  canvas.FillRect(r);
  canvas.Brush().SetColor(clBlack);
  canvas.FrameRect(r);
  // These offsets must agree with SetHintSize: half the text room lies on each side, and a
  // 32-pixel image moves the text from 4 to 40.
  int32_t left = kTextRoom / 2;
  if (const gfx::TBitmap32* image = Image()) {
    if (gfx::TBitmap32* target = canvas.Target())
      fImages->Draw(fImageIndex, *target, kImageRoom / 2, kImageRoom / 2);
    left += image->Width() + kImageRoom;
  }
  rtl::TRect text{left, kTextRoom / 2, r.Right, r.Bottom};
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(clBlack);
  canvas.TextRect(text, Text(), DT_NOPREFIX);
}

void TCustomHint::ShowHint(rtl::TPoint Point) {
  if (!fWindow) fWindow = std::make_unique<TCustomHintWindow>(nullptr, *this);
  TCustomHintWindow& window = *fWindow;
  SetHintSize(window);
  const int32_t width = window.Width();
  const int32_t height = window.Height();
  const int32_t screenWidth = Screen().Width();
  const int32_t screenHeight = Screen().Height();
  // Centred on the point, then pushed back onto the screen: 200 wide at X 1900 of 1920 starts at
  // 1720, not 1800. The outer max comes last, so a hint wider than the screen starts at 0.
  const int32_t left = std::max(0, std::min(Point.X - width / 2, screenWidth - width));
  int32_t top = Point.Y;
  window.SetPopAbove(top + height > screenHeight);
  // The hint's bottom edge now touches the point: 40 high at Y 1060 of 1080 would end at 1100, so
  // it starts at 1020.
  if (window.PopAbove()) top = Point.Y - height;
  window.ActivateHint({left, top, left + width, top + height}, Text());
  // Pixels painted clLime become see-through. Only the colour key is applied, so the 255 has no
  // effect.
  win::SetLayeredWindowAttributes(window.Handle(), ColorToRGB(clLime), 255, win::LWA_COLORKEY);
}

void TCustomHint::ShowHint(TControl* Control) {
  // The point is the middle of the control's bottom edge, so the hint hangs centred below it.
  ShowHint(Control->ClientToScreen({Control->Width() / 2, Control->Height()}));
}

void TCustomHint::HideHint() {
  if (fWindow) fWindow->ReleaseHandle();
}

bool TCustomHint::Showing() const {
  // The handle is asked for only once one is known to exist.
  return fWindow && fWindow->HandleAllocated() && win::IsWindowVisible(fWindow->Handle());
}

}  // namespace vexo::vcl
