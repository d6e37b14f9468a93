// THtCanvasGDI: the drawing model on a device context in the advanced mode with a world transform.
//
// Never the default class: a host or a print canvas asks for it by its class. Made on a gdi::TDC,
// or on a gfx::TBitmap32 for which it makes and owns a context; made on anything else it draws
// nothing while its scenes and states still balance. Where AllowGDIP (the default), ellipses, and
// unless paged curved paths, their fills and rounded outlines, take one anti-aliased GDI+ step each;
// everything else is aliased GDI. Text is set with a font made at the device size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "vexo/backends/gdi/forward.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/graphic.h"
#include "vexo/view/export.h"

namespace vexo {

namespace formglyph {
enum class TKind;
struct TStates;
}  // namespace formglyph

class VEXO_VIEW_API THtCanvasGDIClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtPenClass* PenClass() const override;
  const THtFontClass* FontClass() const override;
  const THtImageClass* ImageClass() const override;
  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  const THtBitmapClass* BitmapClass() const override;
  // THtMetaCanvasGDI.
  const THtCanvasClass* PrintCanvasClass() const override;
  // {hcfNeedBuffer, hcfScaleCanvasDrawing}.
  THtCanvasFlags GetFlags() const override;
  // The file (any failure ignored) or the data (rtl::EOSError when it holds no font) as private
  // fonts of the process; FontName then also names the first family they added.
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override;
  void RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const override;
  // The TrueType families, private ones included, not starting with "@".
  void GetFonts(rtl::TStrings& List) const override;
  // As the GDI+ canvas class answers them.
  rtl::TBytes ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const override;
  String ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const override;
  // From the calling thread's font cache.
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  THtFont* GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                           float ScaleFactor) const override;
  // False while the calling thread made no font.
  bool HasFont(const String& FontName) const override;
  // The text's extent in the font made at Scale, divided by Scale; ALength (the rest for a negative
  // one) times the space width when it cannot be measured. Cached with the scale in the font.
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

  // One line in the font's colour without its alpha. At scale 1 in the font at scale 1; under a
  // rotation or shear in the font at scale 1 through the transform; otherwise in the font made at
  // the scene's scale on the device rectangle.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;

  // The blurred shape of Path in the colour beside or, inset, inside it, blended with the opacity.
  // Nothing on a device that cannot blend or for a box beyond a bitmap's size.
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;
  // The context's pixels at R, grown by the blur's reach and cut to the clip, blurred and put back
  // inside BorderPath (R when null). Nothing on a context without pixels or under a rotation.
  void BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) override;

  // Over a copy of the pixels under R rounded: themed while the style asks for it and the canvas is
  // not paged, else the classic frame control; copied back to R's corner.
  void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) override;
  void DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override;
  // Themed only near scale 1; the classic one fills the whole of R's rectangle.
  void DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override;

  // Keeps the scene's whole scale in FScale: nested scales multiply, RestoreState brings back the
  // scale saved with the state.
  void ScaleTransform(float XScale, float YScale) override;
  // Add: M applies before the current transform (an identity M changes nothing); else M replaces it.
  void MatrixTransform(const THtMatrix& M, bool Add) override;
  // Pixels of the context moved through the world transform; overlapping rectangles copy as if
  // through a buffer. Nothing on a context without pixels.
  void CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) override;
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // Recordings as the base draws them. Other images into R rounded: a 32-bit bitmap blended by its
  // alpha, a wide 24-bit one copied without the opacity, anything else drawn at its own size first
  // and blended stretched, with the constant alpha of Opacity. Images under a pixel draw nothing.
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;
  // The image's graphic (its current frame) into R of Canvas: a metafile clipped to R, an icon at
  // R's size, anything else stretched; what the graphic raises is swallowed.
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
  // The tiles of the base tiling cut to R, through a pattern of the image at the tile's device size
  // laid from the first tile's device corner. Under a rotation or shear, tile by tile as the base.
  void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                   const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                   float Radius) override;

  // What a text drawing shows of s: nothing for an invisible font or an empty range. Makes the
  // background transparent and sets the text colour.
  std::optional<std::u16string_view> PrepareText(const String& s, const THtFontGDI& Font, int32_t AFirstChar,
                                                 int32_t ALength);
  // Text into r in the font as it is now, selected for the call.
  void DrawTextIn(const THtFontGDI& Font, std::u16string_view Text, const rtl::TRect& r, bool RTL,
                  bool Ellipsis);
  // The underline of hfsUnderline: one pixel in the decoration colour at the foot of the text box.
  void DrawUnderline(const THtFont& Font, const rtl::TRectF& R);

  // One anti-aliased drawing in the context's transform and clip: the context's state is the same
  // after it as before.
  void GDIPlusStep(const std::function<void(gdip::TGraphics&)>& Draw);

  gdi::TDC* Canvas = nullptr;

 private:
  // DrawImage's drawing of a graphic into r of DC, Width being the unrounded width asked for.
  void DrawGraphic(gdi::TDC& DC, const THtImage& Image, const rtl::TRect& r, float Width, float Opacity);
  void DrawFormControl(const rtl::TRectF& R, formglyph::TKind Kind, const formglyph::TStates& States);
  void DrawOuterShadow(const THtPath& Path, const THtShadowProps& Props, const rtl::TRect& ClipBox);
  void DrawInsetShadow(const THtPath& Path, const THtShadowProps& Props, const rtl::TRect& ClipBox);
  // Path moved by (dx, dy), filled in GDI with the colour into a transparent bitmap of the size.
  std::unique_ptr<vcl::TBitmap> ShapeBitmap(const THtPath& Path, int32_t Width, int32_t Height, float dx,
                                            float dy) const;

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
