/*
 * Turns parallel lists of colours and positions into ordered stops that span 0 to 1, then adds
 * them to a Cairo gradient forwards or backwards.
 */
#include "gradient_stops.h"

#include <cairo.h>

#include <algorithm>

#include "cairo_helpers.h"

namespace vexo::gdip {

TStatus MakeGradientStops(const std::vector<uint32_t>& colors, const std::vector<float>& positions,
                          std::vector<TGradientStop>& stops) {
  if (colors.size() < 2 || colors.size() != positions.size()) return TStatus::InvalidParameter;
  std::vector<TGradientStop> made;
  made.reserve(colors.size() + 2);
  float floor = 0;
  for (size_t i = 0; i < colors.size(); ++i) {
    // The running maximum keeps a position from falling behind its predecessor: 0.2, 0.6, 0.4
    // become 0.2, 0.6, 0.6.
    floor = std::max(floor, std::clamp(positions[i], 0.0f, 1.0f));
    made.push_back({colors[i], floor});
  }
  if (made.front().Position > 0) made.insert(made.begin(), {made.front().Color, 0});
  if (made.back().Position < 1) made.push_back({made.back().Color, 1});
  stops = std::move(made);
  return TStatus::Ok;
}

void AddGradientStops(cairo_pattern_t* pattern, const std::vector<TGradientStop>& stops, bool reversed) {
  const auto add = [pattern](const TGradientStop& stop, double offset) {
    const TRgba c = ToRgba(stop.Color);
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.R, c.G, c.B, c.A);
  };
  if (reversed) {
    // Walking backwards also swaps stops that share a position. Cairo keeps such stops in the
    // order they were added, so a hard colour edge reverses correctly.
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
      add(*it, 1.0 - it->Position);
  } else {
    for (const TGradientStop& stop : stops)
      add(stop, stop.Position);
  }
}

}  // namespace vexo::gdip
