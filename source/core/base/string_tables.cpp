/*
 * Two dictionaries that own small records, each joining a name to an object or a width. A record
 * carries its own name, which AddObject uses as the key; adding an equal name replaces the earlier
 * record.
 */
#include "vexo/core/base/string_tables.h"

#include <memory>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

constexpr int32_t kStringTableCapacity = 16;

}  // namespace

THtStringList::THtStringList()
    : THtObjectDictionary(kStringTableCapacity, true, THtNameObjectPair::NameOffset()) {}

void THtStringList::Add(const String& Name, rtl::TObject* AObject) {
  auto Pair = std::make_unique<THtNameObjectPair>(Name, AObject);
  // Pair keeps ownership until the table has the record, so an exception while adding does not
  // leak it.
  AddObject(Pair.get());
  Pair.release();
}

rtl::TObject* THtStringList::GetObject(const String& Name) const {
  const auto* Pair = static_cast<const THtNameObjectPair*>(Get(rtl::AnsiLowerCase(Name)));
  return Pair ? Pair->Value : nullptr;
}

THtSingleList::THtSingleList()
    : THtObjectDictionary(kStringTableCapacity, true, HtClassFieldOffset(&THtSingleRec::Name)) {}

void THtSingleList::AddWidth(const String& s, float w) {
  auto Rec = std::make_unique<THtSingleRec>(s, w);
  AddObject(Rec.get());
  Rec.release();
}

float THtSingleList::GetWidth(const String& s) const {
  const auto* Rec = static_cast<const THtSingleRec*>(Get(s));
  // -1 marks a string with no stored width.
  return Rec ? Rec->Value : -1;
}

}  // namespace vexo
