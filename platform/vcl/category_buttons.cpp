/*
 * Shows categories stacked from the top, each a caption bar above its rows of buttons, and reports
 * clicks on the buttons. The control owns the categories and each category owns its buttons, while
 * fSelected, fHot and fDown merely point at buttons, so a button must go through Forget before it
 * is destroyed. No layout is stored: painting and hit testing both compute rectangles from the
 * current counts and heights. Mouse and key handlers change the three pointers and invalidate, and
 * Paint turns the pointers into draw states.
 */
#include "vexo/vcl/category_buttons.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kCategoryWidth = 185;
constexpr int32_t kCategoryHeight = 150;
constexpr int32_t kCategoryBarRoom = 6;
// The room left of a button's image and caption.
constexpr int32_t kButtonIndent = 4;

}  // namespace

VEXO_IMPLEMENT_CLASS(TButtonItem, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TButtonCategory, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TCategoryButtons, TCustomControl)

void TButtonItem::SetCaption(const String& Value) {
  fCaption = Value;
  fCategory.Buttons().Invalidate();
}

void TButtonItem::SetImageIndex(int32_t Value) {
  fImageIndex = Value;
  fCategory.Buttons().Invalidate();
}

void TButtonCategory::SetCaption(const String& Value) {
  fCaption = Value;
  fButtons.Invalidate();
}

TButtonItem* TButtonCategory::Add() {
  fItems.push_back(std::make_unique<TButtonItem>(*this));
  fButtons.Invalidate();
  // The category keeps ownership; the pointer stays good as the vector grows, until the button or
  // its category is deleted.
  return fItems.back().get();
}

void TButtonCategory::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) throw rtl::EInvalidOperation("Button index out of range");
  // Has to come before the erase, so that the control never holds a selected, hot or pressed
  // pointer to a destroyed button.
  fButtons.Forget(Items(Index));
  fItems.erase(fItems.begin() + Index);
  fButtons.Invalidate();
}

TCategoryButtons::TCategoryButtons(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, kCategoryWidth, kCategoryHeight);
  ClearMoveLog();
  SetTabStop(true);
}

TCategoryButtons::~TCategoryButtons() = default;

TButtonCategory* TCategoryButtons::AddCategory() {
  fCategories.push_back(std::make_unique<TButtonCategory>(*this));
  Invalidate();
  return fCategories.back().get();
}

void TCategoryButtons::DeleteCategory(int32_t Index) {
  if (Index < 0 || Index >= CategoryCount()) throw rtl::EInvalidOperation("Category index out of range");
  TButtonCategory& category = *Categories(Index);
  for (int32_t i = 0; i < category.Count(); ++i)
    Forget(category.Items(i));
  fCategories.erase(fCategories.begin() + Index);
  Invalidate();
}

// Repaints nothing itself; both callers invalidate once they have finished erasing.
void TCategoryButtons::Forget(const TButtonItem* Button) {
  if (fSelected == Button) fSelected = nullptr;
  if (fHot == Button) fHot = nullptr;
  if (fDown == Button) fDown = nullptr;
}

void TCategoryButtons::SetButtonHeight(int32_t Value) {
  fButtonHeight = Value;
  Invalidate();
}

void TCategoryButtons::SetImages(TCustomImageList* Value) {
  if (ReplaceWatched(*this, fImages, Value)) Invalidate();
}

void TCategoryButtons::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  ForgetRemoved(fImages, AComponent, Operation);
}

// Null clears the selection. No click event is raised from here; MouseUp and KeyDown do that
// themselves.
void TCategoryButtons::SetSelectedItem(TButtonItem* Value) {
  if (Value == fSelected) return;
  fSelected = Value;
  Invalidate();
}

int32_t TCategoryButtons::CategoryBarHeight() const {
  return Font().Height() + kCategoryBarRoom;
}

// Adds up the heights of the categories above. With a bar of 19 and buttons of 24, a first
// category of two buttons puts the second bar at 19 + 48 = 67. A category the control does not
// hold gives the default rectangle.
rtl::TRect TCategoryButtons::CategoryRect(const TButtonCategory& Category) {
  int32_t top = 0;
  for (const auto& category : fCategories) {
    if (category.get() == &Category) return {0, top, ClientWidth(), top + CategoryBarHeight()};
    top += CategoryBarHeight() + category->Count() * fButtonHeight;
  }
  return {};
}

rtl::TRect TCategoryButtons::ButtonRect(const TButtonItem& Button) {
  const rtl::TRect bar = CategoryRect(Button.Category());
  const TButtonCategory& category = Button.Category();
  for (int32_t i = 0; i < category.Count(); ++i)
    if (category.Items(i) == &Button) {
      const int32_t top = bar.Bottom + i * fButtonHeight;
      return {0, top, ClientWidth(), top + fButtonHeight};
    }
  return {};
}

// Lists the buttons in display order, which KeyDown relies on to step from one category into the
// next.
std::vector<TButtonItem*> TCategoryButtons::AllButtons() const {
  std::vector<TButtonItem*> buttons;
  for (const auto& category : fCategories)
    for (int32_t i = 0; i < category->Count(); ++i)
      buttons.push_back(category->Items(i));
  return buttons;
}

// Tests buttons only, so a point on a category bar gives null. The bottom edge is excluded, which
// gives a shared edge to the lower button.
TButtonItem* TCategoryButtons::ButtonAt(rtl::TPoint P) {
  if (P.X < 0 || P.X >= ClientWidth()) return nullptr;
  for (TButtonItem* button : AllButtons())
    if (const rtl::TRect r = ButtonRect(*button); P.Y >= r.Top && P.Y < r.Bottom) return button;
  return nullptr;
}

void TCategoryButtons::DrawButton(TButtonItem* Button, TCanvas& Canvas, const rtl::TRect& Rect,
                                  TButtonDrawState State) {
  const bool selected = State.Contains(bdsSelected);
  Canvas.Brush().SetColor(selected ? clHighlight : Color());
  Canvas.FillRect(Rect);
  if (State.Contains(bdsHot) && !selected) {
    Canvas.Brush().SetColor(clBtnShadow);
    Canvas.FrameRect(Rect);
  }
  int32_t left = Rect.Left + kButtonIndent;
  if (const gfx::TBitmap32* image = fImages ? fImages->Image(Button->ImageIndex()) : nullptr) {
    // Without a bitmap behind the canvas the image is skipped, but its room is still kept so the
    // caption stays in place.
    if (gfx::TBitmap32* target = Canvas.Target())
      fImages->Draw(Button->ImageIndex(), *target, left,
                    Rect.Top + (Rect.Bottom - Rect.Top - image->Height()) / 2);
    left += image->Width() + kButtonIndent;
  }
  rtl::TRect text{left, Rect.Top, Rect.Right, Rect.Bottom};
  // Only the caption shifts by a pixel when pressed; the fill and the image stay.
  if (State.Contains(bdsDown)) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  // Has to follow the SetColor calls above, which make the brush solid; a solid brush would paint
  // a background behind the caption.
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
  Canvas.TextRect(text, Button->Caption(), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // Comes last because it inverts the pixels already drawn.
  if (State.Contains(bdsFocused))
    Canvas.DrawFocusRect({Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1});
}

void TCategoryButtons::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  for (const auto& category : fCategories) {
    rtl::TRect bar = CategoryRect(*category);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(bar);
    bar.Left += kButtonIndent;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(clWindowText);
    canvas.TextRect(bar, category->Caption(), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  for (TButtonItem* button : AllButtons()) {
    TButtonDrawState state;
    if (button == fSelected) state.Include(bdsSelected);
    if (button == fHot) state.Include(bdsHot);
    if (button == fSelected && Focused()) state.Include(bdsFocused);
    // Needs the pointer on the pressed button, so dragging off it lifts the pressed look and
    // returning brings it back.
    if (button == fDown && button == fHot) state.Include(bdsDown);
    DrawButton(button, canvas, ButtonRect(*button), state);
  }
}

void TCategoryButtons::SetHot(TButtonItem* Value) {
  if (Value == fHot) return;
  fHot = Value;
  Invalidate();
}

void TCategoryButtons::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  SetHot(ButtonAt({X, Y}));
}

void TCategoryButtons::MouseLeave() {
  TCustomControl::MouseLeave();
  SetHot(nullptr);
}

void TCategoryButtons::MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  if (CanFocus() && HandleAllocated()) SetFocus();
  // Only notes the button; the click counts on release. A press on a category bar stores null.
  fDown = ButtonAt({X, Y});
  Invalidate();
}

void TCategoryButtons::MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // Cleared before the click handlers run, so they find no button pressed, and the selection is
  // already set when they are called.
  TButtonItem* pressed = std::exchange(fDown, nullptr);
  Invalidate();
  if (pressed && pressed == ButtonAt({X, Y})) {
    SetSelectedItem(pressed);
    ButtonClicked(pressed);
  }
}

void TCategoryButtons::ButtonClicked(TButtonItem* Button) {
  if (OnButtonClicked) OnButtonClicked(this, Button);
  if (Button->OnClick) Button->OnClick(Button);
}

void TCategoryButtons::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const std::vector<TButtonItem*> buttons = AllButtons();
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), fSelected);
  // With no selection the index is -1, and both arrows land on the first button: Up clamps -2 to 0
  // and Down gives 0. At either end the selection stays put instead of wrapping.
  const int32_t index = at == buttons.end() ? -1 : static_cast<int32_t>(at - buttons.begin());
  const int32_t last = static_cast<int32_t>(buttons.size()) - 1;
  switch (Key) {
    case win::VK_UP:
      SetSelectedItem(buttons[static_cast<size_t>(std::max(index - 1, 0))]);
      break;
    case win::VK_DOWN:
      SetSelectedItem(buttons[static_cast<size_t>(std::min(index + 1, last))]);
      break;
    case win::VK_RETURN:
    case win::VK_SPACE:
      if (fSelected) ButtonClicked(fSelected);
      break;
    default:
      return;
  }
  // Marks the key as handled; other keys return above with their value kept.
  Key = 0;
}

}  // namespace vexo::vcl
