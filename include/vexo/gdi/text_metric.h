// A font's cell in whole device units, as text calls report and place it.
#pragma once

#include <cstdint>

#include "vexo/gdi/export.h"
#include "vexo/gfx/font_face.h"

namespace vexo::gdi {

struct TTextMetric {
  int32_t Height = 0;  // the cell: Ascent + Descent
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t InternalLeading = 0;  // the cell above the em
  int32_t ExternalLeading = 0;  // the gap the font asks for between lines, beyond the cell
  bool FixedPitch = false;      // every glyph has one advance
};

// The em in pixels a logical font height asks for: -Height when negative (the em itself), the cell
// height when positive (Height x UnitsPerEm / (CellAscent + CellDescent)), 12 for 0.
VEXO_GDI_API double EmForHeight(int32_t Height, const gfx::TFontMetrics& Metrics);

// The cell at em pixels, each part rounded as the platform does (halves up, the ascent up).
VEXO_GDI_API TTextMetric TextMetricAt(const gfx::TFontMetrics& Metrics, double Em);

}  // namespace vexo::gdi
