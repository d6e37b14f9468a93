// Breaking flex items into flex lines: a wrapping container starts a new line where the next
// item's margin box no longer fits.
#include "view/layout/flex_lines.h"

namespace vexo {

namespace {

// Sums of fractional sizes that fill the line exactly still fit.
constexpr float kFitTolerance = 0.01f;

}  // namespace

TFlexLines BreakFlexLines(const TFlexItems& Items, float Available, bool Wrap) {
  TFlexLines lines;
  float used = 0;
  for (size_t i = 0; i < Items.size(); ++i) {
    const float outer = Items[i].OuterHypotheticalMain();
    if (lines.empty() || (Wrap && lines.back().Count > 0 && used + outer > Available + kFitTolerance)) {
      lines.push_back({i, 0});
      used = 0;
    }
    ++lines.back().Count;
    used += outer;
  }
  return lines;
}

}  // namespace vexo
