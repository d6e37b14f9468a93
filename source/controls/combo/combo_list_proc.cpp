#include "vexo/controls/combo/combo_box.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/win/messages.h"

namespace vexo {

void THtComboBox::WndProc(vcl::TMessage& Message) {
  // No focus frame over the documents.
  if (Message.Msg == vcl::CN_DRAWITEM)
    reinterpret_cast<vcl::TDrawItemStruct*>(Message.LParam)->itemState &= ~vcl::ODS_FOCUS;
  vcl::TComboBox::WndProc(Message);
  if (Message.Msg == win::WM_PARENTNOTIFY &&
      win::LowWord(static_cast<uintptr_t>(Message.WParam)) == win::WM_CREATE &&
      MyListHandle == win::kNoWindow && Message.LParam > 0)
    AddHook(static_cast<win::HWND>(Message.LParam));
}

void THtComboBox::AddHook(win::HWND List) {
  MyListHandle = List;
  FOldListProc =
      win::SetWindowProc(List, [this](win::HWND hwnd, uint32_t Msg, uintptr_t wParam, intptr_t lParam) {
        return ListProc(hwnd, Msg, wParam, lParam);
      });
  Hooked = true;
}

void THtComboBox::RemoveHook() {
  if (Hooked && win::IsWindow(MyListHandle)) win::SetWindowProc(MyListHandle, FOldListProc);
  Hooked = false;
}

intptr_t THtComboBox::ListProc(win::HWND hwnd, uint32_t Msg, uintptr_t wParam, intptr_t lParam) {
  const auto position = static_cast<uintptr_t>(lParam);
  const int32_t x = win::LowWord(position), y = win::HighWord(position);
  if (fDoc) switch (Msg) {
      case win::WM_MOUSEMOVE:
        // The list's own procedure never sees moves: its items are not hot-tracked.
        if (x != LastX || y != LastY) {
          LastX = x;
          LastY = y;
          fDoc->OnMouseMove(x, y, {});
        }
        return 0;
      case win::WM_LBUTTONDOWN:
      case win::WM_LBUTTONUP:
        fDoc->OnMouseDown(x, y, Msg == win::WM_LBUTTONDOWN, {});
        if (!ClosesAt(x, y)) return 0;
        break;
      case win::WM_LBUTTONDBLCLK:
        fDoc->OnMouseDown(x, y, true, {});
        if (fDoc) fDoc->OnMouseDown(x, y, false, {});
        if (!ClosesAt(x, y)) return 0;
        break;
      default:
        break;
    }
  // Selecting an item may end in Change, which may free the combo: nothing of it is touched after.
  return win::CallWindowProc(FOldListProc, hwnd, Msg, wParam, lParam);
}

bool THtComboBox::ClosesAt(int32_t X, int32_t Y) {
  LastX = X;
  LastY = Y;
  // The click's handlers may have built the document again.
  if (!fDoc) return true;
  TElement* element = fDoc->GetElementAt(X, Y, u"*", u"");
  if (element && element->IsText()) element = element->Parent();
  return !element || DoCloseOnClick(element);
}

}  // namespace vexo
