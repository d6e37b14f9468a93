/*
 * Paints a filled panel with a centred caption and an optional bevel. The order in Paint matters:
 * the fill would cover anything drawn earlier, and the frame comes last to lie on top.
 */
#include "vexo/vcl/panel.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kPanelWidth = 185;
constexpr int32_t kPanelHeight = 41;

}  // namespace

VEXO_IMPLEMENT_CLASS(TPanel, TCustomControl)

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, kPanelWidth, kPanelHeight);
  ClearMoveLog();
  SetColor(clBtnFace);
}

void TPanel::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == fBevelOuter) return;
  fBevelOuter = Value;
  Invalidate();
}

void TPanel::DrawCaption(TCanvas& Canvas, rtl::TRect R) {
  if (fCaption.empty()) return;
  // A clear brush keeps the text from painting over the background.
  Canvas.Brush().SetStyle(bsClear);
  Canvas.TextRect(R, fCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TPanel::Paint() {
  TCanvas& canvas = Canvas();
  const rtl::TRect r = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  DrawCaption(canvas, r);
  if (fBevelOuter != bvRaised && fBevelOuter != bvLowered) return;
  const bool raised = fBevelOuter == bvRaised;
  // Light falls from the top left: a raised panel is bright there, and a lowered one swaps the two
  // colours.
  Frame3D(canvas, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight);
}

}  // namespace vexo::vcl
