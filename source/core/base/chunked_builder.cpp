/*
 * Collects text in a linked chain of buffers, so growing does not copy what is already there. New
 * units go into the last chunk; AddSpace opens another one, and TotalLen takes in a chunk's length
 * only when that chunk stops being the last. ToString joins the chain into one text, while
 * StartsWith and PosOf search it without building the whole. Clear returns to a single chunk
 * without a buffer.
 */
#include "vexo/core/base/chunked_builder.h"

#include <limits>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
template <class Unit, class Self>
int32_t TChunkedBuilder<Unit, Self>::CheckedLength(int64_t n) {
  if (n > std::numeric_limits<int32_t>::max()) throw rtl::EOutOfMemory("Out of memory");
  return static_cast<int32_t>(n);
}

template <class Unit, class Self>
std::unique_ptr<Unit[]> TChunkedBuilder<Unit, Self>::NewBuffer(int32_t size) {
  return rtl::AllocateOrRaise([size] { return std::make_unique_for_overwrite<Unit[]>(size); });
}

template <class Unit, class Self>
Unit* TChunkedBuilder<Unit, Self>::AddSpace(int32_t n) {
  // A chunk gets at least Delta units, and a longer request gets its full size.
  const int32_t size = std::max({n, Delta, 0});
  // Lengths are 32-bit: the whole text must stay countable.
  CheckedLength(int64_t{TotalLength()} + size);
  // Everything is allocated before the chain changes, so a failure leaves it as it was.
  std::unique_ptr<Unit[]> data = NewBuffer(size);
  // Size 0 marks a chunk without a buffer, as after Clear; it is filled in place and no node is
  // linked.
  if (Last->Size != 0) {
    std::unique_ptr<Node> node = rtl::AllocateOrRaise([] { return std::make_unique<Node>(); });
    TotalLen += Last->Len;
    Last->Next = std::move(node);
    Last = Last->Next.get();
  }
  Last->Data = std::move(data);
  Last->Size = size;
  Last->Len = 0;
  return Last->Data.get();
}

template <class Unit, class Self>
Self& TChunkedBuilder<Unit, Self>::AddSpaces(int32_t n) {
  if (n <= 0) return AsSelf();
  std::fill_n(Room(n), n, Unit(' '));
  Last->Len += n;
  return AsSelf();
}

template <class Unit, class Self>
void TChunkedBuilder<Unit, Self>::ToString(Text& s) const {
  s.clear();
  s.reserve(TotalLength());
  for (const Node* node = &First; node != nullptr; node = node->Next.get()) {
    s.append(View(node->Data.get(), node->Len));
  }
}

template <class Unit, class Self>
void TChunkedBuilder<Unit, Self>::Clear() {
  // Unlink one chunk at a time: a long chain must not be destroyed recursively.
  std::unique_ptr<Node> next = std::move(First.Next);
  // The move takes Next out before the old node is deleted, so each node dies with an empty link.
  while (next)
    next = std::move(next->Next);
  First.Data.reset();
  First.Size = 0;
  First.Len = 0;
  Last = &First;
  TotalLen = 0;
}

template <class Unit, class Self>
bool TChunkedBuilder<Unit, Self>::StartsWith(View s) const {
  // Enough units in total guarantee that s runs out before the chain does, so the loop needs no
  // null test. An empty s counts as no match.
  if (s.empty() || TotalLength() < static_cast<int64_t>(s.size())) return false;
  for (const Node* node = &First; !s.empty(); node = node->Next.get()) {
    const size_t n = std::min(s.size(), static_cast<size_t>(node->Len));
    if (View(node->Data.get(), n) != s.substr(0, n)) return false;
    s.remove_prefix(n);
  }
  return true;
}

template <class Unit, class Self>
int32_t TChunkedBuilder<Unit, Self>::PosOf(View s) const {
  if (s.empty() || TotalLength() < static_cast<int64_t>(s.size())) return 0;
  // The window joins each chunk with the one before it, so a match across their border is seen.
  // With chunks "abc", "def" and "ghi", "gh" is found at offset 3 of "defghi" while before is 3,
  // which gives the one-based position 7. A result of 0 means not found.
  Text window;
  int32_t before = 0;  // units in the chunks before the window
  const Node* previous = nullptr;
  for (const Node* node = &First; node != nullptr; node = node->Next.get()) {
    if (previous != nullptr) window.assign(View(previous->Data.get(), previous->Len));
    window.append(View(node->Data.get(), node->Len));
    const size_t found = window.find(s);
    if (found != Text::npos) return before + static_cast<int32_t>(found) + 1;
    if (previous != nullptr) before += previous->Len;
    previous = node;
  }
  return 0;
}

// The member bodies live in this source, so code elsewhere can link only against the
// instantiations named here.
template class VEXO_CORE_API TChunkedBuilder<Char, TFastString>;
template class VEXO_CORE_API TChunkedBuilder<char, TFastRawString>;

}  // namespace vexo
