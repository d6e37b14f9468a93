// The device context: a drawing target (a bitmap, nothing, or a vector surface) with its state.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gdi/export.h"
#include "vexo/gdi/objects.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

struct _cairo_surface;

namespace vexo::gdi {

class TDeviceContext;

// Compatible: no world transform, and Rectangle, RoundRect and Ellipse leave out their right and
// bottom edges. Advanced: the world transform applies and those edges are drawn.
enum class TGraphicsMode { Compatible, Advanced };
// LeftMultiply: the given transform applies before the current one; RightMultiply: after it.
enum class TWorldTransformMode { Identity, LeftMultiply, RightMultiply };
// The direction Arc and ArcTo sweep, and Rectangle, RoundRect and Ellipse run, on screen.
enum class TArcDirection { CounterClockwise, Clockwise };
enum class TPolyFillMode { Alternate, Winding };
// ColorOnColor takes the nearest pixels; Halftone filters smoothly.
enum class TStretchMode { ColorOnColor, Halftone };
enum class TBackgroundMode { Transparent, Opaque };
enum class TDeviceCap { HorzRes, VertRes, LogPixelsX, LogPixelsY, ShadeBlendCaps };

// Bits of GetDeviceCaps(ShadeBlendCaps).
constexpr int32_t SB_CONST_ALPHA = 0x1;
constexpr int32_t SB_PIXEL_ALPHA = 0x2;

// Row vectors: x' = x eM11 + y eM21 + eDx, y' = x eM12 + y eM22 + eDy.
struct VEXO_GDI_API TXForm {
  float eM11 = 1;
  float eM12 = 0;
  float eM21 = 0;
  float eM22 = 1;
  float eDx = 0;
  float eDy = 0;
  friend bool operator==(const TXForm&, const TXForm&) = default;
};

// Logical units map to device units through the world transform; device pixel (i, j) covers
// [i, i + 1) x [j, j + 1). Calls that fail answer false (or 0) and set the thread's last error
// (errors.h).
class VEXO_GDI_API TDC : public rtl::TObject {
  VEXO_CLASS(TDC)
 public:
  // On `bitmap`, which must outlive the context (or be deselected first).
  static std::unique_ptr<TDC> Bitmap(gfx::TBitmap32& bitmap);
  // No pixels until a bitmap is selected; paths and measuring work.
  static std::unique_ptr<TDC> CreateScreenCompatible();
  // On a vector surface (a PDF page, a recording) `width` x `height` device units large, at
  // `logPixels` units an inch, a device unit being `unitsToSurface` units of the surface. The
  // context holds a reference to the surface.
  static std::unique_ptr<TDC> OnSurface(_cairo_surface* surface, int32_t width, int32_t height,
                                        int32_t logPixels, double unitsToSurface);
  ~TDC() override;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // False on an empty context without a bitmap and on a vector surface.
  bool HasPixels() const;
  // The selected bitmap, null on a vector surface or an empty context.
  gfx::TBitmap32* SelectedBitmap() const;
  // Selects `bitmap` (null: none) and answers the previous one; not on a vector surface (null).
  gfx::TBitmap32* SelectBitmap(gfx::TBitmap32* bitmap);
  // The device area in device units.
  int32_t Width() const;
  int32_t Height() const;

  // Re-entrant; callers that share the context across threads hold it around their drawing.
  void Lock();
  void Unlock();

  // SaveDC answers the new state's number (1, 2, ...), 0 on failure. RestoreDC(n): n > 0 brings
  // back state n and drops the later ones, n < 0 counts back from the last; fails (87) otherwise.
  int32_t SaveDC();
  bool RestoreDC(int32_t saved);

  TGraphicsMode GraphicsMode() const;
  // Answers the previous mode. Leaving the advanced mode resets the world transform.
  TGraphicsMode SetGraphicsMode(TGraphicsMode mode);
  // Both fail (87) in the compatible mode. A singular or non-finite transform is taken; whatever
  // is drawn under it covers nothing.
  bool SetWorldTransform(const TXForm& transform);
  bool ModifyWorldTransform(const TXForm& transform, TWorldTransformMode mode);
  TXForm GetWorldTransform() const;

  TArcDirection ArcDirection() const;
  TArcDirection SetArcDirection(TArcDirection direction);
  TPolyFillMode PolyFillMode() const;
  TPolyFillMode SetPolyFillMode(TPolyFillMode mode);
  TStretchMode StretchBltMode() const;
  TStretchMode SetStretchBltMode(TStretchMode mode);
  TBackgroundMode BkMode() const;
  TBackgroundMode SetBkMode(TBackgroundMode mode);
  uint32_t BkColor() const;
  uint32_t SetBkColor(uint32_t color);
  uint32_t TextColor() const;
  uint32_t SetTextColor(uint32_t color);
  // Where pattern brushes start tiling, in device units; answers the previous origin.
  rtl::TPoint BrushOrg() const;
  rtl::TPoint SetBrushOrgEx(int32_t x, int32_t y);

  // The current position, in logical units; MoveToEx answers the previous one.
  rtl::TPoint CurrentPosition() const;
  rtl::TPoint MoveToEx(int32_t x, int32_t y);

  // The selected objects; Select... answers the previous one. A null font is the default font.
  const TPen& Pen() const;
  TPen SelectPen(const TPen& pen);
  const TBrush& Brush() const;
  TBrush SelectBrush(const TBrush& brush);
  const std::shared_ptr<const TFont>& Font() const;
  std::shared_ptr<const TFont> SelectFont(std::shared_ptr<const TFont> font);

  int32_t GetDeviceCaps(TDeviceCap cap) const;
  // Models a device that blends less (SB_ bits); every context starts with both.
  void SetShadeBlendCaps(int32_t caps);

 private:
  explicit TDC(std::unique_ptr<TDeviceContext> context);
  friend TDeviceContext& Internals(TDC& dc);
  friend const TDeviceContext& Internals(const TDC& dc);

  std::unique_ptr<TDeviceContext> fContext;
};

}  // namespace vexo::gdi
