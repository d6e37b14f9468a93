/*
 * Draws a caption and, with auto-size on, keeps the control's bounds fitted to it. Measuring and
 * painting share DoDrawText and DrawFlags, so that the size measured suits the text drawn.
 */
#include "vexo/vcl/label.h"

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/scope_exit.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kLabelWidth = 65;
constexpr int32_t kLabelHeight = 17;

}  // namespace

VEXO_IMPLEMENT_CLASS(TLabel, TGraphicControl)

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, kLabelWidth, kLabelHeight);
  ClearMoveLog();
  SetColor(clBtnFace);
}

void TLabel::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == fAutoSize) return;
  fAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
  if (Value == fWordWrap) return;
  fWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  if (Value == fTransparent) return;
  fTransparent = Value;
  Invalidate();
}

uint32_t TLabel::DrawFlags() const {
  return fWordWrap ? DT_WORDBREAK : 0;
}

void TLabel::DoDrawText(rtl::TRect& Rect, uint32_t Flags) {
  const bool measuring = Flags & DT_CALCRECT;
  // An empty caption is measured as a space, so an auto-sized label keeps a line's height.
  const String text = measuring && fCaption.empty() ? String(u" ") : fCaption;
  if (text.empty()) return;
  Canvas().Brush().SetStyle(bsClear);
  if (!Enabled()) Canvas().Font().SetColor(clBtnShadow);
  Canvas().TextRect(Rect, text, Flags);
}

void TLabel::AdjustBounds() {
  if (!fAutoSize) return;
  gfx::TBitmap32 scratch(1, 1);
  // Measuring can happen outside painting, so the canvas borrows a bitmap for it. The guard is
  // declared after the bitmap and therefore unbinds it before it is destroyed, also when an
  // exception passes through.
  Canvas().BindBitmap(scratch);
  Canvas().Font().Assign(Font());
  const rtl::TScopeExit unbind([this] { Canvas().SetHandle(nullptr); });
  // The present width goes in as the limit at which wrapped text breaks.
  rtl::TRect r = ClientRect();
  DoDrawText(r, DrawFlags() | DT_CALCRECT);
  SetBounds(Left(), Top(), r.Right - r.Left, r.Bottom - r.Top);
}

void TLabel::Paint() {
  if (!fTransparent) {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
  }
  rtl::TRect r = ClientRect();
  DoDrawText(r, DrawFlags());
}

}  // namespace vexo::vcl
