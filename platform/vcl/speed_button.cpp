/*
 * Implements a button without its own window that can act as a push button or as one of a group
 * where one stays down. Mouse events drive fState while a press is in progress, and fDown holds
 * the lasting choice. RestState derives the state to return to once the press ends. PaintFace
 * draws the frame and returns the area in which Paint centres the glyph and caption.
 */
#include "vexo/vcl/speed_button.h"

#include "vexo/vcl/style_services.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kSpeedButtonWidth = 23;
constexpr int32_t kSpeedButtonHeight = 22;
constexpr int32_t kGlyphToCaption = 4;

}  // namespace

VEXO_IMPLEMENT_CLASS(TSpeedButton, TGraphicControl)

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), fGlyph(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, kSpeedButtonWidth, kSpeedButtonHeight);
  ClearMoveLog();
  SetColor(clBtnFace);
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  // A button outside a group cannot stay down, so a request to press it becomes a release.
  if (fGroupIndex == 0) Value = false;
  if (Value == fDown) return;
  fDown = Value;
  // Pressing one button releases the others with the same group index under the same parent. The
  // nested calls pass false and so skip this loop, which ends the recursion.
  if (Value && Parent())
    for (int32_t i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
          other && other != this && other->fGroupIndex == fGroupIndex && other->fDown)
        other->SetDown(false);
  SetState(RestState());
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int32_t Value) {
  fGroupIndex = Value;
  // Runs after the index is stored, so leaving the group also releases the button.
  if (Value == 0) SetDown(false);
}

void TSpeedButton::SetFlat(bool Value) {
  if (Value == fFlat) return;
  fFlat = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  if (Value == fTransparent) return;
  fTransparent = Value;
  Invalidate();
}

void TSpeedButton::SetState(TButtonState Value) {
  if (Value == fState) return;
  fState = Value;
  Invalidate();
}

TButtonState TSpeedButton::RestState() const {
  // Disabled outranks down, though fDown keeps its value and shows again once the button is
  // enabled.
  if (!Enabled()) return bsDisabled;
  return fDown ? bsExclusive : bsUp;
}

void TSpeedButton::Click() {
  if (OnClick) OnClick(this);
}

void TSpeedButton::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  fDragging = true;
  // A button that is already down keeps its exclusive look during the press.
  if (!fDown) SetState(bsDown);
}

void TSpeedButton::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!fDragging || fDown) return;
  // Dragging off the button shows it up and dragging back shows it pressed, so the user sees
  // whether a release will click.
  const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  SetState(inside ? bsDown : bsUp);
}

void TSpeedButton::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !fDragging) return;
  fDragging = false;
  const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  // An up button goes down. A down one is released only if fAllowAllUp is set; otherwise SetDown
  // gets true again and changes nothing.
  if (inside && fGroupIndex != 0) SetDown(!fDown || !fAllowAllUp);
  // Needed even after SetDown, which returns early when nothing changes and would leave an
  // ungrouped button looking pressed.
  SetState(RestState());
  // Comes last so that the OnClick handler sees the final fDown and state.
  if (inside) Click();
}

void TSpeedButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  fMouseInControl = true;
  // The hover look matters here for flat buttons, so others are not repainted.
  if (fFlat) Invalidate();
}

void TSpeedButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  fMouseInControl = false;
  if (fFlat) Invalidate();
}

rtl::TRect TSpeedButton::PaintFace(TCanvas& Canvas, const rtl::TRect& R) {
  const bool sunk = fState == bsDown || fState == bsExclusive;
  // Style drawing needs a bitmap behind the canvas; without one, the classic frame below is used.
  if (gfx::TBitmap32* target = Canvas.Target(); target && StyleHandlesMessages()) {
    const std::shared_ptr<const TCustomStyleServices> style = StyleServices();
    const TThemedToolBar element =
        ThemedToolButtonOf(fState == bsExclusive, fState == bsDown, fMouseInControl, fState == bsDisabled);
    // A flat button shows its face only while hot, pressed or down.
    const bool faceless = element == ttbButtonNormal || element == ttbButtonDisabled;
    if (!fFlat || !faceless) style->DrawElement(*target, element, R);
    return style->GetElementContentRect(element, R);
  }
  if (sunk || !fFlat || fMouseInControl)
    Frame3D(Canvas, R, sunk ? clBtnShadow : clBtnHighlight, sunk ? clBtnHighlight : clBtnShadow);
  // The content moves one pixel right and down while sunk, following the pressed face.
  const int32_t shift = sunk ? 1 : 0;
  return {R.Left + shift, R.Top + shift, R.Right + shift, R.Bottom + shift};
}

void TSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  const rtl::TRect r = ClientRect();
  if (!fTransparent) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
  }
  const rtl::TRect content = PaintFace(canvas, r);
  const int32_t glyphWidth = fGlyph->Empty() ? 0 : fGlyph->Width();
  const int32_t captionWidth = fCaption.empty() ? 0 : canvas.TextWidth(fCaption);
  // The gap counts only when both parts exist. In a 60 pixel area, a 16 pixel glyph, the gap of 4
  // and a 20 pixel caption start at (60 - 40) / 2 = 10, with the text at 30.
  const int32_t gap = glyphWidth > 0 && captionWidth > 0 ? kGlyphToCaption : 0;
  int32_t left = content.Left + (content.Right - content.Left - glyphWidth - gap - captionWidth) / 2;
  if (glyphWidth > 0) {
    canvas.Draw(left, content.Top + (content.Bottom - content.Top - fGlyph->Height()) / 2, *fGlyph);
    left += glyphWidth + gap;
  }
  if (captionWidth == 0) return;
  rtl::TRect text{left, content.Top, content.Right, content.Bottom};
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(fState == bsDisabled ? clBtnShadow : Font().Color());
  canvas.TextRect(text, fCaption, DT_VCENTER | DT_SINGLELINE);
}

}  // namespace vexo::vcl
