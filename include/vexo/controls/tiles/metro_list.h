// THtMetroList: the tiles of a tile panel, in display order, owned.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/controls/tiles/metro_item.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMetroList {
 public:
  // Appends the item; an item of colour 0 then takes palette colour ImageIndex mod 11, and a
  // negative ImageIndex raises rtl::ERangeError with the item kept in the list.
  THtMetroItem* AddItem(std::unique_ptr<THtMetroItem> AItem);
  // The first item with that id; null when there is none.
  THtMetroItem* FindItem(const String& Id) const;
  THtMetroItem* Items(int32_t Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  THtMetroItem* operator[](int32_t Index) const { return Items(Index); }
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  // -1 when the item is not in the list.
  int32_t IndexOf(const THtMetroItem* Item) const;
  // Takes the item out at CurIndex, then inserts it at NewIndex of the shortened list.
  void Move(int32_t CurIndex, int32_t NewIndex);
  // Frees the item.
  void Delete(int32_t Index);
  void Clear() { fItems.clear(); }

 private:
  std::vector<std::unique_ptr<THtMetroItem>> fItems;
};

}  // namespace vexo
