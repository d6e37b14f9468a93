// The render target: draws shapes, geometries and bitmaps with brushes on pixels, between
// BeginDraw and EndDraw.
//
// 1 DIP is 1 pixel. Colours are straight, pixels premultiplied B8G8R8A8. Transforms are row-vector
// 3x2 matrices from the caller's coordinates to the target's. Drawing calls answer nothing: their
// errors are kept and EndDraw answers the first one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/brushes.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/geometry.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/d2d/stroke_style.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

struct _cairo;
struct _cairo_surface;

namespace vexo::d2d {

class TBitmapRenderTarget;
class TBitmapSource;
class TTextLayout;
struct TClipEntry;

// Cairo draws colour glyphs in their colours whether ENABLE_COLOR_FONT is given or not.
enum class D2D1_DRAW_TEXT_OPTIONS : uint32_t { NONE = 0, NO_SNAP = 1, CLIP = 2, ENABLE_COLOR_FONT = 4 };

// Holds nothing: a layer's content is drawn straight through its mask.
class VEXO_D2D_API TLayer : public rtl::TInterfacedObject {};

// The mask and content bounds are in the coordinates current at the push; only an opacity of 1
// and no opacity brush are taken (E_INVALIDARG otherwise).
struct D2D1_LAYER_PARAMETERS {
  TD2D_RECT_F contentBounds = {-3.4028235e38f, -3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
  TGeometry* geometricMask = nullptr;
  D2D1_ANTIALIAS_MODE maskAntialiasMode = D2D1_ANTIALIAS_MODE::PER_PRIMITIVE;
  TD2D_MATRIX_3X2_F maskTransform;
  float opacity = 1;
  TBrush* opacityBrush = nullptr;
  D2D1_LAYER_OPTIONS layerOptions = D2D1_LAYER_OPTIONS::NONE;
};

class VEXO_D2D_API TRenderTarget : public rtl::TInterfacedObject {
 public:
  ~TRenderTarget() override;
  TRenderTarget(const TRenderTarget&) = delete;
  TRenderTarget& operator=(const TRenderTarget&) = delete;

  // Resources. Each clears `out` first.
  HRESULT CreateSolidColorBrush(const TD3DCOLORVALUE& color, const D2D1_BRUSH_PROPERTIES* properties,
                                rtl::TRefPtr<TSolidColorBrush>& out);
  HRESULT CreateGradientStopCollection(const D2D1_GRADIENT_STOP* stops, uint32_t count, D2D1_GAMMA gamma,
                                       D2D1_EXTEND_MODE extendMode,
                                       rtl::TRefPtr<TGradientStopCollection>& out);
  HRESULT CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& line,
                                    const D2D1_BRUSH_PROPERTIES* properties, TGradientStopCollection* stops,
                                    rtl::TRefPtr<TLinearGradientBrush>& out);
  HRESULT CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& ellipse,
                                    const D2D1_BRUSH_PROPERTIES* properties, TGradientStopCollection* stops,
                                    rtl::TRefPtr<TRadialGradientBrush>& out);
  // A brush of `bitmap` (null: it paints nothing until one is set).
  HRESULT CreateBitmapBrush(TBitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bitmapProperties,
                            const D2D1_BRUSH_PROPERTIES* properties, rtl::TRefPtr<TBitmapBrush>& out);
  // `data` (null: transparent) holds `pitch` bytes a row of premultiplied B8G8R8A8 pixels.
  HRESULT CreateBitmap(D2D_SIZE_U size, const void* data, uint32_t pitch,
                       const D2D1_BITMAP_PROPERTIES& properties, rtl::TRefPtr<TBitmap>& out);
  // A bitmap of the source's pixels (a decoded frame, a converter, an imaging bitmap).
  HRESULT CreateBitmapFromWicBitmap(const TBitmapSource& source, const D2D1_BITMAP_PROPERTIES* properties,
                                    rtl::TRefPtr<TBitmap>& out);
  // A target of `desiredSize` (rounded up; this target's size when empty) whose pixels start
  // transparent.
  HRESULT CreateCompatibleRenderTarget(TD2D_SIZE_F desiredSize, rtl::TRefPtr<TBitmapRenderTarget>& out);
  HRESULT CreateLayer(const TD2D_SIZE_F* size, rtl::TRefPtr<TLayer>& out);

  // A scene. EndDraw answers the first recorded error, else D2DERR_PUSH_POP_UNBALANCED when clips
  // or layers are left (they are popped), else S_OK. Drawing outside a scene draws nothing and
  // records D2DERR_WRONG_STATE.
  void BeginDraw();
  HRESULT EndDraw();

  void SetTransform(const TD2D_MATRIX_3X2_F& transform);
  void GetTransform(TD2D_MATRIX_3X2_F& transform) const { transform = fTransform; }
  void SetAntialiasMode(D2D1_ANTIALIAS_MODE mode) { fAntialiasMode = mode; }
  D2D1_ANTIALIAS_MODE GetAntialiasMode() const { return fAntialiasMode; }
  // Every text mode draws greyscale text here.
  void SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE mode) { fTextAntialiasMode = mode; }
  D2D1_TEXT_ANTIALIAS_MODE GetTextAntialiasMode() const { return fTextAntialiasMode; }

  // Clips and layers share one stack; a pop of the other kind pops nothing and records
  // D2DERR_WRONG_STATE. An axis-aligned clip is the device bounding box of the transformed
  // rectangle.
  void PushAxisAlignedClip(const TD2D_RECT_F& rect, D2D1_ANTIALIAS_MODE mode);
  void PopAxisAlignedClip();
  void PushLayer(const D2D1_LAYER_PARAMETERS& parameters, TLayer* layer);
  void PopLayer();

  // Sets every pixel inside the clips to `color` (transparent when null), transform aside.
  void Clear(const TD3DCOLORVALUE* color);
  // A null stroke style strokes solid with flat caps and miter joins, limit 10.
  void DrawLine(TD2D_POINT_2F from, TD2D_POINT_2F to, TBrush& brush, float width = 1,
                const TStrokeStyle* style = nullptr);
  void DrawRectangle(const TD2D_RECT_F& rect, TBrush& brush, float width = 1,
                     const TStrokeStyle* style = nullptr);
  void FillRectangle(const TD2D_RECT_F& rect, TBrush& brush);
  void DrawRoundedRectangle(const D2D1_ROUNDED_RECT& rect, TBrush& brush, float width = 1,
                            const TStrokeStyle* style = nullptr);
  void FillRoundedRectangle(const D2D1_ROUNDED_RECT& rect, TBrush& brush);
  void DrawEllipse(const D2D1_ELLIPSE& ellipse, TBrush& brush, float width = 1,
                   const TStrokeStyle* style = nullptr);
  void FillEllipse(const D2D1_ELLIPSE& ellipse, TBrush& brush);
  // A path geometry whose sink is open draws nothing and records D2DERR_WRONG_STATE.
  void DrawGeometry(const TGeometry& geometry, TBrush& brush, float width = 1,
                    const TStrokeStyle* style = nullptr);
  void FillGeometry(const TGeometry& geometry, TBrush& brush);
  // `sourceRect` (whole when null) of `bitmap` scaled into `destRect` (the bitmap's size at the
  // origin when null); samples beyond the source repeat its edge, so the destination's edges stay
  // sharp.
  void DrawBitmap(const TBitmap& bitmap, const TD2D_RECT_F* destRect = nullptr, float opacity = 1,
                  D2D1_BITMAP_INTERPOLATION_MODE mode = D2D1_BITMAP_INTERPOLATION_MODE::LINEAR,
                  const TD2D_RECT_F* sourceRect = nullptr);

  // The layout's glyphs with the layout box's top-left at `origin`, unhinted and greyscale, each
  // range in its own brush or `defaultBrush`; strikethrough at the face's position and thickness.
  void DrawTextLayout(TD2D_POINT_2F origin, TTextLayout& layout, TBrush& defaultBrush,
                      D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS::NONE);

  TD2D_SIZE_F GetSize() const;
  D2D_SIZE_U GetPixelSize() const;
  // 96 unless the properties asked for another; drawing is unscaled either way.
  void GetDpi(float& dpiX, float& dpiY) const;
  void SetDpi(float dpiX, float dpiY);
  D2D1_PIXEL_FORMAT GetPixelFormat() const { return fPixelFormat; }

 protected:
  explicit TRenderTarget(D2D1_PIXEL_FORMAT pixelFormat);

  // Draws on `surface` (kept alive by the subclass; null: nothing) with the target's origin at
  // `origin` and its area `size` pixels from there, cut to `visible` (surface pixels).
  void SetSurface(_cairo_surface* surface, rtl::TPoint origin, D2D_SIZE_U size, rtl::TRect visible);
  // The first error of the scene is kept; later ones are dropped.
  void RecordError(HRESULT error);
  bool Drawing() const { return fDrawing; }
  // The scene's Cairo context, null outside a scene or without a surface.
  _cairo* Context() const { return fContext; }
  // Sets the world transform and antialias mode on the context; false when nothing may be drawn.
  bool PrepareToDraw();
  // Whether primitives replace what lies under them instead of blending over it.
  virtual bool CopiesPrimitives() const { return false; }

 private:
  void FillPath(TBrush& brush);
  void StrokePath(TBrush& brush, float width, const TStrokeStyle* style);
  void SetSource(TBrush& brush);
  void PushClip(TClipEntry entry);
  void PopClip(bool layer);
  void RebuildClip();

  D2D1_PIXEL_FORMAT fPixelFormat;
  _cairo_surface* fSurface = nullptr;
  rtl::TPoint fOrigin;
  D2D_SIZE_U fSize;
  rtl::TRect fVisible;
  _cairo* fContext = nullptr;
  bool fDrawing = false;
  HRESULT fError = S_OK;
  TD2D_MATRIX_3X2_F fTransform;
  D2D1_ANTIALIAS_MODE fAntialiasMode = D2D1_ANTIALIAS_MODE::PER_PRIMITIVE;
  D2D1_TEXT_ANTIALIAS_MODE fTextAntialiasMode = D2D1_TEXT_ANTIALIAS_MODE::DEFAULT;
  std::vector<TClipEntry> fClips;
  float fDpiX = 96;
  float fDpiY = 96;
};

// A target on pixels of its own (a compatible target).
class VEXO_D2D_API TBitmapRenderTarget : public TRenderTarget {
 public:
  TBitmapRenderTarget(D2D_SIZE_U size, D2D1_PIXEL_FORMAT pixelFormat);
  // The target's pixels as a bitmap: drawing on the target shows in it.
  HRESULT GetBitmap(rtl::TRefPtr<TBitmap>& out);

 private:
  std::shared_ptr<gfx::TBitmap32> fPixels;
};

}  // namespace vexo::d2d
