// TGPMeasureClass: the process-wide context text is measured in, and the canvas's measuring.
#pragma once

#include <memory>
#include <string_view>

#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/string_format.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TGPMeasureClass {
 public:
  TGPMeasureClass();

  // Advance width of the whole text in unscaled pixels, shaped at Scale (0 keeps the last scale).
  float Measure(std::u16string_view Text, const gdip::TFont& Font, float Scale);
  // NoClip, NoWrap, MeasureTrailingSpaces and NoFitBlackBox, trimming none.
  const gdip::TStringFormat& Format() const { return SF; }
  float Scale() const { return fScale; }

 private:
  // Changes the transform only when the scale changes.
  void SetScale(float Value);

  float fScale = 1;
  gfx::TBitmap32 B;
  gdip::TGraphics G;
  gdip::TStringFormat SF;
};

}  // namespace vexo
