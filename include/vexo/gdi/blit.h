// Pixels from one device context to another: copies, blends and gradient fills.
//
// Rectangles are logical in their own contexts and stretch when their sizes differ, by the
// destination's stretch mode. A rotated or sheared source, or a source rectangle outside its
// bitmap, fails (87); on the destination the image is drawn through the transform and the clip.
// Copies within one context behave as if the source were copied aside first. A context without
// pixels reads as transparent.
#pragma once

#include <cstdint>
#include <span>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"

namespace vexo::gdi {

// Without PerPixelAlpha the source counts as opaque.
struct VEXO_GDI_API TBlendFunction {
  uint8_t SourceConstantAlpha = 255;
  bool PerPixelAlpha = false;
};

// A gradient corner: a logical point and 16-bit channels (alpha is not used).
struct VEXO_GDI_API TTriVertex {
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0;
};

// Indexes of a rectangle's upper-left and lower-right vertices.
struct VEXO_GDI_API TGradientRect {
  uint32_t UpperLeft = 0;
  uint32_t LowerRight = 0;
};

enum class TGradientMode { Horizontal, Vertical };

// Source copies: the pixels, alpha included, replace those under the destination.
VEXO_GDI_API bool BitBlt(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src,
                         int32_t xSrc, int32_t ySrc);
VEXO_GDI_API bool StretchBlt(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src,
                             int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc);
// Source-over with the constant alpha.
VEXO_GDI_API bool AlphaBlend(TDC& dst, int32_t x, int32_t y, int32_t width, int32_t height, const TDC& src,
                             int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc,
                             const TBlendFunction& blend);
// Each rectangle from its upper-left to its lower-right vertex (right and bottom excluded),
// colours interpolated on the 16-bit channels, the high byte taken; the pixels are opaque.
VEXO_GDI_API bool GradientFill(TDC& dc, std::span<const TTriVertex> vertices,
                               std::span<const TGradientRect> rects, TGradientMode mode);

}  // namespace vexo::gdi
