// The surface classes by name, for headers that only pass them on.
#pragma once

namespace vexo {

class TSurface;
class THtImages;

}  // namespace vexo
