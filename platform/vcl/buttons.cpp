#include "vexo/vcl/buttons.h"

#include "vexo/vcl/canvas.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 25;
constexpr int32_t kToggleWidth = 97;
constexpr int32_t kToggleHeight = 17;
constexpr int32_t kBoxSize = 13;
constexpr int32_t kBoxToCaption = 4;

bool Inside(const TControl& Control, int32_t X, int32_t Y) {
  return X >= 0 && Y >= 0 && X < Control.Width() && Y < Control.Height();
}

void DrawCaption(TCanvas& Canvas, rtl::TRect R, const String& Caption, uint32_t State, uint32_t Format) {
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(State & ODS_DISABLED ? clBtnShadow : clWindowText);
  Canvas.TextRect(R, Caption, Format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TButtonControl, TWinControl)
VEXO_IMPLEMENT_CLASS(TButton, TButtonControl)
VEXO_IMPLEMENT_CLASS(TToggleButton, TButtonControl)
VEXO_IMPLEMENT_CLASS(TCheckBox, TToggleButton)
VEXO_IMPLEMENT_CLASS(TRadioButton, TToggleButton)

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
  SetColor(clBtnFace);
}

void TButtonControl::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  Invalidate();
}

void TButtonControl::SetChecked(bool Value) {
  if (Value == fChecked) return;
  fChecked = Value;
  Invalidate();
}

void TButtonControl::Click() {
  if (!Enabled()) return;
  Toggle();
  if (OnClick) OnClick(this);
}

void TButtonControl::SetPressed(bool Value) {
  if (Value == fPressed) return;
  fPressed = Value;
  Invalidate();
}

void TButtonControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= BS_PUSHBUTTON;
}

void TButtonControl::CreateWnd() {
  TWinControl::CreateWnd();
  fButtonStyle = win::GetWindowStyle(Handle()) & BS_TYPEMASK;
}

void TButtonControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_SETSTYLE:
      fButtonStyle = static_cast<uint32_t>(Message.WParam) & BS_TYPEMASK;
      Invalidate();
      return;
    case CN_DRAWITEM: {
      auto* item = reinterpret_cast<TDrawItemStruct*>(Message.LParam);
      DrawButton(*item->Canvas, item->rcItem, item->itemState);
      Message.Result = 1;
      return;
    }
    case win::WM_KEYUP:
      if (Message.WParam == win::VK_SPACE && fPressed) {
        SetPressed(false);
        Click();
        return;
      }
      break;
    case win::WM_KILLFOCUS:
      SetPressed(false);
      break;
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

void TButtonControl::MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == mbLeft && Enabled()) {
    if (CanFocus() && HandleAllocated()) SetFocus();
    SetPressed(true);
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  if (MouseCapture()) SetPressed(Inside(*this, X, Y));
  TWinControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  const bool click = Button == mbLeft && fPressed && Inside(*this, X, Y);
  if (Button == mbLeft) SetPressed(false);
  TWinControl::MouseUp(Button, Shift, X, Y);
  if (click) Click();
}

void TButtonControl::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  if (Key == win::VK_SPACE && Enabled()) SetPressed(true);
}

uint32_t TButtonControl::DrawState() {
  uint32_t state = 0;
  if (fPressed) state |= ODS_SELECTED;
  if (Focused()) state |= ODS_FOCUS;
  if (!Enabled()) state |= ODS_DISABLED;
  if (fChecked) state |= ODS_CHECKED;
  return state;
}

void TButtonControl::PaintWindow(TCanvas& Canvas) {
  TDrawItemStruct item;
  item.CtlType = ODT_BUTTON;
  item.itemState = DrawState();
  item.Canvas = &Canvas;
  item.rcItem = ClientRect();
  if (fButtonStyle == BS_OWNERDRAW) {
    Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item));
  } else {
    DrawButton(Canvas, item.rcItem, item.itemState);
  }
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, kButtonWidth, kButtonHeight);
  ClearMoveLog();
}

void TButton::DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(Rect);
  const bool down = State & ODS_SELECTED;
  Frame3D(Canvas, Rect, down ? clBtnShadow : clBtnHighlight, down ? clBtnHighlight : clBtnShadow);
  rtl::TRect text = Rect;
  if (down) text = {Rect.Left + 1, Rect.Top + 1, Rect.Right + 1, Rect.Bottom + 1};
  DrawCaption(Canvas, text, Caption(), State, DT_CENTER);
  if (State & ODS_FOCUS) Canvas.DrawFocusRect({Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3});
}

TToggleButton::TToggleButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, kToggleWidth, kToggleHeight);
  ClearMoveLog();
}

void TToggleButton::DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(Rect);
  const int32_t top = Rect.Top + (Rect.Bottom - Rect.Top - kBoxSize) / 2;
  const rtl::TRect box{Rect.Left, top, Rect.Left + kBoxSize, top + kBoxSize};
  Canvas.Brush().SetColor(State & (ODS_SELECTED | ODS_DISABLED) ? clBtnFace : clWindow);
  Canvas.FillRect(box);
  Frame3D(Canvas, box, clBtnShadow, clBtnHighlight);
  if (State & ODS_CHECKED) {
    Canvas.Brush().SetColor(State & ODS_DISABLED ? clBtnShadow : clWindowText);
    Canvas.FillRect({box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3});
  }
  DrawCaption(Canvas, {box.Right + kBoxToCaption, Rect.Top, Rect.Right, Rect.Bottom}, Caption(), State,
              DT_LEFT);
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TToggleButton::CreateParams(Params);
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TToggleButton::CreateParams(Params);
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

void TRadioButton::SetChecked(bool Value) {
  TToggleButton::SetChecked(Value);
  if (!Value || !Parent()) return;
  for (int32_t i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
      sibling->SetChecked(false);
}

}  // namespace vexo::vcl
