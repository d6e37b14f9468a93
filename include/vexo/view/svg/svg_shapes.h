// The SVG shapes: rectangles, ellipses and circles, lines, paths, polylines and polygons, text and
// images. Each keeps its geometry in its style's boxes (or its path), draws in user units through
// the document's canvas and answers hit tests in its parent's user units.
#pragma once

#include <memory>

#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/svg/svg_base.h"

namespace vexo {

// "x", "y", "width", "height" as left, top, width and height; "rx" and "ry" as corner radii.
class VEXO_VIEW_API TSVGRectElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGRectElement, TElementClass)

 public:
  void ParseAttribute(const String& Param, const String& Value) override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
  // The children, then the rectangle with a brush and pen of this paint only.
  void Draw(TFlow* Flow, int32_t ZIndex) override;

  // (left, top, left + width, top + height) in pixels.
  rtl::TRectF Bounds() const;

  float rx = 0;
  float ry = 0;
};

// "cx", "cy" as left and top, the radii "rx", "ry" as width and height.
class VEXO_VIEW_API TSVGEllipseElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGEllipseElement, TElementClass)

 public:
  TSVGEllipseElement();
  ~TSVGEllipseElement() override;

  void ParseAttribute(const String& Param, const String& Value) override;
  void DrawInline(TFlow* Flow, int32_t ZIndex) override;
  void CanvasClassChanged() override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
  // The radii from the style; the outer rectangle around the centre.
  void CalcBoxes(TFlow* Flow) override;

  std::unique_ptr<THtBrush> Brush;
  std::unique_ptr<THtPen> Pen;
  float rx = 0;
  float ry = 0;
};

// "r" gives both radii.
class VEXO_VIEW_API TSVGCircleElement : public TSVGEllipseElement {
  VEXO_CLASS_META(TSVGCircleElement, TElementClass)

 public:
  void ParseAttribute(const String& Param, const String& Value) override;
};

// Registered for no tag; draws nothing.
class VEXO_VIEW_API TSVGArcElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGArcElement, TElementClass)

 public:
  void ParseAttribute(const String& Param, const String& Value) override;
  void Draw(TFlow* Flow, int32_t ZIndex) override;
};

// "x1", "y1", "x2", "y2" as left, top, right and bottom, read as coordinates.
class VEXO_VIEW_API TSVGLineElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGLineElement, TElementClass)

 public:
  void ParseAttribute(const String& Param, const String& Value) override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
  // The children, then the line with a pen of this paint only.
  void Draw(TFlow* Flow, int32_t ZIndex) override;

  // The end points (x1, y1) and (x2, y2) as a rectangle's corners.
  rtl::TRectF Ends() const;
};

// "d" as the path's geometry.
class VEXO_VIEW_API TSVGPathElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGPathElement, TElementClass)

 public:
  TSVGPathElement();
  ~TSVGPathElement() override;

  void ParseAttribute(const String& Param, const String& Value) override;
  // Each paint forgets the last hit: the transform is made again and the place may have changed.
  void Draw(TFlow* Flow, int32_t ZIndex) override;
  void DrawInline(TFlow* Flow, int32_t ZIndex) override;
  // The cached objects go; the path is parsed again for the new canvas class.
  void CanvasClassChanged() override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  // The pixel of the last hit test answers from the element's own fields, without its style.
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override;
  // The inherited style, then the kept brush and pen take its colours and width; the last hit is
  // forgotten, as the style may have moved, hidden or refilled the shape.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;

  // SVG path data as the new BasePath, of the document canvas class; the bounds become its own.
  // Kept as text while no canvas class is bound, and parsed when one is.
  void ParsePath(const String& APath);
  // BasePath, parsed first when the data is waiting for a canvas class; null without geometry.
  THtPath* Geometry();

  std::unique_ptr<THtBrush> Brush;
  std::unique_ptr<THtPen> Pen;
  // The path's geometry in user units; null while it has none.
  std::unique_ptr<THtPath> BasePath;

 private:
  // The point of the last hit test in whole pixels, its answer and whether the shape was visible;
  // cleared by a new path, a restyle and each paint.
  void ForgetHit() { fHitKnown = false; }

  String fData;
  rtl::TPoint fLastHit{};
  bool fLastAnswer = false;
  bool fLastVisible = false;
  bool fHitKnown = false;
};

// "points" as the path "M" + points, closed for "polygon".
class VEXO_VIEW_API TSVGPolyLineElement : public TSVGPathElement {
  VEXO_CLASS_META(TSVGPolyLineElement, TElementClass)

 public:
  void ParseAttribute(const String& Param, const String& Value) override;
};

// "text" lays out its text in a flow of its own from (x, y), the baseline at y; "tspan" in its
// text's flow, moved by its own x, y, dx and dy.
class VEXO_VIEW_API TSVGTextElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGTextElement, TElementClass)

 public:
  // "text" lays out its children in its own flow, then places the lines; "tspan" adds its
  // children to the flow it is given.
  void CalcBoxes(TFlow* Flow) override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
  // The tspans, then the own text's line blocks in this element's own layer.
  void Draw(TFlow* Flow, int32_t ZIndex) override;

 private:
  // The line blocks moved to the anchor, the baseline at "y" and the tspans' places and shifts.
  void PlaceBlocks(TFlow& Flow);
};

// "src" or "xlink:href" as the URL of an image from the document's cache, drawn at (x, y) at its
// size, or at "width" and "height" keeping its ratio where one is auto.
class VEXO_VIEW_API TSVGImageElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGImageElement, TElementClass)

 public:
  TSVGImageElement();
  ~TSVGImageElement() override;

  void ParseAttribute(const String& Param, const String& Value) override;
  bool IsReplacedElement() override { return true; }
  // The image in this element's own layer, inside its clip path: the inherited Draw reaches it
  // with the element's transform applied.
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  void CanvasClassChanged() override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
  void CalcBoxes(TFlow* Flow) override;

  // The image at R's top left at the content size, when in view.
  virtual void DrawImage(const rtl::TRectF& R);
  // Binds the image of Url from the document's cache; Url is cleared when it has none.
  void LoadImage();
  // The image's next animation frame when it is loaded.
  bool NextFrame(int32_t StepTime);
  // The content size from the image, the zoom and the CSS sizes.
  void CalcImageSize();

  String Url;
  // The cache owns the image; the reference keeps it valid while bound.
  rtl::TRefPtr<THtImage> HI;

 private:
  bool ImageLoaded() const;
  // (left, top) with the content size.
  void PlaceOuterRect();
};

}  // namespace vexo
