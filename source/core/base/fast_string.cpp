#include "vexo/core/base/fast_string.h"

#include <algorithm>

namespace vexo {

void TFastString::DeletefromEnd(int32_t n) {
  if (n <= 0) return;
  if (n <= Last->Len) {
    Last->Len -= n;
    return;
  }
  const int32_t kept = std::max(TotalLength() - n, 0);
  if (kept == 0) {
    Clear();
    return;
  }
  // The shortened text goes into a fresh buffer before anything is freed, so running out of
  // memory leaves the builder as it was.
  const int32_t size = std::max(kept, Delta);
  std::unique_ptr<Char[]> data = NewBuffer(size);
  Char* out = data.get();
  int32_t remaining = kept;
  for (const TFSNode* node = &First; remaining > 0; node = node->Next.get()) {
    const int32_t take = std::min(remaining, node->Len);
    out = std::copy_n(node->Data.get(), take, out);
    remaining -= take;
  }
  Clear();
  First.Data = std::move(data);
  First.Size = size;
  First.Len = kept;
}

Char TFastString::LastChar() const {
  if (Last->Len > 0) return Last->Data[Last->Len - 1];
  // An empty Last (just opened by AddSpace): the last unit lies in an earlier chunk.
  Char c = 0;
  for (const TFSNode* node = &First; node != Last; node = node->Next.get()) {
    if (node->Len > 0) c = node->Data[node->Len - 1];
  }
  return c;
}

bool TFastString::EndsWith(std::u16string_view s) const {
  const int32_t total = TotalLength();
  if (total == 0 || total < static_cast<int64_t>(s.size())) return false;
  if (Last->Len >= static_cast<int64_t>(s.size())) {
    return std::u16string_view(Last->Data.get() + Last->Len - s.size(), s.size()) == s;
  }
  return AsString().ends_with(s);
}

}  // namespace vexo
