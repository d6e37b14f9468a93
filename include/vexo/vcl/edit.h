// TEdit: a single-line text box. Its height follows its font (the font's pixel height + 8) until
// the owner sets other bounds.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

class VEXO_VCL_API TEdit : public TWinControl {
  VEXO_CLASS(TEdit)

 public:
  explicit TEdit(TComponent* AOwner);

  // Set by the program without OnChange; the user's typing raises it.
  const String& Text() const { return fText; }
  void SetText(const String& Value) { fText = Value; }
  // Shown for every character when not 0.
  Char PasswordChar() const { return fPasswordChar; }
  void SetPasswordChar(Char Value) { fPasswordChar = Value; }
  // Shown while the text is empty.
  const String& TextHint() const { return fTextHint; }
  void SetTextHint(const String& Value) { fTextHint = Value; }
  // The most characters the user may type; 0 for no limit.
  int32_t MaxLength() const { return fMaxLength; }
  void SetMaxLength(int32_t Value) { fMaxLength = Value; }
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle Value) { fBorderStyle = Value; }
  // What shows: the text, or one password character for each of its characters.
  String DisplayText() const;

  rtl::TNotifyEvent OnChange;

 protected:
  void FontChanged() override;

 private:
  String fText;
  Char fPasswordChar = 0;
  String fTextHint;
  int32_t fMaxLength = 0;
  TBorderStyle fBorderStyle = bsSingle;
};

}  // namespace vexo::vcl
