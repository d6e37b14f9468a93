/*
 * Implements push buttons, picture buttons, check boxes and radio buttons on a common base. Mouse
 * and keyboard input set the pressed state, and letting go over the button or releasing the space
 * bar calls Click, which toggles and then raises OnClick. Painting turns the state into ODS flags
 * and reaches DrawButton directly, or through CN_DRAWITEM when the window style is owner-drawn.
 * Derived classes pick that style in CreateParams, and CreateWnd reads it back from the window.
 */
#include "vexo/vcl/buttons.h"

#include <algorithm>

#include "stock_glyphs.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/form.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 25;
constexpr int32_t kToggleWidth = 97;
constexpr int32_t kToggleHeight = 17;
constexpr int32_t kBoxSize = 13;
constexpr int32_t kBoxToCaption = 4;

// The right and bottom edges are outside: a width of 75 accepts X from 0 to 74.
bool Inside(const TControl& Control, int32_t X, int32_t Y) {
  return X >= 0 && Y >= 0 && X < Control.Width() && Y < Control.Height();
}

void DrawCaption(TCanvas& Canvas, rtl::TRect R, const String& Caption, uint32_t State, uint32_t Format) {
  // A clear brush keeps the text from painting over the face already drawn.
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(State & ODS_DISABLED ? clBtnShadow : clWindowText);
  Canvas.TextRect(R, Caption, Format | DT_SINGLELINE | DT_VCENTER);
}

// Where a glyph and a caption go along the axis they share, from the start of Extent pixels: the
// glyph Margin in (or both centred), the caption Spacing beyond it (or centred in the rest).
struct TRun {
  int32_t Glyph, Caption;
};

// A negative Margin centres glyph and caption as a group, and a negative Spacing centres the
// caption in the room after the glyph. With Extent 100, glyph 16, caption 40, Margin -1 and
// Spacing 4, the glyph starts at 20 and the caption at 40. With Margin 4 and Spacing -1 they start
// at 4 and 40.
TRun PlaceAlong(int32_t Extent, int32_t GlyphSize, int32_t CaptionSize, int32_t Margin, int32_t Spacing) {
  // The gap counts only when both parts exist, so a lone caption or glyph is centred exactly.
  const int32_t gap = GlyphSize > 0 && CaptionSize > 0 ? std::max(Spacing, 0) : 0;
  const int32_t glyph = Margin >= 0 ? Margin : (Extent - GlyphSize - gap - CaptionSize) / 2;
  const int32_t glyphEnd = glyph + GlyphSize;
  return {glyph, Spacing >= 0 ? glyphEnd + gap : glyphEnd + (Extent - glyphEnd - CaptionSize) / 2};
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TButtonControl, TWinControl)
VEXO_IMPLEMENT_CLASS(TButton, TButtonControl)
VEXO_IMPLEMENT_CLASS(TBitBtn, TButton)
VEXO_IMPLEMENT_CLASS(TToggleButton, TButtonControl)
VEXO_IMPLEMENT_CLASS(TCheckBox, TToggleButton)
VEXO_IMPLEMENT_CLASS(TRadioButton, TToggleButton)

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  // Capture keeps mouse messages coming while the button is held outside the control, which
  // MouseMove and MouseUp depend on.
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

// Toggle runs before OnClick, so the handler sees the state after the toggle.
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
  // Taken from the real window rather than from Params, so it holds the type chosen by the most
  // derived CreateParams.
  fButtonStyle = win::GetWindowStyle(Handle()) & BS_TYPEMASK;
}

void TButtonControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_SETSTYLE:
      // Changes only the remembered type, which PaintWindow consults; the message is not passed
      // on.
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
      // Requires the press to be still in effect: losing focus while the space bar is down clears
      // fPressed, and the later release then does not click.
      if (Message.WParam == win::VK_SPACE && fPressed) {
        // Cleared before Click, so the button is already up when the handlers run.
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
  // Dragging off the button while it is held raises it, and dragging back presses it again.
  if (MouseCapture()) SetPressed(Inside(*this, X, Y));
  TWinControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  // Decided before SetPressed clears the flag it depends on. Letting go outside the control
  // cancels the click.
  const bool click = Button == mbLeft && fPressed && Inside(*this, X, Y);
  if (Button == mbLeft) SetPressed(false);
  TWinControl::MouseUp(Button, Shift, X, Y);
  // Comes last, after the inherited mouse handling has finished.
  if (click) Click();
}

void TButtonControl::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // Key is passed by reference and the inherited call runs first, so a handler that changes it can
  // suppress the press.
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
    // Sent as a message so that WndProc overrides can take over the drawing. The item lives on the
    // stack and is valid only during this call.
    Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item));
  } else {
    DrawButton(Canvas, item.rcItem, item.itemState);
  }
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, kButtonWidth, kButtonHeight);
  ClearMoveLog();
}

void TButton::Click() {
  if (!Enabled()) return;
  // The modal result is set before OnClick is raised, so a handler can still change it on the
  // form. With mrNone the form is left alone.
  if (TCustomForm* form = GetParentForm(this); form && fModalResult != mrNone)
    form->SetModalResult(fModalResult);
  TButtonControl::Click();
}

void TButton::DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  // The caption follows the rectangle returned by DrawFace and so moves with a press, while the
  // focus frame below uses the unshifted Rect.
  DrawCaption(Canvas, DrawFace(Canvas, Rect, State), Caption(), State, DT_CENTER);
  DrawFocus(Canvas, Rect, State);
}

// Pressing swaps the light and dark edges. The returned content rectangle is then moved one pixel
// right and down, so what is drawn in it appears to sink.
rtl::TRect TButton::DrawFace(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(Rect);
  const bool down = State & ODS_SELECTED;
  Frame3D(Canvas, Rect, down ? clBtnShadow : clBtnHighlight, down ? clBtnHighlight : clBtnShadow);
  return down ? rtl::TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right + 1, Rect.Bottom + 1} : Rect;
}

void TButton::DrawFocus(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  // Insets the frame by 3 pixels: a 75 by 25 button gets it from (3, 3) to (72, 22).
  if (State & ODS_FOCUS) Canvas.DrawFocusRect({Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3});
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
  fGlyph.SetTransparent(true);
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  struct TStock {
    const char16_t* Caption;
    TModalResult Result;
  };
  // Indexed directly by the kind, so the rows must stay in the order of TBitBtnKind.
  static const TStock kStock[] = {{u"", mrNone},          {u"OK", mrOk},       {u"Cancel", mrCancel},
                                  {u"&Help", mrNone},     {u"&Yes", mrYes},    {u"&No", mrNo},
                                  {u"&Close", mrNone},    {u"Abort", mrAbort}, {u"&Retry", mrRetry},
                                  {u"&Ignore", mrIgnore}, {u"&All", mrAll}};
  fKind = Value;
  // A custom button keeps its present caption, result and glyph.
  if (Value == bkCustom) return;
  SetCaption(kStock[Value].Caption);
  SetModalResult(kStock[Value].Result);
  LoadStockGlyph(Value, fGlyph);
  // The stock picture counts as one cell; an older count of 2 would halve its width in
  // GlyphAndCaptionRects.
  fNumGlyphs = 1;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  fLayout = Value;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int32_t Value) {
  // The lower bound also protects the division by fNumGlyphs in GlyphAndCaptionRects.
  fNumGlyphs = std::clamp(Value, 1, 4);
  Invalidate();
}

void TBitBtn::Click() {
  TButton::Click();
  // Checked again after the click handlers have run, since one of them may have disabled the
  // button.
  if (fKind != bkClose || !Enabled()) return;
  if (TCustomForm* form = GetParentForm(this)) form->Close();
}

void TBitBtn::SetMargin(int32_t Value) {
  fMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int32_t Value) {
  fSpacing = Value;
  Invalidate();
}

// Measures the caption, places both parts along the layout's axis with PlaceAlong, and centres
// them across it. The glyph bitmap holds its cells side by side, so a 64-pixel bitmap with 4 cells
// gives a width of 16.
void TBitBtn::GlyphAndCaptionRects(TCanvas& Canvas, const rtl::TRect& Rect, rtl::TRect& GlyphRect,
                                   rtl::TRect& CaptionRect) {
  rtl::TRect text{0, 0, 0, 0};
  if (!Caption().empty()) Canvas.TextRect(text, Caption(), DT_CALCRECT | DT_SINGLELINE);
  const int32_t glyphWidth = fGlyph.Width() / fNumGlyphs, glyphHeight = fGlyph.Height();
  const int32_t width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  const bool vertical = fLayout == blGlyphTop || fLayout == blGlyphBottom;
  const bool farSide = fLayout == blGlyphRight || fLayout == blGlyphBottom;
  const int32_t extent = vertical ? height : width;
  const int32_t glyphSize = vertical ? glyphHeight : glyphWidth,
                captionSize = vertical ? text.Bottom : text.Right;
  TRun run = PlaceAlong(extent, glyphSize, captionSize, fMargin, fSpacing);
  // Mirrors the run for right and bottom layouts, so Margin counts from the far edge. In an extent
  // of 100, a 16-pixel glyph at 20 moves to 64 and a 40-pixel caption at 40 moves to 20.
  if (farSide) run = {extent - run.Glyph - glyphSize, extent - run.Caption - captionSize};
  // Across the axis both are centred.
  rtl::TPoint glyph{Rect.Left + (width - glyphWidth) / 2, Rect.Top + (height - glyphHeight) / 2};
  rtl::TPoint caption{Rect.Left + (width - text.Right) / 2, Rect.Top + (height - text.Bottom) / 2};
  if (vertical) {
    glyph.Y = Rect.Top + run.Glyph;
    caption.Y = Rect.Top + run.Caption;
  } else {
    glyph.X = Rect.Left + run.Glyph;
    caption.X = Rect.Left + run.Caption;
  }
  GlyphRect = {glyph.X, glyph.Y, glyph.X + glyphWidth, glyph.Y + glyphHeight};
  CaptionRect = {caption.X, caption.Y, caption.X + text.Right, caption.Y + text.Bottom};
}

void TBitBtn::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  // The button type is a number within the mask, not a set of flags, so the inherited type must be
  // cleared before another is put in.
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TBitBtn::DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  const rtl::TRect content = DrawFace(Canvas, Rect, State);
  rtl::TRect glyph, caption;
  GlyphAndCaptionRects(Canvas, content, glyph, caption);
  DrawGlyph(Canvas, {glyph.Left, glyph.Top}, State);
  // The rectangle already has its final position and the size of the text, so the caption is drawn
  // from its left edge and without clipping.
  DrawCaption(Canvas, caption, Caption(), State, DT_LEFT | DT_NOCLIP);
  DrawFocus(Canvas, Rect, State);
}

void TBitBtn::DrawGlyph(TCanvas& Canvas, rtl::TPoint At, uint32_t State) const {
  if (fGlyph.Empty()) return;
  const bool disabled = State & ODS_DISABLED;
  // Cell 0 is the normal picture, cell 1 the disabled one and cell 2 the pressed one. A state
  // without a cell of its own falls back to 0; being disabled wins over being pressed.
  int32_t cell = 0;
  if (disabled && fNumGlyphs > 1)
    cell = 1;
  else if (!disabled && (State & ODS_SELECTED) && fNumGlyphs > 2)
    cell = 2;
  // The last argument is true when a disabled button has no disabled cell and uses the normal
  // picture.
  Canvas.Draw(At.X, At.Y, *GlyphCell(fGlyph, fNumGlyphs, cell, disabled && cell == 0));
}

TToggleButton::TToggleButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, kToggleWidth, kToggleHeight);
  ClearMoveLog();
}

void TToggleButton::DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) {
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(Rect);
  // Centres the box vertically: in the default height of 17 the 13-pixel box starts 2 pixels down.
  const int32_t top = Rect.Top + (Rect.Bottom - Rect.Top - kBoxSize) / 2;
  const rtl::TRect box{Rect.Left, top, Rect.Left + kBoxSize, top + kBoxSize};
  // Pressed and disabled boxes take the face colour instead of the window colour.
  Canvas.Brush().SetColor(State & (ODS_SELECTED | ODS_DISABLED) ? clBtnFace : clWindow);
  Canvas.FillRect(box);
  Frame3D(Canvas, box, clBtnShadow, clBtnHighlight);
  if (State & ODS_CHECKED) {
    Canvas.Brush().SetColor(State & ODS_DISABLED ? clBtnShadow : clWindowText);
    // The mark is a filled square, 7 pixels wide after the inset of 3 on each side.
    Canvas.FillRect({box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3});
  }
  DrawCaption(Canvas, {box.Right + kBoxToCaption, Rect.Top, Rect.Right, Rect.Bottom}, Caption(), State,
              DT_LEFT);
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TToggleButton::CreateParams(Params);
  // Replaces the push button type set by TButtonControl, as the two cannot be combined.
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TToggleButton::CreateParams(Params);
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

// Checking one radio button clears the others directly under the same parent. The nested calls
// pass false and stop at the test below, so they do not spread further. Unchecking leaves the
// siblings alone, so a group can have no button checked.
void TRadioButton::SetChecked(bool Value) {
  TToggleButton::SetChecked(Value);
  if (!Value || !Parent()) return;
  for (int32_t i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
      sibling->SetChecked(false);
}

}  // namespace vexo::vcl
