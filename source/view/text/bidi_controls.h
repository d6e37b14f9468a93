// The characters that steer bidirectional ordering, and where right-to-left characters begin.
#pragma once

#include <algorithm>
#include <string_view>

#include "vexo/rtl/types.h"

namespace vexo::bidi {

constexpr Char kLRE = 0x202A, kRLE = 0x202B, kPDF = 0x202C, kLRO = 0x202D, kRLO = 0x202E;
constexpr Char kLRI = 0x2066, kRLI = 0x2067, kFSI = 0x2068, kPDI = 0x2069;
constexpr Char kLRM = 0x200E, kRLM = 0x200F, kALM = 0x061C;
// Below the Hebrew block every strong character is left to right and none is a control.
constexpr Char kFirstRightToLeft = 0x0590;

// Text without such characters reads left to right throughout, at the level around it.
inline bool HoldsRightToLeft(std::u16string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](Char c) { return c >= kFirstRightToLeft; });
}

}  // namespace vexo::bidi
