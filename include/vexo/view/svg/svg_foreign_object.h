// TSVGForeignObject, the "foreignobject" element: HTML content laid out and drawn as ordinary
// elements, in a box placed in the user units of its svg root.
//
// Layout gives the box and its content document coordinates from the root's padding box on; the
// element draws and hit-tests them shifted back by that origin, so that they are user units
// under the root's matrix.
#pragma once

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TSVGForeignObject : public TElement {
  VEXO_CLASS_META(TSVGForeignObject, TElementClass)

 public:
  // The nearest svg root, else the document.
  void FindContainer() override;
  // The box is hit in the root's user units.
  float GetRealLeft() const override;
  float GetRealTop() const override;
  // User units to the coordinates layout gave the content.
  void TranslatePointtoChildren(rtl::TPointF& P) override;
  // The box and its content shifted into user units.
  void DrawBlock(TFlow* Flow, int32_t ZIndex) override;
  void ParseAttribute(const String& Param, const String& Value) override;
  void GetTransformOrigin(float& OX, float& OY) override;
  // Always positioned absolutely, at x and y (0 when not given).
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;

 private:
  // Inside an svg root: its rectangles are user units.
  bool InUserUnits() const;
};

}  // namespace vexo
