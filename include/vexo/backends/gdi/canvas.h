// THtCanvasGDI: the drawing model on a device context in the advanced mode with a world transform.
//
// Never the default class: a host or a print canvas asks for it by its class. Made on a gdi::TDC,
// or on a gfx::TBitmap32 for which it makes and owns a context; made on anything else it draws
// nothing while its scenes and states still balance. Where AllowGDIP (the default), ellipses, and
// unless paged curved paths, their fills and rounded outlines, take one anti-aliased GDI+ step each;
// everything else is aliased GDI. Text, images, tiled fills, shadows, blur and form controls draw as
// the base canvas does (DrawString draws nothing) until their GDI forms come.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/backends/gdi/forward.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCanvasGDIClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtPenClass* PenClass() const override;
  const THtFontClass* FontClass() const override;
  const THtImageClass* ImageClass() const override;
  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  const THtBitmapClass* BitmapClass() const override;
  // {hcfNeedBuffer, hcfScaleCanvasDrawing}.
  THtCanvasFlags GetFlags() const override;
  // From the calling thread's font cache.
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  // False while the calling thread made no font.
  bool HasFont(const String& FontName) const override;
  // ALength (the rest for -1) times the font's space width, until text is measured on the context.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
  // The point rounded to whole units, in the path's region.
  bool PointInPath(float x, float y, const THtPath& Path) const override;
};

class VEXO_VIEW_API THtCanvasGDI : public THtCanvas {
  VEXO_CLASS_META(THtCanvasGDI, THtCanvasGDIClass)

 public:
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  explicit THtCanvasGDI(const rtl::TObject* ACanvas);
  ~THtCanvasGDI() override;

  // rtl::Exception "Painting" while a scene is open, before anything changes. Locks the context,
  // saves its state and puts the scene's transform before the one the context has (a context
  // already scaled by AScale is not scaled again).
  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override;
  // Gives the context back as BeginScene found it, whatever the scene left saved.
  void EndScene() override;
  // The context: a nested scene draws through its clip and transform.
  const rtl::TObject* NestedSceneTarget() const override { return Canvas; }

  // rtl::EOSError when the context cannot save.
  void SaveState() override;
  // rtl::Exception "Restore from empty GDI state stack" without a matching SaveState.
  void RestoreState() override;
  // R rounded to whole logical units.
  void IntersectClip(const rtl::TRectF& R) override;
  // Nothing for fewer than 2 points.
  void IntersectClip(const THtPath& ClipPath) override;
  // The device bounding box of R through the world transform replaces the clip.
  void SetClip(const rtl::TRectF& R) override;
  // The wish for the next GDI+ step.
  void SetSmoothingMode(bool Smooth) override;
  void SetCompositingMode(bool ModeOver) override;

  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override;
  // Clockwise for a positive sweep, without a line to the arc's start.
  void DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
               float SweepAngle) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  // Nothing unless w > 0 and h > 0; a translucent fill narrower or lower than 0.5 draws nothing.
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  // The outline inside x .. x + w - 1 at scale 1; a translucent pen blends its four edges.
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;

  // Nothing drawn until text is laid out on the context.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;

  // Keeps the scene's whole scale in FScale: nested scales multiply, RestoreState brings back the
  // scale saved with the state.
  void ScaleTransform(float XScale, float YScale) override;
  // Add: M applies before the current transform (an identity M changes nothing); else M replaces it.
  void MatrixTransform(const THtMatrix& M, bool Add) override;
  // Pixels of the context moved through the world transform; overlapping rectangles copy as if
  // through a buffer. Nothing on a context without pixels.
  void CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) override;
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // An image that is not a recording into R of Canvas; nothing until images draw on the context.
  virtual void InternalDrawImage(const THtImage& Image, gdi::TDC& Canvas, const rtl::TRect& R);

  // The selected pen from Pen (alpha 0 selects the null pen) and a clear brush.
  void AssignPen(const THtPen& Pen);
  // Only solid brushes: the colour, clear for the unset colour and for alpha 0. DC null: Canvas.
  void AssignBrush(const THtBrush& Brush, gdi::TDC* DC = nullptr);
  // G made over the context as it is now, anti-aliased when FSmoothing.
  void CheckG();
  void CheckTransformMode();
  void ResetTransform();
  void DrawGDIPath(const THtPen& Pen, const THtPathGDI& Path);
  void FillGDIPath(const THtBrush& Brush, const THtPathGDI& Path);
  // Gradients by rectangle gradient fills inside the path; other brushes by a plain path fill.
  void InternalFillPath(const THtBrush& Brush, const THtPathGDI& Path, gdi::TDC& DC);

  bool AllowGDIP() const { return FAllowGDIP; }
  void SetAllowGDIP(bool Value) { FAllowGDIP = Value; }
  float Scale() const { return FScale; }
  // Null on a canvas made on something else than a context or a bitmap.
  gdi::TDC* DC() const { return Canvas; }

 protected:
  // One anti-aliased drawing in the context's transform and clip: the context's state is the same
  // after it as before.
  void GDIPlusStep(const std::function<void(gdip::TGraphics&)>& Draw);

  gdi::TDC* Canvas = nullptr;

 private:
  struct TSavedState {
    int32_t DC;
    float Scale;
  };

  // A 1 x 1 context holding the colour (straight ARGB, stored premultiplied).
  gdi::TDC& OnePixel(uint32_t Color);
  // Blends the colour made opaque with constant alpha = its alpha into (x, y, w, h); empty areas
  // are skipped.
  void BlendColor(uint32_t Color, int32_t x, int32_t y, int32_t w, int32_t h);
  // Linear gradient by GDI gradient fills, the path already the clip.
  void GradientFillRect(const THtBrush& Brush, const rtl::TRect& R, gdi::TDC& DC);
  void FillGDIPlusPath(const THtBrush& Brush, const THtPathGDI& Path);
  // A path of the class holding the rectangle or ellipse, filled through FillPath.
  void FillShape(const THtBrush& Brush, float x, float y, float w, float h, bool Ellipse);

  std::vector<TSavedState> StateStack;
  bool FSmoothing = false;
  std::unique_ptr<gdip::TGraphics> G;
  bool Painting = false;
  bool FAllowGDIP = true;
  std::unique_ptr<gdi::TDC> fOwnDC;
  // Where StateStack holds the state BeginScene saved.
  size_t fSceneDepth = 0;
  gfx::TBitmap32 fPixel;
  std::unique_ptr<gdi::TDC> fPixelDC;
};

}  // namespace vexo
