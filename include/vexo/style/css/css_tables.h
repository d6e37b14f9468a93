// Fixed tables of the style engine: paper sizes of @page and the letters of Roman numerals.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"

namespace vexo {

struct TPageSize {
  std::u16string_view Name;  // the @page size keyword
  int32_t Width;             // millimetres
  int32_t Height;
};

// The @page size keywords, read by the paging code.
VEXO_CORE_API extern const std::array<TPageSize, 13> PageSizes;

struct TRomanNumeral {
  int32_t Value;
  std::u16string_view Letters;
};

// Ascending; a number is written by taking the largest value that fits, repeatedly.
VEXO_CORE_API extern const std::array<TRomanNumeral, 13> RomanNumerals;

}  // namespace vexo
