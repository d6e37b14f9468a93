// How a drawn test page is judged against the browser's screenshot of it: both flattened on white
// into an 800x600 frame (cropped, or padded with white); a pixel differs when one of its channels
// differs by more than 24; a page matches when at most 1 % of the frame's pixels differ.
#pragma once

#include "vexo/gfx/bitmap32.h"

namespace vexo::tests {

constexpr int32_t kSuiteFrameWidth = 800;
constexpr int32_t kSuiteFrameHeight = 600;

// The share of the frame's pixels where Page and Reference differ; a null Page is a blank one.
double DifferingFraction(const gfx::TBitmap32* Page, const gfx::TBitmap32& Reference);

inline bool PageMatches(double DifferingFraction) {
  return DifferingFraction <= 0.01;
}

}  // namespace vexo::tests
