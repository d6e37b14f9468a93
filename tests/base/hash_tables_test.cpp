// Slot layouts below are worked out by hand from the table's rules: the home of key k is
// (k + 1) and (N - 1); unscrambled ids are their own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "vexo/core/base/id_dictionaries.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// Values of the pointer tables point at HashIdMarks[id], so a value tells its id.
char HashIdMarks[64];

// The offset into the array encodes the id, so Id must stay below 64.
void* HashIdValue(int32_t Id) {
  return &HashIdMarks[Id];
}

using HashLayout = std::vector<std::pair<int32_t, int32_t>>;  // (slot, id) in slot order

// GetNext advances the cursor it is given to one past the slot it reports, hence From - 1. A null
// value ends the walk, which is sound because HashIdValue gives a non-null pointer even for id 0.
HashLayout HashLayoutOf(const THtIdPointerDictionary& Table) {
  HashLayout Layout;
  int32_t From = 0;
  while (void* Value = Table.GetNext(From))
    Layout.emplace_back(From - 1, static_cast<int32_t>(static_cast<char*>(Value) - HashIdMarks));
  return Layout;
}

// GetNext at the end leaves AFromIndex at the number of slots.
template <class TTable>
int32_t HashSlotCount(const TTable& Table) {
  int32_t From = 0;
  while (Table.GetNext(From)) {
  }
  return From;
}

// The order of Ids matters: they are added one by one, and ids that share a home line up in that
// order.
THtIdPointerDictionary HashTableOf(int32_t Capacity, std::initializer_list<int32_t> Ids) {
  THtIdPointerDictionary Table(Capacity, false);
  for (int32_t Id : Ids)
    Table.Add(Id, HashIdValue(Id));
  return Table;
}

TEST(HashTableLayout, CollidingHomesAndGrowthFromFourToEight) {
  THtIdPointerDictionary Table(0, false);
  // With 4 slots, 3, 7 and 11 share home 0, since 4, 8 and 12 are multiples of 4. With 8 slots 7
  // has home 0 while 3 and 11 both have home 4, so 11 ends in slot 5.
  EXPECT_EQ(Table.Add(3, HashIdValue(3)), 0);
  EXPECT_EQ(Table.Add(7, HashIdValue(7)), 1);
  EXPECT_EQ(Table.Add(11, HashIdValue(11)), 2);
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{0, 3}, {1, 7}, {2, 11}}));
  EXPECT_EQ(HashSlotCount(Table), 4);

  // The fourth item first doubles the table; the walk re-places 3, 7, 11 from slot 0.
  EXPECT_EQ(Table.Add(2, HashIdValue(2)), 3);
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{0, 7}, {3, 2}, {4, 3}, {5, 11}}));
  EXPECT_EQ(HashSlotCount(Table), 8);
  EXPECT_EQ(Table.Count(), 4);
}

TEST(HashTableLayout, ResizeWalksFromTheStartOfAWrappedRun) {
  THtIdPointerDictionary Table(0, false);
  EXPECT_EQ(Table.Add(2, HashIdValue(2)), 3);
  EXPECT_EQ(Table.Add(10, HashIdValue(10)), 0);  // wraps past the last slot
  EXPECT_EQ(Table.Add(3, HashIdValue(3)), 1);
  // Walking from slot 3 places 2 before 10 at their common new home 3; 18 then displaces 3.
  EXPECT_EQ(Table.Add(18, HashIdValue(18)), 5);
  // In 8 slots 2, 10 and 18 have home 3 and id 3 has home 4. Items stand in order of their homes,
  // so 18 goes behind 10 and pushes 3 on to slot 6.
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{3, 2}, {4, 10}, {5, 18}, {6, 3}}));
}

TEST(HashTableLayout, InsertionAndDeletionAcrossTheLastSlot) {
  // Capacity 4 gives 8 slots, where 6, 7 and 5 have the homes 7, 0 and 6. Id 13 below shares home
  // 6 with 5.
  THtIdPointerDictionary Table = HashTableOf(4, {6, 7, 5});
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{0, 7}, {6, 5}, {7, 6}}));
  // 13 belongs where 6 stands: the run 6, 7 moves forward around the end of the array.
  EXPECT_EQ(Table.Add(13, HashIdValue(13)), 7);
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{0, 6}, {1, 7}, {6, 5}, {7, 13}}));

  // For a present id Add returns the complement of its slot and keeps the old value. A complement
  // is negative even for slot 0, as ~0 is -1.
  EXPECT_EQ(Table.Add(5, HashIdValue(50)), ~6);
  EXPECT_EQ(Table.Get(5), HashIdValue(5));

  // Deleting from the middle of the wrapped run moves the rest back around the end.
  EXPECT_EQ(Table.Extract(13), HashIdValue(13));
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{0, 7}, {6, 5}, {7, 6}}));
  for (int32_t Id : {5, 6, 7})
    EXPECT_EQ(Table.Get(Id), HashIdValue(Id)) << Id;
  EXPECT_EQ(Table.Extract(13), nullptr);
  EXPECT_FALSE(Table.ContainsKey(13));
  EXPECT_EQ(Table.Count(), 3);
}

TEST(HashTableLayout, DeletionStopsAtAnItemAtItsHome) {
  THtIdPointerDictionary Table = HashTableOf(4, {0, 8, 2});
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{1, 0}, {2, 8}, {3, 2}}));
  // Ids 0 and 8 share home 1, so 8 moves back from slot 2. Moving 2 as well would put it before
  // its home, slot 3, where a search for it begins.
  Table.Remove(0);
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{1, 8}, {3, 2}}));
  EXPECT_TRUE(Table.ContainsKey(2));
  EXPECT_TRUE(Table.ContainsKey(8));
}

TEST(HashTableLayout, PutReplacesTheValueOfAPresentId) {
  THtIdPointerDictionary Table = HashTableOf(0, {1, 2});
  Table.Put(1, HashIdValue(9));
  Table.Put(3, HashIdValue(3));
  EXPECT_EQ(Table.Get(1), HashIdValue(9));
  EXPECT_EQ(Table.Get(3), HashIdValue(3));
  EXPECT_EQ(Table.Count(), 3);
}

TEST(HashTableSize, SizeRule) {
  struct Case {
    int32_t Capacity;
    int32_t Slots;
  };
  // Capacity 3 gets 8 slots although a table of 4 takes three items before it grows. Likewise 24,
  // three quarters of 32, gets 64.
  for (const Case& c : {Case{0, 4}, Case{-5, 4}, Case{2, 4}, Case{3, 8}, Case{16, 32}, Case{24, 64}}) {
    EXPECT_EQ(HashSlotCount(THtIdPointerDictionary(c.Capacity, false)), c.Slots) << c.Capacity;
  }
}

TEST(HashTableSize, ShrinksOnlyWhenEmptyOrCleared) {
  THtIdPointerDictionary Table = HashTableOf(16, {1});
  // A single stored item keeps the 32 slots; growing is still allowed and re-places the item.
  Table.SetCapacity(0);
  EXPECT_EQ(HashSlotCount(Table), 32);
  Table.SetCapacity(100);
  EXPECT_EQ(HashSlotCount(Table), 256);
  EXPECT_EQ(Table.Get(1), HashIdValue(1));
  Table.Clear(16);
  EXPECT_EQ(HashSlotCount(Table), 32);
  EXPECT_EQ(Table.Count(), 0);
  Table.Add(1, HashIdValue(1));
  Table.Remove(1);
  Table.SetCapacity(0);
  EXPECT_EQ(HashSlotCount(Table), 4);
}

TEST(HashTableSize, RequestAboveTheLimitRaisesAndLeavesTheTable) {
  constexpr int32_t kTooLarge = (1 << 30) + 1;
  EXPECT_THROW(THtIdPointerDictionary(kTooLarge, false), rtl::EOutOfMemory);
  THtIdPointerDictionary Table = HashTableOf(0, {4, 5});
  EXPECT_THROW(Table.SetCapacity(kTooLarge), rtl::EOutOfMemory);
  // The limit is checked before anything is dropped, so even a failed Clear leaves both items in
  // their slots.
  EXPECT_THROW(Table.Clear(kTooLarge), rtl::EOutOfMemory);
  EXPECT_EQ(HashLayoutOf(Table), (HashLayout{{1, 4}, {2, 5}}));
  EXPECT_THROW(TShaIntegerBox(kTooLarge, false), rtl::EOutOfMemory);
}

// Ownership.

class HashCounted : public rtl::TObject {
 public:
  // The log is held by reference, so it must outlive the objects and any table that owns them.
  HashCounted(int32_t Id, std::vector<int32_t>& Deaths) : fId(Id), fDeaths(Deaths) {}
  ~HashCounted() override { fDeaths.push_back(fId); }

 private:
  int32_t fId;
  std::vector<int32_t>& fDeaths;
};

TEST(HashIdObjects, OwningTableFreesReplacedRemovedAndClearedObjects) {
  std::vector<int32_t> Deaths;
  auto* A = new HashCounted(1, Deaths);
  auto* B = new HashCounted(2, Deaths);
  auto* C = new HashCounted(3, Deaths);
  {
    THtIdObjectDictionary Table(0, true, false);
    EXPECT_EQ(Table.Add(1, A), 2);
    // The refused B still belongs to the caller, so it can be handed over by Put below.
    EXPECT_EQ(Table.Add(1, B), ~2);  // present: unchanged, nothing freed
    EXPECT_EQ(Table.Get(1), A);
    // Storing the same object again must not free it; only a different object ends the old one.
    Table.Put(1, A);
    EXPECT_TRUE(Deaths.empty());
    Table.Put(1, B);
    EXPECT_EQ(Deaths, std::vector<int32_t>{1});
    EXPECT_EQ(Table.Get(1), B);

    Table.Add(3, C);
    // Extract gives ownership back, so C stays alive and can be added again. Removing the absent
    // id 3 does nothing.
    EXPECT_EQ(Table.Extract(3), C);
    EXPECT_EQ(Table.Extract(3), nullptr);
    Table.Remove(3);
    EXPECT_EQ(Deaths, std::vector<int32_t>{1});
    Table.Add(3, C);
    Table.Remove(3);
    EXPECT_EQ(Deaths, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Table.Count(), 1);
  }
  EXPECT_EQ(Deaths, (std::vector<int32_t>{1, 3, 2}));  // the table's destruction frees B
}

TEST(HashIdObjects, ClearFreesFromTheLastSlotDown) {
  std::vector<int32_t> Deaths;
  // In 16 slots each of the four ids gets its own home, so slot order differs from the order of
  // adding.
  THtIdObjectDictionary Table(8, true, false);
  for (int32_t Id : {9, 2, 14, 5})
    Table.Add(Id, new HashCounted(Id, Deaths));
  std::vector<int32_t> SlotOrder;
  int32_t From = 0;
  while (Table.GetNext(From))
    SlotOrder.push_back(From - 1);
  EXPECT_EQ(SlotOrder, (std::vector<int32_t>{3, 6, 10, 15}));  // homes of 2, 5, 9, 14

  Table.Clear(8);
  EXPECT_EQ(Deaths, (std::vector<int32_t>{14, 9, 5, 2}));
  EXPECT_EQ(Table.Count(), 0);
  EXPECT_EQ(Table.Get(9), nullptr);
}

TEST(HashIdObjects, NonOwningTableNeverFrees) {
  std::vector<int32_t> Deaths;
  HashCounted A(1, Deaths);
  HashCounted B(2, Deaths);
  {
    // The objects live on the stack, so a free by the table would destroy them twice. The inner
    // block ends the table while both are still alive.
    THtIdObjectDictionary Table(0, false, false);
    Table.Add(1, &A);
    Table.Put(1, &B);
    Table.Add(2, &A);
    Table.Remove(2);
    Table.Add(3, &A);
    Table.Clear(0);
    Table.Add(4, &B);
  }
  EXPECT_TRUE(Deaths.empty());
}

// Scrambled ids.

TEST(HashScrambledIds, ScrambleConstantsAndInverse) {
  EXPECT_EQ(HtScrambleId(0), 0u);
  EXPECT_EQ(HtScrambleId(1), 0xA3200CF0u);
  EXPECT_EQ(HtScrambleId(2), 0xD7004E67u);
  EXPECT_EQ(HtScrambleId(-1), 0xA219B877u);
  for (int32_t Id : {0, 1, 2, -1, 123456789, INT32_MIN, INT32_MAX})
    EXPECT_EQ(HtUnscrambleId(HtScrambleId(Id)), Id);
}

TEST(HashScrambledIds, ObjectTableFindsIdsUnderTheirCodes) {
  std::vector<int32_t> Deaths;
  HashCounted Objects[3] = {{0, Deaths}, {1, Deaths}, {2, Deaths}};
  THtIdObjectDictionary Table(0, false, true);
  // Code 0xA3200CF0 has home 0xF1 and 3 = 1.
  EXPECT_EQ(Table.Add(1, &Objects[1]), 1);
  // Id 0 has code 0 and must still be found, so a zero key alone cannot mark a slot as empty.
  Table.Add(0, &Objects[0]);
  Table.Add(2, &Objects[2]);
  for (int32_t Id = 0; Id < 3; ++Id)
    EXPECT_EQ(Table.Get(Id), &Objects[Id]);
  EXPECT_FALSE(Table.ContainsKey(3));
}

TEST(HashIntegerBox, GetNextGivesTheIdsAdded) {
  for (bool Shakes : {false, true}) {
    TShaIntegerBox Box(0, Shakes);
    std::vector<int32_t> Ids = {0, 1, 2, -1, 123456789, INT32_MIN, 7};
    for (int32_t Id : Ids)
      EXPECT_GE(Box.Add(Id), 0) << Id;
    EXPECT_LT(Box.Add(2), 0);
    EXPECT_EQ(Box.Count(), 7);

    std::vector<int32_t> Found;
    int32_t From = 0;
    // The loop counts instead of waiting for 0, because 0 is both a stored id and the answer at
    // the end.
    for (size_t i = 0; i < Ids.size(); ++i)
      Found.push_back(Box.GetNext(From));
    EXPECT_EQ(Box.GetNext(From), 0);
    // Seven ids take the box from 4 slots through 8 to 16.
    EXPECT_EQ(From, 16);
    std::sort(Ids.begin(), Ids.end());
    std::sort(Found.begin(), Found.end());
    EXPECT_EQ(Found, Ids) << Shakes;

    EXPECT_GE(Box.Find(123456789), 0);
    Box.Remove(123456789);
    Box.Remove(99);
    EXPECT_LT(Box.Find(123456789), 0);
    EXPECT_GE(Box.Find(INT32_MIN), 0);
    EXPECT_EQ(Box.Count(), 6);
  }
  TShaIntegerBox Plain(0, false);
  // 5 + 1 is 6, and 6 and 3 gives 2. Add then uses the very slot whose complement Find returned.
  EXPECT_EQ(Plain.Find(5), ~2);  // where 5 belongs: its home
  EXPECT_EQ(Plain.Add(5), 2);
  EXPECT_EQ(Plain.Find(5), 2);
}

}  // namespace
}  // namespace vexo
