/*
 * Checks the string hashes against fixed values, then the tables keyed by strings that are built
 * on them. The object and pointer tables are given the offset of a String member, so AddObject and
 * AddPointer can take the key out of the item itself. Some tests swap in a constant hash to force
 * collisions, and one logs destructor calls to show when an owning table frees an object. The last
 * two cover the ready-made string list and width cache.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/base/string_hashes.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/base/string_tables.h"

namespace vexo {
namespace {

TEST(StringHashes, KnownValues) {
  struct Case {
    String Text;
    uint32_t Sha;
    uint32_t RS;
    uint32_t Jenkins;
  };
  const Case Cases[] = {
      {u"", 0, 0, 0},
      {u"abc", 0xE5BCD385u, 0xB1012AACu, 0xED131F5Bu},
  };
  for (const Case& c : Cases) {
    // The expected constants have the top bit set, so the hash is compared as unsigned; a negative
    // signed value would not match them by sign.
    EXPECT_EQ(static_cast<uint32_t>(ShaPerfectHash(c.Text)), c.Sha);
    EXPECT_EQ(static_cast<uint32_t>(RSHash(c.Text)), c.RS);
    EXPECT_EQ(static_cast<uint32_t>(JenkinsHash(c.Text)), c.Jenkins);
  }
  EXPECT_EQ(static_cast<uint32_t>(JenkinsHash(u"a")), 0xCA2E9442u);
}

TEST(StringHashes, UnrolledHashEqualsThePlainOne) {
  const String Text = u"Background-Color:\u4E2D\uFFFF";
  // Runs through the prefixes of length 0 to 19, so an unrolled loop meets different leftover
  // lengths. The last two code units lie above 0xFF and show that the high byte is hashed the same
  // way too.
  for (size_t Length = 0; Length <= Text.size(); ++Length) {
    const String Prefix = Text.substr(0, Length);
    EXPECT_EQ(ShaPerfectHashAsm(Prefix), ShaPerfectHash(Prefix)) << Length;
  }
}

// Appends its name to Deaths when destroyed, so a test can read both which objects were freed and
// in what order. The log is borrowed and must outlive the item; with null nothing is recorded.
class StringTableItem : public rtl::TObject {
 public:
  StringTableItem(String AName, std::vector<String>* Deaths = nullptr)
      : Name(std::move(AName)), fDeaths(Deaths) {}
  ~StringTableItem() override {
    if (fDeaths) fDeaths->push_back(Name);
  }

  String Name;

 private:
  std::vector<String>* fDeaths;
};

// Puts all names on one hash, so a look-up can succeed only by comparing the names themselves.
int32_t StringTableConstantHash(const String&) {
  return 7;
}

TEST(StringObjectTable, NamesWithOneHashAreAllFound) {
  // The table must not own its items here, because they live on the stack.
  THtObjectDictionary Table(0, false, HtClassFieldOffset(&StringTableItem::Name), StringTableConstantHash);
  StringTableItem A(u"a"), B(u"b"), C(u"c");
  const int32_t SlotA = Table.Add(A.Name, &A);
  Table.AddObject(&B);
  EXPECT_EQ(Table.AddObject(&C), &C);
  EXPECT_EQ(Table.Count(), 3);
  EXPECT_EQ(Table.Get(u"a"), &A);
  EXPECT_EQ(Table.Get(u"b"), &B);
  EXPECT_EQ(Table.Get(u"c"), &C);
  EXPECT_EQ(Table.Get(u"d"), nullptr);

  // Takes out the middle one of three colliding entries; those added before and after it must stay
  // reachable.
  EXPECT_EQ(Table.Extract(u"b"), &B);
  EXPECT_EQ(Table.Get(u"a"), &A);
  EXPECT_EQ(Table.Get(u"c"), &C);
  EXPECT_FALSE(Table.ContainsKey(u"b"));
  EXPECT_EQ(Table.Add(u"a", &A), SlotA);  // present: the slot, not a negative number
  EXPECT_EQ(Table.Count(), 2);
}

TEST(StringObjectTable, NamesCompareOrdinally) {
  THtObjectDictionary Table(0, false, HtClassFieldOffset(&StringTableItem::Name));
  StringTableItem Upper(u"Name"), Lower(u"name");
  Table.AddObject(&Upper);
  Table.AddObject(&Lower);
  rtl::TObject* Found = nullptr;
  EXPECT_TRUE(Table.Find(u"Name", Found));
  EXPECT_EQ(Found, &Upper);
  EXPECT_TRUE(Table.Find(u"name", Found));
  EXPECT_EQ(Found, &Lower);
  // Found still holds &Lower at this point, so the null below proves that a miss clears the
  // output.
  EXPECT_FALSE(Table.Find(u"NAME", Found));
  EXPECT_EQ(Found, nullptr);
  // No hash function given: the tables hash with ShaPerfectHash's values.
  EXPECT_EQ(Table.GetHashed(ShaPerfectHash(u"Name"), u"Name"), &Upper);
  // The name is stored, but a look-up with a foreign hash misses it. Callers of FindHashed must
  // pass a hash from the table's own function.
  EXPECT_LT(Table.FindHashed(RSHash(u"Name"), u"Name"), 0);
}

TEST(StringObjectTable, OwningTableFreesReplacedAndRemovedObjects) {
  // Declared outside the block because the table's destructor still frees an item that writes to
  // it.
  std::vector<String> Deaths;
  {
    THtObjectDictionary Table(0, true, HtClassFieldOffset(&StringTableItem::Name), StringTableConstantHash);
    auto* First = new StringTableItem(u"k", &Deaths);
    auto* Second = new StringTableItem(u"k", &Deaths);
    Table.AddObject(First);
    const int32_t Slot = Table.FindHashed(7, u"k");
    EXPECT_GE(Slot, 0);
    EXPECT_EQ(Table.Put(u"k", First), Slot);  // the same object is kept
    EXPECT_TRUE(Deaths.empty());
    // Adding another object under a present name reuses the slot and frees the old object, which
    // gives the first "k" in the log.
    EXPECT_EQ(Table.Add(u"k", Second), Slot);
    EXPECT_EQ(Deaths, std::vector<String>{u"k"});

    // A stored none is passed over by look-ups of names with the same hash.
    Table.Add(u"none", nullptr);
    Table.AddObject(new StringTableItem(u"x", &Deaths));
    Table.AddObject(new StringTableItem(u"y", &Deaths));
    EXPECT_EQ(Table.Get(u"none"), nullptr);
    EXPECT_NE(Table.Get(u"y"), nullptr);

    // Extract hands the object to the caller without freeing it, while Remove frees it. So the log
    // gains "y" first, "x" at the explicit delete, and the last "k" when the table frees Second.
    rtl::TObject* Extracted = Table.Extract(u"x");
    Table.Remove(u"y");
    EXPECT_EQ(Deaths, (std::vector<String>{u"k", u"y"}));
    delete Extracted;
  }
  EXPECT_EQ(Deaths, (std::vector<String>{u"k", u"y", u"x", u"k"}));
}

TEST(StringObjectTable, TraverseVisitsSlotsInOrder) {
  THtObjectDictionary Table(0, false, HtClassFieldOffset(&StringTableItem::Name));
  std::vector<StringTableItem> Items;
  // The table keeps pointers to the elements, so the vector must not reallocate while the ten
  // names are added.
  Items.reserve(10);
  for (const char16_t* Name : {u"div", u"span", u"p", u"table", u"td", u"tr", u"a", u"img", u"ul", u"li"})
    Table.AddObject(&Items.emplace_back(Name));

  std::vector<rtl::TObject*> BySlot;
  int32_t From = 0;
  // GetNext moves From forward itself and returns null at the end.
  while (rtl::TObject* Object = Table.GetNext(From))
    BySlot.push_back(Object);
  std::vector<rtl::TObject*> Visited;
  int UserData = 0;
  Table.Traverse(&UserData, [&](void* Data, rtl::TObject* Value) {
    EXPECT_EQ(Data, &UserData);
    Visited.push_back(Value);
  });
  EXPECT_EQ(Visited, BySlot);
  EXPECT_EQ(Visited.size(), Items.size());
}

// Has no TObject base, and Name is not the first member, so the key is found only if the offset is
// applied.
struct StringTableRecord {
  int32_t Code;
  String Name;
};

TEST(StringPointerTable, RecordsKeyedByTheirNameMember) {
  StringTableRecord Rows[] = {{38, u"amp"}, {60, u"lt"}, {62, u"gt"}};
  THtPointerDictionary Table(3, HtClassFieldOffset(&StringTableRecord::Name), RSHash);
  for (StringTableRecord& Row : Rows)
    EXPECT_EQ(Table.AddPointer(&Row), &Row);
  EXPECT_EQ(Table.Get(u"lt"), &Rows[1]);
  // The view ends before the semicolon, so a key may be a slice of a longer buffer with no
  // terminator after it.
  EXPECT_EQ(Table.GetHashed(RSHash(u"gt"), std::u16string_view(u"gt;", 2)), &Rows[2]);

  StringTableRecord Other{0, u"lt"};
  const int32_t Slot = Table.FindHashed(RSHash(u"lt"), u"lt");
  // Put swaps the stored pointer within the same slot; the replaced row is a stack object and is
  // not freed.
  EXPECT_EQ(Table.Put(u"lt", &Other), Slot);
  void* Found = nullptr;
  EXPECT_TRUE(Table.Find(u"lt", Found));
  EXPECT_EQ(Found, &Other);
  Table.Remove(u"amp");
  EXPECT_EQ(Table.Extract(u"gt"), &Rows[2]);
  EXPECT_EQ(Table.Count(), 1);
}

// GetObject lowers the name it is given, while Add and HasKey take it as it stands. An object
// stored under a name with capitals is therefore out of reach for GetObject.
TEST(StringReadyTables, StringListLooksUpObjectsByTheLowerCaseName) {
  StringTableItem Value(u"value");
  THtStringList List;
  List.Add(u"name", &Value);
  List.Add(u"Mixed", &Value);
  List.AddKey(u"flag");
  EXPECT_EQ(List.GetObject(u"Name"), &Value);
  EXPECT_TRUE(List.HasKey(u"Mixed"));
  EXPECT_EQ(List.GetObject(u"Mixed"), nullptr);  // looks up "mixed"
  EXPECT_FALSE(List.HasKey(u"mixed"));
  EXPECT_TRUE(List.HasKey(u"flag"));
  // Null can mean a missing name or a name without an object; HasKey tells them apart.
  EXPECT_EQ(List.GetObject(u"flag"), nullptr);

  StringTableItem Other(u"other");
  List.Add(u"name", &Other);  // the earlier pair is freed; its object is not the list's
  EXPECT_EQ(List.GetObject(u"name"), &Other);
  EXPECT_EQ(List.Count(), 3);
  auto* Pair = static_cast<THtNameObjectPair*>(List.Get(u"name"));
  EXPECT_EQ(Pair->Name, u"name");
}

TEST(StringReadyTables, SingleListCachesWidths) {
  THtSingleList Widths;
  // -1 marks a width not yet cached, since 0 is a real width, as for the empty string below.
  EXPECT_EQ(Widths.GetWidth(u"abc"), -1);
  Widths.AddWidth(u"abc", 12.5f);
  Widths.AddWidth(u"", 0);
  EXPECT_EQ(Widths.GetWidth(u"abc"), 12.5f);
  EXPECT_EQ(Widths.GetWidth(u""), 0);
  Widths.AddWidth(u"abc", 13);
  EXPECT_EQ(Widths.GetWidth(u"abc"), 13);
  EXPECT_EQ(Widths.Count(), 2);
}

}  // namespace
}  // namespace vexo
