#include "vexo/vcl/popup_menu.h"

#include <algorithm>
#include <vector>

#include "vexo/vcl/application.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/screen.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kSeparatorHeight = 8;
constexpr int32_t kItemRoom = 8;
// No text is measured: items are at least this wide.
constexpr int32_t kMinMenuWidth = 100;

bool Selectable(const TMenuItem& Item) {
  return Item.Enabled() && !Item.IsLine();
}

}  // namespace

// The open menu: its visible items one under the other, the highlighted one hot.
class TMenuWindow final : public TCustomControl {
 public:
  explicit TMenuWindow(TPopupMenu& Menu) : TCustomControl(nullptr), fMenu(&Menu) {
    FreeNotification(&Menu);
    SetColor(clMenu);
  }

  void Open(int32_t X, int32_t Y) {
    Layout();
    Place(X, Y);
    win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
    win::SetCapture(Handle());
    win::SetFocus(Handle());
  }

  void Close() {
    if (fClosed) return;
    fClosed = true;
    if (HandleAllocated()) {
      if (win::GetCapture() == Handle()) win::ReleaseCapture();
      win::ShowWindow(Handle(), win::SW_HIDE);
    }
    if (fMenu) fMenu->fWindow = nullptr;
    // Closing comes from the window's own messages: it goes once they return.
    ReleaseControl(this);
  }

  // The items changed: measured and painted again.
  void Rebuild() {
    Layout();
    Place(Left(), Top());
    fHot = nullptr;
    Invalidate();
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = win::WS_POPUP | win::WS_BORDER;
    Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW | win::WS_EX_NOACTIVATE;
  }

  void Paint() override {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(clMenu);
    canvas.FillRect(ClientRect());
    for (const TRow& row : fRows) {
      const bool selected = row.Item == fHot;
      if (OwnerDrawn(*row.Item)) {
        if (row.Item->OnDrawItem) row.Item->OnDrawItem(row.Item, canvas, row.Rect, selected);
      } else if (row.Item->IsLine()) {
        const int32_t middle = (row.Rect.Top + row.Rect.Bottom) / 2;
        canvas.Brush().SetColor(clBtnShadow);
        canvas.FillRect({row.Rect.Left + 1, middle, row.Rect.Right - 1, middle + 1});
      } else if (selected) {
        canvas.Brush().SetColor(clHighlight);
        canvas.FillRect(row.Rect);
      }
    }
  }

  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    TMenuItem* item = ItemAt(X, Y);
    SetHot(item && Selectable(*item) ? item : nullptr);
  }

  void MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    if (!ItemAt(X, Y) && !Inside(X, Y)) Close();
  }

  void MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    if (TMenuItem* item = ItemAt(X, Y); item && Selectable(*item) && Button == mbLeft) Choose(*item);
  }

  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override {
    switch (Key) {
      case win::VK_UP:
        Step(-1);
        break;
      case win::VK_DOWN:
        Step(1);
        break;
      case win::VK_RETURN:
        if (fHot) Choose(*fHot);
        break;
      case win::VK_ESCAPE:
        Close();
        break;
      default:
        return;
    }
    Key = 0;
  }

  void Notification(TComponent* AComponent, TOperation Operation) override {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fMenu) {
      fMenu = nullptr;
      fRows.clear();
      fHot = nullptr;
      Close();
    }
  }

 private:
  struct TRow {
    TMenuItem* Item;
    rtl::TRect Rect;
  };

  bool OwnerDrawn(const TMenuItem& Item) const { return (fMenu && fMenu->OwnerDraw()) || Item.OnDrawItem; }
  // The items' area at (X, Y) on the screen, with the border around it, kept on the screen.
  void Place(int32_t X, int32_t Y) {
    SetBounds(X, Y, fWidth, fHeight);
    HandleNeeded();
    const int32_t frameW = Width() - ClientWidth(), frameH = Height() - ClientHeight();
    const int32_t w = fWidth + frameW, h = fHeight + frameH;
    const rtl::TRect screen = Screen().WorkAreaRect();
    SetBounds(std::max(screen.Left, std::min(X, screen.Right - w)),
              std::max(screen.Top, std::min(Y, screen.Bottom - h)), w, h);
  }
  bool Inside(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < Width() && Y < Height(); }

  void Layout() {
    fRows.clear();
    fWidth = kMinMenuWidth;
    int32_t top = 0;
    gfx::TBitmap32 scratch(1, 1);
    TCanvas measure;
    measure.BindBitmap(scratch);
    measure.Font().Assign(Font());
    TMenuItem& root = fMenu->Items();
    for (int32_t i = 0; i < root.Count(); ++i) {
      TMenuItem* item = root.Items(i);
      if (!item->Visible()) continue;
      int32_t width = kMinMenuWidth;
      int32_t height = item->IsLine() ? kSeparatorHeight : Font().Height() + kItemRoom;
      if (item->OnMeasureItem) item->OnMeasureItem(item, measure, width, height);
      fWidth = std::max(fWidth, width);
      fRows.push_back({item, {0, top, 0, top + height}});
      top += height;
    }
    for (TRow& row : fRows)
      row.Rect.Right = fWidth;
    fHeight = top;
  }

  TMenuItem* ItemAt(int32_t X, int32_t Y) const {
    if (!Inside(X, Y)) return nullptr;
    for (const TRow& row : fRows)
      if (Y >= row.Rect.Top && Y < row.Rect.Bottom) return row.Item;
    return nullptr;
  }

  void SetHot(TMenuItem* Item) {
    if (Item == fHot) return;
    fHot = Item;
    Invalidate();
  }

  // To the next selectable item in Direction, round the ends.
  void Step(int32_t Direction) {
    const int32_t count = static_cast<int32_t>(fRows.size());
    int32_t at = -1;
    for (int32_t i = 0; i < count; ++i)
      if (fRows[static_cast<size_t>(i)].Item == fHot) at = i;
    for (int32_t n = 0; n < count; ++n) {
      at = at < 0 && Direction < 0 ? count - 1 : ((at + Direction) % count + count) % count;
      if (Selectable(*fRows[static_cast<size_t>(at)].Item)) {
        SetHot(fRows[static_cast<size_t>(at)].Item);
        return;
      }
    }
  }

  void Choose(TMenuItem& Item) {
    Close();
    Item.Click();
  }

  TPopupMenu* fMenu;
  std::vector<TRow> fRows;
  TMenuItem* fHot = nullptr;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  bool fClosed = false;
};

VEXO_IMPLEMENT_CLASS(TPopupMenu, TComponent)

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), fItems(new TMenuItem(this)) {
  fItems->fMenu = this;
}

TPopupMenu::~TPopupMenu() {
  fItems->fMenu = nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  // The link to an earlier component stays: it may be that component's own link to the menu.
  fPopupComponent = Value;
  if (fPopupComponent) FreeNotification(fPopupComponent);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  if (OnPopup) OnPopup(this);
  CloseMenu();
  fPopupPoint = {X, Y};
  fWindow = new TMenuWindow(*this);
  fWindow->Open(X, Y);
}

win::HWND TPopupMenu::WindowHandle() const {
  return fWindow && fWindow->HandleAllocated() ? fWindow->Handle() : win::HWND{};
}

void TPopupMenu::CloseMenu() {
  if (fWindow) fWindow->Close();
}

void TPopupMenu::MenuChanged(rtl::TObject*, TMenuItem*, bool) {
  if (fWindow) fWindow->Rebuild();
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == fPopupComponent) fPopupComponent = nullptr;
  if (AComponent == fWindow) fWindow = nullptr;
}

}  // namespace vexo::vcl
