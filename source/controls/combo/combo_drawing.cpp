#include <algorithm>
#include <optional>

#include "controls/combo/combo_pixels.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"

namespace vexo {
namespace {

// The part of A inside B: a document paints all of its clip, and the canvas's reaches past the item.
rtl::TRect Within(const rtl::TRect& A, const rtl::TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

}  // namespace

void THtComboBox::DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) {
  if (!DroppedDown() || State.Contains(vcl::odComboBoxEdit)) {
    gfx::TBitmap32* target = Canvas().Target();
    if (!fComboDoc || !target) return;
    fComboDoc->Draw(target, Rect, Within(Rect, Canvas().ClipRect()), 0, 0);
    fComboDoc->DestCanvas = nullptr;
    return;
  }
  // Each item shows the whole document: it spans them all.
  if (ItemIndex() == 0 && fDoc) {
    DrawDropDown({Rect.Left, 0, Rect.Right, detail::RoundAtDPI(fDoc->CalcHeight(), CurrentDPI)});
    ListMode = false;
    fDoc->DestCanvas = nullptr;
  }
  KeepListOnScreen();
}

void THtComboBox::DrawDropDown(const rtl::TRect& Rect) {
  if (!ListMode) {
    if (gfx::TBitmap32* target = Canvas().Target())
      fDoc->Draw(target, Rect, Within(Rect, Canvas().ClipRect()), 0, 0);
    return;
  }
  // The document asked for the repaint itself: it goes straight into the list's pixels.
  const win::HWND list = MyListHandle;
  const win::TWindowBuffer buffer = win::GetDC(list);
  const rtl::TScopeExit release([&] { win::ReleaseDC(list, buffer); });
  if (!buffer.Bitmap) return;
  const rtl::TPoint origin = buffer.Origin;
  const rtl::TRect place{Rect.Left + origin.X, Rect.Top + origin.Y, Rect.Right + origin.X,
                         Rect.Bottom + origin.Y};
  rtl::TRect clip = Within(place, buffer.Clip);
  // Only the part of the list being painted: the list filled no more than that.
  if (Canvas().Target()) {
    rtl::TRect painted = Canvas().ClipRect();
    painted = {painted.Left + origin.X, painted.Top + origin.Y, painted.Right + origin.X,
               painted.Bottom + origin.Y};
    clip = Within(clip, painted);
  }
  fDoc->Draw(buffer.Bitmap, place, clip, 0, 0);
}

void THtComboBox::KeepListOnScreen() {
  rtl::TRect list, combo;
  if (!win::GetWindowRect(MyListHandle, list) || !win::GetWindowRect(Handle(), combo)) return;
  if (list.Right <= vcl::Screen().Width() || list.Right == combo.Right) return;
  const int32_t width = list.Right - list.Left;
  win::SetWindowPos(MyListHandle, win::HWND_TOP, combo.Right - width, list.Top, width, list.Bottom - list.Top,
                    win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void THtComboBox::OnDocPaint(rtl::TObject*) {
  // Only an open list shows the document; it is drawn whole when the list opens.
  if (!DroppedDown() || !fDoc) return;
  // The part of the list the document changed, else all of it.
  const std::optional<rtl::TRect>& area = fDoc->RepaintArea();
  win::InvalidateRect(MyListHandle, area ? &*area : nullptr, false);
  ListMode = true;
  win::SendMessage(MyListHandle, win::WM_PAINT, 0, 0);
  ListMode = false;
}

void THtComboBox::MeasureItem(int32_t Index, int32_t& Height) {
  vcl::TComboBox::MeasureItem(Index, Height);
  if (Index < 0)
    Height = detail::EditPartHeight(Font().Height());
  else if (fItemHeight > 0)
    Height = fItemHeight;
}

}  // namespace vexo
