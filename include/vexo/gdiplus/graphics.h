// Drawing on a 32-bit premultiplied bitmap with a world transform, a clip and a state stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/gdi/forward.h"
#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/graphics_path.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/matrix.h"
#include "vexo/gdiplus/pen.h"
#include "vexo/gdiplus/region.h"
#include "vexo/gdiplus/string_format.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

struct _cairo;
struct _cairo_surface;

namespace vexo::gdip {

enum class TSmoothingMode { None, AntiAlias };
// SourceCopy replaces pixels by coverage: anti-aliased edges mix source and destination.
enum class TCompositingMode { SourceOver, SourceCopy };
// Default samples images bilinearly; HighQuality uses the best filter.
enum class TInterpolationMode { Default, HighQuality };
// ClearTypeGridFit: glyphs hinted slightly (vertically only) with grayscale anti-aliasing.
enum class TTextRenderingHint { AntiAlias, ClearTypeGridFit };

// A token of Save.
using TGraphicsState = uint32_t;

class VEXO_GDIPLUS_API TGraphics : public rtl::TObject {
  VEXO_CLASS(TGraphics)
 public:
  // Draws on the whole of `target`, which must outlive the graphics.
  explicit TGraphics(gfx::TBitmap32& target);
  // On the context's bitmap or vector surface, in its device units, from its world transform and
  // clip as they are now (later changes of the context do not reach it); on a context without
  // either it draws nothing. The context's target must outlive the graphics.
  static std::unique_ptr<TGraphics> FromHDC(gdi::TDC& dc);
  ~TGraphics() override;
  TGraphics(const TGraphics&) = delete;
  TGraphics& operator=(const TGraphics&) = delete;

  // Whether the graphics draws on pixels; a vector page (TPdfDocument) has none.
  bool HasPixels() const { return fTarget != nullptr; }
  // The bitmap drawn on, for pixel operations beside the drawing; only with HasPixels.
  gfx::TBitmap32& Target() const { return *fTarget; }

  TSmoothingMode SmoothingMode() const { return fState.Smoothing; }
  void SetSmoothingMode(TSmoothingMode mode) { fState.Smoothing = mode; }
  TCompositingMode CompositingMode() const { return fState.Compositing; }
  void SetCompositingMode(TCompositingMode mode) { fState.Compositing = mode; }
  TInterpolationMode InterpolationMode() const { return fState.Interpolation; }
  void SetInterpolationMode(TInterpolationMode mode) { fState.Interpolation = mode; }
  TTextRenderingHint TextRenderingHint() const { return fState.TextHint; }
  void SetTextRenderingHint(TTextRenderingHint hint) { fState.TextHint = hint; }

  // Restore(token) brings back the state saved under the token and drops every state saved after
  // it; an unknown token does nothing.
  TGraphicsState Save();
  void Restore(TGraphicsState token);

  const TMatrix& GetTransform() const { return fState.Transform; }
  void SetTransform(const TMatrix& matrix) { fState.Transform = matrix; }
  void ResetTransform() { fState.Transform.Reset(); }
  void MultiplyTransform(const TMatrix& matrix, TMatrixOrder order) {
    fState.Transform.Multiply(matrix, order);
  }
  void TranslateTransform(float dx, float dy, TMatrixOrder order) {
    fState.Transform.Translate(dx, dy, order);
  }
  void ScaleTransform(float sx, float sy, TMatrixOrder order) { fState.Transform.Scale(sx, sy, order); }

  // Rectangles and regions are in world coordinates at the time of the call.
  void SetClip(const rtl::TRectF& rect);
  void IntersectClip(const rtl::TRectF& rect);
  void IntersectClip(const TRegion& region);
  void ResetClip();
  // The world-space bounding box of the clip cut to the target.
  rtl::TRectF GetClipBounds() const;

  void DrawPath(const TPen& pen, const TGraphicsPath& path);
  void FillPath(const TBrush& brush, const TGraphicsPath& path);
  void DrawLine(const TPen& pen, float x1, float y1, float x2, float y2);
  // Start and sweep in degrees, clockwise from +x; a sweep of 360 is the whole ellipse.
  void DrawArc(const TPen& pen, float x, float y, float width, float height, float startAngle,
               float sweepAngle);
  void DrawEllipse(const TPen& pen, float x, float y, float width, float height);
  void FillEllipse(const TBrush& brush, float x, float y, float width, float height);
  void DrawRectangle(const TPen& pen, float x, float y, float width, float height);
  void FillRectangle(const TBrush& brush, float x, float y, float width, float height);

  // The whole image stretched into `dest`.
  void DrawImage(const TImage& image, const rtl::TRectF& dest);
  // `source` (in pixels of the image) stretched into `dest`, with the attributes' colour matrix.
  void DrawImage(const TImage& image, const rtl::TRectF& dest, const rtl::TRectF& source,
                 const TImageAttributes* attributes);

  // One line of text in `layout`: shaped at the device size (em x the transform's scale) with its
  // advances divided by that scale, the baseline at the top plus the font's share of ascent in its
  // line. Near alignment starts at the left edge, or ends at the right edge right to left.
  void DrawString(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                  const TStringFormat& format, const TBrush& brush);
  // One region per range of the format, laid out as DrawString would; a region's width is the
  // advance of the range's clusters.
  std::vector<TRegion> MeasureCharacterRanges(std::u16string_view text, const TFont& font,
                                              const rtl::TRectF& layout, const TStringFormat& format) const;

  // Where the page keeps them (a PDF page): a link over `rect` (world coordinates) to `uri`, or to
  // the named destination of the document when `uri` starts with "#"; and a named destination at
  // the top left of `rect`. Nothing on a bitmap.
  void AddLink(const rtl::TRectF& rect, std::u16string_view uri);
  void AddDestination(const rtl::TRectF& rect, std::u16string_view name);

 private:
  friend class TPdfDocument;
  // Draws on a vector surface `width` x `height` units large, which must outlive the graphics.
  TGraphics(_cairo_surface* surface, int32_t width, int32_t height);

  struct TState {
    TMatrix Transform;
    std::vector<TGraphicsPath> Clip;  // device space; all of them intersect
    TSmoothingMode Smoothing = TSmoothingMode::None;
    TCompositingMode Compositing = TCompositingMode::SourceOver;
    TInterpolationMode Interpolation = TInterpolationMode::Default;
    TTextRenderingHint TextHint = TTextRenderingHint::AntiAlias;
  };
  struct TSavedState {
    TGraphicsState Token;
    TState State;
  };

  void AddClip(TGraphicsPath devicePath);
  void RebuildClip();
  // Clears the path and sets transform, anti-aliasing and operator for the next shape.
  void BeginShape();

  gfx::TBitmap32* fTarget;
  _cairo* fCr;
  int32_t fWidth;
  int32_t fHeight;
  double fUnitsToSurface = 1;  // the size of a device unit on the surface
  TState fState;
  std::vector<TSavedState> fSaved;
  TGraphicsState fNextToken = 1;
};

}  // namespace vexo::gdip
