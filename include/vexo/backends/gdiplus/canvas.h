// THtCanvasGP: the default back-end, drawing through the GDI+-shaped layer on a gfx bitmap.
//
// The canvas is made on a gfx::TBitmap32, on which each scene opens a new graphics, or on a caller's
// gdip::TGraphics, whose state each scene saves and restores. Made on anything else it draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/string_format.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/export.h"

namespace vexo {

class THtBrushGP;

class VEXO_VIEW_API THtCanvasGPClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtBrushClass* BrushClass() const override;
  const THtPenClass* PenClass() const override;
  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  const THtFontClass* FontClass() const override;
  const THtImageClass* ImageClass() const override;
  const THtBitmapClass* BitmapClass() const override;
  // The installed scalable TrueType or OpenType families, each once, none of the vertical "@" ones.
  void GetFonts(rtl::TStrings& List) const override;
  // Into the process's private fonts, under the name given (see TGPPrivateFonts).
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override;
  void RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const override;
  // The item of a vcl::TImageList as an icon file, transparent when the list draws transparently
  // or keeps 32-bit images; empty for an index outside the list. rtl::EInvalidCast "Invalid class
  // typecast" for anything but an image list.
  rtl::TBytes ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const override;
  // The item drawn on a transparent bitmap of the list's size, every pixel made opaque (with the
  // transparent drawing style, every pixel that is not black), as a bitmap file of one code unit
  // per byte; empty for an index outside the list. Raises as ImageListItemtoBytes.
  String ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const override;
  // {hcfNeedBuffer, hcfScaleCanvasDrawing}.
  THtCanvasFlags GetFlags() const override;
  // THtCanvasGPMeta: pages recorded as display lists, printed and written as PDF.
  const THtCanvasClass* PrintCanvasClass() const override;
  bool PointInPath(float x, float y, const THtPath& Path) const override;
  // From the one font cache of the process, made with the class first asked.
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  THtFont* GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                           float ScaleFactor) const override;
  // False while no font was made.
  bool HasFont(const String& FontName) const override;
  // Shaped at Scale, in unscaled pixels; remembered per font, text and scale.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
};

class VEXO_VIEW_API THtCanvasGP : public THtCanvas {
  VEXO_CLASS_META(THtCanvasGP, THtCanvasGPClass)

 public:
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  explicit THtCanvasGP(const rtl::TObject* ACanvas);
  ~THtCanvasGP() override;

  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override;
  // Brings an external graphics back to its state before the scene, whatever the scene left saved.
  void EndScene() override;

  void SaveState() override;
  // rtl::Exception "Restore from empty GDI+ state stack" without a matching SaveState.
  void RestoreState() override;
  void IntersectClip(const rtl::TRectF& R) override;
  void IntersectClip(const THtPath& ClipPath) override;
  void SetClip(const rtl::TRectF& R) override;
  void SetSmoothingMode(bool Smooth) override;
  void SetCompositingMode(bool ModeOver) override;
  // On a bitmap: the layer is a bitmap of the target's size, drawn with the scene's transform and
  // laid onto the target untransformed. Nothing on a target without pixels (a PDF page).
  bool CanGroup() const override;
  void BeginGroup() override;
  void EndGroup(float Opacity) override;

  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override;
  void DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
               float SweepAngle) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  // Nothing for a width or height not above 0, whatever the brush.
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  // The stroke lies inside the box; boxes above 1000 pixels are outlined solid.
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;

  // Recorded images play through the base. Scaled scenes draw one pixel larger, smoothly filtered,
  // so neighbouring images leave no seam.
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;

  // Form-control glyphs in R rounded to whole pixels: through the installed control style when one
  // is active (for a check box only near scale 1), else in the classic look with each pixel it
  // draws opaque.
  void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) override;
  void DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override;

  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;

  // Keeps the scene's whole scale in FScale: nested scales multiply, and RestoreState brings back
  // the scale saved with the state.
  void ScaleTransform(float XScale, float YScale) override;
  // Add: M is applied before the current transform; else M replaces it.
  void MatrixTransform(const THtMatrix& M, bool Add) override;

  // The blurred shadow of the box Props.R, whose outline is Path: outside the box moved by the
  // offsets, or with Props.Inset inside the box. Nothing when the area to draw has no pixels or
  // would be larger than a bitmap may be.
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;
  // Blurs what is drawn under R (drawing coordinates), inside BorderPath (R without one); the blur
  // works on the target's pixels, so it follows the scene's scroll and zoom. Nothing on a target
  // without pixels (a PDF page), as for CopyRect.
  void BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) override;
  // Moves pixels of the drawing target (as the panel scrolls): both rectangles pass through the
  // current transform; overlapping rectangles copy as if through a buffer.
  void CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) override;
  void SetImageColorMatrix(const THtColorMatrix& CM) override;
  // Printing belongs to the paged canvas: this one prints nothing.
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;
  // On a page that keeps links (a PDF page): an anchor becomes a named destination, a link to
  // "http:", "https:" or "mailto:", or to "#name" in the document, a link area; other schemes stay
  // unclickable, so a document cannot make a reader open local files or run script. Nothing on a
  // bitmap.
  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override;

  // The graphics of the scene: a canvas made on it draws through its clip and state.
  const rtl::TObject* NestedSceneTarget() const override;

  float Scale() const { return FScale; }
  gdip::TGraphics* Graphics() const { return G; }
  gfx::TBitmap32* Bitmap() const { return Canvas; }

 protected:
  // One texture fill over the tiles the base would draw, cut to R.
  void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                   const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                   float Radius) override;
  // Smoothing, text quality and the string format of a new scene.
  void Prepare();
  // The box (x + W/2, y + W/2, w - W, h - W) stroked centred, W being the pen's width; KeepDashes
  // keeps the pen's dash on boxes above 1000 pixels too.
  void StrokeRectangle(const THtPen& Pen, float x, float y, float w, float h, bool KeepDashes);

 private:
  struct TSavedState {
    gdip::TGraphicsState Token;
    float Scale;
  };
  // An open group: its layer, the graphics drawing on it, and the graphics it is laid onto.
  struct TGroup {
    std::unique_ptr<gfx::TBitmap32> Layer;
    std::unique_ptr<gdip::TGraphics> Graphics;
    gdip::TGraphics* Outer;
  };

  // Fills Shape (in world space) with a radial brush: the gradient inside the ellipse Bounds
  // (transformed by EllipseMatrix when given), the last colour once everywhere else.
  void FillRadial(const THtBrushGP& Brush, const gdip::TGraphicsPath& Shape, const rtl::TRectF& Bounds,
                  const gdip::TMatrix* EllipseMatrix, const rtl::TPointF* Centre);
  void FillShape(const THtBrush& Brush, const gdip::TGraphicsPath& Shape);
  void DrawOuterShadow(const THtPath& Path, const THtShadowProps& Props);
  void DrawInsetShadow(const THtPath& Path, const THtShadowProps& Props);
  // Draws a shadow bitmap whose top-left corner lies at Origin (drawing coordinates) with the
  // shadow's opacity (0..255).
  void DrawShadowBitmap(gfx::TBitmap32& Shadow, const rtl::TPointF& Origin, uint8_t Opacity);
  void DrawFormControl(const rtl::TRectF& R, bool CheckBox, bool Checked, bool Active, bool Hover,
                       bool Disabled);

  gdip::TGraphics* G = nullptr;
  std::unique_ptr<gdip::TGraphics> fOwnG;
  gfx::TBitmap32* Canvas = nullptr;
  gdip::TStringFormat SF;
  bool LastRTL = false;
  std::vector<TSavedState> StateStack;
  std::vector<TGroup> fGroups;
  bool fExternalG = false;
  // Position in StateStack of the external graphics' state before the scene.
  size_t fSceneDepth = 0;
  THtColorMatrix fImageMatrix{};
};

}  // namespace vexo
