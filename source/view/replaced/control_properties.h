// The published properties of a hosted control that markup may read and write: scalars only
// (integers, 64-bit integers, enumerations, floats, strings and characters), never classes,
// methods, interfaces or pointers, so no attribute can name an event. Names compare ignoring case.
#pragma once

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/typinfo.h"

namespace vexo {

// The published scalar property Name of Object's class or a described ancestor; null when none.
const rtl::TMemberInfo* FindScalarProperty(const rtl::TObject& Object, const String& Name);
// Sets the property from Text by its kind: integers in decimal, enumerations only by a member name
// (other text leaves it), floats with "." as separator, strings and characters as given. Bad
// numbers raise rtl::EConvertError.
void SetPropertyText(rtl::TObject& Object, const rtl::TMemberInfo& Property, const String& Text);
// The property's value as SetPropertyText reads it.
String PropertyText(const rtl::TObject& Object, const rtl::TMemberInfo& Property);
// Object's class publishes a property Font holding a control font.
bool PublishesFont(const rtl::TObject& Object);

}  // namespace vexo
