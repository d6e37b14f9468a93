// THtNameList: the tag or attribute names one parser interns, read from the process-wide names
// without copying them, and the names the parser adds itself.
//
// The process-wide names are read without a lock (see THtSharedNames). Names the list adds are kept
// in a small set of its own as well, so the list finds them even when the process-wide set is full.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

class THtStringRec;
class THtSharedNames;

// An open-addressing set of interned names looked up by their text, keyed by the records' hash;
// it refers to records that others own and never grows in place. Slots are written once, with
// release, so a reader on another thread finds a name either whole or not at all.
class VEXO_CORE_API THtNameIndex {
 public:
  // Room for at least Names names.
  explicit THtNameIndex(int32_t Names);
  // A copy of Source with room for at least Names names.
  THtNameIndex(const THtNameIndex& Source, int32_t Names);
  THtNameIndex(const THtNameIndex&) = delete;
  THtNameIndex& operator=(const THtNameIndex&) = delete;

  const THtStringRec* Find(std::u16string_view Name) const;
  bool HasRoom() const { return Count() < fRoom; }
  // Record's name must not be in the set yet, and the set must have room.
  void Insert(const THtStringRec* Record);
  int32_t Count() const { return fCount.load(std::memory_order_relaxed); }

 private:
  int32_t fRoom;
  size_t fMask;
  std::unique_ptr<std::atomic<const THtStringRec*>[]> fSlots;  // at most half full
  std::atomic<int32_t> fCount{0};
};

class VEXO_CORE_API THtNameList {
 public:
  // Shared null: a list of its own names only (XML mode). Otherwise the list reads Shared's
  // names, and the names it adds go to Shared as well while Shared has room.
  // Seeds are this list's own from the start; they do not count as added names.
  explicit THtNameList(THtSharedNames* Shared, std::initializer_list<std::u16string_view> Seeds = {});
  ~THtNameList();
  THtNameList(const THtNameList&) = delete;
  THtNameList& operator=(const THtNameList&) = delete;

  const THtStringRec* Find(std::u16string_view Name) const;
  bool ContainsKey(std::u16string_view Name) const { return Find(Name) != nullptr; }
  // The stored string for Name; a name not known yet is added while this list has added fewer
  // than HtMaxNewNamesPerList names, and is otherwise given back as it is.
  String Intern(std::u16string_view Name);

 private:
  const THtStringRec& AddOwn(std::u16string_view Name);

  THtSharedNames* fShared;
  std::unique_ptr<THtNameIndex> fOwn;  // null until the list adds a name
  std::vector<std::unique_ptr<THtStringRec>> fOwnRecords;
  int32_t fAdded = 0;
};

}  // namespace vexo
