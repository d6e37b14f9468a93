// The named character references of HTML: decoding by name and encoding by code point.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/base/id_dictionaries.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// One named reference: Name without "&" and ";", Value its first code point (TwoCodePoints when
// the standard maps the name to two, such as "nvlt", "<" followed by U+20D2).
struct VEXO_CORE_API THtmlEntity {
  String Name;
  uint32_t Value = 0;
  bool TwoCodePoints = false;
};

inline constexpr int32_t HtmlEntityCount = 2125;

// Every name that the HTML standard lists with a terminating ";", by exact (case-sensitive) name.
// The rows are kept in table order: by name ignoring ASCII case, and among names equal that way
// the lower code units first ("Aacute" before "aacute").
class VEXO_CORE_API THtEntityDictionary : public THtPointerDictionary {
 public:
  THtEntityDictionary();

  // The code point of the name made of the CharCount characters at p; 0 when there is none.
  uint32_t FindEntity(const Char* p, int32_t CharCount) const;
  const std::vector<THtmlEntity>& Rows() const { return FRows; }

 private:
  std::vector<THtmlEntity> FRows;
};

// The name the encoder writes for a code point: walking the rows in table order, the first row of
// each code point from U+0250 on, outside Greek and Cyrillic (U+0370..U+04FF) and Armenian to
// Syriac (U+0530..U+074F). Names the standard maps to two code points are skipped, since they do
// not stand for the code point alone ("npart" is "∂" with a stroke; "part" is written instead).
class VEXO_CORE_API THtEntityReverseDictionary : public THtIdPointerDictionary {
 public:
  explicit THtEntityReverseDictionary(const std::vector<THtmlEntity>& Rows);

  // The row for c, or none.
  const THtmlEntity* FindEntity(uint32_t c) const;
};

}  // namespace vexo
