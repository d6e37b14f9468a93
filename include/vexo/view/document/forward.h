// The document classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class THtDocument;
struct THtElementEvent;

}  // namespace vexo
