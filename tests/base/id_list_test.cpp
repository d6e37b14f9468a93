/*
 * Checks a list of signed 32-bit ids, each with an object pointer, that starts out sorted and can
 * be switched to free editing. While it is sorted, Add picks the position by signed comparison,
 * and Put, Insert and Exchange are refused. After SetSorted(false) items stay where they are put
 * until SetSorted(true) orders them again. The list does not own its objects, which are freed
 * through FreeObjects alone. IdListIds and IdListObjects copy the two halves of the items so that
 * a test can compare the whole content at once.
 */
#include "vexo/core/base/id_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "destruction_log.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

std::vector<int32_t> IdListIds(const TIDList& list) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.Count(); ++i)
    ids.push_back(list.List()[i].FID);
  return ids;
}

std::vector<void*> IdListObjects(const TIDList& list) {
  std::vector<void*> objects;
  for (int32_t i = 0; i < list.Count(); ++i)
    objects.push_back(list.List()[i].FObject);
  return objects;
}

TEST(IdList, SortedFromCreationWithEqualIdsInTheOrderAdded) {
  int first, second, third;
  TIDList list;
  EXPECT_TRUE(list.Sorted());
  EXPECT_EQ(list.Duplicates(), rtl::dupIgnore);
  list.Add(9);
  list.Add(-4);
  // dupIgnore does not drop equal ids here: the three 5s are kept, each placed behind the ones
  // before it. Adding 0 later shifts them from 1, 2, 3 to 2, 3, 4.
  EXPECT_EQ(list.AddObject(5, &first), 1);
  EXPECT_EQ(list.AddObject(5, &second), 2);
  EXPECT_EQ(list.AddObject(5, &third), 3);
  list.Add(0);
  EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{-4, 0, 5, 5, 5, 9}));
  EXPECT_EQ(IdListObjects(list)[2], &first);
  EXPECT_EQ(IdListObjects(list)[3], &second);
  EXPECT_EQ(IdListObjects(list)[4], &third);
  EXPECT_EQ(list.IndexOf(9), 5);
  EXPECT_EQ(list.IndexOf(7), -1);
  EXPECT_EQ(list.IndexOfObject(&third), 4);
  // Null is searched for like any pointer; the first item without an object is -4 at index 0.
  EXPECT_EQ(list.IndexOfObject(nullptr), 0);
}

TEST(IdList, ErrorsLeaveTheListUnchanged) {
  struct Case {
    const char* name;
    bool sorted;
    rtl::TDuplicates duplicates;
    std::function<void(TIDList&)> action;
    const char16_t* message;
  };
  const Case cases[] = {
      {"Get", false, rtl::dupIgnore, [](TIDList& l) { l.Get(2); }, u"SListIndexError"},
      {"Put", false, rtl::dupIgnore, [](TIDList& l) { l.Put(-1, 7); }, u"SListIndexError"},
      {"GetObject", false, rtl::dupIgnore, [](TIDList& l) { l.GetObject(2); }, u"SListIndexError"},
      {"PutObject", false, rtl::dupIgnore, [](TIDList& l) { l.PutObject(2, nullptr); }, u"SListIndexError"},
      {"Delete", false, rtl::dupIgnore, [](TIDList& l) { l.Delete(-1); }, u"SListIndexError"},
      {"Insert past Count", false, rtl::dupIgnore, [](TIDList& l) { l.Insert(3, 7); }, u"SListIndexError"},
      {"Exchange", false, rtl::dupIgnore, [](TIDList& l) { l.Exchange(1, 2); }, u"SListIndexError"},
      {"Put on sorted", true, rtl::dupIgnore, [](TIDList& l) { l.Put(0, 7); }, u"SSortedListError"},
      {"Insert on sorted", true, rtl::dupIgnore, [](TIDList& l) { l.Insert(0, 7); }, u"SSortedListError"},
      {"Exchange on sorted", true, rtl::dupIgnore, [](TIDList& l) { l.Exchange(0, 1); }, u"SSortedListError"},
      {"Add under dupError", true, rtl::dupError, [](TIDList& l) { l.Add(2); }, u"SDuplicateString"},
  };
  int object;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIDList list;
    list.AddObject(1, &object);
    list.Add(2);
    // Ids 1 and 2 are already in order, so both modes start from the same content and one
    // expectation serves every case.
    list.SetSorted(c.sorted);
    list.SetDuplicates(c.duplicates);
    // An exception of another type is not caught here and fails the test.
    try {
      c.action(list);
      ADD_FAILURE() << "nothing raised";
    } catch (const rtl::EStringListError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(IdListObjects(list), (std::vector<void*>{&object, nullptr}));
  }
}

TEST(IdList, UnsortedEdits) {
  int x, y;
  TIDList list;
  list.SetSorted(false);
  list.Add(3);
  list.Add(1);
  list.InsertObject(0, 8, &x);
  // Index 3 equals Count and appends. One further is an error, as the "Insert past Count" case
  // shows.
  list.InsertObject(3, 2, &y);
  EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{8, 3, 1, 2}));
  // The object pointers travel with their ids.
  list.Exchange(0, 3);
  EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{2, 3, 1, 8}));
  EXPECT_EQ(IdListObjects(list), (std::vector<void*>{&y, nullptr, nullptr, &x}));
  list.Put(1, 4);
  list.Delete(2);
  EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{2, 4, 8}));
  EXPECT_EQ(list.GetObject(2), &x);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear keeps the storage: the four items had grown the capacity from 0 to 4.
  EXPECT_EQ(list.Capacity(), 4);
}

TEST(IdList, GrowSteps) {
  struct Case {
    int32_t capacity;
    int32_t grown;
  };
  // The step is 4 up to a capacity of 8, 16 from 9 to 64, and a quarter above that: 65 + 16 = 81
  // and 100 + 25 = 125.
  const Case cases[] = {{0, 4}, {4, 8}, {8, 12}, {9, 25}, {64, 80}, {65, 81}, {100, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    TIDList list(c.capacity);
    for (int32_t i = 0; i < c.capacity; ++i)
      list.Add(i);
    EXPECT_EQ(list.Capacity(), c.capacity);
    list.Add(c.capacity);  // one more than fits
    EXPECT_EQ(list.Capacity(), c.grown);
  }
  TIDList list(10);
  list.Add(1);
  // The capacity cannot drop below Count, which is 1 here; shrinking exactly to Count is allowed.
  EXPECT_THROW(list.SetCapacity(0), rtl::EStringListError);
  list.SetCapacity(1);
  EXPECT_EQ(IdListIds(list), std::vector<int32_t>{1});
}

TEST(IdList, SortAndFindCompareSigned) {
  TIDList list;
  list.SetSorted(false);
  // The lowest int32_t is written as a difference because 2147483648 does not fit in an int.
  for (int32_t id : {3, -2, 0x7FFFFFFF, -2147483647 - 1, 1})
    list.Add(id);
  list.SetSorted(true);
  EXPECT_EQ(IdListIds(list), (std::vector<int32_t>{-2147483647 - 1, -2, 1, 3, 0x7FFFFFFF}));
  int32_t index = -1;
  EXPECT_TRUE(list.Find(-2, index));
  EXPECT_EQ(index, 1);
  // On a miss the index is where the id would go: 2 belongs between 1 at index 2 and 3 at index 3.
  EXPECT_FALSE(list.Find(2, index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(list.Add(-1), 2);
  EXPECT_EQ(list.IndexOf(-2147483647 - 1), 0);
}

TEST(IdList, FindCardinalServesListsKeptInUnsignedOrder) {
  TIDList list;
  // Sorting must be off, since signed order would put -7 and -1 before 0. The ids are added in
  // ascending unsigned order, which FindCardinal relies on.
  list.SetSorted(false);
  for (int32_t id : {0, 5, -7, -1})
    list.Add(id);  // 0, 5, 0xFFFFFFF9, 0xFFFFFFFF
  int32_t index = -1;
  EXPECT_TRUE(list.FindCardinal(0xFFFFFFF9u, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.FindCardinal(6, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.FindCardinal(0xFFFFFFFEu, index));
  EXPECT_EQ(index, 3);
}

TEST(IdList, ObjectsAreFreedByFreeObjectsOnly) {
  std::vector<int> freed;
  {
    tests::TLoggedObject one(freed, 1);
    tests::TLoggedObject two(freed, 2);
    {
      // Delete, Clear and the list's destruction are tried in turn on objects that live on the
      // stack.
      TIDList list;
      list.AddObject(1, &one);
      list.AddObject(2, &two);
      list.Delete(1);
      list.Clear();
      list.AddObject(1, &one);
    }
    EXPECT_TRUE(freed.empty());
  }
  // Leaving the block destroyed the two stack objects, which logged themselves.
  freed.clear();

  // Objects are stored as rtl::TObject* for FreeObjects to free them.
  TIDList list;
  list.AddObject(2, static_cast<rtl::TObject*>(new tests::TLoggedObject(freed, 2)));
  // This item has no object, and FreeObjects must pass over it.
  list.Add(3);
  list.AddObject(4, static_cast<rtl::TObject*>(new tests::TLoggedObject(freed, 4)));
  list.FreeObjects();
  EXPECT_EQ(freed, (std::vector<int>{2, 4}));
  EXPECT_EQ(list.Count(), 3);  // the items stay
}

}  // namespace
}  // namespace vexo
