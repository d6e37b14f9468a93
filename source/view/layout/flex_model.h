// The plain model the flex algorithms work on: items and lines measured along a main and a cross
// axis, with no element behind them. Sizes are of the content box unless named outer (margin box);
// positions are offsets from the start of the container's content box along the axis, with the
// axes already turned so that the main start is where the first item goes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "vexo/style/css/css_enums.h"

namespace vexo {

inline constexpr float kFlexUnbounded = std::numeric_limits<float>::infinity();

struct TFlexItem {
  // Main axis.
  float BaseSize = 0;  // the flex base size
  float MinMain = 0;   // min and max, the automatic minimum included
  float MaxMain = kFlexUnbounded;
  float MainExtras = 0;  // margins that are not auto, borders and paddings
  float Grow = 0;
  float Shrink = 1;
  bool AutoMarginMainStart = false;
  bool AutoMarginMainEnd = false;
  float MainSize = 0;  // the resolved size
  float MainPos = 0;   // margin box start

  // Cross axis.
  float CrossSize = 0;  // hypothetical, then the used size
  float MinCross = 0;
  float MaxCross = kFlexUnbounded;
  float CrossExtras = 0;
  bool AutoMarginCrossStart = false;
  bool AutoMarginCrossEnd = false;
  bool CrossSizeAuto = true;  // may stretch
  // align-self resolved: stretch, flex-start, flex-end, center, baseline or last baseline.
  TFlexAlign Align = faStretch;
  float Baseline = 0;  // from the margin box's cross start: the first baseline, or the last one
  bool AlignsByBaseline() const { return Align == faBaseline || Align == faLastBaseline; }
  float CrossPos = 0;  // margin box start within the container

  float HypotheticalMain() const;
  float OuterHypotheticalMain() const { return HypotheticalMain() + MainExtras; }
  float OuterMain() const { return MainSize + MainExtras; }
  float OuterCross() const { return CrossSize + CrossExtras; }
};

struct TFlexLine {
  size_t First = 0;  // index of the first item
  size_t Count = 0;
  float CrossSize = 0;
  float CrossPos = 0;
  float Baseline = 0;     // the largest item baseline among baseline-aligned items
  float Descent = 0;      // the largest depth below the first baseline among those items
  float LastDescent = 0;  // the largest depth below the last baseline among last-baseline items
};

using TFlexItems = std::vector<TFlexItem>;
using TFlexLines = std::vector<TFlexLine>;

// Value within Min and Max; Min wins when they cross.
inline float ClampFlexSize(float Value, float Min, float Max) {
  return std::max(std::min(Value, Max), Min);
}

inline float TFlexItem::HypotheticalMain() const {
  return ClampFlexSize(BaseSize, MinMain, MaxMain);
}

}  // namespace vexo
