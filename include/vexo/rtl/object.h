// The root class and class references (metaclasses).
//
// A class that is used through a class reference declares VEXO_CLASS in its body and defines
// VEXO_IMPLEMENT_CLASS (or VEXO_IMPLEMENT_CLASS_OF, for a class reference with a virtual
// constructor) in its source file. Unregistered classes answer their nearest registered ancestor.
#pragma once

#include <utility>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

class VEXO_RTL_API TMetaClass {
 public:
  TMetaClass(const char* name, const TMetaClass* parent);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  virtual ~TMetaClass() = default;

  const String& ClassName() const { return fName; }
  const TMetaClass* ClassParent() const { return fParent; }
  bool InheritsFrom(const TMetaClass* other) const;

 private:
  String fName;
  const TMetaClass* fParent;
};

using TClass = const TMetaClass*;

// A class reference whose virtual constructor takes Args and returns a Root of the right class.
template <class Root, class... Args>
class TClassOf : public TMetaClass {
 public:
  using Factory = Root* (*)(Args...);

  TClassOf(const char* name, const TMetaClass* parent, Factory factory)
      : TMetaClass(name, parent), fFactory(factory) {}

  Root* Create(Args... args) const { return fFactory(std::forward<Args>(args)...); }

  template <class T>
  static Root* Make(Args... args) {
    return new T(std::forward<Args>(args)...);
  }

 private:
  Factory fFactory;
};

class VEXO_RTL_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  static const TMetaClass& StaticClass();
  virtual const TMetaClass* ClassType() const { return &StaticClass(); }
  const String& ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(const TMetaClass* other) const { return ClassType()->InheritsFrom(other); }

  // The class reference seen as the hierarchy's own metaclass type.
  template <class Meta>
  const Meta* ClassTypeAs() const {
    return static_cast<const Meta*>(ClassType());
  }
};

}  // namespace vexo::rtl

#define VEXO_CLASS_META(Self, Meta)                           \
 public:                                                      \
  static const Meta& StaticClass();                           \
  const ::vexo::rtl::TMetaClass* ClassType() const override { \
    return &Self::StaticClass();                              \
  }                                                           \
                                                              \
 private:

#define VEXO_CLASS(Self) VEXO_CLASS_META(Self, ::vexo::rtl::TMetaClass)

#define VEXO_IMPLEMENT_CLASS(Self, Parent)                                    \
  const ::vexo::rtl::TMetaClass& Self::StaticClass() {                        \
    static const ::vexo::rtl::TMetaClass meta(#Self, &Parent::StaticClass()); \
    return meta;                                                              \
  }

#define VEXO_IMPLEMENT_CLASS_OF(Self, Parent, Meta)                                    \
  const Meta& Self::StaticClass() {                                                    \
    static const Meta meta(#Self, &Parent::StaticClass(), &Meta::template Make<Self>); \
    return meta;                                                                       \
  }
