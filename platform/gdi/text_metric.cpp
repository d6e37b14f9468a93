/*
 * Converts between a requested font height and an em size, and scales a font's design units into
 * whole-pixel text metrics.
 */
#include "vexo/gdi/text_metric.h"

#include <algorithm>
#include <cmath>

namespace vexo::gdi {
namespace {

constexpr double kDefaultEm = 12;

// Halves up, saturating: a font height comes from callers unchecked.
int32_t RoundUpHalves(double x) {
  // clamp lets NaN through, and converting it to an integer would be undefined.
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(std::floor(x + 0.5), double{INT32_MIN}, double{INT32_MAX}));
}

int32_t Ceiling(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(std::ceil(x), double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

double EmForHeight(int32_t Height, const gfx::TFontMetrics& Metrics) {
  // A negative height is the em size itself, while a positive one is the height of the cell. With
  // 2048 units per em and a cell of 2560, -16 gives 16 and 16 gives 12.8.
  if (Height < 0) return -static_cast<double>(Height);
  const int64_t cell = int64_t{Metrics.CellAscent} + Metrics.CellDescent;
  if (Height == 0 || cell <= 0) return Height == 0 ? kDefaultEm : Height;
  return static_cast<double>(Height) * Metrics.UnitsPerEm / static_cast<double>(cell);
}

TTextMetric TextMetricAt(const gfx::TFontMetrics& Metrics, double Em) {
  const auto pixels = [&](int64_t units) { return static_cast<double>(units) * Em / Metrics.UnitsPerEm; };
  TTextMetric metric;
  metric.FixedPitch = Metrics.FixedPitch;
  if (Metrics.UnitsPerEm <= 0) return metric;
  const int64_t cell = int64_t{Metrics.CellAscent} + Metrics.CellDescent;
  metric.Height = RoundUpHalves(pixels(cell));
  metric.Ascent = Ceiling(pixels(Metrics.CellAscent));
  // The ascent rounds up but the height rounds to nearest, so the ascent can be larger: a cell of
  // 12.2 with ascent 12.1 gives 12 and 13, and the descent becomes 0, not -1.
  metric.Descent = std::max(0, metric.Height - metric.Ascent);
  metric.InternalLeading = metric.Height - RoundUpHalves(Em);
  const int64_t lineGap = int64_t{Metrics.Ascender} + Metrics.Descender + Metrics.LineGap - cell;
  metric.ExternalLeading = std::max(0, RoundUpHalves(pixels(lineGap)));
  return metric;
}

}  // namespace vexo::gdi
