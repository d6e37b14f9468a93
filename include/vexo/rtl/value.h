// TValue: a value read from or written to a described member, with its type.
//
// Scalars are held by value. Records and arrays are held by reference: a value read from a member
// points into the instance (which the caller keeps alive), a value returned by a getter is a copy that
// the TValue owns. Objects are held as plain references, never owned.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <variant>

#include "vexo/rtl/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/variant.h"

namespace vexo::rtl {

enum TTypeKind : uint8_t;
class TTypeInfo;

// The members of a set by ordinal; the platform's sets have at most 256 members.
using TSetBits = std::bitset<256>;

class VEXO_RTL_API TValue {
 public:
  TValue() = default;  // empty: no type and no value

  // Integers, Int64, characters, enumerations and Booleans.
  static TValue FromOrdinal(const TTypeInfo* type, int64_t ordinal);
  static TValue FromFloat(const TTypeInfo* type, long double value);
  static TValue FromString(const TTypeInfo* type, String value);
  static TValue FromVariant(const TTypeInfo* type, Variant value);
  static TValue FromSet(const TTypeInfo* type, TSetBits members);
  static TValue FromObject(const TTypeInfo* type, TObject* object);
  // A record or an array of C++ type `cppType` at `data`; `data` may own it or only point to it.
  static TValue FromReference(const TTypeInfo* type, std::shared_ptr<const void> data,
                              const std::type_info& cppType);
  // A C++ value with the descriptor of its type (defined in typinfo.h). A record or array passed as
  // an lvalue is referenced and must outlive the TValue; a temporary one is copied.
  template <class T>
  static TValue From(T&& value);

  const TTypeInfo* TypeInfo() const { return fType; }
  TTypeKind Kind() const;  // tkUnknown without a type
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(fValue); }

  // Each raises EInvalidCast when the value holds something else.
  int64_t AsOrdinal() const;
  long double AsExtended() const;  // floats, and integers widened
  const String& AsString() const;
  const Variant& AsVariant() const;
  const TSetBits& AsSet() const;
  TObject* AsObject() const;
  const void* AsReference() const;
  // The referenced record or array as its C++ type; EInvalidCast when it is another type.
  template <class T>
  const T& ReferenceAs() const {
    return *static_cast<const T*>(ReferenceOfType(typeid(T)));
  }

  // Arrays (static and dynamic): EInvalidCast for other values; an index outside 0..length-1
  // raises EArgumentOutOfRangeException. An element keeps the array's storage alive.
  int64_t GetArrayLength() const;
  TValue GetArrayElement(int64_t index) const;

 private:
  struct Reference {
    std::shared_ptr<const void> data;
    const std::type_info* cppType;
  };

  explicit TValue(const TTypeInfo* type) : fType(type) {}
  const Reference& AsReferenceHolder() const;
  const void* ReferenceOfType(const std::type_info& cppType) const;

  const TTypeInfo* fType = nullptr;
  std::variant<std::monostate, int64_t, long double, String, Variant, TSetBits, TObject*, Reference> fValue;
};

}  // namespace vexo::rtl
