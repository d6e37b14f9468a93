/*
 * Checks how a Variant gets its type code, how its conversions behave and what may be re-tagged in
 * place. Most of the tests walk a table of rows, so a new case is usually a new row. In the
 * conversion table an empty optional stands for an expected EVariantTypeCastError, which lets one
 * loop cover both results and raises. The later tests look beneath the conversions, at the 64-bit
 * data word and at how SetVarType reinterprets or refuses it.
 */
#include "vexo/rtl/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

// The C++ type of the argument selects the code, so the literals' casts and suffixes matter: 1u
// gives varLongWord while -1 gives varInteger. A single char16_t is stored as text, and a date
// differs from the plain double 1.5 by its tag.
TEST(RtlVariant, ConstructionPicksThePlatformTypeCode) {
  const struct {
    Variant value;
    TVarType type;
  } cases[] = {
      {Variant(), varEmpty},
      {Variant::Null(), varNull},
      {Variant(true), varBoolean},
      {Variant(int8_t{-1}), varShortInt},
      {Variant(int16_t{-1}), varSmallint},
      {Variant(-1), varInteger},
      {Variant(int64_t{-1}), varInt64},
      {Variant(uint8_t{1}), varByte},
      {Variant(uint16_t{1}), varWord},
      {Variant(1u), varLongWord},
      {Variant(uint64_t{1}), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant::FromDateTime(1.5), varDate},
      {Variant(u'x'), varUString},
      {Variant(u"text"), varUString},
      {Variant(RawByteString("bytes")), varString},
      {Variant::ScriptObject(nullptr), varScriptObject},
      {Variant::ScriptRange(1, 2), varScriptRange},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.VarType(), c.type) << c.type;
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant::Null().IsNull());
  // An Integer zero is still a value, so emptiness must follow the type code and not the data.
  EXPECT_FALSE(Variant(0).IsEmpty());
}

// Takes its argument by value, so the re-tagged copy can be returned as an expression inside a
// table row. The currency rows rely on it: an Int64 of 15000 re-tagged as varCurrency reads as
// 1.5, a count of ten-thousandths.
Variant VariantTestRetagged(Variant value, TVarType type) {
  value.SetVarType(type);
  return value;
}

// One row per value: the result of each conversion, or nothing when it raises EVariantTypeCastError.
struct VariantConversionCase {
  // Shown through SCOPED_TRACE, so a failed expectation names its row.
  const char* label;
  Variant value;
  std::optional<int32_t> asInteger;
  std::optional<int64_t> asInt64;
  std::optional<double> asDouble;
  std::optional<bool> asBoolean;
  std::optional<String> asString;
};

TEST(RtlVariant, ConversionsFollowThePlatformRules) {
  // Floating values round and are range-checked, so 3000000000.5 raises for Integer, while integer
  // sources are cut to their low 32 bits: 0x100000005 gives 5 and 0xFFFFFFFF gives -1. Currency
  // rounds too, 1.5 becoming 2. Text depends on the target: "$FF" is 255 as an integer but raises
  // for Double and Boolean, and "tRUE" converts to Boolean but to no number.
  const VariantConversionCase cases[] = {
      {"empty", Variant(), 0, 0, 0.0, false, u""},
      {"null", Variant::Null(), {}, {}, {}, {}, {}},
      {"integer", Variant(-7), -7, -7, -7.0, true, u"-7"},
      {"true is -1", Variant(true), -1, -1, -1.0, true, u"True"},
      {"false", Variant(false), 0, 0, 0.0, false, u"False"},
      {"half rounds to even", Variant(2.5), 2, 2, 2.5, true, u"2.5"},
      {"negative half rounds to even", Variant(-3.5), -4, -4, -3.5, true, u"-3.5"},
      {"double beyond Integer", Variant(3000000000.5), {}, 3000000000, 3000000000.5, true, u"3000000000.5"},
      {"double beyond Int64", Variant(1e20), {}, {}, 1e20, true, u"1E20"},
      {"NaN", Variant(std::nan("")), {}, {}, std::nan(""), true, u"NAN"},
      {"single as written", Variant(0.1f), 0, 0, static_cast<double>(0.1f), true, u"0.1"},
      {"Int64 keeps the low bits", Variant(int64_t{0x100000005}), 5, 0x100000005, 4294967301.0, true,
       u"4294967301"},
      {"LongWord", Variant(0xFFFFFFFFu), -1, 0xFFFFFFFF, 4294967295.0, true, u"4294967295"},
      {"UInt64", Variant(UINT64_MAX), -1, -1, 18446744073709551616.0, true, u"18446744073709551615"},
      {"currency", VariantTestRetagged(Variant(int64_t{15000}), varCurrency), 2, 2, 1.5, true, u"1.5"},
      {"small currency", VariantTestRetagged(Variant(int64_t{-1}), varCurrency), 0, 0, -0.0001, true,
       u"-0.0001"},
      {"date", Variant::FromDateTime(45000.5), 45000, 45000, 45000.5, true, u"03/15/2023 12:00:00"},
      {"midnight", Variant::FromDateTime(2), 2, 2, 2.0, true, u"01/01/1900"},
      {"integer text", Variant(u" 42"), 42, 42, 42.0, true, u" 42"},
      {"hexadecimal text", Variant(u"$FF"), 255, 255, {}, {}, u"$FF"},
      {"float text", Variant(u"2.5"), 2, 2, 2.5, true, u"2.5"},
      {"Int64 text",
       Variant(u"-9223372036854775808"),
       {},
       INT64_MIN,
       -9223372036854775808.0,
       true,
       u"-9223372036854775808"},
      {"zero text", Variant(u"0"), 0, 0, 0.0, false, u"0"},
      {"Boolean text", Variant(u"tRUE"), {}, {}, {}, true, u"tRUE"},
      {"false text", Variant(u"False"), {}, {}, {}, false, u"False"},
      {"comma is no separator", Variant(u"2,5"), {}, {}, {}, {}, u"2,5"},
      {"empty text", Variant(u""), {}, {}, {}, {}, u""},
      {"character", Variant(u'7'), 7, 7, 7.0, true, u"7"},
      {"ANSI text", Variant(RawByteString("\xE9")), {}, {}, {}, {}, u"\u00e9"},
      {"object", Variant::ScriptObject(&cases), {}, {}, {}, {}, {}},
      {"range", Variant::ScriptRange(1, 2), {}, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.asInteger) {
      EXPECT_EQ(c.value.AsInteger(), *c.asInteger);
    } else {
      EXPECT_THROW(c.value.AsInteger(), EVariantTypeCastError);
    }
    if (c.asInt64) {
      EXPECT_EQ(c.value.AsInt64(), *c.asInt64);
    } else {
      EXPECT_THROW(c.value.AsInt64(), EVariantTypeCastError);
    }
    // The empty optional is ruled out first, because the next branch dereferences it. NaN needs a
    // branch of its own since it compares unequal to itself, and EXPECT_EQ would fail even on a
    // correct result.
    if (!c.asDouble) {
      EXPECT_THROW(c.value.AsDouble(), EVariantTypeCastError);
    } else if (std::isnan(*c.asDouble)) {
      EXPECT_TRUE(std::isnan(c.value.AsDouble()));
    } else {
      EXPECT_EQ(c.value.AsDouble(), *c.asDouble);
    }
    // Asks whether a result is expected, not whether it is true: a row expecting false holds a
    // value and is compared.
    if (c.asBoolean) {
      EXPECT_EQ(c.value.AsBoolean(), *c.asBoolean);
    } else {
      EXPECT_THROW(c.value.AsBoolean(), EVariantTypeCastError);
    }
    if (c.asString) {
      EXPECT_EQ(c.value.AsString(), *c.asString);
    } else {
      EXPECT_THROW(c.value.AsString(), EVariantTypeCastError);
    }
  }
}

TEST(RtlVariant, CastErrorsNameBothTypes) {
  const struct {
    Variant value;
    // Lambdas without captures convert to this one pointer type, so each row can call a different
    // conversion. They cast their results to int64_t merely to share the signature; the loop
    // discards the number.
    int64_t (*convert)(const Variant&);
    const char16_t* message;
  } cases[] = {
      {Variant::Null(), [](const Variant& v) { return int64_t{v.AsInteger()}; },
       u"Could not convert variant of type (Null) into type (Integer)"},
      {Variant(u"abc"), [](const Variant& v) { return static_cast<int64_t>(v.AsDouble()); },
       u"Could not convert variant of type (UnicodeString) into type (Double)"},
      {Variant(RawByteString("x")), [](const Variant& v) { return int64_t{v.AsBoolean()}; },
       u"Could not convert variant of type (String) into type (Boolean)"},
      {Variant::ScriptObject(nullptr), [](const Variant& v) { return v.AsInt64(); },
       u"Could not convert variant of type ($0016) into type (Int64)"},
      {Variant::Null(), [](const Variant& v) { return static_cast<int64_t>(v.AsString().size()); },
       u"Could not convert variant of type (Null) into type (UnicodeString)"},
  };
  for (const auto& c : cases) {
    try {
      c.convert(c.value);
      // Reached when the conversion returns instead of raising. The failure is not fatal, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error for " << UTF8Encode(c.message);
    } catch (const EVariantTypeCastError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // VarToStr turns Null into empty text, where AsString raises for the same value.
  EXPECT_EQ(VarToStr(Variant::Null()), u"");
  EXPECT_EQ(VarToStr(Variant(1.25)), u"1.25");
}

TEST(RtlVariant, TypeNamesAreThePlatformsOwn) {
  EXPECT_EQ(VarTypeAsText(varUString), u"UnicodeString");
  EXPECT_EQ(VarTypeAsText(varString), u"String");
  EXPECT_EQ(VarTypeAsText(varLongWord), u"LongWord");
  // The array flag is combined with an element code by OR and shows up as a prefix to the
  // element's name.
  EXPECT_EQ(VarTypeAsText(varArray | varByte), u"Array Byte");
  // A code without a name is written as $ and four hexadecimal digits, the same form the cast
  // error for a script object uses.
  EXPECT_EQ(VarTypeAsText(varScriptRange), u"$0017");
}

TEST(RtlVariant, ScriptValuesKeepEveryBitOfTheirDataWord) {
  // Has bits set above the low 32, so a cut to 32 bits would show. The address is compared and
  // never dereferenced.
  const void* high = reinterpret_cast<const void*>(uintptr_t{0x7FFF12345678ABCD});
  EXPECT_EQ(Variant::ScriptObject(high).DataWord(), 0x7FFF12345678ABCDu);

  // The engine's way: a 64-bit number re-tagged.
  Variant object(uint64_t{0x7FFF12345678ABCD});
  object.SetVarType(varScriptObject);
  EXPECT_EQ(object.VarType(), varScriptObject);
  EXPECT_EQ(reinterpret_cast<const void*>(object.DataWord()), high);

  const Variant range = Variant::ScriptRange(3, 7);
  // The first bound fills the high 32 bits and the last bound the low 32.
  EXPECT_EQ(range.DataWord(), 0x0000000300000007u);
  EXPECT_EQ(range.RangeFirst(), 3);
  EXPECT_EQ(range.RangeLast(), 7);
  const Variant negative = Variant::ScriptRange(-1, -2);
  // -1 gives the high half FFFFFFFF and -2 the low half FFFFFFFE; each half must be read back as
  // signed.
  EXPECT_EQ(negative.DataWord(), 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(negative.RangeFirst(), -1);
  EXPECT_EQ(negative.RangeLast(), -2);
}

TEST(RtlVariant, SetVarTypeRetagsOnlyWhereTheDataFits) {
  Variant v(5);
  v.SetVarType(varInt64);
  EXPECT_EQ(v.AsInt64(), 5);
  // Passing through varEmpty drops the 5, so tagging the value as Integer again yields 0 and not
  // the old number.
  v.SetVarType(varEmpty);
  v.SetVarType(varInteger);
  EXPECT_EQ(v.AsInteger(), 0);  // Empty holds no data

  Variant text(u"abc");
  text.SetVarType(varOleStr);
  EXPECT_EQ(text.VarType(), varOleStr);
  EXPECT_EQ(text.AsString(), u"abc");

  const struct {
    Variant value;
    TVarType type;
  } refused[] = {
      {Variant(u"12"), varInteger},
      {Variant(12), varUString},
      {Variant(RawByteString("a")), varUString},
      {Variant(12), varDispatch},
      {Variant(12), varUnknown},
      {Variant(12), static_cast<TVarType>(varArray | varInteger)},
  };
  // Copies each row, because the table is const and SetVarType modifies the value it is called on.
  for (auto c : refused) {
    EXPECT_THROW(c.value.SetVarType(c.type), EVariantBadVarTypeError) << c.type;
  }
  // Text has no data word to hand out, so reading one raises the same error as a refused tag.
  EXPECT_THROW(Variant(u"x").DataWord(), EVariantBadVarTypeError);
}

}  // namespace
}  // namespace vexo::rtl
