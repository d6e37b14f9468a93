// The element tree's classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class TElement;
class TElementClass;
class TElementList;
class TElementStyle;
class TLayoutDepthGuard;

}  // namespace vexo
