// TSVGBaseElement, the base of every SVG element but the root and the foreign object: its
// presentation attributes, its container (the nearest svg root), its clip path, and the pens and
// brushes the shapes paint with.
#pragma once

#include <memory>
#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/svg/forward.h"
#include "vexo/view/svg/svg_reference.h"

namespace vexo {

class THtCanvasStateScope;

class VEXO_VIEW_API TSVGBaseElement : public TElement {
  VEXO_CLASS_META(TSVGBaseElement, TElementClass)

 public:
  TSVGBaseElement();

  const TElementStyleClass* GetStyleClass() override;
  // The nearest svg ancestor, else the document.
  void FindContainer() override;
  void ParseAttribute(const String& Param, const String& Value) override;
  bool IsReplacedElement() override { return true; }
  // Shapes are hit by their geometry in the user space their root maps points into, which the box
  // does not bound: anywhere.
  rtl::TRectF OwnHitReach() override;
  // In user units: the origin keywords against the outer box, else the origin lengths.
  void GetTransformOrigin(float& OX, float& OY) override;
  // The children, inside the clip path when one is named.
  void DrawInline(TFlow* Flow, int32_t ZIndex) override;
  // The element adds no box of its own; its children add theirs.
  void CalcBoxes(TFlow* Flow) override;
  bool CalcLayout() override;
  // The cascade, then "dx", "dy" and "offset" read into the style.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;

  // The style as the SVG style it always is.
  TSVGElementStyle& SvgStyle() const;
  // The fill colour with its opacities; 0 without a fill.
  uint32_t BrushColor() const;
  bool HasFill() const;
  bool HasStroke() const;
  // Brush gets the fill colour, or is made of the canvas class's brush class when missing and the
  // colour shows; a fill by URL makes the gradient instead.
  void CheckBrush(std::unique_ptr<THtBrush>& Brush);
  // The same for the stroke, with its width and dashes.
  void CheckPen(std::unique_ptr<THtPen>& Pen);
  // The transform list Text as a matrix of the document's canvas class; null without items.
  std::unique_ptr<THtMatrix> CreateTransformMatrix(const String& Text) const;
  // The linear or radial gradient a fill by URL names, for this shape's bounds; null when the
  // element is in no svg root or the URL names nothing.
  virtual std::unique_ptr<THtBrush> CreateRadialBrush();

  // The id a "clip-path" attribute names; empty without one.
  const String& ClipPathId() const { return fClipPathId; }
  // The "path" of the named clip path; null when none is found.
  TElement* ClipPathElement();
  // The bounds of the shape in user units, set by the shapes.
  rtl::TRectF ShapeBounds{};

 protected:
  // TElement::HitTest without the offsets it finds by walking the ancestors: shapes and groups
  // answer in user units and never read them.
  bool HitTestInUserUnits(float X, float Y, bool SelfOnly, bool Outside);
  // Each child that is no text and is displayed, drawn on layer ZIndex.
  void DrawChildren(int32_t ZIndex);
  // The canvas clipped to the named clip path (State restores it); false when the clip path lets
  // nothing through.
  bool ClipToPath(THtCanvas& G, std::optional<THtCanvasStateScope>& State);

 private:
  String fClipPathId;
  String fDX, fDY, fOffset;
  TSVGReference fClipPath;
};

// The id "clip-path" names: after the first "#" up to the first ")"; empty without a "#".
VEXO_VIEW_API String HtSvgClipPathId(const String& Value);

}  // namespace vexo
