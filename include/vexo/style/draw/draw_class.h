// Class references of the drawing classes: a metaclass singleton per class whose virtual
// constructor finishes the object with its AfterConstruction step.
//
// C++ constructors do not dispatch virtually, so the steps that must see a back-end's overrides
// (a font's SetColor, an image's OnLoaded, a canvas's root matrix) run in AfterConstruction, which
// the metaclass calls once the object is complete. A class declares
// VEXO_CLASS_META(Self, Meta) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent, Meta); an abstract
// class gets a factory that raises EAbstractError.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "vexo/core/export.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"

namespace vexo {

[[noreturn]] VEXO_CORE_API void HtRaiseAbstractError();

template <class Root, class... Args>
class THtClassOf : public rtl::TMetaClass {
 public:
  using Factory = Root* (*)(Args...);

  THtClassOf(const char* name, const rtl::TMetaClass* parent, Factory factory)
      : rtl::TMetaClass(name, parent), fFactory(factory) {}

  Root* Create(Args... args) const {
    std::unique_ptr<Root> object(fFactory(std::forward<Args>(args)...));
    object->AfterConstruction();
    return object.release();
  }

  template <class T>
  static Root* Make(Args... args) {
    if constexpr (std::is_abstract_v<T>) {
      HtRaiseAbstractError();
    } else {
      return new T(std::forward<Args>(args)...);
    }
  }

 private:
  Factory fFactory;
};

}  // namespace vexo
