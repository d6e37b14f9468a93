#include "vexo/core/base/interned_string.h"

#include <mutex>
#include <unordered_map>

namespace vexo {

namespace {

// The table's nodes keep their addresses, so a holder points at its entry. The table is never
// destroyed: styles held by static objects may let their names go after the other statics died.
struct TInternTable {
  std::mutex Lock;
  std::unordered_map<String, size_t> Entries;
};

TInternTable& Table() {
  static auto* table = new TInternTable;
  return *table;
}

}  // namespace

TInternedString::TInternedString(const String& Value) {
  if (Value.empty()) return;
  TInternTable& table = Table();
  const std::lock_guard<std::mutex> guard(table.Lock);
  auto& entry = *table.Entries.try_emplace(Value, 0).first;
  ++entry.second;
  fEntry = &entry;
}

TInternedString::TInternedString(const TInternedString& S) : fEntry(S.fEntry) {
  if (!fEntry) return;
  const std::lock_guard<std::mutex> guard(Table().Lock);
  ++fEntry->second;
}

TInternedString::~TInternedString() {
  if (!fEntry) return;
  TInternTable& table = Table();
  const std::lock_guard<std::mutex> guard(table.Lock);
  if (--fEntry->second == 0) table.Entries.erase(table.Entries.find(fEntry->first));
}

const String& TInternedString::Get() const {
  static const String kNone;
  return fEntry ? fEntry->first : kNone;
}

}  // namespace vexo
