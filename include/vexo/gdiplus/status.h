// Results of the drawing layer's calls whose outcome callers read.
#pragma once

#include <cstdint>

namespace vexo::gdip {

enum class TStatus : int32_t {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  NotTrueTypeFont = 16,
};

}  // namespace vexo::gdip
