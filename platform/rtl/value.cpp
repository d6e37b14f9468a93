/*
 * Pairs a value with its type descriptor and gives it back on request. The static constructors
 * fill one alternative of fValue, and the typed accessors read it through ValueHeld, so asking for
 * another alternative raises an invalid cast. AsExtended is more lenient and also accepts an
 * ordinal. Array access goes from the stored reference to the descriptor's ArrayAccess.
 */
#include "vexo/rtl/value.h"

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/typinfo.h"

namespace vexo::rtl {

namespace {

// The returned reference points into the variant itself, so it is good only while that value lives
// and is not reassigned.
template <class Held, class Value>
const Held& ValueHeld(const Value& value) {
  const Held* held = std::get_if<Held>(&value);
  if (held == nullptr) RaiseInvalidCast();
  return *held;
}

}  // namespace

TValue TValue::FromOrdinal(const TTypeInfo* type, int64_t ordinal) {
  TValue v(type);
  v.fValue = ordinal;
  return v;
}

TValue TValue::FromFloat(const TTypeInfo* type, long double value) {
  TValue v(type);
  v.fValue = value;
  return v;
}

TValue TValue::FromString(const TTypeInfo* type, String value) {
  TValue v(type);
  v.fValue = std::move(value);
  return v;
}

TValue TValue::FromVariant(const TTypeInfo* type, Variant value) {
  TValue v(type);
  v.fValue = std::move(value);
  return v;
}

TValue TValue::FromSet(const TTypeInfo* type, TSetBits members) {
  TValue v(type);
  v.fValue = members;
  return v;
}

TValue TValue::FromObject(const TTypeInfo* type, TObject* object) {
  TValue v(type);
  v.fValue = object;
  return v;
}

TValue TValue::FromReference(const TTypeInfo* type, std::shared_ptr<const void> data,
                             const std::type_info& cppType) {
  TValue v(type);
  v.fValue = Reference{std::move(data), &cppType};
  return v;
}

TTypeKind TValue::Kind() const {
  return fType != nullptr ? fType->Kind() : tkUnknown;
}

int64_t TValue::AsOrdinal() const {
  return ValueHeld<int64_t>(fValue);
}

long double TValue::AsExtended() const {
  // An ordinal is widened here first, so 42 reads as 42.0 instead of failing in ValueHeld.
  if (const int64_t* ordinal = std::get_if<int64_t>(&fValue)) return static_cast<long double>(*ordinal);
  return ValueHeld<long double>(fValue);
}

const String& TValue::AsString() const {
  return ValueHeld<String>(fValue);
}

const Variant& TValue::AsVariant() const {
  return ValueHeld<Variant>(fValue);
}

const TSetBits& TValue::AsSet() const {
  return ValueHeld<TSetBits>(fValue);
}

TObject* TValue::AsObject() const {
  return ValueHeld<TObject*>(fValue);
}

const void* TValue::AsReference() const {
  return AsReferenceHolder().data.get();
}

const TValue::Reference& TValue::AsReferenceHolder() const {
  return ValueHeld<Reference>(fValue);
}

const void* TValue::ReferenceOfType(const std::type_info& cppType) const {
  const Reference& reference = AsReferenceHolder();
  // Compares the type_info objects, not their addresses, since one type may have several such
  // objects in a process.
  if (*reference.cppType != cppType) RaiseInvalidCast();
  return reference.data.get();
}

int64_t TValue::GetArrayLength() const {
  const Reference& reference = AsReferenceHolder();
  // Kind() gives tkUnknown for a null fType, so this test also guards the dereference below.
  if (Kind() != tkArray && Kind() != tkDynArray) RaiseInvalidCast();
  return fType->ArrayAccess().Length(reference.data.get());
}

TValue TValue::GetArrayElement(int64_t index) const {
  // With length 3, indexes 0 to 2 pass. A negative index throws before GetArrayLength looks at the
  // kind.
  if (index < 0 || index >= GetArrayLength()) throw EArgumentOutOfRangeException("Argument out of range");
  return fType->ArrayAccess().Element(AsReferenceHolder().data, index, fType->ElementType());
}

}  // namespace vexo::rtl
