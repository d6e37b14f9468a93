// TRareVector, a list field that most of its owners leave empty: it takes one pointer until it
// holds an item, where a vector takes three. Emptying it gives the room back.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vexo {

template <class T>
class TRareVector {
 public:
  // The items as a vector; a shared empty one until the first is added.
  const std::vector<T>& Get() const {
    static const std::vector<T> kNone;
    return fItems ? *fItems : kNone;
  }

  bool empty() const { return !fItems || fItems->empty(); }
  size_t size() const { return fItems ? fItems->size() : 0; }
  T* begin() { return fItems ? fItems->data() : nullptr; }
  T* end() { return begin() + size(); }
  const T* begin() const { return Get().data(); }
  const T* end() const { return begin() + size(); }
  T& operator[](size_t Index) { return (*fItems)[Index]; }
  const T& operator[](size_t Index) const { return (*fItems)[Index]; }
  const T& at(size_t Index) const { return Get().at(Index); }

  void push_back(T Item) {
    if (!fItems) fItems = std::make_unique<std::vector<T>>();
    fItems->push_back(std::move(Item));
  }
  void clear() { fItems.reset(); }

 private:
  std::unique_ptr<std::vector<T>> fItems;
};

}  // namespace vexo
