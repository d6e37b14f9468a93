/*
 * Maps HTML entity names to code points, and code points back to entity rows. The first dictionary
 * copies the generated table into FRows and indexes those rows by hashed name. The second indexes
 * the rows it is given by code point and keeps pointers to them, so they must outlive it.
 */
#include "vexo/core/html/html_entities.h"

#include "core/base/string_hashes.h"
#include "core/html/html_entity_source.h"
#include "vexo/core/base/name_offset.h"

namespace vexo {
namespace {

// 0x2014 passes, while 0x00E9 lies below the range and 0x03B1 falls in the first gap.
bool HtmlEntityIsEncoded(uint32_t c) {
  return c >= 0x0250 && !(c >= 0x0370 && c <= 0x04FF) && !(c >= 0x0530 && c <= 0x074F);
}

}  // namespace

THtEntityDictionary::THtEntityDictionary()
    : THtPointerDictionary(HtmlEntityCount, HtClassFieldOffset(&THtmlEntity::Name), RSHash) {
  FRows.reserve(HtmlEntityCount);
  for (const detail::THtmlEntitySource& source : detail::HtmlEntitySource) {
    FRows.push_back({String(source.Name), source.Value, source.TwoCodePoints});
  }
  // Addresses are taken only once FRows is complete, since growth could move the rows.
  for (THtmlEntity& row : FRows)
    AddPointer(&row);
}

uint32_t THtEntityDictionary::FindEntity(const Char* p, int32_t CharCount) const {
  const String name(p, CharCount);
  const auto* row = static_cast<const THtmlEntity*>(GetHashed(RSHash(name), name));
  return row ? row->Value : 0;
}

THtEntityReverseDictionary::THtEntityReverseDictionary(const std::vector<THtmlEntity>& Rows)
    : THtIdPointerDictionary(HtmlEntityCount, false) {
  for (const THtmlEntity& row : Rows) {
    if (row.TwoCodePoints || !HtmlEntityIsEncoded(row.Value)) continue;
    // Add keeps the first row of a code point.
    Add(static_cast<int32_t>(row.Value), const_cast<THtmlEntity*>(&row));
  }
}

const THtmlEntity* THtEntityReverseDictionary::FindEntity(uint32_t c) const {
  return static_cast<const THtmlEntity*>(Get(static_cast<int32_t>(c)));
}

}  // namespace vexo
