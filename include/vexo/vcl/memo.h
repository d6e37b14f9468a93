// TMemo: a text box of several lines.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TScrollStyle : uint8_t { ssNone, ssVertical };

class VEXO_VCL_API TMemo : public TWinControl {
  VEXO_CLASS(TMemo)

 public:
  explicit TMemo(TComponent* AOwner);

  rtl::TStringList& Lines() { return fLines; }
  const rtl::TStringList& Lines() const { return fLines; }
  // The window's text: the lines joined by CR LF, no break after the last; set by the program
  // without OnChange.
  String Text() const;
  void SetText(const String& Value) { fLines.SetText(Value); }
  TScrollStyle ScrollBars() const { return fScrollBars; }
  void SetScrollBars(TScrollStyle Value) { fScrollBars = Value; }
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle Value) { fBorderStyle = Value; }

  rtl::TNotifyEvent OnChange;

 private:
  rtl::TStringList fLines;
  TScrollStyle fScrollBars = ssNone;
  TBorderStyle fBorderStyle = bsSingle;
};

}  // namespace vexo::vcl
