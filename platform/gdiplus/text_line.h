// One line of text laid out in a layout rectangle, shared by drawing and measuring.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/string_format.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

struct TTextLine {
  std::u16string Text;  // what is drawn: the text, or its head and "…" when trimmed
  std::shared_ptr<const gfx::TShapedText> Shaped;  // at the device size; advances in device pixels
  double Scale = 1;                                // device pixels per world unit
  double Left = 0;                                 // where the pen starts, in world units
  double Baseline = 0;                             // world units
  double Width() const { return Shaped->Width / Scale; }
};

// `scale` is the square root of the transform's determinant: the device size of a world unit.
TTextLine LayOutLine(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                     const TStringFormat& format, double scale);

// The logical starts of the shaped text's clusters, in order.
std::vector<uint32_t> ClusterStarts(const gfx::TShapedText& shaped);

// The font's ascent as its share of the line height: em x CellAscent x LineSpacing /
// ((CellAscent + CellDescent) x EmHeight).
double AscentShare(const TFont& font);

}  // namespace vexo::gdip
