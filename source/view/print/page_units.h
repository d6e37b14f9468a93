// Paper sizes and the millimetre arithmetic the paging code shares.
#pragma once

#include <cstdint>

namespace vexo::print {

constexpr float kMMPerInch = 25.4f;
// A4, the page of a document that names none.
constexpr float kA4ShortMM = 210;
constexpr float kA4LongMM = 297;

// Pixels of a page WidthMM wide at DPI; an unset width counts as A4's.
inline float PageWidthPixelsAt(float WidthMM, int32_t DPI) {
  return static_cast<float>(DPI) * (WidthMM == 0 ? kA4ShortMM : WidthMM) / kMMPerInch;
}

}  // namespace vexo::print
