// THtCanvasGDIV: the GDI canvas whose text is always set at scale 1 and drawn through the world
// transform, so that text measured for a page keeps its width on any device (printing).
#pragma once

#include <cstdint>

#include "vexo/backends/gdi/canvas.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCanvasGDIVClass : public THtCanvasGDIClass {
 public:
  using THtCanvasGDIClass::THtCanvasGDIClass;

  // THtMetaCanvasGDIV.
  const THtCanvasClass* PrintCanvasClass() const override;
  // The extent in the font at scale 1, whatever Scale; cached at scale 1 only.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
};

class VEXO_VIEW_API THtCanvasGDIV : public THtCanvasGDI {
  VEXO_CLASS_META(THtCanvasGDIV, THtCanvasGDIVClass)

 public:
  using THtCanvasGDI::THtCanvasGDI;

  // In the font at scale 1, in the current world transform, at any scale.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
};

}  // namespace vexo
