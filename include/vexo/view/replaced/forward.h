// The replaced element classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class TControlElement;
class TIFrameElement;
class TImageElement;

}  // namespace vexo
