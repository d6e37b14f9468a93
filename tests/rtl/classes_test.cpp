/*
 * Checks the pointer list and the string lists built on the same habits: indexed edits, sorting,
 * look-up, ownership of attached objects, text conversion and change events. Small helpers turn
 * side effects into values that can be compared: destructions go to a shared log, list
 * notifications to a vector, raised errors to their message, and change events to counters with a
 * snapshot of the text. Most string list tests fill a list first and attach the recorder
 * afterwards where setup must not count.
 */
#include "vexo/rtl/classes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

// Records its destruction in a shared log.
class ClassesTestObject : public TObject {
 public:
  // The log is held by reference and written from the destructor, so it must be declared before
  // the objects and outlive them.
  ClassesTestObject(std::vector<int>& log, int id) : fLog(log), fId(id) {}
  ~ClassesTestObject() override { fLog.push_back(fId); }

 private:
  std::vector<int>& fLog;
  int fId;
};

// Records the notifications of TList.
class ClassesRecordingList : public TList {
 public:
  std::vector<std::pair<void*, TListNotification>> Events;

 protected:
  // Only the pointer value is stored and nothing is read through it, so events stay comparable
  // after the item has left the list.
  void Notify(void* ptr, TListNotification action) override { Events.emplace_back(ptr, action); }
};

std::vector<String> ClassesLines(const TStrings& list) {
  std::vector<String> lines;
  for (int32_t i = 0; i < list.Count(); ++i)
    lines.push_back(list[i]);
  return lines;
}

// Runs the action and returns the message of the Error it raises. If nothing is raised, the
// returned text matches no expected message, so the comparison fails instead of passing unnoticed.
// An exception of another type is not caught here.
template <class Error>
String ClassesMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}

TEST(ClassesList, EditsKeepOrder) {
  int a, b, c, d;
  TList list;
  list.Add(&a);
  list.Add(&c);
  list.Insert(1, &b);
  list.Insert(3, &d);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &d);
  EXPECT_EQ(list.IndexOf(&c), 2);

  list.Move(0, 3);  // b c d a
  EXPECT_EQ(list[0], &b);
  EXPECT_EQ(list[3], &a);
  list.Move(3, 1);  // b a c d
  EXPECT_EQ(list[1], &a);
  EXPECT_EQ(list[2], &c);
  list.Exchange(0, 3);  // d a c b
  EXPECT_EQ(list[0], &d);

  // Remove answers with the index the item had, here 1 in d a c b, and with -1 once it is gone;
  // Extract answers with the pointer itself or null.
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_EQ(list.Remove(&a), -1);
  EXPECT_EQ(list.Extract(&c), &c);
  EXPECT_EQ(list.Extract(&c), nullptr);
  EXPECT_EQ(list.Count(), 2);

  // Growing by SetCount fills the new places with null, and Pack drops them again: 2 items, then
  // 4, then 2.
  list.SetCount(4);
  EXPECT_EQ(list[3], nullptr);
  list.Pack();
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(ClassesList, IndexErrorsNameTheIndex) {
  int a, b;
  TList list;
  list.Add(&a);
  EXPECT_EQ(ClassesMessageOf<EListError>([&] { list.Get(1); }), u"List index out of bounds (1)");
  EXPECT_EQ(ClassesMessageOf<EListError>([&] { list.Delete(-1); }), u"List index out of bounds (-1)");
  // Inserting at Count is allowed, as it appends, so with one item 2 is the first index refused.
  EXPECT_EQ(ClassesMessageOf<EListError>([&] { list.Insert(2, &b); }), u"List index out of bounds (2)");
  EXPECT_THROW(TList().First(), EListError);
  EXPECT_EQ(list.Count(), 1);
}

TEST(ClassesList, NotifiesNonNullItems) {
  using enum TListNotification;
  int a, b, c;
  ClassesRecordingList list;
  list.Add(&a);
  list.Add(nullptr);
  list.Add(&b);
  list.Extract(&b);
  // Replacing an item is announced as two events, the old one deleted and then the new one added.
  // The null item causes none, neither when added nor when cleared.
  list.Put(0, &c);
  list.Clear();
  const std::vector<std::pair<void*, TListNotification>> expected = {
      {&a, lnAdded}, {&b, lnAdded}, {&b, lnExtracted}, {&a, lnDeleted}, {&c, lnAdded}, {&c, lnDeleted}};
  EXPECT_EQ(list.Events, expected);
}

TEST(ClassesList, SortsWithTheCallersComparison) {
  int values[] = {5, 3, 9, 1};
  TList list;
  for (int& v : values)
    list.Add(&v);
  // The comparison returns a negative, zero or positive number; subtracting is fine for these
  // small values but could overflow for ints far apart.
  list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  EXPECT_EQ(*static_cast<int*>(list[0]), 1);
  EXPECT_EQ(*static_cast<int*>(list[3]), 9);
}

TEST(ClassesStringList, SortedAddFollowsDuplicates) {
  struct Case {
    TDuplicates duplicates;
    int32_t secondIndex;
    int32_t count;
  };
  // The list is apple, pear, zebra when pear comes again. Ignoring it returns the index of the
  // existing line, 1, and leaves 3 lines; accepting it inserts at 1 and makes 4.
  const Case cases[] = {{dupIgnore, 1, 3}, {dupAccept, 1, 4}};
  for (const Case& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    list.Add(u"pear");
    list.Add(u"apple");
    list.Add(u"zebra");
    EXPECT_EQ(list.Add(u"pear"), c.secondIndex);
    EXPECT_EQ(list.Count(), c.count);
    EXPECT_EQ(list[0], u"apple");
  }

  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(dupError);
  strict.Add(u"pear");
  // Comparison ignores case unless told otherwise, so PEAR counts as a duplicate of pear.
  EXPECT_EQ(ClassesMessageOf<EStringListError>([&] { strict.Add(u"PEAR"); }), u"SDuplicateString");
  EXPECT_EQ(strict.Count(), 1);
}

TEST(ClassesStringList, ErrorsLeaveTheListUnchanged) {
  struct Case {
    const char* name;
    bool sorted;
    std::function<void(TStringList&)> action;
    String message;
  };
  const Case cases[] = {
      {"Get past the end", false, [](TStringList& l) { l.Get(2); }, u"SListIndexError"},
      {"Get below 0", false, [](TStringList& l) { l.Get(-1); }, u"SListIndexError"},
      {"GetObject", false, [](TStringList& l) { l.GetObject(2); }, u"SListIndexError"},
      {"Put", false, [](TStringList& l) { l.Put(2, u"x"); }, u"SListIndexError"},
      {"PutObject", false, [](TStringList& l) { l.PutObject(-1, nullptr); }, u"SListIndexError"},
      {"Delete", false, [](TStringList& l) { l.Delete(2); }, u"SListIndexError"},
      {"Insert past Count", false, [](TStringList& l) { l.Insert(3, u"x"); }, u"SListIndexError"},
      {"Exchange", false, [](TStringList& l) { l.Exchange(0, 2); }, u"SListIndexError"},
      {"Put on sorted", true, [](TStringList& l) { l.Put(0, u"x"); }, u"SSortedListError"},
      {"Insert on sorted", true, [](TStringList& l) { l.Insert(0, u"x"); }, u"SSortedListError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList list;
    list.Add(u"a");
    list.Add(u"b");
    // The lines are already in order, so sorting moves nothing and one expected result serves both
    // kinds of case.
    list.SetSorted(c.sorted);
    EXPECT_EQ(ClassesMessageOf<EStringListError>([&] { c.action(list); }), c.message);
    EXPECT_EQ(ClassesLines(list), (std::vector<String>{u"a", u"b"}));
  }
}

TEST(ClassesStringList, CaseSensitivityDecidesOrderAndLookUp) {
  TStringList list;
  EXPECT_FALSE(list.CaseSensitive());
  list.Add(u"b");
  list.Add(u"B");
  list.Add(u"a");
  list.Add(u"C");
  list.SetSorted(true);
  // Ignoring case, a comes first, b and B share the next two places in either order, and C is at 3
  // whichever way that pair falls.
  EXPECT_EQ(list.IndexOf(u"c"), 3);
  int32_t index = -1;
  EXPECT_TRUE(list.Find(u"A", index));
  EXPECT_EQ(index, 0);

  list.SetCaseSensitive(true);  // re-sorts by code unit
  EXPECT_EQ(ClassesLines(list), (std::vector<String>{u"B", u"C", u"a", u"b"}));
  EXPECT_EQ(list.IndexOf(u"c"), -1);
  EXPECT_FALSE(list.Find(u"D", index));
  // A failed Find still reports where the string would go: D belongs after B and C and before a,
  // at 2.
  EXPECT_EQ(index, 2);
}

TEST(ClassesStringList, SortAgreesWithStdSort) {
  std::mt19937 random(7);
  std::vector<String> words;
  // Two letters out of five give only 25 different words, so the 2000 entries are full of
  // duplicates. Equal strings look alike, so their relative order cannot affect the result.
  for (int i = 0; i < 2000; ++i)
    words.push_back(String(1, u'a' + random() % 5) + String(1, u'a' + random() % 5));
  TStringList list;
  list.SetCaseSensitive(true);
  for (const String& w : words)
    list.Add(w);
  list.Sort();
  std::sort(words.begin(), words.end());
  EXPECT_EQ(ClassesLines(list), words);
}

TEST(ClassesStringList, OwnedObjectsAreFreedOnRemoval) {
  std::vector<int> freed;
  {
    // Passing true makes the list own its objects: Delete frees one at once, Clear frees the rest
    // in index order, and the destructor frees what is left, here the fourth.
    TStringList list(true);
    list.AddObject(u"one", new ClassesTestObject(freed, 1));
    list.AddObject(u"two", new ClassesTestObject(freed, 2));
    list.AddObject(u"three", new ClassesTestObject(freed, 3));
    list.Delete(1);
    EXPECT_EQ(freed, std::vector<int>{2});
    list.Clear();
    EXPECT_EQ(freed, (std::vector<int>{2, 1, 3}));
    list.AddObject(u"four", new ClassesTestObject(freed, 4));
  }
  EXPECT_EQ(freed, (std::vector<int>{2, 1, 3, 4}));

  // This object lives on the stack, so a list that does not own its objects must never delete it.
  // The log still holds four entries because the object itself ends only with the test.
  ClassesTestObject kept(freed, 5);
  {
    TStringList list;
    list.AddObject(u"five", &kept);
    list.Delete(0);
  }
  EXPECT_EQ(freed.size(), 4u);
}

TEST(ClassesStrings, TextSplitsAtEveryLineBreak) {
  TStringList list;
  // CR LF is one break, as is a lone CR or LF, so two LFs in a row leave an empty line. Reading
  // Text back writes CR LF after every line, the last included.
  list.SetText(u"a\r\nb\rc\nd\n\ne");
  EXPECT_EQ(ClassesLines(list), (std::vector<String>{u"a", u"b", u"c", u"d", u"", u"e"}));
  EXPECT_EQ(list.Text(), u"a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  // A break at the end closes the last line and does not start an empty one.
  list.SetText(u"x\r\n");
  EXPECT_EQ(ClassesLines(list), std::vector<String>{u"x"});
  list.SetText(u"");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Text(), u"");
}

TEST(ClassesStrings, NameValuePairs) {
  TStringList list;
  list.Add(u"Width=10");
  list.Add(u"plain");
  list.Add(u"Height=");
  EXPECT_EQ(list.Names(0), u"Width");
  EXPECT_EQ(list.Names(1), u"");
  EXPECT_EQ(list.Values(u"width"), u"10");
  EXPECT_EQ(list.ValueFromIndex(1), u"");
  EXPECT_EQ(list.IndexOfName(u"HEIGHT"), 2);

  // Names are found regardless of case, but the line is rewritten with the name as passed:
  // Width=10 becomes width=20. An unknown name is appended, and an empty value deletes its line.
  list.SetValue(u"width", u"20");
  list.SetValue(u"Depth", u"3");
  list.SetValue(u"Height", u"");
  EXPECT_EQ(ClassesLines(list), (std::vector<String>{u"width=20", u"plain", u"Depth=3"}));
  EXPECT_EQ(list.CommaText(), u"width=20,plain,Depth=3");
}

TEST(ClassesStrings, CommaTextQuotesWhereNeeded) {
  TStringList list;
  // A lone empty line is written as a pair of quotes, while the same line followed by others is
  // just nothing before the first comma.
  list.Add(u"");
  EXPECT_EQ(list.CommaText(), u"\"\"");
  list.Add(u"a b");
  list.Add(u"say \"hi\"");
  list.Add(u"x,y");
  EXPECT_EQ(list.CommaText(), u",\"a b\",\"say \"\"hi\"\"\",\"x,y\"");
}

TEST(ClassesStrings, AssignAndAddStringsCopyObjects) {
  std::vector<int> freed;
  ClassesTestObject object(freed, 1);
  TStringList source;
  source.AddObject(u"k", &object);
  source.SetNameValueSeparator(u':');
  TStringList copy;
  copy.Add(u"old");
  // Assign replaces the old lines and takes over the object pointers and the separator; the
  // objects themselves are not duplicated.
  copy.Assign(source);
  EXPECT_EQ(ClassesLines(copy), std::vector<String>{u"k"});
  EXPECT_EQ(copy.Objects(0), &object);
  EXPECT_EQ(copy.NameValueSeparator(), u':');
  // The source is the list being extended, so the lines to add must be bounded by the count at the
  // start: one line becomes two. Assigning a list to itself must likewise not clear it first.
  copy.AddStrings(copy);
  EXPECT_EQ(ClassesLines(copy), (std::vector<String>{u"k", u"k"}));
  copy.Assign(copy);
  EXPECT_EQ(copy.Count(), 2);
}

// Counts a list's change events, and what the list held when each OnChange ran.
struct ClassesChangeLog {
  // The handlers keep the addresses of this log and of the list, so the log must stay where it was
  // built while the list can still announce changes.
  explicit ClassesChangeLog(TStrings& list) {
    list.OnChanging = [this](TObject*) { ++Changing; };
    list.OnChange = [this, &list](TObject* sender) {
      ++Changed;
      Seen.push_back(list.Text());
      EXPECT_EQ(sender, &list);
    };
  }
  int Changing = 0;
  int Changed = 0;
  std::vector<String> Seen;
};

TEST(ClassesStrings, EachEditIsOneChange) {
  // Each edit runs on a fresh list of b and a. Those that touch several lines, such as SetText or
  // Assign, must still announce a single change.
  const std::vector<std::pair<const char*, std::function<void(TStringList&)>>> edits = {
      {"Add", [](TStringList& l) { l.Add(u"c"); }},
      {"Insert", [](TStringList& l) { l.Insert(0, u"c"); }},
      {"Put", [](TStringList& l) { l.Put(0, u"c"); }},
      {"PutObject", [](TStringList& l) { l.PutObject(0, nullptr); }},
      {"Delete", [](TStringList& l) { l.Delete(1); }},
      {"Exchange", [](TStringList& l) { l.Exchange(0, 1); }},
      {"Clear", [](TStringList& l) { l.Clear(); }},
      {"Sort", [](TStringList& l) { l.Sort(); }},
      {"SetText", [](TStringList& l) { l.SetText(u"x\ny\nz"); }},
      {"AddStrings", [](TStringList& l) { l.AddStrings(l); }},
      {"Assign",
       [](TStringList& l) {
         TStringList other;
         other.SetText(u"p\nq");
         l.Assign(other);
       }},
      {"SetValue", [](TStringList& l) { l.SetValue(u"k", u"v"); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    TStringList list;
    // Filled before the log is attached, so that this edit is not counted.
    list.SetText(u"b\na");
    ClassesChangeLog log(list);
    edit(list);
    EXPECT_EQ(log.Changing, 1);
    EXPECT_EQ(log.Changed, 1);
    ASSERT_EQ(log.Seen.size(), 1u);
    EXPECT_EQ(log.Seen[0], list.Text());  // OnChange sees the edit done
  }
}

TEST(ClassesStrings, NestedUpdatesAnnounceOnceAtTheOuterEnd) {
  TStringList list;
  ClassesChangeLog log(list);
  // The update count goes 1, 2, 1, 0 and OnChange waits for the 0. The handler therefore never
  // sees the line a, which SetText replaces in between.
  list.BeginUpdate();
  list.Add(u"a");
  list.BeginUpdate();
  list.SetText(u"b\nc");
  list.EndUpdate();
  EXPECT_EQ(log.Changed, 0);
  EXPECT_EQ(list.UpdateCount(), 1);
  list.EndUpdate();
  EXPECT_EQ(log.Changing, 1);
  EXPECT_EQ(log.Seen, std::vector<String>{u"b\r\nc\r\n"});
  list.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(list.UpdateCount(), 0);
  EXPECT_EQ(log.Changed, 1);
}

TEST(ClassesStrings, NoChangeAnnouncesNothing) {
  TStringList list;
  ClassesChangeLog log(list);
  // Clearing an empty list and a failed Delete are silent; the single change counted below comes
  // from adding the first line.
  list.Clear();
  EXPECT_THROW(list.Delete(0), EStringListError);
  list.SetSorted(true);
  list.Add(u"a");
  list.Add(u"A");  // a duplicate ignored
  EXPECT_EQ(log.Changed, 1);
  EXPECT_EQ(log.Changing, 1);
}

TEST(ClassesStrings, AnUpdateEndsWhenItsEditFails) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupError);
  list.Add(u"a");
  ClassesChangeLog log(list);
  TStringList twice;
  twice.SetText(u"b\nb");
  // The second b raises partway through. The update must still be closed, or the count would stay
  // above 0 and hold back later announcements.
  EXPECT_THROW(list.AddStrings(twice), EStringListError);
  EXPECT_EQ(list.UpdateCount(), 0);
  EXPECT_EQ(log.Changed, 1);
}

// The byte-order mark names the encoding; without one the bytes are the system ANSI code page's.
TEST(ClassesStrings, LoadFromFileReadsByByteOrderMark) {
  struct TCase {
    std::string Bytes;
    String Text;
    TStringsEncoding Encoding;
  };
  // The UTF-16 bytes contain zeros, so their length is given: a mark of 2 bytes and four units of
  // 2 make 10. The unmarked case expects 0x80 to read as the euro sign, as in Windows code page
  // 1252.
  const std::vector<TCase> cases = {
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\r\nx",
       u"caf\u00E9\r\nx\r\n", TStringsEncoding::UTF8},
      {std::string("\xFF\xFE"
                   "c\0\xE9\0\n\0x\0",
                   10),
       u"c\u00E9\r\nx\r\n", TStringsEncoding::Unicode},
      {"caf\xE9\x80", u"caf\u00E9\u20AC\r\n", TStringsEncoding::ANSI},
  };
  // The process id keeps test runs going on at the same time from sharing a file.
  const String file = u"/tmp/vexo_strings_" + IntToStr(static_cast<int64_t>(::getpid())) + u".txt";
  for (const TCase& c : cases) {
    TMemoryStream bytes;
    bytes.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
    bytes.SaveToFile(file);
    TStringList list;
    int32_t changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.LoadFromFile(file);
    EXPECT_EQ(list.Text(), c.Text);
    EXPECT_EQ(list.Encoding(), c.Encoding);
    EXPECT_EQ(changes, 1) << "one update";
  }
  // With the file gone the load has to raise, and a new list then keeps its Default encoding.
  std::remove(UTF8Encode(file).c_str());
  TStringList list;
  EXPECT_THROW(list.LoadFromFile(file), Exception) << "read errors propagate";
  EXPECT_EQ(list.Encoding(), TStringsEncoding::Default);
}

}  // namespace
}  // namespace vexo::rtl
