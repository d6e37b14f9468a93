// The easing curves.
#include "vexo/style/animation/easing.h"

#include <algorithm>

namespace vexo {

namespace {

constexpr double kDuration = 100;

double EaseValue(double start, double change, double t, TCSSTiming timing) {
  switch (timing) {
    case tmEase: {
      double u = t / (kDuration / 2);
      if (u < 1) return start + change / 2 * u * u;
      u -= 1;
      return start - change / 2 * (u * (u - 2) - 1);
    }
    case tmEaseIn: {
      const double m = t / kDuration;
      return start + change * m * m;
    }
    case tmEaseOut: {
      const double m = t / kDuration;
      return start - change * m * (m - 2);
    }
    case tmEaseInOut: {
      double u = t / (kDuration / 2);
      if (u < 1) return start + change / 2 * u * u * u;
      u -= 2;
      return start + change / 2 * (u * u * u + 2);
    }
    case tmLinear:
      break;
  }
  return start + change * t / kDuration;
}

}  // namespace

float CalcEase(float StartValue, float EndValue, float T, TCSSTiming Timing) {
  const double value = EaseValue(StartValue, double{EndValue} - StartValue, T, Timing);
  if (T < 0 || T > kDuration) return static_cast<float>(value);
  // Inside the duration every curve stays between its ends; only rounding could leave them, when
  // one end is far larger than the other.
  return static_cast<float>(
      std::clamp(value, double{std::min(StartValue, EndValue)}, double{std::max(StartValue, EndValue)}));
}

}  // namespace vexo
