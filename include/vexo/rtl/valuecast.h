// How C++ member types are read into and written from TValue (used by typinfo.h and typeregistry.h).
//
// Booleans, characters, integers and enumerations are ordinals; float, double and long double floats;
// String, Variant and TSet their own kinds; pointers to objects and std::unique_ptr of objects object
// references (an owning pointer is never written); std::vector, std::array and every other class type
// references to an array or record.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/value.h"
#include "vexo/rtl/variant.h"

namespace vexo::rtl {

// How a TValue holds the values of a kind: integers, characters, enumerations and the like as
// ordinals, tkFloat as floats, strings, variants, sets and classes as themselves, arrays, records
// and interfaces by reference.
enum class TValueStorage { Ordinal, Float, String, Variant, Set, Object, Reference };

// The checks that the reading and writing templates below and in typeregistry.h run in programs.
// Raises EInvalidCast unless the values of the descriptor's kind are held as `storage`.
VEXO_RTL_API void CheckStorage(const TTypeInfo* type, TValueStorage storage);
// Raises EInvalidCast unless the ordinal names a member of the enumeration described by `type`.
VEXO_RTL_API void CheckEnumOrdinal(const TTypeInfo* type, int64_t ordinal);
// Raises EInvalidCast with the message "Invalid class typecast".
[[noreturn]] VEXO_RTL_API void RaiseInvalidCast();

}  // namespace vexo::rtl

namespace vexo::rtl::detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

template <class T>
struct IsTSet : std::false_type {};
template <class E, std::size_t N, class Storage>
struct IsTSet<TSet<E, N, Storage>> : std::true_type {
  using Enum = E;
  static constexpr std::size_t Size = N;
};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
concept ObjectPointer =
    std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, TObject>;

template <class T>
concept OwnedObject = IsUniquePtr<T>::value && std::derived_from<typename T::element_type, TObject>;

// The type a descriptor describes for a member of type T: the class for object references.
template <class T>
struct DescribedTypeOf {
  using Type = T;
};
template <ObjectPointer T>
struct DescribedTypeOf<T> {
  using Type = std::remove_cv_t<std::remove_pointer_t<T>>;
};
template <OwnedObject T>
struct DescribedTypeOf<T> {
  using Type = typename T::element_type;
};
template <class T>
using DescribedType = typename DescribedTypeOf<T>::Type;

template <class T>
consteval TValueStorage StorageOf() {
  if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, Char>) {
    return TValueStorage::Ordinal;
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(sizeof(T) < sizeof(int64_t) || std::is_signed_v<T>,
                  "64-bit unsigned members are not described");
    return TValueStorage::Ordinal;
  } else if constexpr (std::is_floating_point_v<T>) {
    return TValueStorage::Float;
  } else if constexpr (std::is_same_v<T, String>) {
    return TValueStorage::String;
  } else if constexpr (std::is_same_v<T, Variant>) {
    return TValueStorage::Variant;
  } else if constexpr (IsTSet<T>::value) {
    static_assert(IsTSet<T>::Size <= 256, "sets have at most 256 members");
    return TValueStorage::Set;
  } else if constexpr (ObjectPointer<T> || OwnedObject<T>) {
    return TValueStorage::Object;
  } else {
    static_assert(std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::derived_from<T, TObject>,
                  "members are scalars, strings, Variants, sets, object references, arrays or records");
    return TValueStorage::Reference;
  }
}

// A member that a TValue can be written into.
template <class T>
concept Storable = !std::is_const_v<T> && !OwnedObject<T> && std::is_copy_assignable_v<T>;

// The value of `source` (a member, a getter's result or an array element) as a TValue of `type`.
// Records and arrays are referenced in place when `source` is an lvalue, sharing `owner`'s lifetime,
// and copied into the TValue otherwise.
template <class Source>
TValue LoadValue(const TTypeInfo* type, Source&& source, const std::shared_ptr<const void>& owner = {}) {
  using T = std::remove_cvref_t<Source>;
  constexpr TValueStorage storage = StorageOf<T>();
  if constexpr (storage == TValueStorage::Ordinal) {
    return TValue::FromOrdinal(type, static_cast<int64_t>(source));
  } else if constexpr (storage == TValueStorage::Float) {
    return TValue::FromFloat(type, source);
  } else if constexpr (storage == TValueStorage::String) {
    return TValue::FromString(type, std::forward<Source>(source));
  } else if constexpr (storage == TValueStorage::Variant) {
    return TValue::FromVariant(type, std::forward<Source>(source));
  } else if constexpr (storage == TValueStorage::Set) {
    TSetBits bits;
    for (std::size_t i = 0; i < IsTSet<T>::Size; ++i)
      bits[i] = source.Contains(static_cast<typename IsTSet<T>::Enum>(i));
    return TValue::FromSet(type, bits);
  } else if constexpr (storage == TValueStorage::Object) {
    const TObject* object = nullptr;
    if constexpr (OwnedObject<T>) {
      object = source.get();
    } else {
      object = source;
    }
    return TValue::FromObject(type, const_cast<TObject*>(object));
  } else if constexpr (std::is_lvalue_reference_v<Source>) {
    return TValue::FromReference(type, std::shared_ptr<const void>(owner, &source), typeid(T));
  } else {
    return TValue::FromReference(type, std::make_shared<const T>(std::move(source)), typeid(T));
  }
}

template <class T>
T ValueAs(const TValue& value, const TTypeInfo* type) {
  constexpr TValueStorage storage = StorageOf<T>();
  if constexpr (storage == TValueStorage::Ordinal) {
    const int64_t ordinal = value.AsOrdinal();
    if constexpr (std::is_same_v<T, bool>) {
      return ordinal != 0;
    } else if constexpr (std::is_enum_v<T>) {
      CheckEnumOrdinal(type, ordinal);
      return static_cast<T>(ordinal);
    } else {
      if (ordinal < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          ordinal > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        RaiseInvalidCast();
      }
      return static_cast<T>(ordinal);
    }
  } else if constexpr (storage == TValueStorage::Float) {
    return static_cast<T>(value.AsExtended());
  } else if constexpr (storage == TValueStorage::String) {
    return value.AsString();
  } else if constexpr (storage == TValueStorage::Variant) {
    return value.AsVariant();
  } else if constexpr (storage == TValueStorage::Set) {
    const TSetBits& bits = value.AsSet();
    T set;
    for (std::size_t i = 0; i < bits.size(); ++i) {
      if (!bits[i]) continue;
      if (i >= IsTSet<T>::Size) RaiseInvalidCast();
      set.Include(static_cast<typename IsTSet<T>::Enum>(i));
    }
    return set;
  } else if constexpr (storage == TValueStorage::Object) {
    TObject* object = value.AsObject();
    if (object == nullptr) return nullptr;
    T typed = dynamic_cast<T>(object);
    if (typed == nullptr) RaiseInvalidCast();
    return typed;
  } else {
    return value.ReferenceAs<T>();
  }
}

}  // namespace vexo::rtl::detail
