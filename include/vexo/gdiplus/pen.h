// Stroke settings: colour, width, alignment and dash pattern.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/export.h"

namespace vexo::gdip {

// Inset: a closed figure is stroked inside itself; open figures are stroked as Center.
enum class TPenAlignment { Center, Inset };

// Custom strokes the pattern given to SetDashPattern.
enum class TDashStyle { Solid, Dash, Dot, DashDot, DashDotDot, Custom };

// MiterClipped joins as Miter: beyond the miter limit both cut the corner at the limit.
enum class TLineJoin { Miter, Bevel, Round, MiterClipped };

// Strokes have flat caps and, unless set otherwise, miter joins.
class VEXO_GDIPLUS_API TPen {
 public:
  // `color` is straight 0xAARRGGBB; a width of 0 strokes one device pixel.
  TPen(uint32_t color, float width) : fColor(color), fWidth(width) {}

  uint32_t Color() const { return fColor; }
  void SetColor(uint32_t color) { fColor = color; }
  float Width() const { return fWidth; }
  void SetWidth(float width) { fWidth = width; }
  TPenAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TPenAlignment alignment) { fAlignment = alignment; }
  TDashStyle DashStyle() const { return fDashStyle; }
  void SetDashStyle(TDashStyle style) { fDashStyle = style; }
  // In units of the width, like the dash lengths.
  float DashOffset() const { return fDashOffset; }
  void SetDashOffset(float offset) { fDashOffset = offset; }
  TLineJoin LineJoin() const { return fLineJoin; }
  void SetLineJoin(TLineJoin join) { fLineJoin = join; }

  // Dash and gap lengths in units of the width; the style becomes Custom. A pattern that cannot be
  // stroked (empty, a negative or non-finite length, all lengths 0) strokes solid.
  void SetDashPattern(std::vector<float> pattern);
  // Dash and gap lengths in units of the width; empty when solid.
  std::vector<double> DashPattern() const;

 private:
  uint32_t fColor;
  float fWidth;
  TPenAlignment fAlignment = TPenAlignment::Center;
  TDashStyle fDashStyle = TDashStyle::Solid;
  float fDashOffset = 0;
  TLineJoin fLineJoin = TLineJoin::Miter;
  std::vector<float> fCustomPattern;
};

}  // namespace vexo::gdip
