// Brushes: what a render target paints a shape with, in brush space (the brush's transform, then
// the target's).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/rtl/refcount.h"

struct _cairo_pattern;

namespace vexo::d2d {

class VEXO_D2D_API TBrush : public rtl::TInterfacedObject {
 public:
  explicit TBrush(const D2D1_BRUSH_PROPERTIES& properties) : fProperties(properties) {}
  float GetOpacity() const { return fProperties.opacity; }
  void SetOpacity(float opacity) { fProperties.opacity = opacity; }
  TD2D_MATRIX_3X2_F GetTransform() const { return fProperties.transform; }
  void SetTransform(const TD2D_MATRIX_3X2_F& transform) { fProperties.transform = transform; }

  // The brush as a Cairo pattern in brush space with the opacity applied, reaching at least over
  // `cover` (brush space); the caller owns it.
  virtual _cairo_pattern* CreatePattern(const TD2D_RECT_F& cover) const = 0;

 private:
  D2D1_BRUSH_PROPERTIES fProperties;
};

class VEXO_D2D_API TSolidColorBrush : public TBrush {
 public:
  TSolidColorBrush(const TD3DCOLORVALUE& color, const D2D1_BRUSH_PROPERTIES& properties)
      : TBrush(properties), fColor(color) {}
  TD3DCOLORVALUE GetColor() const { return fColor; }
  void SetColor(const TD3DCOLORVALUE& color) { fColor = color; }
  _cairo_pattern* CreatePattern(const TD2D_RECT_F& cover) const override;

 private:
  TD3DCOLORVALUE fColor;
};

// Gamma 2.2 blends in sRGB (as Cairo does); 1.0 is taken the same way. Clamp extends the end
// colours.
class VEXO_D2D_API TGradientStopCollection : public rtl::TInterfacedObject {
 public:
  TGradientStopCollection(std::vector<D2D1_GRADIENT_STOP> stops, D2D1_GAMMA gamma,
                          D2D1_EXTEND_MODE extendMode)
      : fStops(std::move(stops)), fGamma(gamma), fExtendMode(extendMode) {}
  const std::vector<D2D1_GRADIENT_STOP>& Stops() const { return fStops; }
  D2D1_GAMMA GetColorInterpolationGamma() const { return fGamma; }
  D2D1_EXTEND_MODE GetExtendMode() const { return fExtendMode; }
  // Adds the stops to `pattern` with their alpha scaled by `opacity`, and sets its extend.
  void ApplyTo(_cairo_pattern* pattern, float opacity) const;

 private:
  std::vector<D2D1_GRADIENT_STOP> fStops;
  D2D1_GAMMA fGamma;
  D2D1_EXTEND_MODE fExtendMode;
};

class VEXO_D2D_API TLinearGradientBrush : public TBrush {
 public:
  TLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& line,
                       const D2D1_BRUSH_PROPERTIES& properties, rtl::TRefPtr<TGradientStopCollection> stops)
      : TBrush(properties), fLine(line), fStops(std::move(stops)) {}
  _cairo_pattern* CreatePattern(const TD2D_RECT_F& cover) const override;

 private:
  D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES fLine;
  rtl::TRefPtr<TGradientStopCollection> fStops;
};

// The ellipse's gradient as Cairo's two-circle one under a scale; a focus on or outside the
// ellipse is moved just inside it.
class VEXO_D2D_API TRadialGradientBrush : public TBrush {
 public:
  TRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& ellipse,
                       const D2D1_BRUSH_PROPERTIES& properties, rtl::TRefPtr<TGradientStopCollection> stops)
      : TBrush(properties), fEllipse(ellipse), fStops(std::move(stops)) {}
  _cairo_pattern* CreatePattern(const TD2D_RECT_F& cover) const override;

 private:
  D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES fEllipse;
  rtl::TRefPtr<TGradientStopCollection> fStops;
};

// Paints a bitmap laid out from the brush origin, one pixel per unit, extended per axis. Cairo has
// one extend for both axes, so when one axis clamps and the other does not the brush is painted in
// three bands over the area to cover: the image repeated along the free axis inside its own span on
// the clamped one, its edge rows or columns repeated beyond. Mirror beside wrap is taken as wrap.
class VEXO_D2D_API TBitmapBrush : public TBrush {
 public:
  TBitmapBrush(rtl::TRefPtr<TBitmap> bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES& bitmapProperties,
               const D2D1_BRUSH_PROPERTIES& properties);
  const rtl::TRefPtr<TBitmap>& GetBitmap() const { return fBitmap; }
  void SetBitmap(rtl::TRefPtr<TBitmap> bitmap) { fBitmap = std::move(bitmap); }
  D2D1_EXTEND_MODE GetExtendModeX() const { return fBitmapProperties.extendModeX; }
  D2D1_EXTEND_MODE GetExtendModeY() const { return fBitmapProperties.extendModeY; }
  void SetExtendModeX(D2D1_EXTEND_MODE mode) { fBitmapProperties.extendModeX = mode; }
  void SetExtendModeY(D2D1_EXTEND_MODE mode) { fBitmapProperties.extendModeY = mode; }
  D2D1_BITMAP_INTERPOLATION_MODE GetInterpolationMode() const { return fBitmapProperties.interpolationMode; }
  void SetInterpolationMode(D2D1_BITMAP_INTERPOLATION_MODE mode) {
    fBitmapProperties.interpolationMode = mode;
  }
  // Without a bitmap nothing is painted.
  _cairo_pattern* CreatePattern(const TD2D_RECT_F& cover) const override;

 private:
  rtl::TRefPtr<TBitmap> fBitmap;
  D2D1_BITMAP_BRUSH_PROPERTIES fBitmapProperties;
};

}  // namespace vexo::d2d
