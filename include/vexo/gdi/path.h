// Paths: between BeginPath and EndPath drawing calls record their outlines instead of drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

// Point types; PT_CLOSEFIGURE is a flag on a line or the last point of a Bézier.
constexpr uint8_t PT_CLOSEFIGURE = 1;
constexpr uint8_t PT_LINETO = 2;
constexpr uint8_t PT_BEZIERTO = 4;
constexpr uint8_t PT_MOVETO = 6;

// Points in device units, each with its type; a Bézier is three PT_BEZIERTO points.
struct VEXO_GDI_API TPathData {
  std::vector<rtl::TPoint> Points;
  std::vector<uint8_t> Types;
};

// BeginPath discards an earlier path. Recorded points are logical points through the world
// transform, rounded to device units (halves to even).
VEXO_GDI_API bool BeginPath(TDC& dc);
VEXO_GDI_API bool EndPath(TDC& dc);
VEXO_GDI_API bool AbortPath(TDC& dc);
VEXO_GDI_API bool CloseFigure(TDC& dc);
// The ended path as recorded; the number of points, or -1 (87) without an ended path.
VEXO_GDI_API int32_t GetPath(const TDC& dc, TPathData& data);

// Lines and Béziers from logical points and their types, as GetPath gives them; a malformed run
// of types fails (87) and draws nothing.
VEXO_GDI_API bool PolyDraw(TDC& dc, std::span<const rtl::TPoint> points, std::span<const uint8_t> types);

// These consume the ended path; without one they fail (87).
VEXO_GDI_API bool StrokePath(TDC& dc);
// By the poly-fill mode, with the selected brush.
VEXO_GDI_API bool FillPath(TDC& dc);
// The path's area by the poly-fill mode; it keeps the outline, so hit tests are exact everywhere.
VEXO_GDI_API std::optional<TRegion> PathToRegion(TDC& dc);
// Combines the path's area with the clip.
VEXO_GDI_API bool SelectClipPath(TDC& dc, TRegionMode mode);

}  // namespace vexo::gdi
