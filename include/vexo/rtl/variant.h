// Variants: tagged values with the platform's type codes.
//
// Numbers, dates, Booleans and the script engine's object and range values live in one 64-bit data
// word, so re-tagging one of them keeps its bits; texts are held as strings. Conversions follow the
// platform: "." as the decimal separator, Booleans as -1/0 and "True"/"False", Null never converts.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

enum TVarType : uint16_t {
  varEmpty = 0,
  varNull = 1,
  varSmallint = 2,
  varInteger = 3,
  varSingle = 4,
  varDouble = 5,
  varCurrency = 6,  // Int64 scaled by 10000
  varDate = 7,
  varOleStr = 8,
  varDispatch = 9,
  varError = 10,
  varBoolean = 11,
  varVariant = 12,
  varUnknown = 13,
  varShortInt = 16,
  varByte = 17,
  varWord = 18,
  varLongWord = 19,
  varInt64 = 20,
  varUInt64 = 21,
  varScriptObject = 22,  // the script engine's object reference: the full address
  varScriptRange = 23,   // the script engine's range: first bound in the upper 32 bits, last in the lower
  varString = 0x100,     // bytes in the system ANSI code page
  varUString = 0x102,
  varArray = 0x2000,  // flag
};

VEXO_DECLARE_EXCEPTION(EVariantError, Exception)
VEXO_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
VEXO_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError)

class VEXO_RTL_API Variant {
 public:
  Variant() = default;  // Unassigned
  Variant(bool value) : fType(varBoolean), fData(uint64_t{value}) {}
  Variant(int8_t value) : Variant(varShortInt, value) {}
  Variant(int16_t value) : Variant(varSmallint, value) {}
  Variant(int32_t value) : Variant(varInteger, value) {}
  Variant(int64_t value) : Variant(varInt64, value) {}
  Variant(uint8_t value) : Variant(varByte, value) {}
  Variant(uint16_t value) : Variant(varWord, value) {}
  Variant(uint32_t value) : Variant(varLongWord, value) {}
  Variant(uint64_t value) : fType(varUInt64), fData(value) {}
  Variant(float value);
  Variant(double value);
  Variant(Char value) : fType(varUString), fData(String(1, value)) {}
  Variant(String value) : fType(varUString), fData(std::move(value)) {}
  Variant(const char16_t* value) : Variant(value != nullptr ? String(value) : String()) {}
  Variant(RawByteString value) : fType(varString), fData(std::move(value)) {}
  // A pointer would otherwise become a Boolean; objects go through ScriptObject.
  template <class T>
  Variant(T*) = delete;

  static Variant Null();
  static Variant FromDateTime(TDateTime value);
  static Variant ScriptObject(const void* object);
  static Variant ScriptRange(int32_t first, int32_t last);

  TVarType VarType() const { return fType; }
  // Re-tags the value without converting it, as the script engine does for its own codes. Allowed
  // between codes held in the data word (Empty and Null clear it) and between the two Unicode text
  // codes; anything else raises EVariantBadVarTypeError.
  void SetVarType(TVarType type);
  bool IsEmpty() const { return fType == varEmpty; }
  bool IsNull() const { return fType == varNull; }

  // The data word of a number, date, Boolean, object or range; EVariantBadVarTypeError for texts.
  uint64_t DataWord() const;
  int32_t RangeFirst() const { return static_cast<int32_t>(DataWord() >> 32); }
  int32_t RangeLast() const { return static_cast<int32_t>(DataWord()); }

  // Conversions raise EVariantTypeCastError when the value cannot be converted: Null, objects,
  // ranges, texts that are not numbers, floats outside the target's range. Integers convert to a
  // narrower integer by keeping the low bits, as the platform does.
  int32_t AsInteger() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;
  String AsString() const;

 private:
  template <class T>
  Variant(TVarType type, T value) : fType(type), fData(static_cast<uint64_t>(static_cast<int64_t>(value))) {}

  TVarType fType = varEmpty;
  std::variant<uint64_t, String, RawByteString> fData;
};

// The platform's name of a type code ("Integer", "UnicodeString", "Array Byte", "$0016").
VEXO_RTL_API String VarTypeAsText(uint16_t type);
// As AsString, but Null gives the empty string.
VEXO_RTL_API String VarToStr(const Variant& value);

}  // namespace vexo::rtl
