// THtMetaCanvas: a canvas that draws nothing but records each call into a display list, which
// replays later on any canvas, also one of another back-end.
//
// Fonts, measuring, companions and hit tests come from the reference back-end (RefCanvas), read at
// every call. Lists are counted and shared: the canvas holds the list it records into, each page
// holds its own, and images made of pages or recordings hold theirs, so none outlives another's
// need. Unpaged, the list is made by BeginScene (or by the first record) and taken through Meta;
// paged, each page's list becomes the current one as the page begins.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

class VEXO_CORE_API THtMetaCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  // HtFMXDefaultCanvasClass when set, else HtDefaultCanvasClass; rtl::Exception "No default canvas
  // class is set" when neither is.
  virtual const THtCanvasClass* RefCanvas() const;

  const THtBrushClass* BrushClass() const override;
  const THtPenClass* PenClass() const override;
  const THtFontClass* FontClass() const override;
  const THtImageClass* ImageClass() const override;
  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  // THtPageMeta.
  const THtPageClass* PageClass() const override;
  const THtBitmapClass* BitmapClass() const override;
  // The reference's flags without hcfSupportsTextLayouts: a recording keeps no prepared layouts.
  THtCanvasFlags GetFlags() const override;
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override;
  void RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const override;
  void GetFonts(rtl::TStrings& List) const override;
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  bool HasFont(const String& FontName) const override;
  rtl::TBytes ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const override;
  String ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const override;
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
  bool PointInPath(float x, float y, const THtPath& Path) const override;
  bool PointOnPath(float x, float y, const THtPath& Path, float w) const override;
};

class VEXO_CORE_API THtMetaCanvas : public THtCanvas {
  VEXO_CLASS_META(THtMetaCanvas, THtMetaCanvasClass)

 public:
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  // No list yet.
  explicit THtMetaCanvas(const rtl::TObject* ACanvas) : THtCanvas(ACanvas), fCanvas(ACanvas) {}

  // Makes the list when there is none, before recording the scale (when AScale is not 1) and the
  // viewport's offset (when it is not at the origin).
  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override;

  // Recorded
  void SaveState() override;
  void RestoreState() override;
  void IntersectClip(const rtl::TRectF& R) override;
  void IntersectClip(const THtPath& ClipPath) override;
  // Whatever Add: replay always combines.
  void MatrixTransform(const THtMatrix& M, bool Add) override;
  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  void FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  // The image is shared with the record: it must be reference counted.
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;
  void FillImage(const rtl::TRectF& R, const THtImage& Image, float OriginDeltaX, float OriginDeltaY,
                 const TElementBackground& Background, float Opacity, float Radius) override;
  // Nothing for no characters, a font of opacity 0 or a colour of alpha 0; the characters are
  // copied (clamped to the string), no-break spaces as spaces, with the font's colours now.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override;
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;

  // Paging: each new page's list becomes the current list.
  void NewPage(TCSSOrientation Orientation) override;
  // Puts the page count in place of every "$$|$#" in the text records of every page, in as many
  // characters as it has.
  void EndPaging() override;
  // Only back-ends' print canvases print: raises rtl::EAbstractError.
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // Hands every page to the exporter until it answers false, between BeginDocument and
  // EndDocument; EndDocument runs also when a page raised, and the exception goes on.
  void ExportTo(THtPagedExporter& AExporter);

  // The list being recorded; null before the first scene, page or record.
  const rtl::TRefPtr<THtMetaList>& Meta() const { return fList; }
  void SetMeta(rtl::TRefPtr<THtMetaList> Value) { fList = std::move(Value); }

 protected:
  // Appends to the current list, made first when there is none.
  void Record(std::unique_ptr<THtMetaCanvasRec> Rec);
  // Puts Count in place of every "$$|$#" in the text records of every page.
  void PutPageCount(const String& Count);

  rtl::TRefPtr<THtMetaList> fList;
  // The device object the canvas was made on, for derived print canvases.
  const rtl::TObject* fCanvas;
};

}  // namespace vexo
