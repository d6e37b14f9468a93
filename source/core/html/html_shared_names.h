// THtSharedNames: a process-wide set of interned names that parsers on any thread read without a
// lock. Adding a name takes the set's section; a name goes into the current index, whose slots are
// written once, or, when that is full, into a larger copy that then becomes current. Indexes that
// were current once stay until the set goes, so a reader never sees one freed under it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base/interned_name.h"
#include "vexo/core/html/html_name_list.h"
#include "vexo/rtl/syncobjs.h"

namespace vexo {

class THtSharedNames {
 public:
  THtSharedNames();
  ~THtSharedNames();
  THtSharedNames(const THtSharedNames&) = delete;
  THtSharedNames& operator=(const THtSharedNames&) = delete;

  const THtStringRec* Find(std::u16string_view Name) const { return Current().Find(Name); }
  bool ContainsKey(std::u16string_view Name) const { return Find(Name) != nullptr; }
  int32_t Count() const { return Current().Count(); }
  // Adds Name when the set lacks it, it is at most HtMaxInternedNameLength long and the set holds
  // fewer than HtGlobalNameLimit names; true when it was added.
  bool Add(std::u16string_view Name);

  // Taken by every change; re-entrant, so a caller may hold it around several calls.
  rtl::TCriticalSection Section;

 private:
  const THtNameIndex& Current() const { return *fCurrent.load(std::memory_order_acquire); }

  // Changed under Section only.
  std::vector<std::unique_ptr<THtStringRec>> fRecords;
  std::vector<std::unique_ptr<THtNameIndex>> fIndexes;  // every index made, the current one last
  std::atomic<const THtNameIndex*> fCurrent;
};

}  // namespace vexo
