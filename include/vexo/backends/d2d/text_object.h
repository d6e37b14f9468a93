// THtTextObjectDX: one line of text prepared by the Direct2D canvas, with coloured, styled and
// underlined ranges.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/d2d/text_layout.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/text_object.h"
#include "vexo/view/export.h"

namespace vexo {

class THtCanvasDX;

class VEXO_VIEW_API THtTextObjectDX : public THtTextObject {
 public:
  // A range DrawTextObject underlines; 1-based as given.
  struct TUnderline {
    int32_t ustart = 0;
    int32_t ulength = 0;
    uint32_t ucolor = 0;
  };

  explicit THtTextObjectDX(THtCanvasDX* AOwner) : Owner(AOwner) {}

  // The range keeps its colour whatever scene draws it, and is not faded by the font's opacity.
  void SetColor(uint32_t Color, int32_t FirstChar, int32_t Length) override;
  // Weight 700 for bold, else 300 for light, else 200 for ultra-light, else 400; italic or normal;
  // struck out exactly when hfsStrikeOut is given. An underline is only noted for DrawTextObject.
  void SetStyle(THtFontStyles Style, int32_t FirstChar, int32_t Length, uint32_t AUnderlineColor) override;
  // thJustify spreads the free width of the line over its blanks; others change nothing.
  void SetAlignment(THAlign Align) override;

  // Null when the layout was refused: the object then draws nothing.
  rtl::TRefPtr<d2d::TTextLayout> Layout;
  std::vector<TUnderline> Underlines;
  // The canvas that made the object; not owned.
  THtCanvasDX* Owner;
};

}  // namespace vexo
