// Declarations of the control layer's classes, for headers that only point at them.
#pragma once

namespace vexo::vcl {

class TComponent;
class TControl;
class TWinControl;
class TScrollBar;
class TEdit;
class TDateTimePicker;
class TComboBox;
class TListBox;
class TMemo;
class TFont;
class TPrintDialog;
class TPrinter;
struct TMessage;

}  // namespace vexo::vcl
