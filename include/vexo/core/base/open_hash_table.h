// The open-addressing scheme every hash table of the library shares.
//
// A power-of-two array of (key, value) slots, linear probing with runs kept in displacement order
// by shifting, growth at three quarters full and deletion by backward shift, so no tombstones
// accumulate. A slot is empty exactly when its key equals its own index; the home of key k is
// (k + 1) and FLast, so a key could only sit on "its own" slot with a displacement of N - 1, which
// a table that is never full cannot have.
//
// Slot order is visible through the tables' iteration, so every step is deterministic; all index
// arithmetic is done in uint32_t. Look-ups never write: the code of a failed look-up is handed to
// the insertion by the caller, so tables filled once may be read from several threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"

namespace vexo {

// The value of a slot that holds its key alone.
struct VEXO_CORE_API THtNoValue {};

template <class TValue>
struct THtSlot {
  int32_t Key = 0;
  [[no_unique_address]] TValue Obj{};
};

using TShaObjectDictionaryItem = THtSlot<rtl::TObject*>;
using THtPointerDictionaryItem = THtSlot<void*>;

// Integer keys of tables created with ShakesIds are scrambled so that runs of ids spread out.
constexpr uint32_t HtScrambleId(int32_t Id) {
  uint32_t Code = static_cast<uint32_t>(Id) * 0x560CED27u;
  Code ^= Code >> 16;
  Code ^= Code >> 8;
  return Code * 0x90C03487u;
}

constexpr int32_t HtUnscrambleId(uint32_t Code) {
  uint32_t Id = Code * 0xB4BA5137u;
  Id ^= Id >> 8;
  return static_cast<int32_t>(Id * 0x258DB297u);
}

template <class TValue>
class THtOpenTable {
 public:
  using TItem = THtSlot<TValue>;
  static constexpr int32_t MaxSize = 1 << 30;

  explicit THtOpenTable(int32_t Capacity) { SetCapacity(Capacity); }

  int32_t Count() const { return FCount; }
  int32_t Size() const { return static_cast<int32_t>(FItems.size()); }
  bool IsEmptySlot(uint32_t i) const { return static_cast<uint32_t>(FItems[i].Key) == i; }
  TItem& Slot(int32_t i) { return FItems[i]; }
  const TItem& Slot(int32_t i) const { return FItems[i]; }

  // Resizes by the size rule; never shrinks a table that holds items.
  void SetCapacity(int32_t Capacity) {
    CheckCapacity(Capacity);
    const int32_t NewSize = SizeFor(std::max(Capacity, FCount));
    if (NewSize == Size() || (FCount > 0 && NewSize < Size())) return;
    Reallocate(NewSize);
  }

  // Called before the look-up of an insertion: a full table doubles.
  void GrowIfFull() {
    if (FCount < FMaxCount) return;
    SetCapacity(0);
    if (FCount >= FMaxCount) throw rtl::EOutOfMemory("Out of memory");
  }

  // The slot holding Code for which Same(value) holds, or the one's complement of the slot where
  // Code belongs. The displacement test comes first: an empty slot or an occupant closer to its
  // home than the probe has come ends the search.
  template <class TSame>
  int32_t Find(uint32_t Code, TSame Same) const {
    uint32_t i = Code;
    for (uint32_t j = 1;; ++j) {
      i = (i + 1) & FLast;
      const uint32_t Key = static_cast<uint32_t>(FItems[i].Key);
      if (((i - Key) & FLast) < j) return ~static_cast<int32_t>(i);
      if (Key == Code && Same(FItems[i].Obj)) return static_cast<int32_t>(i);
    }
  }

  int32_t Find(uint32_t Code) const {
    return Find(Code, [](const TValue&) { return true; });
  }

  // Stores (Code, Value) where the failed look-up of Code answered Missing; the run from that
  // slot on moves one slot forward.
  int32_t InsertAt(int32_t Missing, uint32_t Code, TValue Value) {
    const uint32_t Slot = ~static_cast<uint32_t>(Missing);
    uint32_t Free = Slot;
    while (!IsEmptySlot(Free))
      Free = (Free + 1) & FLast;
    while (Free != Slot) {
      const uint32_t Before = (Free - 1) & FLast;
      FItems[Free] = FItems[Before];
      Free = Before;
    }
    FItems[Slot] = TItem{static_cast<int32_t>(Code), std::move(Value)};
    ++FCount;
    return static_cast<int32_t>(Slot);
  }

  // Removes the item at Slot; the run after it moves back until an empty slot or an item at home.
  void DeleteAt(int32_t Slot) {
    uint32_t Hole = static_cast<uint32_t>(Slot);
    for (;;) {
      const uint32_t Next = (Hole + 1) & FLast;
      if (((Next - static_cast<uint32_t>(FItems[Next].Key)) & FLast) < 2) break;
      FItems[Hole] = FItems[Next];
      Hole = Next;
    }
    FItems[Hole] = TItem{static_cast<int32_t>(Hole), TValue{}};
    --FCount;
  }

  // The first occupied slot at or after AFromIndex, which moves behind it; -1 at the end, with
  // AFromIndex at the size.
  int32_t NextOccupied(int32_t& AFromIndex) const {
    for (int32_t i = std::max(AFromIndex, 0); i < Size(); ++i) {
      if (IsEmptySlot(static_cast<uint32_t>(i))) continue;
      AFromIndex = i + 1;
      return i;
    }
    AFromIndex = Size();
    return -1;
  }

  // Empties every slot from the last down, handing each value to Release after its slot is
  // empty; then takes the size the rule gives for Capacity.
  template <class TRelease>
  void Clear(int32_t Capacity, TRelease Release) {
    CheckCapacity(Capacity);
    TakeAll(Release);
    const int32_t NewSize = SizeFor(std::max(Capacity, 0));
    if (NewSize != Size()) Reallocate(NewSize);
  }

  template <class TRelease>
  void TakeAll(TRelease Release) {
    FCount = 0;
    for (uint32_t i = FLast + 1; i-- > 0;) {
      if (IsEmptySlot(i)) continue;
      TValue Value = std::exchange(FItems[i], TItem{static_cast<int32_t>(i), TValue{}}).Obj;
      Release(Value);
    }
  }

 private:
  static void CheckCapacity(int32_t Capacity) {
    if (Capacity > MaxSize) throw rtl::EOutOfMemory("Out of memory");
  }

  // The smallest N = 4, 8, 16, ... whose threshold exceeds Need, at most MaxSize.
  static int32_t SizeFor(int32_t Need) {
    int32_t N = 4;
    while (N < MaxSize && N - N / 4 <= Need)
      N *= 2;
    return N;
  }

  // The old array is walked once, cyclically, from just after its highest empty slot, so that
  // every run is met from its start and keeps its displacement order in the new array.
  void Reallocate(int32_t NewSize) {
    std::vector<TItem> Items =
        rtl::AllocateOrRaise([NewSize] { return std::vector<TItem>(static_cast<size_t>(NewSize)); });
    for (int32_t i = 0; i < NewSize; ++i)
      Items[i].Key = i;
    const uint32_t NewLast = static_cast<uint32_t>(NewSize) - 1;
    const uint32_t OldSize = static_cast<uint32_t>(FItems.size());
    uint32_t Start = 0;
    for (uint32_t i = OldSize; i-- > 1;) {
      if (!IsEmptySlot(i)) continue;
      Start = (i + 1) & FLast;
      break;
    }
    for (uint32_t t = 0; t < OldSize; ++t) {
      const uint32_t i = (Start + t) & FLast;
      if (IsEmptySlot(i)) continue;
      uint32_t Home = (static_cast<uint32_t>(FItems[i].Key) + 1) & NewLast;
      while (static_cast<uint32_t>(Items[Home].Key) != Home)
        Home = (Home + 1) & NewLast;
      Items[Home] = FItems[i];
    }
    FItems = std::move(Items);
    FLast = NewLast;
    FMaxCount = NewSize == MaxSize ? NewSize - 1 : NewSize - NewSize / 4;
  }

  std::vector<TItem> FItems;
  int32_t FCount = 0;
  int32_t FMaxCount = 0;
  uint32_t FLast = 0;
};

}  // namespace vexo
