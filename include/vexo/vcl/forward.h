// Declarations of the control layer's classes, for headers that only point at them.
#pragma once

namespace vexo::vcl {

class TComponent;
class TControl;
class TWinControl;
class TScrollBar;
struct TMessage;

}  // namespace vexo::vcl
