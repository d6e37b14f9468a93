// The find, replace and colour dialogs. The host shows them: Execute answers its OnExecute handler
// (true without one), and the host raises OnFind and OnReplace as the user asks.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {

enum TFindOption : uint8_t { frDown, frMatchCase, frWholeWord, frReplace, frReplaceAll };
using TFindOptions = rtl::TSet<TFindOption, 5, uint8_t>;

class VEXO_VCL_API TFindDialog : public TComponent {
  VEXO_CLASS(TFindDialog)

 public:
  explicit TFindDialog(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  const String& FindText() const { return fFindText; }
  void SetFindText(const String& Value) { fFindText = Value; }
  TFindOptions Options() const { return fOptions; }
  void SetOptions(TFindOptions Value) { fOptions = Value; }
  // The host's answer with the dialog's settings as it left them; true without a handler.
  bool Execute() { return !OnExecute || OnExecute(*this); }

  // Shows the dialog.
  std::function<bool(TFindDialog& Dialog)> OnExecute;
  // The user asked for the next match.
  rtl::TNotifyEvent OnFind;

 private:
  String fFindText;
  TFindOptions fOptions{frDown};
};

class VEXO_VCL_API TReplaceDialog : public TFindDialog {
  VEXO_CLASS(TReplaceDialog)

 public:
  using TFindDialog::TFindDialog;

  const String& ReplaceText() const { return fReplaceText; }
  void SetReplaceText(const String& Value) { fReplaceText = Value; }

  // The user asked to replace (frReplace) or replace all (frReplaceAll).
  rtl::TNotifyEvent OnReplace;

 private:
  String fReplaceText;
};

class VEXO_VCL_API TColorDialog : public TComponent {
  VEXO_CLASS(TColorDialog)

 public:
  explicit TColorDialog(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { fColor = Value; }
  bool Execute() { return !OnExecute || OnExecute(*this); }

  // Shows the dialog: the host sets Color and answers whether it was chosen.
  std::function<bool(TColorDialog& Dialog)> OnExecute;

 private:
  TColor fColor = clBlack;
};

}  // namespace vexo::vcl
