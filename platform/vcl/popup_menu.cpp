#include "vexo/vcl/popup_menu.h"

#include <algorithm>
#include <vector>

#include "vexo/vcl/application.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/popup_style_hook.h"
#include "vexo/vcl/screen.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kSeparatorHeight = 8;
constexpr int32_t kItemRoom = 8;
// No text is measured: items are at least this wide.
constexpr int32_t kMinMenuWidth = 100;
// Where a caption starts, leaving room for a check or an image.
constexpr int32_t kCaptionLeft = 20;
// The room right of a submenu's arrow.
constexpr int32_t kArrowRoom = 12;

bool Selectable(const TMenuItem& Item) {
  return Item.Enabled() && !Item.IsLine();
}

}  // namespace

// A level of the open menu: the visible items of one item's submenu, one under the other, the
// highlighted one hot. The deepest open level holds the pointer and the keys; what the pointer does
// over an outer level is handled there.
class TMenuWindow final : public TCustomControl {
 public:
  TMenuWindow(TPopupMenu& Menu, TMenuItem& Items, TMenuWindow* Outer)
      : TCustomControl(nullptr), fMenu(&Menu), fItems(&Items), fOuter(Outer) {
    FreeNotification(&Menu);
    SetColor(clMenu);
  }

  void Open(int32_t X, int32_t Y) {
    Layout();
    Place(X, Y);
    win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
    Hold();
  }

  // Closes this level and the ones inside it; the level outside takes the pointer and keys back.
  void CloseLevel() {
    if (fClosed) return;
    if (fInner) fInner->CloseLevel();
    fClosed = true;
    if (HandleAllocated()) {
      if (win::GetCapture() == Handle()) win::ReleaseCapture();
      win::ShowWindow(Handle(), win::SW_HIDE);
    }
    if (fOuter) {
      fOuter->fInner = nullptr;
      fOuter->Hold();
    } else if (fMenu) {
      fMenu->fWindow = nullptr;
    }
    // Closing comes from the window's own messages: it goes once they return.
    ReleaseControl(this);
  }

  void CloseAll() { Outermost().CloseLevel(); }

  // The items changed: the inner levels close; this one is measured and painted again.
  void Rebuild() {
    if (fInner) fInner->CloseLevel();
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
    if (TSysPopupStyleHook* hook = PopupHook()) {
      PaintThrough(*hook);
      return;
    }
    for (size_t i = 0; i < fRows.size(); ++i) {
      const TRow& row = fRows[i];
      const bool selected = row.Item == fHot;
      if (OwnerDrawn(*row.Item)) {
        if (row.Item->OnDrawItem) row.Item->OnDrawItem(row.Item, canvas, row.Rect, selected);
      } else {
        DrawClassic(canvas, *row.Item, row.Rect, selected);
      }
    }
  }

  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    if (auto [level, p] = LevelAt(X, Y); level) level->HoverAt(p.X, p.Y);
  }

  void MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    if (!LevelAt(X, Y).first) CloseAll();
  }

  void MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override {
    auto [level, p] = LevelAt(X, Y);
    TMenuItem* item = level ? level->ItemAt(p.X, p.Y) : nullptr;
    if (item && Selectable(*item) && Button == mbLeft && !HasSubmenu(*item)) {
      Choose(*item);
      return;
    }
    // The release let the pointer go; an open menu holds it until it closes.
    if (!fClosed) Deepest().Hold();
  }

  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override {
    switch (Key) {
      case win::VK_UP:
        Step(-1);
        break;
      case win::VK_DOWN:
        Step(1);
        break;
      case win::VK_RIGHT:
        if (fHot && HasSubmenu(*fHot)) OpenInner(*fHot, true);
        break;
      case win::VK_LEFT:
        if (fOuter) CloseLevel();
        break;
      case win::VK_RETURN:
        if (fHot && HasSubmenu(*fHot)) {
          OpenInner(*fHot, true);
        } else if (fHot) {
          Choose(*fHot);
        }
        break;
      case win::VK_ESCAPE:
        CloseLevel();
        break;
      default:
        if (!ChooseByAccelerator(static_cast<char16_t>(Key))) return;
        break;
    }
    Key = 0;
  }

  void Notification(TComponent* AComponent, TOperation Operation) override {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fMenu) {
      fMenu = nullptr;
      fRows.clear();
      fHot = nullptr;
      fOuter = nullptr;
      CloseLevel();
    }
  }

 private:
  struct TRow {
    TMenuItem* Item;
    rtl::TRect Rect;
  };

  // The popup hook registered for the menu's class while a style other than the system's is
  // active; null otherwise.
  TSysPopupStyleHook* PopupHook() {
    if (!fMenu || !StyleHandlesMessages()) {
      fPopupHook.reset();
      return nullptr;
    }
    if (!fPopupHook)
      if (const TStyleHookFactory factory = StyleHookFactoryOf(fMenu->ClassType()))
        fPopupHook = factory(this);
    return dynamic_cast<TSysPopupStyleHook*>(fPopupHook.get());
  }

  // Each row through the style's hook.
  void PaintThrough(TSysPopupStyleHook& Hook) {
    Hook.fItems.clear();
    for (const TRow& row : fRows)
      Hook.fItems.push_back(row.Item);
    Hook.fOwnerDraw = fMenu->OwnerDraw();
    for (size_t i = 0; i < fRows.size(); ++i) {
      const TMenuItem& item = *fRows[i].Item;
      TSysPopupItemState state;
      if (&item == fHot) state.Include(isHot);
      if (!item.Enabled()) state.Include(isDisabled);
      if (item.Checked()) state.Include(isChecked);
      const TSysPopupItemStyle style = item.IsLine() ? isSeparator : HasSubmenu(item) ? isDropDown : isNormal;
      Hook.DrawItem(Canvas(), static_cast<int32_t>(i), fRows[i].Rect, item.Caption(), state, style);
    }
  }

  static bool HasSubmenu(const TMenuItem& Item) {
    for (int32_t i = 0; i < Item.Count(); ++i)
      if (Item.Items(i)->Visible()) return true;
    return false;
  }
  bool OwnerDrawn(const TMenuItem& Item) const { return (fMenu && fMenu->OwnerDraw()) || Item.OnDrawItem; }

  // The caption from the left room, greyed when disabled, and an arrow at the right for a submenu.
  void DrawClassic(TCanvas& Canvas, TMenuItem& Item, const rtl::TRect& R, bool Selected) {
    if (Item.IsLine()) {
      const int32_t middle = (R.Top + R.Bottom) / 2;
      Canvas.Brush().SetColor(clBtnShadow);
      Canvas.FillRect({R.Left + 1, middle, R.Right - 1, middle + 1});
      return;
    }
    if (Selected) {
      Canvas.Brush().SetColor(clHighlight);
      Canvas.FillRect(R);
    }
    const TColor ink = !Item.Enabled() ? clBtnShadow : Selected ? clHighlightText : clMenuText;
    DrawGlyph(Canvas, Item, R, ink);
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Font().SetColor(ink);
    rtl::TRect text{R.Left + kCaptionLeft, R.Top, R.Right - kCaptionLeft, R.Bottom};
    Canvas.TextRect(text, Item.Caption(), DT_SINGLELINE | DT_VCENTER);
    if (!HasSubmenu(Item)) return;
    const int32_t middle = (R.Top + R.Bottom) / 2, right = R.Right - kArrowRoom;
    Canvas.Brush().SetColor(ink);
    for (int32_t col = 0; col < 4; ++col)
      Canvas.FillRect({right + col, middle - 3 + col, right + col + 1, middle + 4 - col});
  }

  // The item's image of the menu's Images, else its Bitmap, else its check mark, centred in the
  // room left of the caption in Ink.
  void DrawGlyph(TCanvas& Canvas, TMenuItem& Item, const rtl::TRect& R, TColor Ink) {
    const int32_t middle = (R.Top + R.Bottom) / 2, centre = R.Left + kCaptionLeft / 2;
    TCustomImageList* images = fMenu ? fMenu->Images() : nullptr;
    if (const gfx::TBitmap32* image = images ? images->Image(Item.ImageIndex()) : nullptr) {
      if (gfx::TBitmap32* target = Canvas.Target())
        images->Draw(Item.ImageIndex(), *target, centre - image->Width() / 2, middle - image->Height() / 2);
    } else if (Item.HasBitmap()) {
      TBitmap& glyph = Item.Bitmap();
      Canvas.Draw(centre - glyph.Width() / 2, middle - glyph.Height() / 2, glyph);
    } else if (Item.Checked()) {
      Canvas.Brush().SetColor(Ink);
      Item.RadioItem() ? DrawDot(Canvas, centre, middle) : DrawTick(Canvas, centre, middle);
    }
  }

  // A tick seven pixels wide, two thick: down three from its left, then up four.
  static void DrawTick(TCanvas& Canvas, int32_t Centre, int32_t Middle) {
    for (int32_t col = 0; col < 7; ++col) {
      const int32_t y = Middle + (col < 3 ? col - 1 : 5 - col - 2);
      Canvas.FillRect({Centre - 3 + col, y, Centre - 2 + col, y + 2});
    }
  }

  // A round dot six pixels across.
  static void DrawDot(TCanvas& Canvas, int32_t Centre, int32_t Middle) {
    static constexpr int32_t kHalfRows[] = {1, 2, 3, 3, 2, 1};
    for (int32_t row = 0; row < 6; ++row)
      Canvas.FillRect({Centre - kHalfRows[row], Middle - 3 + row, Centre + kHalfRows[row], Middle - 2 + row});
  }

  // The items' area at (X, Y) on the screen, with the border around it, kept on the screen; an inner
  // level that would leave the screen's right opens left of its outer level.
  void Place(int32_t X, int32_t Y) {
    SetBounds(X, Y, fWidth, fHeight);
    HandleNeeded();
    const int32_t frameW = Width() - ClientWidth(), frameH = Height() - ClientHeight();
    const int32_t w = fWidth + frameW, h = fHeight + frameH;
    const rtl::TRect screen = Screen().WorkAreaRect();
    if (fOuter && X + w > screen.Right) X = fOuter->Left() - w;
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
    for (int32_t i = 0; i < fItems->Count(); ++i) {
      TMenuItem* item = fItems->Items(i);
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

  TMenuWindow& Outermost() { return fOuter ? fOuter->Outermost() : *this; }
  TMenuWindow& Deepest() { return fInner ? fInner->Deepest() : *this; }

  // The open level under the point (X, Y) of this window, from the deepest out, with the point in
  // its coordinates.
  std::pair<TMenuWindow*, rtl::TPoint> LevelAt(int32_t X, int32_t Y) {
    const rtl::TPoint screen = ClientToScreen({X, Y});
    for (TMenuWindow* level = &Deepest(); level; level = level->fOuter) {
      const rtl::TPoint p = level->ScreenToClient(screen);
      if (level->Inside(p.X, p.Y)) return {level, p};
    }
    return {nullptr, {}};
  }

  // The pointer over (X, Y): the item there is hot and its submenu opens; another level inside
  // this one closes.
  void HoverAt(int32_t X, int32_t Y) {
    TMenuItem* item = ItemAt(X, Y);
    if (!item || !Selectable(*item)) return;
    SetHot(item);
    if (fInner && fInner->fItems != item) fInner->CloseLevel();
    if (HasSubmenu(*item) && !fInner) OpenInner(*item, false);
  }

  // Opens Item's submenu right of its row, its first selectable item hot when Select.
  void OpenInner(TMenuItem& Item, bool Select) {
    if (fInner && fInner->fItems != &Item) fInner->CloseLevel();
    if (!fInner) {
      rtl::TRect row;
      for (const TRow& r : fRows)
        if (r.Item == &Item) row = r.Rect;
      const rtl::TPoint at = ClientToScreen({0, row.Top});
      fInner = new TMenuWindow(*fMenu, Item, this);
      fInner->Open(Left() + Width(), at.Y - (Height() - ClientHeight()) / 2);
    }
    if (Select && !fInner->fHot) fInner->Step(1);
    Deepest().Hold();
  }

  // Takes the pointer and the keys.
  void Hold() {
    if (fClosed || !HandleAllocated()) return;
    win::SetCapture(Handle());
    win::SetFocus(Handle());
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

  // The items whose caption marks Key (with Alt held or not): the only one is chosen, its submenu
  // opened; among several the next after the hot one becomes hot. False when none has it.
  bool ChooseByAccelerator(char16_t Key) {
    std::vector<TMenuItem*> marked;
    for (const TRow& row : fRows)
      if (Selectable(*row.Item) && row.Item->Accelerator() == Key) marked.push_back(row.Item);
    if (marked.empty()) return false;
    if (marked.size() > 1) {
      const auto hot = std::find(marked.begin(), marked.end(), fHot);
      SetHot(hot == marked.end() || hot + 1 == marked.end() ? marked.front() : *(hot + 1));
    } else if (HasSubmenu(*marked.front())) {
      SetHot(marked.front());
      OpenInner(*marked.front(), true);
    } else {
      Choose(*marked.front());
    }
    return true;
  }

  void Choose(TMenuItem& Item) {
    CloseAll();
    Item.Click();
  }

  TPopupMenu* fMenu;
  TMenuItem* fItems;
  TMenuWindow* fOuter;
  TMenuWindow* fInner = nullptr;
  std::vector<TRow> fRows;
  TMenuItem* fHot = nullptr;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  bool fClosed = false;
  // The popup hook of the menu's class while a style handles messages.
  std::unique_ptr<TStyleHook> fPopupHook;
};

VEXO_IMPLEMENT_CLASS(TPopupMenu, TComponent)

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), fItems(new TMenuItem(this)) {
  fItems->fMenu = this;
}

TPopupMenu::~TPopupMenu() {
  fItems->fMenu = nullptr;
}

void TPopupMenu::SetImages(TCustomImageList* Value) {
  ReplaceWatched(*this, fImages, Value);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  // The link to an earlier component stays: it may be that component's own link to the menu.
  fPopupComponent = Value;
  if (fPopupComponent) FreeNotification(fPopupComponent);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  // OnPopup builds the items for the point it is opened at.
  fPopupPoint = {X, Y};
  if (OnPopup) OnPopup(this);
  CloseMenu();
  fWindow = new TMenuWindow(*this, *fItems, nullptr);
  fWindow->Open(X, Y);
}

win::HWND TPopupMenu::WindowHandle() const {
  return fWindow && fWindow->HandleAllocated() ? fWindow->Handle() : win::HWND{};
}

void TPopupMenu::CloseMenu() {
  if (fWindow) fWindow->CloseLevel();
}

void TPopupMenu::MenuChanged(rtl::TObject*, TMenuItem*, bool) {
  if (fWindow) fWindow->Rebuild();
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == fPopupComponent) fPopupComponent = nullptr;
  if (AComponent == fImages) fImages = nullptr;
  if (AComponent == fWindow) fWindow = nullptr;
}

}  // namespace vexo::vcl
