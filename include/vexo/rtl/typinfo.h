// Run-time type information: one registry of type descriptors, keyed by the C++ type.
//
// The scalar types, Variant, std::vector (dynamic arrays), std::array (static arrays) and TSet are
// described without registration, as is every enumeration declared with VEXO_ENUM_INFO (named after
// its C++ name, sharing its TEnumInfo). Records, classes and other enumerations are described once at
// start-up through typeregistry.h. Descriptors live as long as the process.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/value.h"
#include "vexo/rtl/valuecast.h"

namespace vexo::rtl {

enum TTypeKind : uint8_t {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
  tkUString,
  tkClassRef,
  tkPointer,
  tkProcedure,
};

enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

enum TMemberVisibility : uint8_t { mvPrivate, mvProtected, mvPublic, mvPublished };

// Finds a descriptor when it is asked for, so that registrations may come in any order.
using TTypeInfoResolver = const TTypeInfo* (*)();

// A field or property of a record or class. The instance passed to the getter and setter is the
// object (as its TObject) for class members and the record's address for record members.
class VEXO_RTL_API TMemberInfo {
 public:
  using TGetter = std::function<TValue(const void* instance, const TTypeInfo* type)>;
  using TSetter = std::function<void(void* instance, const TValue& value, const TTypeInfo* type)>;

  // `type` names the descriptor explicitly; when null, `resolver` finds it from the C++ type.
  TMemberInfo(String name, bool isField, TMemberVisibility visibility, const TTypeInfo* type,
              TTypeInfoResolver resolver, TGetter getter, TSetter setter);

  const String& Name() const { return fName; }
  bool IsField() const { return fIsField; }
  TMemberVisibility Visibility() const { return fVisibility; }
  // Null when the member's type is not described.
  const TTypeInfo* TypeInfo() const;
  bool IsReadOnly() const { return !fSetter; }

  TValue GetValue(const TObject* instance) const { return GetValue(static_cast<const void*>(instance)); }
  TValue GetValue(const void* record) const { return fGetter(record, TypeInfo()); }
  // EPropReadOnly for a read-only member; EInvalidCast when the value does not fit the member.
  void SetValue(TObject* instance, const TValue& value) const {
    SetValue(static_cast<void*>(instance), value);
  }
  void SetValue(void* record, const TValue& value) const;

 private:
  String fName;
  bool fIsField;
  TMemberVisibility fVisibility;
  const TTypeInfo* fType;
  TTypeInfoResolver fResolver;
  TGetter fGetter;
  TSetter fSetter;
};

VEXO_DECLARE_EXCEPTION(EPropReadOnly, Exception)

// A published method of the notify shape, void (T::*)(TObject* Sender): the one shape that may be
// called by name, so a name from outside never reaches a method of another signature.
class VEXO_RTL_API TNotifyMethodInfo {
 public:
  using TInvoker = std::function<void(TObject* instance, TObject* sender)>;

  TNotifyMethodInfo(String name, TInvoker invoker) : fName(std::move(name)), fInvoker(std::move(invoker)) {}

  const String& Name() const { return fName; }
  // `instance` must be of the class that declares the method (or derived from it).
  void Invoke(TObject* instance, TObject* sender) const { fInvoker(instance, sender); }

 private:
  String fName;
  TInvoker fInvoker;
};

namespace detail {
struct TTypeInfoAccess;
}  // namespace detail

template <class T>
class TTypeInfoBuilder;

class VEXO_RTL_API TTypeInfo {
 public:
  // Element access of an array type, for an instance at `array`.
  struct TArrayAccess {
    int64_t (*Length)(const void* array);
    TValue (*Element)(const std::shared_ptr<const void>& array, int64_t index, const TTypeInfo* elementType);
  };

  TTypeInfo(const TTypeInfo&) = delete;
  TTypeInfo& operator=(const TTypeInfo&) = delete;

  const String& Name() const { return fName; }  // empty for arrays and sets
  TTypeKind Kind() const { return fKind; }
  TFloatType FloatType() const { return fFloatType; }
  // Enumerations (Boolean too): the member names.
  const TEnumInfo* EnumInfo() const { return fEnumInfo; }
  // Arrays: the element type, null when it is not described; sets: the enumeration.
  const TTypeInfo* ElementType() const { return fElementType ? fElementType() : nullptr; }
  // Static arrays: the number of elements.
  int64_t Length() const { return fLength; }
  const TArrayAccess& ArrayAccess() const { return fArrayAccess; }
  // Records and classes: the members this type declares, fields first, each in declaration order.
  const std::vector<TMemberInfo>& Members() const { return fMembers; }
  // Classes: the nearest described ancestor, and the class's own metaclass when it has one.
  const TTypeInfo* Parent() const { return fParent ? fParent() : nullptr; }
  const TMetaClass* MetaClass() const { return fMetaClass; }
  // Classes: the notify methods this type publishes, in registration order.
  const std::vector<TNotifyMethodInfo>& NotifyMethods() const { return fNotifyMethods; }

 private:
  friend struct detail::TTypeInfoAccess;
  template <class T>
  friend class TTypeInfoBuilder;

  TTypeInfo(String name, TTypeKind kind) : fName(std::move(name)), fKind(kind) {}

  String fName;
  TTypeKind fKind;
  TFloatType fFloatType = ftDouble;
  const TEnumInfo* fEnumInfo = nullptr;
  std::unique_ptr<const TEnumInfo> fOwnedEnumInfo;
  TTypeInfoResolver fElementType = nullptr;
  int64_t fLength = 0;
  TArrayAccess fArrayAccess{};
  std::vector<TMemberInfo> fMembers;
  std::vector<TNotifyMethodInfo> fNotifyMethods;
  size_t fFieldCount = 0;
  TTypeInfoResolver fParent = nullptr;
  const TMetaClass* fMetaClass = nullptr;
};

// Float descriptors for doubles that hold dates and times.
VEXO_RTL_API const TTypeInfo* TypeInfoTDateTime();
VEXO_RTL_API const TTypeInfo* TypeInfoTDate();
VEXO_RTL_API const TTypeInfo* TypeInfoTTime();

// The descriptor of the object's class; for a class that is not described, the nearest described
// ancestor found through the metaclass parents. Null when there is none (or for a null object).
VEXO_RTL_API const TTypeInfo* ClassInfoOf(const TObject* object);

// The notify method `name` (ignoring ASCII case) that the object's class or a described ancestor
// publishes, the nearest first; null when there is none.
VEXO_RTL_API const TNotifyMethodInfo* FindNotifyMethod(const TObject* object, std::u16string_view name);

// The registry of descriptors by C++ type. Programs ask TypeInfoOf (below) and describe their
// types with the builders of typeregistry.h; those templates reach the registry through these.
// The descriptor registered for `type`; null when there is none.
VEXO_RTL_API const TTypeInfo* FindTypeInfo(const std::type_info& type);
// The descriptor of the nearest class, from `metaClass` up its parents, that has one.
VEXO_RTL_API const TTypeInfo* FindClassInfo(const TMetaClass* metaClass);
// The descriptor of an array type (tkArray of `length` elements, or tkDynArray), made on first use.
VEXO_RTL_API const TTypeInfo* ArrayTypeInfo(const std::type_info& type, TTypeKind kind, int64_t length,
                                            TTypeInfoResolver elementType, TTypeInfo::TArrayAccess access);
// The descriptor of a set type over the enumeration `enumeration` resolves to, made on first use.
VEXO_RTL_API const TTypeInfo* SetTypeInfo(const std::type_info& type, TTypeInfoResolver enumeration);
// The descriptor of an enumeration with a declared name (VEXO_ENUM_INFO), named by the last part of
// `declaredName`, made on first use.
VEXO_RTL_API const TTypeInfo* DeclaredEnumTypeInfo(const std::type_info& type,
                                                   std::u16string_view declaredName, const TEnumInfo& names);

namespace detail {

template <class V>
TTypeInfo::TArrayAccess ArrayAccessOf() {
  return {[](const void* array) { return static_cast<int64_t>(static_cast<const V*>(array)->size()); },
          [](const std::shared_ptr<const void>& array, int64_t index, const TTypeInfo* elementType) {
            const V& elements = *static_cast<const V*>(array.get());
            return LoadValue(elementType, elements[static_cast<size_t>(index)], array);
          }};
}

}  // namespace detail

// The descriptor of T, or null when T is not described.
template <class T>
const TTypeInfo* TypeInfoOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (detail::IsStdVector<U>::value) {
    static const TTypeInfo* const info =
        ArrayTypeInfo(typeid(U), tkDynArray, 0, &TypeInfoOf<detail::DescribedType<typename U::value_type>>,
                      detail::ArrayAccessOf<U>());
    return info;
  } else if constexpr (detail::IsStdArray<U>::value) {
    static const TTypeInfo* const info =
        ArrayTypeInfo(typeid(U), tkArray, std::tuple_size_v<U>,
                      &TypeInfoOf<detail::DescribedType<typename U::value_type>>, detail::ArrayAccessOf<U>());
    return info;
  } else if constexpr (detail::IsTSet<U>::value) {
    static const TTypeInfo* const info =
        SetTypeInfo(typeid(U), &TypeInfoOf<typename detail::IsTSet<U>::Enum>);
    return info;
  } else if constexpr (std::is_enum_v<U> && !kEnumInfoDeclaredName<U>.empty()) {
    static const TTypeInfo* const info =
        DeclaredEnumTypeInfo(typeid(U), kEnumInfoDeclaredName<U>, EnumInfo<U>());
    return info;
  } else {
    return FindTypeInfo(typeid(U));
  }
}

template <class T>
TValue TValue::From(T&& value) {
  return detail::LoadValue(TypeInfoOf<detail::DescribedType<std::remove_cvref_t<T>>>(),
                           std::forward<T>(value));
}

}  // namespace vexo::rtl
