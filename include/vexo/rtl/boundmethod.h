// A method bound to an object that, unlike std::function, can be compared: by its routine alone
// (SameRoutine) or by routine and object (==). Make one with Bind<&TClass::Method>(object).
#pragma once

#include <type_traits>
#include <utility>

#include "vexo/rtl/export.h"

namespace vexo::rtl {

// One object per bound routine; its address is the routine's key (TBoundMethod::Code). Exported, so
// that every library of the process agrees on it.
template <auto Method>
struct TRoutineKey {
  VEXO_RTL_API static inline const char Key = 0;
};

template <class Signature>
class TBoundMethod;

template <class R, class... Args>
class TBoundMethod<R(Args...)> {
 public:
  TBoundMethod() = default;

  explicit operator bool() const { return fInvoke != nullptr; }
  R operator()(Args... args) const { return fInvoke(fObject, std::forward<Args>(args)...); }

  // The routine's key (null when unassigned) and the object it is bound to.
  const void* Code() const { return fCode; }
  void* Data() const { return fObject; }
  bool SameRoutine(const TBoundMethod& other) const { return fCode == other.fCode; }
  friend bool operator==(const TBoundMethod& a, const TBoundMethod& b) {
    return a.fCode == b.fCode && a.fObject == b.fObject;
  }

  template <auto Method, class C>
  static TBoundMethod Make(C* object) {
    TBoundMethod result;
    result.fCode = &TRoutineKey<Method>::Key;
    result.fObject = const_cast<std::remove_const_t<C>*>(object);
    result.fInvoke = [](void* self, Args... args) -> R {
      return (static_cast<C*>(self)->*Method)(std::forward<Args>(args)...);
    };
    return result;
  }

 private:
  using Invoker = R (*)(void*, Args...);

  const void* fCode = nullptr;
  void* fObject = nullptr;
  Invoker fInvoke = nullptr;
};

namespace detail {
template <class M>
struct TMethodTraits;
template <class C, class R, class... Args>
struct TMethodTraits<R (C::*)(Args...)> {
  using Signature = R(Args...);
};
template <class C, class R, class... Args>
struct TMethodTraits<R (C::*)(Args...) const> {
  using Signature = R(Args...);
};
}  // namespace detail

// Bind<&TWindow::SetOpacity>(window): a TBoundMethod of the method's own signature.
template <auto Method, class C>
auto Bind(C* object) {
  using Signature = typename detail::TMethodTraits<decltype(Method)>::Signature;
  return TBoundMethod<Signature>::template Make<Method>(object);
}

}  // namespace vexo::rtl
