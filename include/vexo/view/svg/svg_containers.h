// The SVG container elements: groups ("g"), links ("a" inside an svg root) and references ("use").
#pragma once

#include <cstdint>

#include "vexo/view/export.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_reference.h"

namespace vexo {

// How many uses one root's paint draws at most; the others draw nothing.
inline constexpr int32_t kSvgMaxUseDraws = 10000;

class VEXO_VIEW_API TSVGGElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGGElement, TElementClass)

 public:
  // The group's children lay out in its box.
  bool IsReplacedElement() override { return false; }
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  // A hit on any child, the last drawn first; none for a point outside a clipping ancestor.
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  bool HitTest(float X, float Y, bool SelfOnly, bool Outside) override {
    return HitTestInUserUnits(X, Y, SelfOnly, Outside);
  }
};

class VEXO_VIEW_API TSVGAElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGAElement, TElementClass)
};

class VEXO_VIEW_API TSVGUseElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGUseElement, TElementClass)

 public:
  // The element "xlink:href" names by "#id" below the container, moved by x and y. A use met
  // again inside its own drawing, and uses past the root's budget, draw nothing.
  void DrawInline(TFlow* Flow, int32_t ZIndex) override;
  // The SVG element drawn; null when the reference names none.
  TSVGBaseElement* Target();

 private:
  TSVGReference fTarget;
  bool fDrawing = false;
};

}  // namespace vexo
