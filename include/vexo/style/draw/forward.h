// The drawing model's classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseSurface;

}  // namespace vexo
