// One line of text laid out in a layout rectangle, shared by drawing and measuring.
#pragma once

#include <string_view>

#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/string_format.h"
#include "vexo/gfx/scaled_line.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

struct TTextLine : gfx::TScaledLine {
  double Left = 0;      // where the pen starts, in world units
  double Baseline = 0;  // world units
};

// `scale` is the square root of the transform's determinant: the device size of a world unit.
TTextLine LayOutLine(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                     const TStringFormat& format, double scale);

// The font's ascent as its share of the line height: em x CellAscent x LineSpacing /
// ((CellAscent + CellDescent) x EmHeight).
double AscentShare(const TFont& font);

}  // namespace vexo::gdip
