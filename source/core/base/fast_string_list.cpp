#include "vexo/core/base/fast_string_list.h"

#include <string_view>

#include "vexo/rtl/sysutils.h"

namespace vexo {

TFastStringList::~TFastStringList() {
  if (fOwnsObjects) FreeListObjects();
}

int32_t TFastStringList::CompareStrings(const String& S1, const String& S2) const {
  return CaseSensitive() ? rtl::CompareStr(S1, S2) : rtl::CompareText(S1, S2);
}

namespace {

// Binary search over the sorted items; `compare` orders an item against the key. Gives the match,
// or the insertion point as a negative number minus one.
template <class Compare>
int32_t FastStringListSearch(const rtl::TStringItem* items, int32_t count, Compare compare) {
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t c = compare(items[mid].FString);
    if (c == 0) return mid;
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -lo - 1;
}

}  // namespace

bool TFastStringList::Find(const String& s, int32_t& Index) const {
  const int32_t found =
      FastStringListSearch(List(), Count(), [&](const String& item) { return CompareStrings(item, s); });
  Index = found >= 0 ? found : -found - 1;
  return found >= 0;
}

bool TFastStringList::FindPChar(const Char* p, int32_t Len, int32_t& Index) const {
  // char16_t compares as an unsigned number; a prefix sorts before the longer string.
  const std::u16string_view key(p, Len > 0 ? Len : 0);
  const int32_t found = FastStringListSearch(
      List(), Count(), [&](const String& item) { return std::u16string_view(item).compare(key); });
  if (found < 0) return false;
  Index = found;
  return true;
}

void TFastStringList::FreeListObjects() {
  for (int32_t i = 0; i < Count(); ++i) {
    delete GetObject(i);
    PutObject(i, nullptr);
  }
  Clear();
}

}  // namespace vexo
