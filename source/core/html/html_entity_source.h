// The named character reference table as generated from the HTML standard's list.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/html/html_entities.h"

namespace vexo::detail {

struct THtmlEntitySource {
  std::u16string_view Name;
  uint32_t Value;
  bool TwoCodePoints;
};

// In table order (see THtEntityDictionary).
extern const THtmlEntitySource HtmlEntitySource[HtmlEntityCount];

}  // namespace vexo::detail
