// The device-context layer's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo::gdi {

class TBrush;
class TDC;
class TFont;
class TPen;
struct TLogFont;
struct TXForm;

}  // namespace vexo::gdi
