// Text on a device context: one-line drawing, extents, metrics and the face of the selected font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"
#include "vexo/gdi/text_metric.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

// SingleLine: line breaks are characters of the line; without it each breaks a line.
// NoClip: the text may leave the rectangle. NoPrefix: "&" is a character, not the mark of the
// next one. RtlReading: right-to-left base direction. EndEllipsis: a line too wide for the
// rectangle loses whole clusters from its end until the rest and "..." fit.
enum class TDrawTextFlag { SingleLine, NoClip, NoPrefix, RtlReading, EndEllipsis };
using TDrawTextFlags = rtl::TSet<TDrawTextFlag>;

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// The text as drawn without NoPrefix: "&&" stands for "&"; any other "&" marks the character after
// it and is not drawn.
VEXO_GDI_API std::u16string WithoutPrefixes(std::u16string_view text);

// Draws the text in the selected font and text colour, lines stacked one cell apart from the
// rectangle's top, each starting at its left edge in either direction with its baseline an
// ascent below its top; the background behind each line only in the opaque mode. Under a world
// transform the glyphs are shaped at the size they are seen and drawn through the transform.
// In a path bracket the glyphs' outlines join the path instead. Answers the height drawn in
// logical units.
VEXO_GDI_API int32_t DrawText(TDC& dc, std::u16string_view text, const rtl::TRect& rect,
                              TDrawTextFlags flags);

// The whole-pixel advance of the text in the selected font at its em, and the font's cell height;
// the world transform plays no part.
VEXO_GDI_API bool GetTextExtentPoint32(const TDC& dc, std::u16string_view text, TSize& size);
VEXO_GDI_API bool GetTextMetrics(const TDC& dc, TTextMetric& metric);
// The family of the selected font's face.
VEXO_GDI_API String GetTextFace(const TDC& dc);

}  // namespace vexo::gdi
