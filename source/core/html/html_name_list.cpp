/*
 * Interns names so that repeated ones can reuse a stored record. A list looks in the optional
 * shared names first, then in its own index, an open-addressing hash table. A new name goes into
 * the own index and is then offered to the shared names. The list owns the records and the index
 * only points at them, so the index can be replaced by a larger one.
 */
#include "vexo/core/html/html_name_list.h"

#include <bit>

#include "core/base/interned_name.h"
#include "core/base/string_hashes.h"
#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"

namespace vexo {
namespace {

constexpr int32_t kNameListFirstRoom = 8;

uint32_t NameIndexHash(std::u16string_view Name) {
  return static_cast<uint32_t>(RSHashOf(Name));
}

}  // namespace

// Eight names give bit_ceil(16) - 1 = 15 as the mask, so 16 slots that are half full at eight
// names. Find stops only at a match or an empty slot, so a full table would make it loop forever
// on an absent name.
THtNameIndex::THtNameIndex(int32_t Names)
    : fRoom(Names),
      fMask(std::bit_ceil(static_cast<size_t>(Names) * 2) - 1),
      fSlots(std::make_unique<std::atomic<const THtStringRec*>[]>(fMask + 1)) {}

THtNameIndex::THtNameIndex(const THtNameIndex& Source, int32_t Names) : THtNameIndex(Names) {
  for (size_t i = 0; i <= Source.fMask; ++i) {
    if (const THtStringRec* record = Source.fSlots[i].load(std::memory_order_relaxed)) Insert(record);
  }
}

const THtStringRec* THtNameIndex::Find(std::u16string_view Name) const {
  const uint32_t hash = NameIndexHash(Name);
  for (size_t i = hash & fMask;; i = (i + 1) & fMask) {
    const THtStringRec* record = fSlots[i].load(std::memory_order_acquire);
    if (record == nullptr) return nullptr;
    if (static_cast<uint32_t>(record->Hash) == hash && record->Value == Name) return record;
  }
}

void THtNameIndex::Insert(const THtStringRec* Record) {
  size_t i = static_cast<uint32_t>(Record->Hash) & fMask;
  while (fSlots[i].load(std::memory_order_relaxed) != nullptr)
    i = (i + 1) & fMask;
  // Release pairs with the acquire in Find: a reader that sees the pointer also sees the finished
  // record.
  fSlots[i].store(Record, std::memory_order_release);
  fCount.store(Count() + 1, std::memory_order_relaxed);
}

THtNameList::THtNameList(THtSharedNames* Shared, std::initializer_list<std::u16string_view> Seeds)
    : fShared(Shared) {
  for (std::u16string_view seed : Seeds)
    AddOwn(seed);
}

THtNameList::~THtNameList() = default;

const THtStringRec* THtNameList::Find(std::u16string_view Name) const {
  if (fShared) {
    if (const THtStringRec* record = fShared->Find(Name)) return record;
  }
  return fOwn ? fOwn->Find(Name) : nullptr;
}

String THtNameList::Intern(std::u16string_view Name) {
  if (const THtStringRec* record = Find(Name)) return record->Value;
  // Past the limit a new name comes back as a plain string and is stored nowhere.
  if (fAdded >= HtMaxNewNamesPerList) return String(Name);
  ++fAdded;
  const THtStringRec& record = AddOwn(Name);
  if (fShared) fShared->Add(Name);
  return record.Value;
}

const THtStringRec& THtNameList::AddOwn(std::u16string_view Name) {
  if (!fOwn) {
    fOwn = std::make_unique<THtNameIndex>(kNameListFirstRoom);
  } else if (!fOwn->HasRoom()) {
    // The old index is copied before the assignment frees it; eight names grow to room for
    // sixteen.
    fOwn = std::make_unique<THtNameIndex>(*fOwn, fOwn->Count() * 2);
  }
  fOwnRecords.push_back(std::make_unique<THtStringRec>(String(Name)));
  fOwn->Insert(fOwnRecords.back().get());
  return *fOwnRecords.back();
}

}  // namespace vexo
