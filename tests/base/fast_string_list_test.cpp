/*
 * Tests a string list with optional sorting, case folding and attached objects. Sorted lists are
 * searched with Find, which reports an insertion point on a miss, or with FindPChar, which takes a
 * pointer and a length. Ownership is checked through objects that log their ids when destroyed.
 */
#include "vexo/core/base/fast_string_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "destruction_log.h"

namespace vexo {
namespace {

std::vector<String> FastStringListLines(const TFastStringList& list) {
  std::vector<String> lines;
  for (int32_t i = 0; i < list.Count(); ++i)
    lines.push_back(list[i]);
  return lines;
}

TEST(FastStringList, CaseInsensitiveFoldsAsciiLettersOnly) {
  TFastStringList list;
  // On an empty list the insertion point is 0.
  list.SetSorted(true);
  int32_t index = -1;
  EXPECT_FALSE(list.Find(u"x", index));
  EXPECT_EQ(index, 0);

  for (const char16_t* s : {u"beta", u"Alpha", u"\u00c9t\u00e9", u"gamma"})
    list.Add(s);
  EXPECT_EQ(FastStringListLines(list), (std::vector<String>{u"Alpha", u"beta", u"gamma", u"\u00c9t\u00e9"}));
  EXPECT_TRUE(list.Find(u"ALPHA", index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(list.Find(u"\u00c9T\u00e9", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.Find(u"\u00e9t\u00e9", index));  // no folding beyond ASCII
  EXPECT_FALSE(list.Find(u"b", index));
  // "b" is missing and would go in front of "beta", hence index 1.
  EXPECT_EQ(index, 1);

  // Both comparisons put these four strings in the same order, so only the failing search for
  // "ALPHA" shows the switch.
  list.SetCaseSensitive(true);
  EXPECT_EQ(FastStringListLines(list), (std::vector<String>{u"Alpha", u"beta", u"gamma", u"\u00c9t\u00e9"}));
  EXPECT_FALSE(list.Find(u"ALPHA", index));
}

TEST(FastStringList, FindPCharIsOrdinalAndWritesIndexOnAHit) {
  TFastStringList list;
  list.SetCaseSensitive(true);
  list.SetSorted(true);
  for (const char16_t* s : {u"ab", u"\uE000", u"a", u"B", u"b"})
    list.Add(s);
  EXPECT_EQ(FastStringListLines(list), (std::vector<String>{u"B", u"a", u"ab", u"b", u"\uE000"}));

  struct Case {
    const char16_t* text;
    int32_t len;
    int32_t index;  // -1: not found
  };
  // The length cuts the text: "abc" with 1 looks for "a" at index 1, and with 2 for "ab" at index
  // 2.
  const Case cases[] = {
      {u"abc", 1, 1},    {u"abc", 2, 2},     {u"abc", 3, -1}, {u"B", 1, 0},
      {u"\uE000", 1, 4}, {u"\uE001", 1, -1}, {u"", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(String(c.text, c.len)));
    // The -7 shows that a miss leaves the index alone, unlike Find.
    int32_t index = -7;
    EXPECT_EQ(list.FindPChar(c.text, c.len, index), c.index >= 0);
    EXPECT_EQ(index, c.index >= 0 ? c.index : -7);
  }
}

TEST(FastStringList, OwnedObjectsAreFreedOnDestructionOnly) {
  std::vector<int> freed;
  // Declared after the log, so it is destroyed first, while the vector its destructor writes to
  // still exists.
  tests::TLoggedObject borrowed(freed, 9);
  {
    TFastStringList list;
    list.SetOwnsObjects(true);
    list.AddObject(u"one", new tests::TLoggedObject(freed, 1));
    list.AddObject(u"two", &borrowed);
    // The object lives on the stack, so the list must not delete it. Once its entry is gone, the
    // destructor frees just 1 and 3.
    list.Delete(1);  // the caller's to free
    list.AddObject(u"three", new tests::TLoggedObject(freed, 3));
    EXPECT_TRUE(freed.empty());
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 3}));

  TFastStringList list;
  // FreeListObjects frees the objects without SetOwnsObjects having been called, copes with the
  // entry that has none, and empties the list.
  list.AddObject(u"four", new tests::TLoggedObject(freed, 4));
  list.Add(u"none");
  list.AddObject(u"five", new tests::TLoggedObject(freed, 5));
  list.FreeListObjects();
  EXPECT_EQ(freed, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace vexo
