/*
 * A tree of menu items in which a parent owns its children and changes are reported to the menu at
 * the root. Insert and Detach keep fItems and fParent in step. Setters ignore an unchanged value
 * and otherwise call Changed, with Rebuild set when items come, go, or change visibility.
 */
#include "vexo/vcl/menu_item.h"

#include <algorithm>

#include "vexo/gdi/text.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/popup_menu.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TMenuItem, TComponent)

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Leaving the parent first keeps it from holding, and later deleting, a dead pointer.
  if (fParent) fParent->Detach(this);
  while (!fItems.empty())
    delete fItems.back();  // each leaves the list itself
}

void TMenuItem::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  Changed(this, false);
}

void TMenuItem::SetImageIndex(int32_t Value) {
  if (Value == fImageIndex) return;
  fImageIndex = Value;
  Changed(this, false);
}

// The bitmap is made on first use, so merely calling this gives the item one.
TBitmap& TMenuItem::Bitmap() {
  if (!fBitmap) {
    fBitmap = std::make_unique<TBitmap>();
    fBitmap->SetTransparent(true);
  }
  return *fBitmap;
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == fEnabled) return;
  fEnabled = Value;
  Changed(this, false);
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == fVisible) return;
  fVisible = Value;
  Changed(this, true);
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Insert(int32_t Index, TMenuItem* Item) {
  if (!Item) return;
  // Walks up from this item, so an item cannot be put under itself or under one of its own
  // descendants.
  for (const TMenuItem* p = this; p; p = p->fParent)
    if (p == Item) throw rtl::EInvalidOperation("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw rtl::EInvalidOperation("Menu index out of range");
  if (Item->fParent) Item->fParent->Detach(Item);
  fItems.insert(fItems.begin() + Index, Item);
  Item->fParent = this;
  Changed(this, true);
}

void TMenuItem::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) throw rtl::EInvalidOperation("Menu index out of range");
  // The item's destructor takes it out of fItems.
  delete fItems[static_cast<size_t>(Index)];
}

int32_t TMenuItem::IndexOf(const TMenuItem* Item) const {
  const auto it = std::find(fItems.begin(), fItems.end(), Item);
  return it == fItems.end() ? -1 : static_cast<int32_t>(it - fItems.begin());
}

// Does not delete Item; once detached, it is no longer this item's to free.
void TMenuItem::Detach(TMenuItem* Item) {
  std::erase(fItems, Item);
  Item->fParent = nullptr;
  Changed(this, true);
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == fChecked) return;
  fChecked = Value;
  // Checking a radio item unchecks the others of its group under the same parent. The calls go one
  // level deep, since unchecking never enters this branch.
  if (Value && fRadioItem && fParent)
    for (TMenuItem* sibling : fParent->fItems)
      if (sibling != this && sibling->fRadioItem && sibling->fGroupIndex == fGroupIndex)
        sibling->SetChecked(false);
  Changed(this, false);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (Value == fRadioItem) return;
  fRadioItem = Value;
  Changed(this, false);
}

char16_t TMenuItem::Accelerator() const {
  const int32_t index = PrefixIndex(fCaption);
  if (index < 0) return 0;
  // The index counts in the caption without its markers: "E&xit" gives index 1 of "Exit", returned
  // as 'X'. Upper case matches the key codes of letters.
  const char16_t key = gdi::WithoutPrefixes(fCaption)[size_t(index)];
  return key >= u'a' && key <= u'z' ? char16_t(key - u'a' + u'A') : key;
}

void TMenuItem::Click() {
  // A click toggles a plain item but can only check a radio item. OnClick comes after, so it sees
  // the new state.
  if (fAutoCheck) SetChecked(fRadioItem || !fChecked);
  if (OnClick) OnClick(this);
}

void TMenuItem::Changed(TMenuItem* Source, bool Rebuild) {
  TMenuItem* root = this;
  while (root->fParent)
    root = root->fParent;
  // A menu being destroyed is not told.
  if (root->fMenu && !root->fMenu->ComponentState().Contains(csDestroying))
    root->fMenu->MenuChanged(root->fMenu, Source, Rebuild);
}

}  // namespace vexo::vcl
