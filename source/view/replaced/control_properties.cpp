/*
 * Reads and writes an object's properties as text by way of its run-time type information.
 * FindScalarProperty does the checking: published, writable and of a scalar kind. SetPropertyText
 * and PropertyText then switch on the kind without repeating those checks, so they expect a member
 * that it returned.
 */
#include "control_properties.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/value.h"

namespace vexo {
namespace {

// Kinds not listed are refused. A kind added here also needs its own case in both text functions,
// unless it is a string, which their default branches handle.
bool IsScalar(rtl::TTypeKind Kind) {
  switch (Kind) {
    case rtl::tkInteger:
    case rtl::tkInt64:
    case rtl::tkEnumeration:
    case rtl::tkFloat:
    case rtl::tkChar:
    case rtl::tkWChar:
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString:
      return true;
    default:
      return false;
  }
}

const rtl::TMemberInfo* FindPublished(const rtl::TObject& Object, const String& Name) {
  // The search goes from the object's own class up to its ancestors, so a property published again
  // lower down hides the inherited one.
  for (const rtl::TTypeInfo* info = rtl::ClassInfoOf(&Object); info; info = info->Parent())
    for (const rtl::TMemberInfo& member : info->Members())
      if (member.Visibility() == rtl::mvPublished && rtl::SameText(member.Name(), Name)) return &member;
  return nullptr;
}

}  // namespace

const rtl::TMemberInfo* FindScalarProperty(const rtl::TObject& Object, const String& Name) {
  const rtl::TMemberInfo* member = FindPublished(Object, Name);
  const rtl::TTypeInfo* type = member ? member->TypeInfo() : nullptr;
  // The nearest published member decides alone: if it is read-only or not scalar the answer is
  // null, even when an ancestor publishes a writable one of that name.
  return type && IsScalar(type->Kind()) && !member->IsReadOnly() ? member : nullptr;
}

void SetPropertyText(rtl::TObject& Object, const rtl::TMemberInfo& Property, const String& Text) {
  const rtl::TTypeInfo* type = Property.TypeInfo();
  switch (type->Kind()) {
    case rtl::tkInteger:
    case rtl::tkInt64:
      Property.SetValue(&Object, rtl::TValue::FromOrdinal(type, rtl::StrToInt64(Text)));
      break;
    case rtl::tkEnumeration: {
      // A name's index is its ordinal, so the match gives the value directly. Without a match the
      // property keeps its value.
      const rtl::TEnumInfo* names = type->EnumInfo();
      for (int32_t i = 0; names && i < names->Count(); ++i)
        if (rtl::SameText(names->Name(i), Text)) {
          Property.SetValue(&Object, rtl::TValue::FromOrdinal(type, i));
          break;
        }
      break;
    }
    case rtl::tkFloat:
      Property.SetValue(&Object, rtl::TValue::FromFloat(type, rtl::StrToFloat(Text)));
      break;
    case rtl::tkChar:
    case rtl::tkWChar:
      // Only the first UTF-16 unit counts: "abc" sets a. Empty text has no first unit and leaves
      // the property alone.
      if (!Text.empty()) Property.SetValue(&Object, rtl::TValue::FromOrdinal(type, Text[0]));
      break;
    default:
      Property.SetValue(&Object, rtl::TValue::FromString(type, Text));
  }
}

String PropertyText(const rtl::TObject& Object, const rtl::TMemberInfo& Property) {
  const rtl::TValue value = Property.GetValue(&Object);
  switch (Property.TypeInfo()->Kind()) {
    case rtl::tkInteger:
    case rtl::tkInt64:
      return rtl::IntToStr(value.AsOrdinal());
    case rtl::tkEnumeration: {
      const rtl::TEnumInfo* names = Property.TypeInfo()->EnumInfo();
      const int64_t ordinal = value.AsOrdinal();
      // An ordinal outside the names, or a type without names, comes out as its number.
      return names && ordinal >= 0 && ordinal < names->Count() ? names->Name(static_cast<int32_t>(ordinal))
                                                               : rtl::IntToStr(ordinal);
    }
    case rtl::tkFloat: {
      String text = rtl::FloatToStr(static_cast<double>(value.AsExtended()));
      // The decimal separator may be a comma under the system's locale: 1,5 is turned into 1.5 to
      // keep the text the same everywhere.
      std::replace(text.begin(), text.end(), u',', u'.');
      return text;
    }
    case rtl::tkChar:
    case rtl::tkWChar:
      return String(1, static_cast<Char>(value.AsOrdinal()));
    default:
      return value.AsString();
  }
}

// The property name is matched ignoring case, but the type name must be exactly TFont, so a Font
// property of another type does not count.
bool PublishesFont(const rtl::TObject& Object) {
  const rtl::TMemberInfo* member = FindPublished(Object, u"Font");
  const rtl::TTypeInfo* type = member ? member->TypeInfo() : nullptr;
  return type && type->Name() == u"TFont";
}

}  // namespace vexo
