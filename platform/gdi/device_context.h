// What a TDC holds: its target, its current state and the states saved by SaveDC.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "shape.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/syncobjs.h"

namespace vexo::gdi {

// Everything SaveDC saves.
struct TDCState {
  TGraphicsMode GraphicsMode = TGraphicsMode::Compatible;
  TXForm Transform;
  TArcDirection ArcDirection = TArcDirection::CounterClockwise;
  TPolyFillMode PolyFillMode = TPolyFillMode::Alternate;
  TStretchMode StretchMode = TStretchMode::ColorOnColor;
  TBackgroundMode BkMode = TBackgroundMode::Opaque;
  uint32_t BkColor = RGB(255, 255, 255);
  uint32_t TextColor = RGB(0, 0, 0);
  rtl::TPoint BrushOrigin;
  rtl::TPoint Position;
  TPen Pen;
  TBrush Brush;
  std::shared_ptr<const TFont> Font;
  // Device pixels drawing may change; null: the whole device.
  std::shared_ptr<const TRegion> Clip;
};

enum class TPathState { None, Recording, Ended };

class TDeviceContext {
 public:
  // On a bitmap (or none) at 96 units an inch.
  explicit TDeviceContext(gfx::TBitmap32* bitmap);
  // On a vector surface; takes a reference to it.
  TDeviceContext(cairo_surface_t* surface, int32_t width, int32_t height, int32_t logPixels,
                 double unitsToSurface);
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  TDCState State;
  std::vector<TDCState> Saved;
  rtl::TCriticalSection Mutex;
  int32_t ShadeBlendCaps = SB_CONST_ALPHA | SB_PIXEL_ALPHA;
  TPathState PathState = TPathState::None;
  // The recorded path in device units, its points rounded.
  TShape Path;

  TTransform Transform() const { return {State.Transform}; }
  rtl::TRect DeviceArea() const { return {0, 0, Width(), Height()}; }
  bool Recording() const { return PathState == TPathState::Recording; }

  gfx::TBitmap32* Bitmap() const { return fBitmap; }
  void SelectBitmap(gfx::TBitmap32* bitmap);
  bool IsVector() const { return fVectorSurface != nullptr; }
  int32_t Width() const;
  int32_t Height() const;
  int32_t LogPixels() const { return fLogPixels; }
  // The surface drawn on (the bitmap's or the vector one), null without pixels or vector output.
  cairo_surface_t* Surface() const;
  // Device units to surface units.
  double UnitsToSurface() const { return fUnitsToSurface; }

 private:
  gfx::TBitmap32* fBitmap = nullptr;
  cairo_surface_t* fVectorSurface = nullptr;
  int32_t fVectorWidth = 0;
  int32_t fVectorHeight = 0;
  int32_t fLogPixels = 96;
  double fUnitsToSurface = 1;
};

TDeviceContext& Internals(TDC& dc);
const TDeviceContext& Internals(const TDC& dc);

}  // namespace vexo::gdi
