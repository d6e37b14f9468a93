// The key field of the items a string-keyed hash table stores.
//
// A string table keeps no copy of its keys: it reads each stored item's own String member. The
// reader is built from a pointer to that member (HtClassFieldOffset(&TMyItem::Name)), so no byte
// offset is ever taken through a null instance.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <type_traits>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

// TItem is rtl::TObject for object tables (items of classes derived from it) and void for record
// tables (items stored as untyped pointers to the record type).
template <class TItem>
class THtNameReader {
 public:
  template <class C>
  requires std::is_void_v<TItem> || std::derived_from<C, TItem> THtNameReader(String C::*Field)
      : fRead(&ReadField<C>) {
    static_assert(sizeof(Field) <= sizeof(fField));
    std::memcpy(fField.data(), &Field, sizeof(Field));
  }

  const String& operator()(const TItem* Item) const { return fRead(Item, fField); }

 private:
  using TFieldBytes = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class C>
  static const String& ReadField(const TItem* Item, const TFieldBytes& Bytes) {
    String C::*Field;
    std::memcpy(&Field, Bytes.data(), sizeof(Field));
    return static_cast<const C*>(Item)->*Field;
  }

  const String& (*fRead)(const TItem*, const TFieldBytes&);
  TFieldBytes fField{};
};

// The key field of objects stored in object tables.
using THtNameOffset = THtNameReader<rtl::TObject>;
// The key field of records stored in pointer tables.
using THtRecordNameOffset = THtNameReader<void>;

// The member itself: it converts to the reader of either kind of table.
template <class C>
constexpr String C::*HtClassFieldOffset(String C::*Field) {
  return Field;
}

}  // namespace vexo
