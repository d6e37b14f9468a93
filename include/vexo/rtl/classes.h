// Pointer lists and string lists with the platform's behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/arena.h"
#include "vexo/rtl/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"

namespace vexo::rtl {

enum TDuplicates { dupIgnore, dupAccept, dupError };

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

using TListSortCompare = int32_t (*)(void* item1, void* item2);

// A list of untyped pointers. Index errors raise EListError.
class VEXO_RTL_API TList : public TObject {
 public:
  TList() = default;
  ~TList() override;

  int32_t Add(void* item);
  void Insert(int32_t index, void* item);
  void Delete(int32_t index);
  int32_t Remove(void* item);  // index it had, or -1
  void* Extract(void* item);   // the item, or null when absent
  int32_t IndexOf(void* item) const;
  void Exchange(int32_t index1, int32_t index2);
  void Move(int32_t curIndex, int32_t newIndex);
  virtual void Clear();
  void Pack();  // drops null entries
  void Sort(TListSortCompare compare);

  void* Get(int32_t index) const {
    if (static_cast<uint32_t>(index) >= fItems.size()) RaiseIndexError(index);
    return fItems[static_cast<size_t>(index)];
  }
  void Put(int32_t index, void* item);
  void* operator[](int32_t index) const { return Get(index); }
  void* First() const;
  void* Last() const;

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  void SetCount(int32_t count);
  int32_t Capacity() const { return static_cast<int32_t>(fItems.capacity()); }
  void SetCapacity(int32_t capacity);
  void** List() { return fItems.data(); }
  void* const* List() const { return fItems.data(); }

 protected:
  // Called after an item was added, and before it was extracted or deleted.
  virtual void Notify(void* ptr, TListNotification action) {}
  // Called after the items at First..Last changed places (an addition, insertion, deletion, move,
  // exchange, replacement, sort or pack); those past Last kept theirs. Empty when First > Last.
  virtual void Reordered(int32_t First, int32_t Last) {}

 private:
  void CheckIndex(int32_t index, int32_t limit) const;
  [[noreturn]] static void RaiseIndexError(int32_t index);
  // From the arena, so that lists built inside a scope (the children of parsed nodes) are too.
  std::vector<void*, TArenaAllocator<void*>> fItems;
};

// How a string list's text was read from a file: by its byte-order mark, else as ANSI text.
enum class TStringsEncoding : uint8_t { Default, ANSI, UTF8, Unicode };

// The abstract string list: strings with an object each.
class VEXO_RTL_API TStrings : public TObject {
 public:
  ~TStrings() override = default;

  virtual int32_t Count() const = 0;
  virtual const String& Get(int32_t index) const = 0;
  virtual void Put(int32_t index, const String& s) = 0;
  virtual TObject* GetObject(int32_t index) const = 0;
  virtual void PutObject(int32_t index, TObject* object) = 0;
  virtual void Insert(int32_t index, const String& s) = 0;
  virtual void InsertObject(int32_t index, const String& s, TObject* object);
  virtual void Delete(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual int32_t Add(const String& s);
  virtual int32_t AddObject(const String& s, TObject* object);
  virtual int32_t IndexOf(const String& s) const;
  int32_t IndexOfName(const String& name) const;
  int32_t IndexOfObject(const TObject* object) const;
  virtual void Exchange(int32_t index1, int32_t index2);
  void AddStrings(const TStrings& other);
  void Assign(const TStrings& other);

  const String& operator[](int32_t index) const { return Get(index); }
  const String& Strings(int32_t index) const { return Get(index); }
  TObject* Objects(int32_t index) const { return GetObject(index); }

  // Lines joined with CR LF (each line ends with it); SetText splits at CR LF, CR or LF.
  String Text() const;
  void SetText(const String& text);
  String CommaText() const;
  // "name=value" access.
  String Names(int32_t index) const;
  String ValueFromIndex(int32_t index) const;
  String Values(const String& name) const;
  void SetValue(const String& name, const String& value);

  // The file's text as one update: a UTF-8 byte-order mark reads UTF-8 (Encoding UTF8), a UTF-16
  // LE one UTF-16 (Unicode), none the system ANSI code page (ANSI). Read errors propagate.
  void LoadFromFile(const String& fileName);
  // How the last LoadFromFile read its text; Default before any.
  TStringsEncoding Encoding() const { return fEncoding; }

  Char NameValueSeparator() const { return fNameValueSeparator; }
  void SetNameValueSeparator(Char c) { fNameValueSeparator = c; }

  // Updates nest: OnChanging runs when the outer one begins, OnChange when it ends, and nothing
  // for the changes in between. Assign, SetText, AddStrings and Exchange are one update each.
  void BeginUpdate();
  void EndUpdate();
  int32_t UpdateCount() const { return fUpdateCount; }

  // Before and after each change made outside an update; Sender is the list.
  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

 protected:
  // Comparison used by IndexOf and name look-ups; TStringList overrides it.
  virtual int32_t CompareStrings(const String& s1, const String& s2) const;
  // A list calls these around each change of its items.
  void Changing();
  void Changed();

 private:
  Char fNameValueSeparator = u'=';
  int32_t fUpdateCount = 0;
  TStringsEncoding fEncoding = TStringsEncoding::Default;
};

struct VEXO_RTL_API TStringItem {
  String FString;
  TObject* FObject = nullptr;
};

// A string list that can keep itself sorted. Errors raise EStringListError with the message
// "SListIndexError", "SSortedListError" or "SDuplicateString".
class VEXO_RTL_API TStringList : public TStrings {
 public:
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : fOwnsObjects(ownsObjects) {}
  ~TStringList() override;

  int32_t Count() const override { return static_cast<int32_t>(fList.size()); }
  const String& Get(int32_t index) const override;
  void Put(int32_t index, const String& s) override;
  TObject* GetObject(int32_t index) const override;
  void PutObject(int32_t index, TObject* object) override;
  void Insert(int32_t index, const String& s) override;
  void InsertObject(int32_t index, const String& s, TObject* object) override;
  void Delete(int32_t index) override;
  void Clear() override;
  int32_t Add(const String& s) override;
  int32_t AddObject(const String& s, TObject* object) override;
  int32_t IndexOf(const String& s) const override;
  void Exchange(int32_t index1, int32_t index2) override;

  // Binary search of a sorted list: true when found; `index` is the match or the insertion point.
  virtual bool Find(const String& s, int32_t& index) const;
  virtual void Sort();
  void CustomSort(int32_t (*compare)(TStringList& list, int32_t index1, int32_t index2));

  bool Sorted() const { return fSorted; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return fDuplicates; }
  void SetDuplicates(TDuplicates value) { fDuplicates = value; }
  bool CaseSensitive() const { return fCaseSensitive; }
  void SetCaseSensitive(bool value);
  bool OwnsObjects() const { return fOwnsObjects; }
  void SetOwnsObjects(bool value) { fOwnsObjects = value; }
  int32_t Capacity() const { return static_cast<int32_t>(fList.capacity()); }
  void SetCapacity(int32_t capacity);

  // The item array, for direct reads.
  const TStringItem* List() const { return fList.data(); }

 protected:
  int32_t CompareStrings(const String& s1, const String& s2) const override;
  void InsertItem(int32_t index, const String& s, TObject* object);

 private:
  void CheckIndex(int32_t index, int32_t limit) const;
  void QuickSort(int32_t lo, int32_t hi, int32_t (*compare)(TStringList&, int32_t, int32_t));

  std::vector<TStringItem> fList;
  bool fSorted = false;
  TDuplicates fDuplicates = dupIgnore;
  bool fCaseSensitive = false;
  bool fOwnsObjects = false;
};

}  // namespace vexo::rtl
