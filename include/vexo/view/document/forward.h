// The document classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class THtDocument;
class THtMouseEvent;
class TLayoutLockGuard;
struct THtElementEvent;

}  // namespace vexo
