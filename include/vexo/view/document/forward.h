// The document classes by name only, for headers that hold pointers to them.
#pragma once

#include <cstdint>

namespace vexo {

class THtDocument;
class TFormValuesList;
class THtMouseEvent;
class TLayoutLockGuard;
struct THtElementEvent;
// How selection handles and resize balls look; defined in document.h.
enum THtSelectHandleStyle : uint8_t;

}  // namespace vexo
