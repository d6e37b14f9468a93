/*
 * Adds names to a set that other threads read without a lock: under Section, a record is stored
 * first and then indexed.
 */
#include "core/html/html_shared_names.h"

#include <mutex>

#include "core/html/html_parser_tables.h"

namespace vexo {
namespace {

constexpr int32_t kSharedNamesFirstRoom = 64;

}  // namespace

THtSharedNames::THtSharedNames() {
  fIndexes.push_back(std::make_unique<THtNameIndex>(kSharedNamesFirstRoom));
  fCurrent.store(fIndexes.back().get(), std::memory_order_release);
}

THtSharedNames::~THtSharedNames() = default;

bool THtSharedNames::Add(std::u16string_view Name) {
  std::lock_guard lock(Section);
  const THtNameIndex& current = *fIndexes.back();
  if (static_cast<int64_t>(Name.size()) > HtMaxInternedNameLength || current.Count() >= HtGlobalNameLimit() ||
      current.Find(Name) != nullptr) {
    return false;
  }
  fRecords.push_back(std::make_unique<THtStringRec>(String(Name)));
  if (!current.HasRoom()) {
    // A full index is copied into one with room for twice its count, 128 for 64 names. The new
    // name goes in before the release store, so a reader that loads this index finds it.
    fIndexes.push_back(std::make_unique<THtNameIndex>(current, current.Count() * 2));
    fIndexes.back()->Insert(fRecords.back().get());
    fCurrent.store(fIndexes.back().get(), std::memory_order_release);
  } else {
    fIndexes.back()->Insert(fRecords.back().get());
  }
  return true;
}

}  // namespace vexo
