/*
 * Holds a pen's dash choice and turns it into dash lengths in units of the pen's width, which the
 * stroke code scales.
 */
#include "vexo/gdiplus/pen.h"

#include <algorithm>
#include <cmath>

#include "vexo/gfx/dash_pattern.h"

namespace vexo::gdip {

namespace {

// Cairo puts a context into an error state for good on such a pattern.
bool StrokablePattern(const std::vector<float>& pattern) {
  // An empty pattern passes this test but fails the next one, as {0, 0} does, so neither is
  // strokable.
  const bool valid = std::all_of(pattern.begin(), pattern.end(),
                                 [](float length) { return std::isfinite(length) && length >= 0; });
  return valid && std::any_of(pattern.begin(), pattern.end(), [](float length) { return length > 0; });
}

}  // namespace

void TPen::SetDashPattern(std::vector<float> pattern) {
  fCustomPattern = std::move(pattern);
  fDashStyle = TDashStyle::Custom;
}

std::vector<double> TPen::DashPattern() const {
  static_assert(int(TDashStyle::DashDotDot) == int(gfx::TDashKind::DashDotDot));
  // The cast goes by number, so both enums must list their kinds in the same order.
  if (fDashStyle != TDashStyle::Custom) return gfx::StandardDashPattern(gfx::TDashKind(fDashStyle));
  if (StrokablePattern(fCustomPattern)) return {fCustomPattern.begin(), fCustomPattern.end()};
  // No lengths means a solid line.
  return {};
}

}  // namespace vexo::gdip
