/*
 * Searches a sorted string list and frees the objects attached to its entries. Both searches halve
 * the range and rely on the list already being in the order of their own comparison.
 */
#include "vexo/core/fast_string_list.h"

#include <string_view>

#include "vexo/rtl/sysutils.h"

namespace vexo {

TFastStringList::~TFastStringList() {
  if (fOwnsObjects) FreeListObjects();
}

int32_t TFastStringList::CompareStrings(const String& S1, const String& S2) const {
  return CaseSensitive() ? rtl::CompareStr(S1, S2) : rtl::CompareText(S1, S2);
}

// On a miss, Index receives the position where s would have to be inserted to keep the order.
// Among equal strings, whichever is probed first is returned.
bool TFastStringList::Find(const String& s, int32_t& Index) const {
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t c = CompareStrings(List()[mid].FString, s);
    if (c < 0) {
      lo = mid + 1;
    } else if (c == 0) {
      Index = mid;
      return true;
    } else {
      hi = mid - 1;
    }
  }
  Index = lo;
  return false;
}

// Compares by code unit whatever CaseSensitive says, so the list must be in that order. On a miss
// Index is not written.
bool TFastStringList::FindPChar(const Char* p, int32_t Len, int32_t& Index) const {
  // char16_t compares as an unsigned number; a prefix sorts before the longer string.
  const std::u16string_view key(p, Len > 0 ? Len : 0);
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = std::u16string_view(List()[mid].FString).compare(key);
    if (c < 0) {
      lo = mid + 1;
    } else if (c == 0) {
      Index = mid;
      return true;
    } else {
      hi = mid - 1;
    }
  }
  return false;
}

void TFastStringList::FreeListObjects() {
  for (int32_t i = 0; i < Count(); ++i) {
    delete GetObject(i);
    // The entry is nulled at once, so the list holds no pointer to a deleted object when Clear
    // runs.
    PutObject(i, nullptr);
  }
  Clear();
}

}  // namespace vexo
