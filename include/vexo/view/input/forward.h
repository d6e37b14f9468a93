// The hit-testing and input types by name only, for headers that hold them.
#pragma once

#include <cstdint>

namespace vexo {

enum THitTestArea : uint8_t;
enum TSizingPointType : uint8_t;

}  // namespace vexo
