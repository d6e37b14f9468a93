/*
 * A strip of tabs laid from left to right, each as wide as its caption plus a fixed room, or as an
 * owner-draw handler says. Painting and hit testing both take their rectangles from ItemRect(), so
 * a click finds the tab drawn there. The click goes through SetTabIndex(), where OnChange may
 * refuse the new tab before it is stored; -1 means no tab.
 */
#include "vexo/vcl/tab_set.h"

#include "vexo/gfx/bitmap32.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kTabSetWidth = 185;
constexpr int32_t kTabSetHeight = 21;
// What a tab has beside its caption.
constexpr int32_t kTabRoom = 10;

}  // namespace

VEXO_IMPLEMENT_CLASS(TTabSet, TCustomControl)

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, kTabSetWidth, kTabSetHeight);
  ClearMoveLog();
  SetColor(clBtnFace);
  fTabs.OnChange = [this](rtl::TObject*) {
    // Keeps the index inside a shortened list: index 4 with three tabs left becomes 2, and with
    // none left -1. The control's own OnChange is not asked.
    if (fTabIndex >= fTabs.Count()) fTabIndex = fTabs.Count() - 1;
    Invalidate();
  };
}

void TTabSet::SetTabIndex(int32_t Value) {
  if (Value < -1 || Value >= fTabs.Count()) Value = -1;
  if (Value == fTabIndex) return;
  bool allow = true;
  if (OnChange) OnChange(this, Value, allow);
  if (!allow) return;
  fTabIndex = Value;
  Invalidate();
}

void TTabSet::SetStyle(TTabStyle Value) {
  if (Value == fStyle) return;
  fStyle = Value;
  Invalidate();
}

void TTabSet::SetStartMargin(int32_t Value) {
  if (Value == fStartMargin) return;
  fStartMargin = Value;
  Invalidate();
}

void TTabSet::MeasureTab(int32_t Index, int32_t& TabWidth) {
  if (fStyle == tsOwnerDraw && OnMeasureTab) OnMeasureTab(this, Index, TabWidth);
}

rtl::TRect TTabSet::ItemRect(int32_t Index) {
  if (Index < 0 || Index >= fTabs.Count()) return {};
  // This bitmap serves only to measure text.
  gfx::TBitmap32 scratch(1, 1);
  TCanvas measure;
  measure.BindBitmap(scratch);
  measure.Font().Assign(Font());
  int32_t left = fStartMargin;
  // The check above ensures that Index is reached, so the loop needs no end test. With a start
  // margin of 5 and widths 40 and 50, tab 1 spans 45 to 95.
  for (int32_t i = 0;; ++i) {
    int32_t width = measure.TextWidth(fTabs.Strings(i)) + kTabRoom;
    MeasureTab(i, width);
    if (i == Index) return {left, 0, left + width, ClientHeight()};
    left += width;
  }
}

int32_t TTabSet::ItemAtPos(rtl::TPoint P) {
  for (int32_t i = 0; i < fTabs.Count(); ++i) {
    const rtl::TRect r = ItemRect(i);
    if (P.X >= r.Left && P.X < r.Right && P.Y >= r.Top && P.Y < r.Bottom) return i;
  }
  return -1;
}

void TTabSet::DrawTab(TCanvas& TabCanvas, const rtl::TRect& R, int32_t Index, bool Selected) {
  // In this style a tab without a handler stays bare background.
  if (fStyle == tsOwnerDraw) {
    if (OnDrawTab) OnDrawTab(this, TabCanvas, R, Index, Selected);
    return;
  }
  TabCanvas.Brush().SetColor(Selected ? clWindow : Color());
  TabCanvas.FillRect(R);
  Frame3D(TabCanvas, R, clBtnHighlight, clBtnShadow);
  rtl::TRect text = R;
  TabCanvas.Brush().SetStyle(bsClear);
  TabCanvas.TextRect(text, fTabs.Strings(Index), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TTabSet::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
  for (int32_t i = 0; i < fTabs.Count(); ++i)
    DrawTab(Canvas(), ItemRect(i), i, i == fTabIndex);
}

void TTabSet::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  if (const int32_t index = ItemAtPos({X, Y}); index >= 0) SetTabIndex(index);
}

}  // namespace vexo::vcl
