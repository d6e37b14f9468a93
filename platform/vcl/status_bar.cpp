/*
 * Lays out panels from left to right along a bar and paints their text or hands them to a drawing
 * handler. Panels are created through the bar's panel class and keep a pointer back to the bar, so
 * a changed text, width or style repaints it. Positions are not stored: PanelRect works them out
 * from the current widths whenever Paint needs them.
 */
#include "vexo/vcl/status_bar.h"

#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kBarHeight = 19;
// The room left of a text panel's text.
constexpr int32_t kTextIndent = 2;

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TStatusPanel, rtl::TObject, TStatusPanelClass)
VEXO_IMPLEMENT_CLASS(TStatusBar, TCustomControl)

void TStatusPanel::SetText(const String& Value) {
  if (Value == fText) return;
  fText = Value;
  fBar->Invalidate();
}

void TStatusPanel::SetWidth(int32_t Value) {
  if (Value == fWidth) return;
  fWidth = Value;
  fBar->Invalidate();
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  if (Value == fStyle) return;
  fStyle = Value;
  fBar->Invalidate();
}

TStatusPanel* TStatusPanels::Add() {
  fItems.emplace_back(fBar.GetPanelClass()->Create(&fBar));
  fBar.Invalidate();
  // The list keeps ownership, so the returned pointer is valid only until the panel is deleted or
  // the list cleared.
  return fItems.back().get();
}

void TStatusPanels::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) throw rtl::EInvalidOperation("Panel index out of range");
  fItems.erase(fItems.begin() + Index);
  fBar.Invalidate();
}

void TStatusPanels::Clear() {
  fItems.clear();
  fBar.Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 0, kBarHeight);
  ClearMoveLog();
  SetColor(clBtnFace);
  SetAlign(alBottom);
}

const TStatusPanelClass* TStatusBar::GetPanelClass() const {
  return &TStatusPanel::StaticClass();
}

rtl::TRect TStatusBar::PanelRect(int32_t Index) const {
  int32_t left = 0;
  // With widths 50 and 80, panel 1 spans 50 to 130. Index must name an existing panel, as it is
  // not checked here.
  for (int32_t i = 0; i < Index; ++i)
    left += fPanels.Items(i)->Width();
  return {left, 0, left + fPanels.Items(Index)->Width(), Height()};
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const rtl::TRect& Rect) {
  if (OnDrawPanel) OnDrawPanel(this, Panel, Rect);
}

void TStatusBar::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
  for (int32_t i = 0; i < fPanels.Count(); ++i) {
    TStatusPanel* panel = fPanels.Items(i);
    rtl::TRect r = PanelRect(i);
    if (panel->Style() == psOwnerDraw) {
      // The handler receives the whole panel, without the text indent.
      DrawPanel(panel, r);
      continue;
    }
    r.Left += kTextIndent;
    // Set again for each text panel, since a drawing handler may have changed the brush in
    // between.
    Canvas().Brush().SetStyle(bsClear);
    // DT_NOPREFIX prints an ampersand as it is instead of underlining the next letter.
    Canvas().TextRect(r, panel->Text(), DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace vexo::vcl
