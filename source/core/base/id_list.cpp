/*
 * Keeps a growable array of ids, each with an object pointer, and can hold it in ascending signed
 * order. While FSorted is set, Add chooses the position itself, and calls that would place or
 * change an id by index raise an error. Find and IndexOf use binary search whatever FSorted says,
 * so they need ids already in order. Objects belong to the caller: only FreeObjects deletes them.
 */
#include "vexo/core/base/id_list.h"

#include <algorithm>
#include <limits>

#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

[[noreturn]] void IdListError(const char* message) {
  throw rtl::EStringListError(message);
}

// Binary search over ids read as Key: on a hit the index of an equal item, else the insertion
// point.
template <class Key>
bool IdListSearch(const TIDItem* items, int32_t count, Key id, int32_t& index) {
  // Items must ascend in Key's own order: -1 comes first as int32_t but last as uint32_t, where it
  // reads as 4294967295. Among equal ids the hit can be any one of them.
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const Key midId = static_cast<Key>(items[mid].FID);
    if (midId < id) {
      lo = mid + 1;
    } else if (midId == id) {
      index = mid;
      return true;
    } else {
      hi = mid - 1;
    }
  }
  index = lo;
  return false;
}

}  // namespace

TIDList::TIDList(int32_t ACapacity) {
  if (ACapacity != 0) SetCapacity(ACapacity);
}

void TIDList::CheckIndex(int32_t Index, int32_t Limit) const {
  if (Index < 0 || Index >= Limit) IdListError("SListIndexError");
}

// Guards the calls that could break the order binary search depends on. PutObject skips it, since
// objects play no part in the order.
void TIDList::CheckUnsorted() const {
  if (FSorted) IdListError("SSortedListError");
}

void* TIDList::GetObject(int32_t Index) const {
  CheckIndex(Index, FCount);
  return FList[Index].FObject;
}

void TIDList::Put(int32_t Index, int32_t ID) {
  CheckUnsorted();
  CheckIndex(Index, FCount);
  FList[Index].FID = ID;
}

void TIDList::PutObject(int32_t Index, void* AObject) {
  CheckIndex(Index, FCount);
  FList[Index].FObject = AObject;
}

void TIDList::SetCapacity(int32_t NewCapacity) {
  if (NewCapacity < 0 || NewCapacity < FCount) IdListError("SListCapacityError");
  if (NewCapacity == FCapacity) return;
  std::unique_ptr<TIDItem[]> items;
  // The new array is allocated before the old one is released, so a failed allocation leaves the
  // list unchanged.
  if (NewCapacity > 0) items = rtl::AllocateOrRaise([&] { return std::make_unique<TIDItem[]>(NewCapacity); });
  std::copy_n(FList.get(), FCount, items.get());
  FList = std::move(items);
  FCapacity = NewCapacity;
}

void TIDList::Grow() {
  // From empty, the capacity runs 4, 8, 12, 28, 44, 60, 76, 95: steps of 4, then 16, then a
  // quarter.
  int32_t delta = 16;
  if (FCapacity > 64) {
    delta = FCapacity / 4;
  } else if (FCapacity < 9) {
    delta = 4;
  }
  // Summed in 64 bits, so passing the int32_t limit is caught instead of overflowing.
  const int64_t capacity = int64_t{FCapacity} + delta;
  if (capacity > std::numeric_limits<int32_t>::max()) throw rtl::EOutOfMemory("Out of memory");
  SetCapacity(static_cast<int32_t>(capacity));
}

int32_t TIDList::Add(int32_t ID) {
  int32_t index = FCount;
  if (FSorted && FCount > 0) {
    // An id below the first or above the last item needs no search. Otherwise Find gives a start:
    // adding 5 to 3, 5, 5, 9 hits index 1, and the loop moves on to index 3, after the equal ids.
    if (ID < FList[0].FID) {
      index = 0;
    } else if (ID <= FList[FCount - 1].FID) {
      if (Find(ID, index) && FDuplicates == rtl::dupError) IdListError("SDuplicateString");
      // Equal ids stay in the order they were added, under dupIgnore too.
      while (index < FCount && FList[index].FID == ID)
        ++index;
    }
  }
  InsertItem(index, ID);
  return index;
}

int32_t TIDList::AddObject(int32_t ID, void* AObject) {
  const int32_t index = Add(ID);
  FList[index].FObject = AObject;
  return index;
}

void TIDList::InsertItem(int32_t Index, int32_t ID) {
  // Grow replaces FList, so it must run before any pointer into the array is taken. Callers have
  // already checked Index.
  if (FCount == FCapacity) Grow();
  std::copy_backward(FList.get() + Index, FList.get() + FCount, FList.get() + FCount + 1);
  FList[Index] = TIDItem{ID, nullptr, 0};
  ++FCount;
}

void TIDList::Clear() {
  // Keeps the allocated array for reuse and does not free the objects.
  FCount = 0;
}

void TIDList::Delete(int32_t Index) {
  CheckIndex(Index, FCount);
  std::copy(FList.get() + Index + 1, FList.get() + FCount, FList.get() + Index);
  --FCount;
}

void TIDList::Exchange(int32_t Index1, int32_t Index2) {
  // Through the virtual accessors, so a sorted list refuses before anything changes.
  const int32_t id1 = Get(Index1);
  void* const object1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, id1);
  PutObject(Index2, object1);
}

bool TIDList::Find(int32_t ID, int32_t& Index) const {
  return IdListSearch(FList.get(), FCount, ID, Index);
}

bool TIDList::FindCardinal(uint32_t ID, int32_t& Index) const {
  return IdListSearch(FList.get(), FCount, ID, Index);
}

int32_t TIDList::IndexOf(int32_t ID) const {
  int32_t index = 0;
  return Find(ID, index) ? index : -1;
}

void TIDList::Insert(int32_t Index, int32_t ID) {
  CheckUnsorted();
  // The limit is one higher than elsewhere, so Index may equal FCount and append.
  CheckIndex(Index, FCount + 1);
  InsertItem(Index, ID);
}

void TIDList::InsertObject(int32_t Index, int32_t ID, void* AObject) {
  Insert(Index, ID);
  FList[Index].FObject = AObject;
}

void TIDList::Sort() {
  // Does not set FSorted, so a list sorted by a direct call still accepts Put and Insert.
  if (FSorted || FCount < 2) return;
  // Signed, like Find and Add; a tag travels with its item.
  std::stable_sort(FList.get(), FList.get() + FCount,
                   [](const TIDItem& a, const TIDItem& b) { return a.FID < b.FID; });
}

int32_t TIDList::Get(int32_t Index) const {
  CheckIndex(Index, FCount);
  return FList[Index].FID;
}

int32_t TIDList::IndexOfObject(const void* AObject) const {
  // A linear scan, as the items are ordered by id and not by object.
  for (int32_t i = 0; i < FCount; ++i) {
    if (FList[i].FObject == AObject) return i;
  }
  return -1;
}

// Every stored pointer must be null or a rtl::TObject, and no object may be listed twice. The
// items keep their pointers, which must not be used afterwards.
void TIDList::FreeObjects() {
  for (int32_t i = 0; i < FCount; ++i)
    delete static_cast<rtl::TObject*>(GetObject(i));
}

void TIDList::SetSorted(bool Value) {
  // Sorting comes before the flag is set, because Sort returns at once when FSorted is true.
  if (Value && !FSorted) Sort();
  FSorted = Value;
}

}  // namespace vexo
