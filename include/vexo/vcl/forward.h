// Declarations of the control layer's classes, for headers that only point at them.
#pragma once

namespace vexo::vcl {

class TComponent;
class TControl;
class TWinControl;
class TCustomForm;
class TForm;
class TApplication;
class TTimer;
class TScrollBar;
class TEdit;
class TDateTimePicker;
class TComboBox;
class TListBox;
class TMemo;
class TFont;
class TMetafile;
class TPrintDialog;
class TPrinter;
class TPopupMenu;
class TMenuItem;
class TCanvas;
class TDataLink;
class TDataSet;
class TDataSource;
class TField;
class TMemDataSet;
struct TMessage;

}  // namespace vexo::vcl
