// THtCanvas, the device-independent drawing surface, and its class reference THtCanvasClass.
//
// A back-end derives its canvas from THtCanvas and its metaclass from THtCanvasClass, overriding
// the class operations (its companions, flags, fonts, measuring) there:
//   class TMyCanvasClass : public THtCanvasClass { ... overrides ... };
//   class TMyCanvas : public THtCanvas { VEXO_CLASS_META(TMyCanvas, TMyCanvasClass) ... };
//   VEXO_IMPLEMENT_CLASS_OF(TMyCanvas, THtCanvas, TMyCanvasClass)
// A derived canvas that overrides one form of an overloaded operation (IntersectClip,
// FillRectangle, DrawRectangle) writes `using THtCanvas::Name;` to keep the other forms callable
// through its own type.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/base/interned_string.h"
#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/bitmap.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/page.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/style/draw/text_object.h"
#include "vexo/style/draw/text_runs.h"

namespace vexo {

enum THtCanvasFlag : uint8_t {
  hcfNeedBuffer,
  hcfCacheTextWidth,
  hcfScaleCanvasDrawing,
  hcfSupportsTextLayouts,
  hcfSupportsSimpleLayouts,
  hcfFullRepaint
};
using THtCanvasFlags = rtl::TSet<THtCanvasFlag, 8>;

struct VEXO_CORE_API THtShadowProps {
  rtl::TRectF R;
  float MaxBorderRadius = 0;
  bool OneBorderRadius = false;
  float HOffset = 0;
  float VOffset = 0;
  float Blur = 0;
  uint32_t Color = 0;
  uint8_t Opacity = 0;
  bool Inset = false;
};

VEXO_CORE_API THtShadowProps CreateShadowProps(const rtl::TRectF& R, float MaxBorderRadius,
                                               bool OneBorderRadius, float HOffset, float VOffset, float Blur,
                                               uint32_t Color, uint8_t Opacity, bool Inset);

// A colour transform of image pixels; [3][3] is the alpha factor.
using THtColorMatrix = std::array<std::array<float, 5>, 5>;
using PHtColorMatrix = THtColorMatrix*;

using TRenderPDFPageEvent = std::function<void(rtl::TObject* Sender, int32_t Page)>;

// (Left, Top, Left + Width, Top + Height).
VEXO_CORE_API rtl::TRectF MakeRectF(float Left, float Top, float Width, float Height);

// The tiles DoFillImage draws over R: Columns x Rows tiles from (Left, Top) on, the first at or
// before R's corner. None (0 x 0) for a tile of no usable size, an unusable origin or too many tiles.
struct THtTiling {
  double Left = 0;
  double Top = 0;
  int64_t Columns = 0;
  int64_t Rows = 0;
  bool Empty() const { return Columns <= 0 || Rows <= 0; }
};
VEXO_CORE_API THtTiling HtTiling(float TileWidth, float TileHeight, const rtl::TRectF& R,
                                 const rtl::TPointF& Origin, bool RepeatX, bool RepeatY);

// ALength characters from the 1-based AFirstChar, cut to the string; a negative length is the rest.
VEXO_CORE_API std::u16string_view HtTextRange(const String& s, int32_t AFirstChar, int32_t ALength);

// The class operations of a canvas class; the virtual constructor is CreateFromCanvas.
class VEXO_CORE_API THtCanvasClass : public THtClassOf<THtCanvas, const rtl::TObject*> {
 public:
  using THtClassOf::THtClassOf;

  // ACanvas is the device object a back-end wraps.
  THtCanvas* CreateFromCanvas(const rtl::TObject* ACanvas) const { return Create(ACanvas); }

  virtual const THtBrushClass* BrushClass() const;
  virtual const THtPenClass* PenClass() const;
  virtual const THtFontClass* FontClass() const;
  virtual const THtImageClass* ImageClass() const;
  // THtMatrix and THtPath are abstract: every back-end answers concrete classes.
  virtual const THtMatrixClass* MatrixClass() const;
  virtual const THtPathClass* PathClass() const;
  virtual const THtPageClass* PageClass() const;
  virtual const THtCanvasClass* PrintCanvasClass() const { return this; }
  virtual const THtBitmapClass* BitmapClass() const;
  virtual THtCanvasFlags GetFlags() const;
  // Opens FontFile (a resolved file name, regular files only) for shared reading and hands the
  // stream to RegisterCustomFontData; nothing when there is no such file.
  virtual void RegisterCustomFont(const String& FontName, const String& FontFile) const;
  virtual void RegisterCustomFontData(const String& /*FontName*/, rtl::TStream& /*FontStream*/) const {}
  // Adds the installed family names.
  virtual void GetFonts(rtl::TStrings& /*List*/) const {}
  // The font is owned by the back-end's font cache.
  virtual THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                           float ScaleFactor) const;
  // GetFont for a family kept interned, as styles keep theirs: a back-end's cache finds it by the
  // family's identity instead of its text. The base asks GetFont.
  virtual THtFont* GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                                   float ScaleFactor) const;
  virtual bool HasFont(const String& FontName) const;
  virtual rtl::TBytes ImageListItemtoBytes(const rtl::TObject* /*ImageList*/, int32_t /*Index*/) const {
    return {};
  }
  virtual String ImageListItemtoString(const rtl::TObject* /*ImageList*/, int32_t /*Index*/) const {
    return {};
  }
  // Width of ALength characters of s from the 1-based AFirstChar.
  virtual float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                              int32_t ALength) const;
  // Appends the runs covering s to Runs, each made by RunClass (THtTextRun when null); the same
  // for every back-end, never overridden.
  void SplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass) const;
  virtual bool PointInPath(float /*x*/, float /*y*/, const THtPath& /*Path*/) const { return false; }
  // w is the stroke width of the hit test.
  virtual bool PointOnPath(float /*x*/, float /*y*/, const THtPath& /*Path*/, float /*w*/) const {
    return false;
  }
  // Whether SavetoPDFStream writes a document.
  virtual bool CanSavetoPDF() const { return false; }
};

// Back-ends set these at start-up; null until then.
VEXO_CORE_API extern std::atomic<const THtCanvasClass*> HtDefaultCanvasClass;
VEXO_CORE_API extern std::atomic<const THtCanvasClass*> HtFMXDefaultCanvasClass;

class VEXO_CORE_API THtCanvas : public rtl::TObject {
  VEXO_CLASS_META(THtCanvas, THtCanvasClass)

 public:
  explicit THtCanvas(const rtl::TObject* /*ACanvas*/) {}
  ~THtCanvas() override;
  THtCanvas(const THtCanvas&) = delete;
  THtCanvas& operator=(const THtCanvas&) = delete;

  // Creates the root matrix as the identity of the class's MatrixClass.
  virtual void AfterConstruction();

  // 0-based; rtl::ERangeError outside the page list.
  virtual THtPage& GetPage(int32_t Index) const;

  // Scene
  virtual void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                          float OffsetY, float AScale);
  // Root matrix: p -> (p + offset) * scale.
  virtual void EndScene();
  // What a scene nested in this one (a frame's page) is drawn onto, so that it draws through this
  // canvas's current clip; null: nothing shared, the nested scene takes this canvas's own target.
  virtual const rtl::TObject* NestedSceneTarget() const { return nullptr; }
  // Root matrix: p -> p * AScale + (Left + AScale * OffsetX, Top + AScale * OffsetY).
  virtual void UpdateRootMatrix(const rtl::TRect& AViewPort, float OffsetX, float OffsetY, float AScale);
  virtual void CachedDraw(const rtl::TObject* /*Canvas*/, const rtl::TRectF& /*R*/, float /*DocOffsetX*/,
                          float /*DocOffsetY*/, uint32_t /*BackgroundColor*/, float /*ADocScale*/) {}

  // State and clipping
  virtual void SaveState() {}
  virtual void RestoreState() {}
  virtual void IntersectClip(const rtl::TRectF& /*R*/) {}
  virtual void IntersectClip(const THtPath& /*ClipPath*/) {}
  virtual void SetClip(const rtl::TRectF& /*R*/) {}
  virtual void SetSmoothingMode(bool /*Smooth*/) {}
  virtual void SetCompositingMode(bool /*ModeOver*/) {}
  // Whether BeginGroup opens a layer on the canvas as it is now; where it cannot, a caller draws
  // each shape at the opacity itself.
  virtual bool CanGroup() const { return false; }
  // Opens a transparent layer that takes what is drawn up to the matching EndGroup, which lays it
  // onto the canvas at Opacity as one picture: overlapping drawings inside do not show through each
  // other.
  virtual void BeginGroup() {}
  virtual void EndGroup(float /*Opacity*/) {}

  // Paths: everything else is drawn through these two.
  virtual void DrawPath(const THtPen& Pen, const THtPath& Path) = 0;
  // With the path's fill mode.
  virtual void FillPath(const THtBrush& Brush, const THtPath& Path) = 0;

  // Shapes, each one primitive in a path of the class's PathClass
  virtual void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2);
  virtual void DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                       float SweepAngle);
  // Only recorded images (IsMeta); any other image is the back-end's.
  virtual void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity);
  // A background layer in the box R: the tile sized (cover, contain or the given sizes) and placed as
  // Background says, then drawn once or tiled to the right of and below its place. The origin
  // deltas shift the tiling phase (a fixed background's scroll offsets). Images below 1 pixel and
  // tiles of no usable size draw nothing.
  virtual void FillImage(const rtl::TRectF& R, const THtImage& Image, float OriginDeltaX, float OriginDeltaY,
                         const TElementBackground& Background, float Opacity, float Radius);
  // Sweeps 359.9 degrees; DrawEllipse sweeps 360.
  virtual void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h);
  virtual void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h);
  virtual void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h);
  virtual void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h);
  // Four arcs and four lines, or one ellipse when the radii cover the inner box.
  virtual void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY);
  virtual void FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY);

  // Default form-control glyphs
  virtual void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled);
  virtual void DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled);
  virtual void DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled);
  // A zig-zag along y1 from x1 to x2 (y2 is not used).
  virtual void DrawWavyLine(float x1, float y1, float x2, float y2, const THtPen& Pen);

  // Text: ALength characters from the 1-based AFirstChar; a negative ALength means the rest.
  virtual void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                          int32_t ALength, bool RTL, bool Ellipsis) = 0;
  // None in the base: callers fall back to DrawString.
  virtual std::unique_ptr<THtTextObject> CreateTextObject(const String& s, const THtFont& Font,
                                                          const rtl::TRectF& R, int32_t AFirstChar,
                                                          int32_t ALength, bool RTL, bool Ellipsis);
  virtual void DrawTextObject(const THtTextObject& /*TextObject*/, const rtl::TRectF& /*R*/,
                              const THtFont& /*Font*/) {}
  virtual void DrawLink(const rtl::TRectF& /*R*/, const String& /*Href*/, bool /*IsAnchor*/) {}

  // Transforms, through MatrixTransform with Add set
  virtual void ScaleTransform(float XScale, float YScale);
  // Nothing when both offsets are within 0.0001 of 0.
  virtual void TranslateTransform(float XOffset, float YOffset);
  virtual void RotateTransform(float Angle);
  // Combines M with the current transform when Add, else replaces it; the caller keeps M.
  virtual void MatrixTransform(const THtMatrix& /*M*/, bool /*Add*/) {}

  // Effects
  virtual void DrawShadow(const THtPath& /*Path*/, const THtShadowProps& /*Props*/) {}
  // The string in ShadowColor moved by the offsets, then in the font's own colour; the font's
  // colour is set back however DrawString ends.
  virtual void DrawTextShadow(const String& s, const rtl::TRectF& R, THtFont& Font, bool RTL, bool Ellipsis,
                              float HOffset, float VOffset, float Blur, uint32_t ShadowColor);
  virtual void BlurRect(const rtl::TRectF& /*R*/, const THtPath* /*BorderPath*/, float /*BlurRadius*/) {}
  virtual void CopyRect(const rtl::TRectF& /*RSource*/, const rtl::TRectF& /*RDest*/) {}
  virtual void SetImageColorMatrix(const THtColorMatrix& CM);

  // Paged output
  virtual void BeginPaging(float APageWidthMM, float APageHeightMM, int32_t ADPI);
  virtual void EndPaging() {}
  virtual void NewPage(TCSSOrientation Orientation);
  virtual bool Print(rtl::TObject* PrintDialog, const String& Title) = 0;
  // Writes through a temporary beside FileName that replaces it only on success; raises
  // "PDF is not implemented for class ..." without touching the file when the class has no writer.
  virtual void SavetoPDF(const String& FileName);
  virtual void SavetoPDFStream(rtl::TStream& Stream);

  void FillRectangle(const THtBrush& Brush, const rtl::TRectF& R);
  void DrawRectangle(const THtPen& Pen, const rtl::TRectF& R);

  int32_t GetPageCount() const { return static_cast<int32_t>(fPages.size()); }
  int32_t PageCount() const { return GetPageCount(); }
  bool HasImageMatrix() const { return fImageColorMatrix != nullptr; }
  const THtColorMatrix* ImageColorMatrix() const { return fImageColorMatrix.get(); }
  int32_t PageHeightPixels() const { return FPageHeightPixels; }
  int32_t PageWidthPixels() const { return FPageWidthPixels; }
  int32_t DPI() const { return FDPI; }
  bool Paged() const { return fPaged; }
  bool Cached() const { return fCached; }
  bool NeedCacheUpdate() const { return fNeedCacheUpdate; }
  void SetNeedCacheUpdate(bool Value) { fNeedCacheUpdate = Value; }
  const TRenderPDFPageEvent& OnRenderPDFPage() const { return fOnRenderPDFPage; }
  void SetOnRenderPDFPage(TRenderPDFPageEvent Value) { fOnRenderPDFPage = std::move(Value); }

  // Document to device coordinates, owned by the canvas.
  std::unique_ptr<THtMatrix> RootMatrix;
  rtl::TPointF RootOffset;

 protected:
  // Tiles the image over R from the phase given by Origin, rows outer; back-ends fill natively.
  virtual void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                           const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                           float Radius);

  // Clips to R and maps an image drawn at its own size onto it: moved to R's corner and, when R's
  // rounded width differs from the image's, scaled by one factor for both axes (a page keeps its
  // proportions). The caller saves and restores the state around it.
  void PlaceImage(const THtImage& Image, const rtl::TRectF& R);

  // Temporaries through the class's own companions.
  std::unique_ptr<THtPath> NewShapePath() const;
  std::unique_ptr<THtPen> NewPen(uint32_t AColor, float AWidth) const;
  std::unique_ptr<THtBrush> NewBrush(uint32_t AColor) const;
  std::unique_ptr<THtMatrix> NewMatrix(float m11, float m12, float m21, float m22, float dx, float dy) const;

  int32_t FPageHeightPixels = 0;
  int32_t FPageWidthPixels = 0;
  float FPageWidthMM = 0;
  float FPageHeightMM = 0;
  int32_t FDPI = 0;
  bool fPaged = false;
  std::vector<std::unique_ptr<THtPage>> fPages;
  bool fCached = false;
  bool fNeedCacheUpdate = false;
  std::unique_ptr<THtColorMatrix> fImageColorMatrix;
  float FScale = 1;
  float FOffsetX = 0;
  float FOffsetY = 0;
  TRenderPDFPageEvent fOnRenderPDFPage;

 private:
  const THtCanvasClass& Meta() const { return *ClassTypeAs<THtCanvasClass>(); }
  void ResetRootMatrix(float Scale, float dx, float dy);

  // Recorded images playing on this canvas, to stop self-referencing lists.
  int32_t fImageDepth = 0;
};

}  // namespace vexo
