// The SVG shape classes. Registered for their tags so that documents hold them already; they draw
// nothing yet: each shape's geometry and painting come with the shapes themselves.
#pragma once

#include <memory>

#include "vexo/style/draw/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/svg/svg_base.h"

namespace vexo {

class VEXO_VIEW_API TSVGRectElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGRectElement, TElementClass)
};

class VEXO_VIEW_API TSVGEllipseElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGEllipseElement, TElementClass)
};

class VEXO_VIEW_API TSVGCircleElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGCircleElement, TElementClass)
};

class VEXO_VIEW_API TSVGArcElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGArcElement, TElementClass)
};

class VEXO_VIEW_API TSVGLineElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGLineElement, TElementClass)
};

class VEXO_VIEW_API TSVGPathElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGPathElement, TElementClass)

 public:
  TSVGPathElement();
  ~TSVGPathElement() override;

  // The path's geometry in user units; null while it has none.
  std::unique_ptr<THtPath> BasePath;
};

class VEXO_VIEW_API TSVGPolyLineElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGPolyLineElement, TElementClass)
};

class VEXO_VIEW_API TSVGTextElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGTextElement, TElementClass)
};

class VEXO_VIEW_API TSVGImageElement : public TSVGBaseElement {
  VEXO_CLASS_META(TSVGImageElement, TElementClass)
};

}  // namespace vexo
