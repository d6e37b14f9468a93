// THtCanvasDX: the back-end that draws through the Direct2D-shaped layer.
//
// A scene draws into a rectangle of a device context's bitmap through the shared DC render target,
// or, when the scene covers a window's whole client area, into the window's swap chain through the
// shared device context. The canvas is made on a gdi::TDC with pixels, on a gfx::TBitmap32 (for
// which it makes a device context of its own), or on a THtCanvasDX inside a scene (a frame's page
// drawn in its parent's scene). Made on anything else it draws nothing.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "vexo/d2d/brushes.h"
#include "vexo/d2d/command_list.h"
#include "vexo/d2d/device_context.h"
#include "vexo/d2d/render_target.h"
#include "vexo/d2d/stroke_style.h"
#include "vexo/gdi/forward.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/export.h"
#include "vexo/win/window.h"

namespace vexo {

// An image that is a recorded Direct2D command list (a printed page shown as an image): a scene on
// the device context draws the list itself.
class VEXO_VIEW_API IHtImageCommandList {
 public:
  virtual ~IHtImageCommandList() = default;
  // The closed list, or null when there is none to draw.
  virtual rtl::TRefPtr<d2d::TCommandList> GetList() const = 0;
};

class VEXO_VIEW_API THtCanvasDXClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  const THtImageClass* ImageClass() const override;
  const THtBitmapClass* BitmapClass() const override;
  // THtMetaCanvasDX.
  const THtCanvasClass* PrintCanvasClass() const override;
  // {hcfCacheTextWidth, hcfScaleCanvasDrawing, hcfSupportsTextLayouts, hcfSupportsSimpleLayouts,
  // hcfFullRepaint}.
  THtCanvasFlags GetFlags() const override;
  // False for a path of another back-end.
  bool PointInPath(float x, float y, const THtPath& Path) const override;

  // THtFontDX.
  const THtFontClass* FontClass() const override;
  // The installed scalable families (TrueType and OpenType), once each by English name: the GDI+
  // canvas's list. The platform's family names that stand in for installed faces (Arial, Times New
  // Roman, ...) are found by SetFont but not listed.
  void GetFonts(rtl::TStrings& List) const override;
  // Nothing on a machine without Direct2D.
  void RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const override;
  // From the calling thread's font cache, made with the class that asks first.
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  THtFont* GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                           float ScaleFactor) const override;
  // False while the calling thread has no font cache.
  bool HasFont(const String& FontName) const override;
  // Fractional, unhinted and unkerned, with trailing blanks; a carriage return counts as a blank.
  // Widths are kept by text: a run drawn under a scene scale S covers S times its width, so Scale
  // is not used. 0 on a machine without Direct2D.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;

  // The item as icon file bytes, transparent when the list draws transparently or holds 32-bit
  // images; empty for an index outside the list. rtl::EInvalidCast for anything but an image list.
  rtl::TBytes ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const override;
  // Always empty; raises as ImageListItemtoBytes.
  String ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const override;
};

class VEXO_VIEW_API THtCanvasDX : public THtCanvas {
  VEXO_CLASS_META(THtCanvasDX, THtCanvasDXClass)

 public:
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  explicit THtCanvasDX(const rtl::TObject* ACanvas);
  ~THtCanvasDX() override;

  // Whether the device layer, its text factory and the no-kerning typography can be made, probed
  // once per process; a thread asking during the probe waits for its result.
  static bool IsDirectXSupported();

  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override;
  // Unwinds every clip still pushed; a failure of EndDraw or Present raises rtl::EOSError after the
  // scene is closed.
  void EndScene() override;
  // A scene on the render target the caller put into FContext; AScale is not used.
  void BeginScene2(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                   float AScale);
  void EndScene2();
  // The canvas itself while a scene is open: a canvas made on it draws into this scene.
  const rtl::TObject* NestedSceneTarget() const override;

  void SaveState() override;
  // Pops what the state pushed, newest first, and sets its transform; nothing without a state.
  void RestoreState() override;
  void IntersectClip(const rtl::TRectF& R) override;
  void IntersectClip(const THtPath& ClipPath) override;
  void SetClip(const rtl::TRectF& R) override;
  void SetSmoothingMode(bool Smooth) override;

  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override;
  void DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
               float SweepAngle) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  // Turns antialiasing on and leaves it so.
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  // The stroke lies inside the box; turns antialiasing off and leaves it so.
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  void FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) override;

  // Composed on a private device context in every mode and drawn into the scene as one bitmap; a
  // blur of 0 draws a hard shadow. Nothing for non-finite props, a negative blur, a transform that
  // does not invert, or a shadow bitmap beyond the image limits.
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;

  // A command-list image on the device context draws its list placed as a recorded image; a recorded
  // image draws through the base; a loaded THtImageDX draws its (composed) bitmap, at scale 1 on a
  // whole-pixel top. The image colour matrix is not applied.
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;
  // The glyph of the strongest state, drawn into a bitmap of R rounded and put into that box.
  void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) override;
  void DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override;

  // One line in the font's colour and opacity, unkerned, its baseline on the whole pixel nearest
  // R.Top + Ascent; right to left from R's right edge when RTL. Blank text draws only its underline,
  // which always lies on a half pixel. Ellipsis is not used.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
  // A THtTextObjectDX of the range in R's box, unkerned; it draws nothing when the box is refused.
  std::unique_ptr<THtTextObject> CreateTextObject(const String& s, const THtFont& Font, const rtl::TRectF& R,
                                                  int32_t AFirstChar, int32_t ALength, bool RTL,
                                                  bool Ellipsis) override;
  // Underlines first, then the text in the font's colour; coloured ranges keep their colour at
  // any opacity. Nothing at opacity 0 or for another back-end's object.
  void DrawTextObject(const THtTextObject& TextObject, const rtl::TRectF& R, const THtFont& Font) override;

  void ScaleTransform(float XScale, float YScale) override;
  // Add: M is applied before the current transform; else M replaces it.
  void MatrixTransform(const THtMatrix& M, bool Add) override;

  // rtl::Exception: printing goes through the class's PrintCanvasClass.
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // The render target of the scene; null outside one or without a target.
  rtl::TRefPtr<d2d::TRenderTarget> FContext;
  // FContext is the device context: in swap-chain mode and on a page image.
  bool IsDeviceContext = false;

 protected:
  // The base's tiles, cut to R, filled with one bitmap brush of the image scaled to the tile.
  void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                   const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                   float Radius) override;

  // A clip the canvas pushed: an axis-aligned rectangle, or a layer with a path as mask.
  using TPush = std::variant<std::monostate, rtl::TRefPtr<d2d::TLayer>>;

  struct THtDXState {
    d2d::TD2D_MATRIX_3X2_F Matrix;
    int32_t ClipCount = 0;
    // Oldest first: they pop in reverse.
    std::vector<TPush> Pushes;
  };

  // The brush painting with Brush's colour or gradient; null when it paints nothing. A linear
  // gradient stores its normalised angle and, without colours, one transparent stop at 0 in Brush.
  rtl::TRefPtr<d2d::TBrush> ResolveBrush(const THtBrush& Brush);
  // FSolidBrush in the pen's colour.
  d2d::TBrush& PenBrush(const THtPen& Pen);
  // The shared style for plain solid miter pens, else a new one; null for a pen that draws nothing.
  rtl::TRefPtr<d2d::TStrokeStyle> StrokeStyleOf(const THtPen& Pen) const;

  const rtl::TObject* fCanvas = nullptr;
  std::vector<THtDXState> StateStack;
  rtl::TRect fLastClipRect;
  rtl::TRefPtr<d2d::TBitmap1> fTargetBitmap;
  // The window of a swap-chain scene; 0 in DC mode.
  win::HWND FWindowDC{};
  rtl::TRefPtr<d2d::TSolidColorBrush> FSolidBrush;

 private:
  // The pixels a scene of this canvas draws on, or null.
  gdi::TDC* TargetDC() const;
  // Whether the scene takes the window's swap chain: a view port at (0, 0) and a clip of the whole
  // client area of the window whose client buffer the target is.
  bool ChoosesSwapChain(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect) const;
  void BeginSwapChainScene(const rtl::TRect& SceneRect);
  void BeginDCScene(gdi::TDC& DC, const rtl::TRect& SceneRect);
  // Steps shared by every kind of scene once FContext is set.
  void StartDrawing(const rtl::TRect& AViewPort, const rtl::TRect& SceneRect, float OffsetX, float OffsetY);
  void BeginNestedScene(const THtCanvasDX& Outer, const rtl::TRect& AViewPort, float OffsetX, float OffsetY);
  // A new opaque white FSolidBrush on FContext.
  void MakeSolidBrush();
  // The root: the scene's scale, then the view port's place on the target (whose origin is
  // TargetRect's corner) moved by the scaled offsets; set as FContext's transform.
  void SetRootTransform(const rtl::TRect& AViewPort, const rtl::TRect& TargetRect, float OffsetX,
                        float OffsetY);
  // Closes the scene: unwinds the pushes, forgets the states and lets go of the target.
  void CloseScene();
  rtl::TRefPtr<d2d::TGradientStopCollection> StopCollectionOf(const THtBrush& Brush);
  rtl::TRefPtr<d2d::TBrush> LinearGradientBrush(THtBrush& Brush);
  rtl::TRefPtr<d2d::TBrush> RadialGradientBrush(const THtBrush& Brush);
  void DrawCommandList(const THtImage& Image, const IHtImageCommandList& Commands, const rtl::TRectF& R);
  void DrawFormGlyph(const rtl::TRectF& R, bool Radio, bool Checked, bool Active, bool Hover, bool Disabled);
  void Push(TPush Entry);
  void Pop(const TPush& Entry);
  void UnwindPushes();
  void PushClipRect(const rtl::TRectF& R);

  // The device context a bitmap canvas made for itself.
  std::unique_ptr<gdi::TDC> fOwnDC;
  // The canvas whose scene a nested scene draws into.
  const THtCanvasDX* fOuter = nullptr;
  // What the outer scene had set, given back when the nested scene ends.
  d2d::TD2D_MATRIX_3X2_F fOuterTransform;
  d2d::D2D1_ANTIALIAS_MODE fOuterAntialiasMode = d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE;
  // Clips pushed while no state was saved.
  std::vector<TPush> fScenePushes;
};

}  // namespace vexo
