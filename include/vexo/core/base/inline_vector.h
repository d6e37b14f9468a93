// THtInlineVector, a vector that keeps its first N items in place: a list that mostly holds one
// item (an element's line blocks, a cell's lines) then costs no heap block. Items may own what they
// point to (std::unique_ptr): they are moved, never copied, and destroyed as they leave.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vexo {

template <class T, uint32_t N>
class THtInlineVector {
  // Moving items between the place inside and the heap cannot fail halfway.
  static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_destructible_v<T>);
  static_assert(N > 0);

 public:
  THtInlineVector() : fHeap(nullptr) {}
  ~THtInlineVector() {
    DestroyFrom(0);
    FreeHeap();
  }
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

  void push_back(T Item) {
    Reserve(fSize + 1);
    ::new (static_cast<void*>(data() + fSize)) T(std::move(Item));
    ++fSize;
  }
  // Items from Index on move up by one.
  void insert(uint32_t Index, T Item) {
    push_back(std::move(Item));
    std::rotate(begin() + Index, end() - 1, end());
  }
  void erase(uint32_t Index) {
    std::move(begin() + Index + 1, end(), begin() + Index);
    DestroyFrom(fSize - 1);
  }
  // New items are value-initialised; the storage is kept.
  void resize(uint32_t Size) {
    if (Size < fSize) {
      DestroyFrom(Size);
      return;
    }
    Reserve(Size);
    for (T* item = end(); fSize < Size; ++item, ++fSize)
      ::new (static_cast<void*>(item)) T{};
  }
  // Empty, and back in place.
  void clear() {
    DestroyFrom(0);
    FreeHeap();
    fHeap = nullptr;
    fCapacity = N;
  }

 private:
  bool IsInline() const { return fCapacity == N; }

  void DestroyFrom(uint32_t Index) {
    std::destroy(begin() + Index, end());
    fSize = Index;
  }

  void Reserve(uint32_t Size) {
    if (Size <= fCapacity) return;
    const uint32_t capacity = Size > fCapacity * 2 ? Size : fCapacity * 2;
    T* heap = static_cast<T*>(::operator new(sizeof(T) * capacity));
    std::uninitialized_move(begin(), end(), heap);
    std::destroy(begin(), end());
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
