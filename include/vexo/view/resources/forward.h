// The resource classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class THtScriptAdapter;

}  // namespace vexo
