/*
 * Links class descriptors into parent chains, so that a subclass test is a walk from one class
 * towards its root, comparing descriptor addresses, not names.
 */
#include "vexo/rtl/object.h"

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

TMetaClass::TMetaClass(const char* name, const TMetaClass* parent)
    : fName(UTF8Decode(name)), fParent(parent) {}

bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
  for (const TMetaClass* c = this; c != nullptr; c = c->fParent) {
    if (c == other) return true;
  }
  return false;
}

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass meta("TObject", nullptr);
  return meta;
}

}  // namespace vexo::rtl
