// TCSSAnimation: the clock of one running @keyframes animation of an element.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

// Filled by the computed style; the animation thread advances it with Step.
class VEXO_CORE_API TCSSAnimation {
 public:
  // Advances the clock by StepTime ms; true when a new frame begins within the step. TransitionTime
  // then holds the ms for the transition between the frames around it.
  bool Step(int32_t StepTime);

  String Name;
  int32_t Time = 0;   // duration of one iteration, ms
  int32_t Delay = 0;  // ms left before the animation starts
  TCSSTiming Timing = tmEase;
  int32_t TimePassed = 0;      // ms into the current iteration
  int32_t IterationCount = 0;  // iterations left
  bool Present = false;
  std::vector<int32_t> Steps;  // the frames' percentages, ascending
  int32_t TransitionTime = 0;
};

}  // namespace vexo
