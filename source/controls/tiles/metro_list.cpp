/*
 * Owns the tiles in display order and looks them up by id or by address. Callers get plain
 * pointers that stay valid while the list grows or is reordered, because each item is allocated
 * separately; Delete ends the life of the item it removes.
 */
#include "vexo/controls/tiles/metro_list.h"

#include <algorithm>

#include "controls/tiles/tile_texts.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {

THtMetroItem* THtMetroList::AddItem(std::unique_ptr<THtMetroItem> AItem) {
  THtMetroItem* item = fItems.emplace_back(std::move(AItem)).get();
  // Colour 0 stands for none given. Image index 13 then takes palette entry 2, 0x1BA1E2, as 13 mod
  // 11 is 2.
  if (item->Color == 0) {
    if (item->ImageIndex < 0) throw rtl::ERangeError(u"Range check error");
    item->Color = detail::kTilePalette[static_cast<size_t>(item->ImageIndex) % detail::kTilePalette.size()];
  }
  return item;
}

// Where ids repeat, the first item in list order wins.
THtMetroItem* THtMetroList::FindItem(const String& Id) const {
  const auto found = std::find_if(fItems.begin(), fItems.end(),
                                  [&](const std::unique_ptr<THtMetroItem>& I) { return I->Id == Id; });
  return found == fItems.end() ? nullptr : found->get();
}

int32_t THtMetroList::IndexOf(const THtMetroItem* Item) const {
  const auto found = std::find_if(fItems.begin(), fItems.end(),
                                  [&](const std::unique_ptr<THtMetroItem>& I) { return I.get() == Item; });
  return found == fItems.end() ? -1 : static_cast<int32_t>(found - fItems.begin());
}

void THtMetroList::Move(int32_t CurIndex, int32_t NewIndex) {
  if (CurIndex == NewIndex) return;
  const auto count = static_cast<int32_t>(fItems.size());
  if (CurIndex < 0 || CurIndex >= count || NewIndex < 0 || NewIndex >= count)
    throw rtl::EListError(u"List index out of bounds");
  std::unique_ptr<THtMetroItem> item = std::move(fItems[static_cast<size_t>(CurIndex)]);
  // NewIndex counts positions with the item already taken out: moving 0 to 2 in A B C D gives B C
  // A D.
  fItems.erase(fItems.begin() + CurIndex);
  fItems.insert(fItems.begin() + NewIndex, std::move(item));
}

void THtMetroList::Delete(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(fItems.size()))
    throw rtl::EListError(u"List index out of bounds");
  fItems.erase(fItems.begin() + Index);
}

}  // namespace vexo
