// THtInlineVector, a vector of trivially copyable items that keeps its first N in place: a list
// that mostly holds one item (an element's line blocks, a cell's lines) then costs no heap block.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace vexo {

template <class T, uint32_t N>
class THtInlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(N > 0);

 public:
  THtInlineVector() : fInline{} {}
  ~THtInlineVector() { FreeHeap(); }
  THtInlineVector(const THtInlineVector&) = delete;
  THtInlineVector& operator=(const THtInlineVector&) = delete;

  uint32_t size() const { return fSize; }
  bool empty() const { return fSize == 0; }
  T* data() { return IsInline() ? fInline : fHeap; }
  const T* data() const { return IsInline() ? fInline : fHeap; }
  T* begin() { return data(); }
  T* end() { return data() + fSize; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + fSize; }
  T& operator[](uint32_t Index) { return data()[Index]; }
  const T& operator[](uint32_t Index) const { return data()[Index]; }

  void push_back(const T& Item) {
    Reserve(fSize + 1);
    data()[fSize++] = Item;
  }
  // Items from Index on move up by one.
  void insert(uint32_t Index, const T& Item) {
    Reserve(fSize + 1);
    T* items = data();
    std::memmove(static_cast<void*>(items + Index + 1), items + Index, (fSize - Index) * sizeof(T));
    items[Index] = Item;
    ++fSize;
  }
  void erase(uint32_t Index) {
    T* items = data();
    std::memmove(static_cast<void*>(items + Index), items + Index + 1, (fSize - Index - 1) * sizeof(T));
    --fSize;
  }
  // New items are value-initialised; the storage is kept.
  void resize(uint32_t Size) {
    Reserve(Size);
    for (uint32_t i = fSize; i < Size; ++i)
      data()[i] = T{};
    fSize = Size;
  }
  // Empty, and back in place.
  void clear() {
    if (!IsInline()) {
      FreeHeap();
      for (uint32_t i = 0; i < N; ++i)
        ::new (static_cast<void*>(fInline + i)) T{};
      fCapacity = N;
    }
    fSize = 0;
  }

 private:
  bool IsInline() const { return fCapacity == N; }

  void Reserve(uint32_t Size) {
    if (Size <= fCapacity) return;
    const uint32_t capacity = Size > fCapacity * 2 ? Size : fCapacity * 2;
    T* heap = static_cast<T*>(::operator new(sizeof(T) * capacity));
    std::memcpy(static_cast<void*>(heap), data(), fSize * sizeof(T));
    FreeHeap();
    fHeap = heap;
    fCapacity = capacity;
  }

  void FreeHeap() {
    if (!IsInline()) ::operator delete(fHeap);
  }

  union {
    T fInline[N];
    T* fHeap;
  };
  uint32_t fSize = 0;
  // N while the items are in place.
  uint32_t fCapacity = N;
};

}  // namespace vexo
