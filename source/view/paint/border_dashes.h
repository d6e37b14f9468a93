// How a dotted or dashed border side is cut into marks along its length, spaced as browsers space
// them: a mark at each end and even gaps between.
#pragma once

#include <limits>
#include <vector>

#include "vexo/style/values/border.h"

namespace vexo {

// A mark from Start to Start + Length along the side, counted from the side's start.
struct TBorderMark {
  float Start;
  float Length;
};

// The marks of a side Length pixels long and Width thick. Round: the marks are dots as wide as the
// side; else square-ended dashes across the side's whole width.
struct TBorderMarks {
  bool Round = false;
  std::vector<TBorderMark> Marks;
};

// Dotted sides thicker than 3 pixels are round dots, thinner ones square dots, one-pixel dots on
// whole pixels counted back from the side's end; dashes are twice the width long with a gap of one
// width, or three widths with a gap of two on sides thinner than 3 pixels. A side too short for two marks is
// one solid mark. Only the marks that reach into From..To along the side are given, so a side far longer than
// the canvas costs what shows of it.
TBorderMarks BorderMarks(TLineStyle Style, float Length, float Width, float From = 0,
                         float To = std::numeric_limits<float>::infinity());

// True for the styles drawn as marks along the side: dotted and dashed.
bool DrawsInMarks(TLineStyle Style);

}  // namespace vexo
