#include "vexo/gdiplus/pen.h"

#include <algorithm>
#include <cmath>

namespace vexo::gdip {

namespace {

// Cairo puts a context into an error state for good on such a pattern.
bool StrokablePattern(const std::vector<float>& pattern) {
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
  switch (fDashStyle) {
    case TDashStyle::Dash:
      return {3, 1};
    case TDashStyle::Dot:
      return {1, 1};
    case TDashStyle::DashDot:
      return {3, 1, 1, 1};
    case TDashStyle::DashDotDot:
      return {3, 1, 1, 1, 1, 1};
    case TDashStyle::Custom:
      if (StrokablePattern(fCustomPattern)) return {fCustomPattern.begin(), fCustomPattern.end()};
      break;
    case TDashStyle::Solid:
      break;
  }
  return {};
}

}  // namespace vexo::gdip
