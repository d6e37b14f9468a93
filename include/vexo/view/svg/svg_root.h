// TSVGElement, the "svg" root: a replaced element sized by its width, height and viewBox, which
// maps the user coordinates of its children onto its content box with one matrix.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/svg/svg_style.h"

namespace vexo {

class VEXO_VIEW_API TSVGElement : public TElement {
  VEXO_CLASS_META(TSVGElement, TElementClass)

 public:
  TSVGElement();
  ~TSVGElement() override;

  // An "a" child is an SVG link; other tags as the registry has them.
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override;
  const TElementStyleClass* GetStyleClass() override;
  // A nested root's rectangles are in its parent's user units.
  float GetRealLeft() const override;
  float GetRealTop() const override;
  float GetSurfaceLeft() const override;
  float GetSurfaceTop() const override;
  void ParseAttribute(const String& Param, const String& Value) override;
  bool IsReplacedElement() override { return true; }
  bool LaysOutInlineAsBlock() const override { return true; }
  // A document point to the children's user units: the inverse of the drawing matrix.
  void TranslatePointtoChildren(rtl::TPointF& P) override;
  // From width, height and viewBox; the ratios are set on the way.
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  // The children through the viewBox matrix.
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  void CanvasClassChanged() override;
  // The inherited layout, then the lines of the own flow.
  bool CalcLayout() override;
  // Only when paged, nested or in view.
  void Draw(TFlow* Flow, int32_t ZIndex) override;
  bool InView() override;
  // A size the user gave is written back as the attribute first.
  void ApplyUserSize() override;

  // R, in the children's user units, on the canvas (surface coordinates).
  void TranslatetoCanvas(rtl::TRectF& R);
  // Counts one use drawn in this root's paint; false once the budget is spent.
  bool TakeUseDraw();
  // A viewBox of zero or negative width or height: nothing inside is drawn.
  bool RenderingDisabled() const { return fRenderingDisabled; }

  // The parent is an SVG element.
  bool Nested = false;
  // Left, top, left + width, top + height; all zero without a viewBox.
  rtl::TRectF ViewBox{};
  // User units to pixels.
  double VXRatio = 1;
  double VYRatio = 1;
  TSVGShapeRendering ShapeRendering = srDefault;

 private:
  // The matrix from user units to the surface: viewBox origin, ratios, content origin.
  void BuildUserMatrix(THtMatrix& M) const;
  // The cached matrix, reset; made of the canvas class when missing. Null without a canvas class.
  THtMatrix* ResetMatrix();
  bool HasViewBox() const;
  void ReadViewBox(const String& Value);

  std::unique_ptr<THtMatrix> fMatrix;
  bool fRenderingDisabled = false;
  int32_t fUseDraws = 0;
};

}  // namespace vexo
