// The sizes layout falls back to where a style sets no limit. Widths and heights differ on purpose:
// a width limit stays within what a float holds exactly for pixel sums, a height may run longer.
#pragma once

namespace vexo {

// max-width without a definite value.
inline constexpr float HtUnlimitedWidth = 1073741824.0f;  // 2^30
// max-height without a definite value.
inline constexpr float HtUnlimitedHeight = 2147483648.0f;  // 2^31

}  // namespace vexo
