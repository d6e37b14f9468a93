/*
 * Runs a combo box that paints its own edit line and drop button and leaves the list to a separate
 * TComboListWindow, made when first dropped. Drawing and measuring an item are sent as CN_DRAWITEM
 * and CN_MEASUREITEM messages to the control itself, where WndProc unpacks them into DrawItem and
 * MeasureItem and so to the event handlers. The selection is kept as fItemIndex together with
 * fText, and SetItemIndex sets both. Style and font changes lead to FitHeight, which works out the
 * control's height again.
 */
#include "vexo/vcl/combo_box.h"

#include "combo_list_window.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kComboWidth = 145;
// The room above and below an owner-drawn edit line.
constexpr int32_t kComboEditRoom = 6;
constexpr int32_t kDropButtonWidth = 17;
constexpr int32_t kComboFrame = 2;

TOwnerDrawState OwnerDrawStateOf(uint32_t ItemState) {
  TOwnerDrawState state;
  if (ItemState & ODS_SELECTED) state.Include(odSelected);
  if (ItemState & ODS_FOCUS) state.Include(odFocused);
  if (ItemState & ODS_DISABLED) state.Include(odDisabled);
  if (ItemState & ODS_COMBOBOXEDIT) state.Include(odComboBoxEdit);
  return state;
}

// A down-pointing arrow in the middle of R.
void DrawArrow(TCanvas& Canvas, const rtl::TRect& R) {
  const int32_t middle = (R.Left + R.Right) / 2, top = (R.Top + R.Bottom) / 2 - 2;
  Canvas.Brush().SetColor(clWindowText);
  // The rows are 7, 5, 3 and 1 pixels wide, each starting one pixel further right.
  for (int32_t row = 0; row < 4; ++row)
    Canvas.FillRect({middle - 3 + row, top + row, middle + 4 - row, top + row + 1});
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TComboBox, TWinControl)

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  FitHeight();
  ClearMoveLog();
}

TComboBox::~TComboBox() = default;

void TComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == fStyle) return;
  fStyle = Value;
  FitHeight();
  Invalidate();
}

void TComboBox::SetItemIndex(int32_t Value) {
  // An index outside the items becomes -1 with empty text. Nothing is repainted or reported here;
  // KeyDown does both after its call.
  fItemIndex = Value >= 0 && Value < fItems.Count() ? Value : -1;
  fText = fItemIndex >= 0 ? fItems.Strings(fItemIndex) : String();
}

int32_t TComboBox::ItemHeight() const {
  constexpr int32_t kItemRoom = 2;
  // A positive height that was set wins; otherwise a font height of 13 gives 15.
  return fItemHeight > 0 ? fItemHeight : Font().Height() + kItemRoom;
}

bool TComboBox::DroppedDown() const {
  return fList && fList->Opened();
}

void TComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (!Value) {
    // Past the first test the list is known to be open, so fList exists here.
    fList->Close();
    return;
  }
  // Runs before the list is built or opened, so a handler can still fill the items.
  DropDown();
  if (!fList) {
    // Built on the first drop and kept after closing, so the parent notification is sent once.
    fList = std::make_unique<TComboListWindow>(*this);
    Perform(win::WM_PARENTNOTIFY, win::WM_CREATE, static_cast<intptr_t>(fList->Handle()));
  }
  fList->Open();
}

win::HWND TComboBox::ListHandle() const {
  return fList && fList->HandleAllocated() ? fList->Handle() : win::HWND{};
}

void TComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::DrawItem(int32_t Index, const rtl::TRect& Rect, TOwnerDrawState State) {
  // A handler replaces the default drawing entirely, background included.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  const bool selected = State.Contains(odSelected);
  fCanvas.Brush().SetColor(selected ? clHighlight : clWindow);
  fCanvas.FillRect(Rect);
  fCanvas.Font().SetColor(selected ? clHighlightText : clWindowText);
  fCanvas.Brush().SetStyle(bsClear);
  rtl::TRect text{Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom};
  // The edit line shows fText, which also keeps a negative index away from Strings.
  const String& caption = State.Contains(odComboBoxEdit) || Index < 0 ? fText : fItems.Strings(Index);
  fCanvas.TextRect(text, caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TComboBox::MeasureItem(int32_t Index, int32_t& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

int32_t TComboBox::ListItemHeight(int32_t Index) {
  TMeasureItemStruct item{ODT_COMBOBOX, Index, Width(), ItemHeight()};
  // Only the variable style asks for each item; with no handler the height from ItemHeight stays.
  if (fStyle == csOwnerDrawVariable) Perform(CN_MEASUREITEM, 0, reinterpret_cast<intptr_t>(&item));
  return item.itemHeight;
}

void TComboBox::DrawListItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& Rect, uint32_t State) {
  TDrawItemStruct item{ODT_COMBOBOX, Index, ODA_DRAWENTIRE, State, &Canvas, Rect};
  Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item));
}

void TComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM: {
      const auto* item = reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
      // DrawItem and its handler paint on fCanvas, so PaintThrough pairs it with the message's
      // canvas for this one call.
      PaintThrough(fCanvas, *item->Canvas,
                   [&] { DrawItem(item->itemID, item->rcItem, OwnerDrawStateOf(item->itemState)); });
      Message.Result = 1;
      return;
    }
    case CN_MEASUREITEM: {
      auto* item = reinterpret_cast<TMeasureItemStruct*>(Message.LParam);
      MeasureItem(item->itemID, item->itemHeight);
      Message.Result = 1;
      return;
    }
    case CB_SHOWDROPDOWN:
      SetDroppedDown(Message.WParam != 0);
      Message.Result = 1;
      return;
    case CB_SETDROPPEDWIDTH:
      fDroppedWidth = static_cast<int32_t>(Message.WParam);
      Message.Result = fDroppedWidth;
      return;
    case CB_GETDROPPEDWIDTH:
      // The stored width acts as a minimum: 100 on a combo 145 wide reads back as 145, while 200
      // reads back as 200.
      Message.Result = std::max(Width(), fDroppedWidth);
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

void TComboBox::PaintWindow(TCanvas& Canvas) {
  const rtl::TRect client = ClientRect();
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(client);
  Frame3D(Canvas, client, clBtnShadow, clBtnHighlight);
  // In a client area 145 wide the button runs from 126 to 143 and the edit line from 2 to 126.
  const rtl::TRect button{client.Right - kComboFrame - kDropButtonWidth, client.Top + kComboFrame,
                          client.Right - kComboFrame, client.Bottom - kComboFrame};
  Canvas.Brush().SetColor(clBtnFace);
  Canvas.FillRect(button);
  // The colours are swapped against the outer frame, so the button looks raised and the field
  // sunken.
  Frame3D(Canvas, button, clBtnHighlight, clBtnShadow);
  DrawArrow(Canvas, button);
  const rtl::TRect edit{client.Left + kComboFrame, client.Top + kComboFrame, button.Left,
                        client.Bottom - kComboFrame};
  DrawListItem(Canvas, fItemIndex, edit, ODS_COMBOBOXEDIT | (Focused() ? ODS_SELECTED | ODS_FOCUS : 0));
}

void TComboBox::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  if (CanFocus() && HandleAllocated()) SetFocus();
  SetDroppedDown(true);
}

void TComboBox::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // An open list takes the arrows, Enter and Escape; other keys pass on untouched.
  if (DroppedDown()) {
    switch (Key) {
      case win::VK_UP:
      case win::VK_DOWN:
        fList->Step(Key == win::VK_UP ? -1 : 1);
        break;
      case win::VK_RETURN:
        fList->PickHot();
        break;
      case win::VK_ESCAPE:
        fList->Close();
        break;
      default:
        return;
    }
    Key = 0;
    return;
  }
  if (Key != win::VK_UP && Key != win::VK_DOWN) return;
  if (Key == win::VK_DOWN && Shift.Contains(rtl::ssAlt)) {
    SetDroppedDown(true);
  } else if (const int32_t next =
                 std::clamp(fItemIndex + (Key == win::VK_UP ? -1 : 1), 0, fItems.Count() - 1);
             fItems.Count() > 0 && next != fItemIndex) {
    // SetItemIndex neither paints nor notifies, so both follow, with Change last so that a handler
    // sees the new item.
    SetItemIndex(next);
    Invalidate();
    Change();
  }
  // The arrows are used up even when the index stays the same.
  Key = 0;
}

void TComboBox::FontChanged() {
  FitHeight();
}

void TComboBox::FitHeight() {
  if (!OwnerDrawn()) {
    FitHeightToFont(kComboWidth);
    return;
  }
  // Index -1 stands for the edit line. Unlike ListItemHeight, this asks in every owner-drawn
  // style; an answer of 15 makes the control 21 high.
  TMeasureItemStruct item{ODT_COMBOBOX, -1, Width(), ItemHeight()};
  Perform(CN_MEASUREITEM, 0, reinterpret_cast<intptr_t>(&item));
  // A control that has no width yet gets the default one.
  SetBounds(Left(), Top(), Width() > 0 ? Width() : kComboWidth, item.itemHeight + kComboEditRoom);
}

}  // namespace vexo::vcl
