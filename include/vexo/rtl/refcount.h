// Reference-counted interfaces: an intrusive atomic count and a smart pointer.
//
// A TInterfacedObject starts with count 0: used as a plain object (on the stack or owned) it is
// freed by its owner; once held by a TRefPtr it goes with its last reference.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "vexo/rtl/export.h"
#include "vexo/rtl/object.h"

namespace vexo::rtl {

class VEXO_RTL_API IInterface {
 public:
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;

 protected:
  virtual ~IInterface() = default;
};

class VEXO_RTL_API TInterfacedObject : public TObject, public virtual IInterface {
 public:
  int32_t _AddRef() override { return ++fRefCount; }
  int32_t _Release() override {
    const int32_t count = --fRefCount;
    if (count == 0) delete this;
    return count;
  }
  int32_t RefCount() const { return fRefCount; }

 private:
  std::atomic<int32_t> fRefCount{0};
};

template <class T>
class TRefPtr {
 public:
  TRefPtr() = default;
  TRefPtr(std::nullptr_t) {}
  TRefPtr(T* p) : fPtr(p) { Acquire(); }
  TRefPtr(const TRefPtr& other) : fPtr(other.fPtr) { Acquire(); }
  TRefPtr(TRefPtr&& other) noexcept : fPtr(std::exchange(other.fPtr, nullptr)) {}
  template <class U>
  TRefPtr(const TRefPtr<U>& other) : fPtr(other.Get()) {
    Acquire();
  }
  ~TRefPtr() { Release(); }

  TRefPtr& operator=(TRefPtr other) noexcept {
    std::swap(fPtr, other.fPtr);
    return *this;
  }

  T* Get() const { return fPtr; }
  T* operator->() const { return fPtr; }
  T& operator*() const { return *fPtr; }
  explicit operator bool() const { return fPtr != nullptr; }
  friend bool operator==(const TRefPtr& a, const TRefPtr& b) { return a.fPtr == b.fPtr; }

 private:
  void Acquire() {
    if (fPtr) fPtr->_AddRef();
  }
  void Release() {
    if (fPtr) std::exchange(fPtr, nullptr)->_Release();
  }

  T* fPtr = nullptr;
};

// Supports: the interface the object implements, or null.
template <class I, class T>
TRefPtr<I> Supports(const TRefPtr<T>& p) {
  return TRefPtr<I>(dynamic_cast<I*>(p.Get()));
}

}  // namespace vexo::rtl
