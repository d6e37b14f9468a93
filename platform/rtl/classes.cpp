/*
 * Implements a list of raw pointers and lists of strings with change events. TList tells Notify
 * about non-null items that are added, deleted or extracted, and gives Reordered the index range
 * an edit disturbed. TStrings builds its operations on a few primitives such as Get, Put and
 * Insert, and counts nested updates so that a batch raises OnChanging once before it and OnChange
 * once after it. TStringList stores each string with an object it may own, and while sorted it
 * finds strings by binary search, so edits that choose a position are refused.
 */
#include "vexo/rtl/classes.h"

#include <algorithm>
#include <utility>

#include "vexo/rtl/codepages.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

[[noreturn]] void ClassesListError(const char16_t* format, int32_t value) {
  throw EListError(Format(format, {int64_t{value}}));
}

[[noreturn]] void ClassesStringListError(const char* message) {
  throw EStringListError(message);
}

// Control characters count as well as spaces, since the test takes everything up to u' '. An empty
// string needs no quotes here; CommaText handles the one case where it does.
bool ClassesNeedsQuotes(const String& s) {
  return std::any_of(s.begin(), s.end(), [](Char c) { return c <= u' ' || c == u'"' || c == u','; });
}

// Inner quotes are doubled: a"b becomes "a""b".
String ClassesQuoted(const String& s) {
  String result = u"\"";
  for (Char c : s) {
    if (c == u'"') result += u'"';
    result += c;
  }
  return result + u'"';
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TList

TList::~TList() = default;

// The limit is exclusive. Insert passes Count() + 1, so that an index equal to Count() appends.
void TList::CheckIndex(int32_t index, int32_t limit) const {
  if (index < 0 || index >= limit) RaiseIndexError(index);
}

void TList::RaiseIndexError(int32_t index) {
  ClassesListError(u"List index out of bounds (%d)", index);
}

int32_t TList::Add(void* item) {
  const int32_t index = Count();
  AllocateOrRaise([&] { fItems.push_back(item); });
  Reordered(index, index);
  // The item is already in place when Notify runs, so an override can look it up in the list.
  if (item != nullptr) Notify(item, TListNotification::lnAdded);
  return index;
}

void TList::Insert(int32_t index, void* item) {
  CheckIndex(index, Count() + 1);
  AllocateOrRaise([&] { fItems.insert(fItems.begin() + index, item); });
  Reordered(index, Count() - 1);
  if (item != nullptr) Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int32_t index) {
  CheckIndex(index, Count());
  // The notice goes out before the erase, while the item still has its index.
  if (void* item = fItems[index]; item != nullptr) Notify(item, TListNotification::lnDeleted);
  fItems.erase(fItems.begin() + index);
  // Deleting the last item yields an empty range: removing index 4 of five items calls
  // Reordered(4, 3).
  Reordered(index, Count() - 1);
}

int32_t TList::Remove(void* item) {
  const int32_t index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

// Takes the first match out like Delete, but with lnExtracted, so that a Notify override can tell
// an item handed to the caller from a deleted one.
void* TList::Extract(void* item) {
  const int32_t index = IndexOf(item);
  if (index < 0) return nullptr;
  if (item != nullptr) Notify(item, TListNotification::lnExtracted);
  fItems.erase(fItems.begin() + index);
  Reordered(index, Count() - 1);
  return item;
}

int32_t TList::IndexOf(void* item) const {
  const auto found = std::find(fItems.begin(), fItems.end(), item);
  return found == fItems.end() ? -1 : static_cast<int32_t>(found - fItems.begin());
}

void TList::Exchange(int32_t index1, int32_t index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  std::swap(fItems[index1], fItems[index2]);
  Reordered(index1, index1);
  Reordered(index2, index2);
}

// newIndex is where the item ends up, counted after the move: moving 0 to 2 in A B C D gives B C A
// D. Only the items between the two indexes shift, by one place each.
void TList::Move(int32_t curIndex, int32_t newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex, Count());
  CheckIndex(newIndex, Count());
  const auto from = fItems.begin() + curIndex;
  const auto to = fItems.begin() + newIndex;
  if (curIndex < newIndex) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
  Reordered(std::min(curIndex, newIndex), std::max(curIndex, newIndex));
}

// The count goes first, so that items are notified and the capacity check in SetCapacity passes.
void TList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

void TList::Pack() {
  // Null entries were never announced to Notify, so they can go without a notice.
  std::erase(fItems, nullptr);
  Reordered(0, Count() - 1);
}

void TList::Sort(TListSortCompare compare) {
  // Items that compare equal keep their order. The comparison must be consistent, as
  // std::stable_sort requires.
  std::stable_sort(fItems.begin(), fItems.end(), [compare](void* a, void* b) { return compare(a, b) < 0; });
  Reordered(0, Count() - 1);
}

void TList::Put(int32_t index, void* item) {
  CheckIndex(index, Count());
  void* old = fItems[index];
  // Storing the same pointer again must not report it as deleted.
  if (item == old) return;
  if (old != nullptr) Notify(old, TListNotification::lnDeleted);
  fItems[index] = item;
  Reordered(index, index);
  if (item != nullptr) Notify(item, TListNotification::lnAdded);
}

void* TList::First() const {
  return Get(0);
}

void* TList::Last() const {
  return Get(Count() - 1);
}

void TList::SetCount(int32_t count) {
  if (count < 0) ClassesListError(u"List count out of bounds (%d)", count);
  if (count > Count()) {
    // New entries are null and therefore raise no notice.
    AllocateOrRaise([&] { fItems.resize(count, nullptr); });
    return;
  }
  // Shrinking deletes from the end, so each removed item is notified; empty entries need no notice.
  while (Count() > count) {
    if (fItems.back() == nullptr) {
      fItems.pop_back();
    } else {
      Delete(Count() - 1);
    }
  }
}

void TList::SetCapacity(int32_t capacity) {
  if (capacity < Count()) ClassesListError(u"List capacity out of bounds (%d)", capacity);
  if (capacity > Capacity()) {
    AllocateOrRaise([&] { fItems.reserve(capacity); });
  } else if (capacity < Capacity()) {
    // A vector does not have to give memory back when asked to shrink, so the items are copied
    // into one reserved at the wanted size and swapped in.
    AllocateOrRaise([&] {
      decltype(fItems) smaller;
      smaller.reserve(capacity);
      smaller.assign(fItems.begin(), fItems.end());
      fItems.swap(smaller);
    });
  }
}

// ---------------------------------------------------------------------------------------------
// TStrings

namespace {

// Runs Edit as one update of List.
template <class F>
void AsOneUpdate(TStrings& List, F&& Edit) {
  List.BeginUpdate();
  // Ends the update even when Edit throws; otherwise the count would stay raised and the events
  // silent.
  const TScopeExit end([&List] { List.EndUpdate(); });
  Edit();
}

}  // namespace

void TStrings::BeginUpdate() {
  // Changing tests for a count of zero, so it has to run before the increment; EndUpdate
  // decrements before Changed for the same reason.
  if (fUpdateCount == 0) Changing();
  ++fUpdateCount;
}

void TStrings::EndUpdate() {
  // An unmatched call is ignored and cannot drive the count negative.
  if (fUpdateCount == 0) return;
  if (--fUpdateCount == 0) Changed();
}

void TStrings::Changing() {
  if (fUpdateCount == 0 && OnChanging) OnChanging(this);
}

void TStrings::Changed() {
  if (fUpdateCount == 0 && OnChange) OnChange(this);
}

void TStrings::InsertObject(int32_t index, const String& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

int32_t TStrings::Add(const String& s) {
  const int32_t index = Count();
  Insert(index, s);
  return index;
}

int32_t TStrings::AddObject(const String& s, TObject* object) {
  const int32_t index = Add(s);
  PutObject(index, object);
  return index;
}

int32_t TStrings::IndexOf(const String& s) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (CompareStrings(Get(i), s) == 0) return i;
  }
  return -1;
}

// Finds the first line whose text before the separator equals the name. Lines without a separator
// do not match, even when the whole line equals the name.
int32_t TStrings::IndexOfName(const String& name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const String& s = Get(i);
    const size_t separator = s.find(fNameValueSeparator);
    if (separator != String::npos && CompareStrings(s.substr(0, separator), name) == 0) return i;
  }
  return -1;
}

int32_t TStrings::IndexOfObject(const TObject* object) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (GetObject(i) == object) return i;
  }
  return -1;
}

void TStrings::Exchange(int32_t index1, int32_t index2) {
  AsOneUpdate(*this, [&] {
    // A copy is needed, because the next Put overwrites the string Get refers to.
    const String s1 = Get(index1);
    TObject* object1 = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s1);
    PutObject(index2, object1);
  });
}

void TStrings::AddStrings(const TStrings& other) {
  AsOneUpdate(*this, [&] {
    // Counted first: `other` may be this list.
    const int32_t count = other.Count();
    for (int32_t i = 0; i < count; ++i)
      AddObject(other.Get(i), other.GetObject(i));
  });
}

void TStrings::Assign(const TStrings& other) {
  // Clearing the list would empty the source as well.
  if (&other == this) return;
  AsOneUpdate(*this, [&] {
    Clear();
    fNameValueSeparator = other.fNameValueSeparator;
    AddStrings(other);
  });
}

// Each line gets a line break, the last one too, so an empty list and a list with one empty line
// differ.
String TStrings::Text() const {
  String text;
  for (int32_t i = 0; i < Count(); ++i) {
    text += Get(i);
    text += u"\r\n";
  }
  return text;
}

namespace {

struct TDecodedFileText {
  String Text;
  TStringsEncoding Encoding;
};

// Picks the encoding by the byte order mark and leaves the mark out of the text. Bytes without a
// mark are read in the default code page.
TDecodedFileText DecodeFileText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {UTF8Decode(bytes.substr(3)), TStringsEncoding::UTF8};
  if (bytes.starts_with("\xFF\xFE")) {
    // Little-endian pairs: the bytes AC 20 make 0x20AC. An odd byte at the end is dropped.
    String text((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<Char>(static_cast<uint8_t>(bytes[2 + 2 * i]) |
                                  (static_cast<uint8_t>(bytes[3 + 2 * i]) << 8));
    return {std::move(text), TStringsEncoding::Unicode};
  }
  return {BytesToString(bytes, DefaultSystemCodePage()), TStringsEncoding::ANSI};
}

}  // namespace

void TStrings::LoadFromFile(const String& fileName) {
  TMemoryStream file;
  file.LoadFromFile(fileName);
  const std::string_view bytes(reinterpret_cast<const char*>(file.Memory()),
                               static_cast<size_t>(file.Size()));
  // The file is read and decoded before SetText clears the list, so an exception up to here leaves
  // the old lines in place.
  TDecodedFileText decoded = DecodeFileText(bytes);
  fEncoding = decoded.Encoding;
  SetText(decoded.Text);
}

void TStrings::SetText(const String& text) {
  AsOneUpdate(*this, [&] {
    Clear();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of(u"\r\n", start);
      if (end == String::npos) end = text.size();
      Add(text.substr(start, end - start));
      start = end;
      // CR, LF and CR LF each end one line. "a\r\n\r\nb" gives a, an empty line and b; a break at
      // the very end adds no further line.
      if (start < text.size() && text[start] == u'\r') ++start;
      if (start < text.size() && text[start] == u'\n') ++start;
    }
  });
}

String TStrings::CommaText() const {
  // Without the quotes a single empty string would look the same as an empty list.
  if (Count() == 1 && Get(0).empty()) return u"\"\"";
  String text;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0) text += u',';
    const String& s = Get(i);
    text += ClassesNeedsQuotes(s) ? ClassesQuoted(s) : s;
  }
  return text;
}

String TStrings::Names(int32_t index) const {
  const String& s = Get(index);
  const size_t separator = s.find(fNameValueSeparator);
  return separator == String::npos ? String() : s.substr(0, separator);
}

String TStrings::ValueFromIndex(int32_t index) const {
  // Values passes the -1 of a failed name search straight in and gets an empty string for it.
  if (index < 0) return String();
  const String& s = Get(index);
  const size_t separator = s.find(fNameValueSeparator);
  // Only the first separator splits the line: with '=', a=b=c has the value b=c.
  return separator == String::npos ? String() : s.substr(separator + 1);
}

String TStrings::Values(const String& name) const {
  return ValueFromIndex(IndexOfName(name));
}

void TStrings::SetValue(const String& name, const String& value) {
  int32_t index = IndexOfName(name);
  // An empty value removes the line, or does nothing when the name is absent.
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  String line = name;
  line += fNameValueSeparator;
  line += value;
  if (index < 0) {
    Add(line);
  } else {
    Put(index, line);
  }
}

int32_t TStrings::CompareStrings(const String& s1, const String& s2) const {
  return CompareText(s1, s2);
}

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
  // Ownership goes by item, so an owned object may be attached to one item only.
  if (fOwnsObjects) {
    for (TStringItem& item : fList)
      delete item.FObject;
  }
}

void TStringList::CheckIndex(int32_t index, int32_t limit) const {
  if (index < 0 || index >= limit) ClassesStringListError("SListIndexError");
}

const String& TStringList::Get(int32_t index) const {
  CheckIndex(index, Count());
  return fList[index].FString;
}

void TStringList::Put(int32_t index, const String& s) {
  // Changing a string in place could break the order that Find relies on.
  if (fSorted) ClassesStringListError("SSortedListError");
  CheckIndex(index, Count());
  Changing();
  fList[index].FString = s;
  Changed();
}

TObject* TStringList::GetObject(int32_t index) const {
  CheckIndex(index, Count());
  return fList[index].FObject;
}

void TStringList::PutObject(int32_t index, TObject* object) {
  CheckIndex(index, Count());
  Changing();
  // The object replaced here is not deleted, even when the list owns its objects.
  fList[index].FObject = object;
  Changed();
}

void TStringList::Insert(int32_t index, const String& s) {
  InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int32_t index, const String& s, TObject* object) {
  if (fSorted) ClassesStringListError("SSortedListError");
  CheckIndex(index, Count() + 1);
  InsertItem(index, s, object);
}

void TStringList::Delete(int32_t index) {
  CheckIndex(index, Count());
  Changing();
  // The item leaves the list before its object is deleted, so the object's destructor no longer
  // finds it there.
  TObject* object = fList[index].FObject;
  fList.erase(fList.begin() + index);
  if (fOwnsObjects) delete object;
  Changed();
}

void TStringList::Clear() {
  if (fList.empty()) return;
  Changing();
  std::vector<TStringItem> old;
  // The list is already empty while the owned objects are destroyed.
  old.swap(fList);
  if (fOwnsObjects) {
    for (TStringItem& item : old)
      delete item.FObject;
  }
  Changed();
}

int32_t TStringList::Add(const String& s) {
  return AddObject(s, nullptr);
}

int32_t TStringList::AddObject(const String& s, TObject* object) {
  int32_t index = Count();
  // Find also sets index when the string is missing, to the place that keeps the order. Unsorted
  // lists append and do not check for duplicates.
  if (fSorted && Find(s, index)) {
    // The existing entry stays as it is; the object passed in is neither stored nor deleted.
    if (fDuplicates == dupIgnore) return index;
    if (fDuplicates == dupError) ClassesStringListError("SDuplicateString");
  }
  InsertItem(index, s, object);
  return index;
}

int32_t TStringList::IndexOf(const String& s) const {
  if (!fSorted) return TStrings::IndexOf(s);
  int32_t index = 0;
  return Find(s, index) ? index : -1;
}

void TStringList::Exchange(int32_t index1, int32_t index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  Changing();
  std::swap(fList[index1], fList[index2]);
  Changed();
}

// Binary search that needs the list sorted by CompareStrings. When nothing matches, index is the
// insertion point: looking for d in a, c, e moves lo to 2, then hi to 1, and returns 2.
bool TStringList::Find(const String& s, int32_t& index) const {
  bool found = false;
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t c = CompareStrings(fList[mid].FString, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Accepted duplicates: keep searching for the first equal string.
        if (fDuplicates != dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList& list, int32_t index1, int32_t index2) {
    return list.CompareStrings(list.fList[index1].FString, list.fList[index2].FString);
  });
}

void TStringList::CustomSort(int32_t (*compare)(TStringList& list, int32_t index1, int32_t index2)) {
  // A sorted list is left alone, as another order would break Find.
  if (fSorted || Count() <= 1) return;
  Changing();
  QuickSort(0, Count() - 1, compare);
  Changed();
}

// Hoare partition around the middle item. The scans stop at the range's ends, so a comparison
// that is not a strict order cannot run them out of bounds; recursion takes the smaller part.
void TStringList::QuickSort(int32_t lo, int32_t hi, int32_t (*compare)(TStringList&, int32_t, int32_t)) {
  while (lo < hi) {
    int32_t i = lo;
    int32_t j = hi;
    // The comparison takes indexes, so the pivot is tracked by position and not by a copy.
    int32_t pivot = lo + (hi - lo) / 2;
    while (i <= j) {
      while (i < hi && compare(*this, i, pivot) < 0)
        ++i;
      while (j > lo && compare(*this, j, pivot) > 0)
        --j;
      if (i > j) break;
      if (i != j) {
        std::swap(fList[i], fList[j]);
        // Follows the pivot item when the swap moves it. For 3 1 2 the pivot is index 1; swapping
        // 0 and 1 gives 1 3 2, and the pivot becomes index 0.
        if (pivot == i) {
          pivot = j;
        } else if (pivot == j) {
          pivot = i;
        }
      }
      ++i;
      --j;
    }
    // The larger part continues in the loop, which keeps the recursion depth logarithmic even for
    // badly split ranges.
    if (j - lo < hi - i) {
      QuickSort(lo, j, compare);
      lo = i;
    } else {
      QuickSort(i, hi, compare);
      hi = j;
    }
  }
}

void TStringList::SetSorted(bool value) {
  if (value == fSorted) return;
  // Sorting has to come before the flag is set, because CustomSort returns at once on a sorted
  // list.
  if (value) Sort();
  fSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == fCaseSensitive) return;
  fCaseSensitive = value;
  if (fSorted) {
    // The other case rule can change the order. Lowering the flag lets SetSorted and CustomSort
    // get past their early returns and sort again.
    fSorted = false;
    SetSorted(true);
  }
}

void TStringList::SetCapacity(int32_t capacity) {
  if (capacity < Count()) ClassesStringListError("SListCapacityError");
  // This only grows the storage; a smaller capacity that still holds the items changes nothing.
  if (capacity > Capacity()) AllocateOrRaise([&] { fList.reserve(capacity); });
}

int32_t TStringList::CompareStrings(const String& s1, const String& s2) const {
  return fCaseSensitive ? CompareStr(s1, s2) : CompareText(s1, s2);
}

// Checks neither index nor order; InsertObject and AddObject do that first.
void TStringList::InsertItem(int32_t index, const String& s, TObject* object) {
  Changing();
  // The new item copies s before the vector moves its storage, so s may be a string of this same
  // list, as when AddStrings gets the list itself.
  AllocateOrRaise([&] { fList.insert(fList.begin() + index, TStringItem{s, object}); });
  Changed();
}

}  // namespace vexo::rtl
