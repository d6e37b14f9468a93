/*
 * Gives one element a horizontal and a vertical scroll bar and keeps its scroll offsets in step
 * with them. Code scrolls through SetHOffset and SetVOffset, the user through a bar's OnChange,
 * which leads to Change; both ways meet in SetOffset, which clamps the value, moves the bar and
 * asks for a repaint. Updatepos shows, hides and places the bars from the ranges already set on
 * them. The control owns the bars and may free them first, so either pointer can turn null during
 * this object's life.
 */
#include "vexo/view/layout/overflow_data.h"

#include <algorithm>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/scroll_bar.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

bool BarShows(TElementOverflow Overflow, const vcl::TScrollBar& Bar) {
  // An automatic bar shows only while its page is smaller than its range: page 200 of 500 shows
  // it, 200 of 200 does not.
  return Overflow == eoScroll || (Overflow == eoAuto && Bar.PageSize() < Bar.Max());
}

// Moves Bar only when it is not there already: each move is a call to the window system.
bool MoveBar(vcl::TScrollBar& Bar, const rtl::TRect& Bounds) {
  if (Bar.BoundsRect() == Bounds) return false;
  Bar.SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
  return true;
}

// A hidden bar of Kind on Control, owned and parented by it, changing Data and watched by Watch.
vcl::TScrollBar* MakeBar(vcl::TControl& Control, vcl::TScrollBarKind Kind, TOverflowData& Data,
                         vcl::TComponent& Watch) {
  auto* bar = new vcl::TScrollBar(&Control);
  bar->Hide();
  bar->SetParent(dynamic_cast<vcl::TWinControl*>(&Control));
  bar->SetKind(Kind);
  bar->ClearMoveLog();
  bar->OnChange = [&Data](rtl::TObject* Sender) { Data.Change(Sender); };
  Watch.FreeNotification(bar);
  return bar;
}

}  // namespace

// Clears the matching pointer when a bar is destroyed, whoever destroys it, so that the null tests
// in TOverflowData hold.
class TOverflowData::TBarWatch : public vcl::TComponent {
 public:
  explicit TBarWatch(TOverflowData& Data) : vcl::TComponent(nullptr), fData(Data) {}

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    if (Operation != vcl::opRemove) return;
    if (AComponent == fData.fHBar) fData.fHBar = nullptr;
    if (AComponent == fData.fVBar) fData.fVBar = nullptr;
  }

 private:
  TOverflowData& fData;
};

// The watch is made before the bars because MakeBar registers each with it. Without a control both
// bars stay null.
TOverflowData::TOverflowData(TElement* E) : fElement(E), fWatch(std::make_unique<TBarWatch>(*this)) {
  vcl::TControl* control = E->Document ? E->Document->Control() : nullptr;
  if (!control) return;
  fHBar = MakeBar(*control, vcl::sbHorizontal, *this, *fWatch);
  fVBar = MakeBar(*control, vcl::sbVertical, *this, *fWatch);
}

// The bars go in the body, while the member fWatch is still alive to be notified. A bar the
// control freed earlier is null here, and deleting null does nothing.
TOverflowData::~TOverflowData() {
  delete fHBar;  // each tells the watch, which forgets it
  delete fVBar;
}

void TOverflowData::SetHOffset(int32_t Value) {
  SetOffset(fHOffset, fHBar, Value);
}

void TOverflowData::SetVOffset(int32_t Value) {
  SetOffset(fVOffset, fVBar, Value);
}

void TOverflowData::SetOffset(int32_t& Offset, vcl::TScrollBar* Bar, int32_t Value) {
  // Written so that no order of range changes can give a negative offset.
  const int64_t last = Bar ? int64_t{Bar->Max()} - Bar->PageSize() : 0;
  // With a maximum of 500 and a page of 200, 450 becomes 300; with a page of 600 the last offset
  // is -100 and the result is 0.
  Value = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(Value, last)));
  if (Value == Offset) return;
  if (Bar) {
    // The handler is off while the position is set, so this move cannot re-enter Change and raise
    // a second scroll event.
    rtl::TNotifyEvent handler = std::move(Bar->OnChange);
    Bar->OnChange = nullptr;
    rtl::TScopeExit restore([&] { Bar->OnChange = std::move(handler); });
    Bar->SetPosition(Value);
  }
  Offset = Value;
  if (fElement->Document) fElement->Document->Repaint();
}

// Reads both bars, whichever one moved. The event comes last, so its handlers see the new offsets.
void TOverflowData::Change(rtl::TObject* /*Sender*/) {
  if (fVBar) SetVOffset(fVBar->Position());
  if (fHBar) SetHOffset(fHBar->Position());
  if (fElement->Document) fElement->Document->NeedRepaint = true;
  fElement->RunImmediateEvent(u"scroll");
}

void TOverflowData::Updatepos() {
  if (!fHBar || !fVBar) return;
  THtDocument* doc = fElement->Document;
  const TElementStyle* style = fElement->Style();
  if (!doc || !style || doc->Paged || !fElement->Visible()) {
    fHBar->Hide();
    fVBar->Hide();
    return;
  }
  const rtl::TRectF& border = fElement->BorderRect;
  const rtl::TPoint topLeft =
      fElement->ClientToDestCanvas({rtl::SaturatedRound(border.Left), rtl::SaturatedRound(border.Top)});
  const rtl::TPoint bottomRight =
      fElement->ClientToDestCanvas({rtl::SaturatedRound(border.Right), rtl::SaturatedRound(border.Bottom)});
  const rtl::TRect r{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};

  const bool horizontal = BarShows(style->OverflowX, *fHBar);
  const bool vertical = BarShows(style->OverflowY, *fVBar);
  // Both answers are needed before placing, as the horizontal bar gives up the vertical one's
  // width.
  fHBar->SetVisible(horizontal);
  fVBar->SetVisible(vertical);
  if (horizontal) PlaceHorizontal(r, vertical);
  if (vertical) PlaceVertical(r);
}

void TOverflowData::PlaceHorizontal(const rtl::TRect& R, bool VerticalShows) {
  const float scale = fElement->Document->Surface->ScaleFactor();
  // An element 300 wide at scale 1.5, beside a vertical bar 17 wide, gets 450 - 17 = 433.
  const int32_t width =
      rtl::SaturatedRound(fElement->CalcWidth() * scale) - (VerticalShows ? fVBar->Width() : 0);
  const int32_t height = fHBar->Height();
  MoveBar(*fHBar, {R.Left, R.Bottom - height, R.Left + width, R.Bottom});
}

void TOverflowData::PlaceVertical(const rtl::TRect& R) {
  const int32_t width = fVBar->Width();
  const int32_t left = R.Right - width;
  const int32_t height = fElement->Document->Surface->Scale(fElement->InnerHeight);
  if (MoveBar(*fVBar, {left, R.Top, left + width, R.Top + height})) fElement->Document->NeedRepaint = true;
}

}  // namespace vexo
