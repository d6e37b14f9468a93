// TCustomForm and TForm: a top-level window of controls. Its window is made when it is shown;
// closing asks OnClose what becomes of it.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/modal_result.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = rtl::TSet<TBorderIcon, 4, uint8_t>;
enum TFormStyle : uint8_t { fsNormal, fsStayOnTop };
enum TStyleElement : uint8_t { seFont, seClient, seBorder };
using TStyleElements = rtl::TSet<TStyleElement, 3, uint8_t>;
// What closing does: nothing, hide the form, free it (after the message in hand), or minimise it.
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(rtl::TObject* Sender, TCloseAction& Action)>;

// A form's scroll bar, as the form keeps it.
class VEXO_VCL_API TControlScrollBar {
 public:
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { fVisible = Value; }

 private:
  bool fVisible = true;
};

class VEXO_VCL_API TCustomForm : public TWinControl {
  VEXO_CLASS(TCustomForm)

 public:
  // Hidden until shown. The first form the application owns becomes its main form.
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  TFormBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return fBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { fBorderIcons = Value; }
  // fsStayOnTop keeps the window above the others.
  TFormStyle FormStyle() const { return fFormStyle; }
  void SetFormStyle(TFormStyle Value);
  // The window's opacity, AlphaBlendValue of 255, while AlphaBlend.
  bool AlphaBlend() const { return fAlphaBlend; }
  void SetAlphaBlend(bool Value);
  uint8_t AlphaBlendValue() const { return fAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t Value);
  TStyleElements StyleElements() const { return fStyleElements; }
  void SetStyleElements(TStyleElements Value) { fStyleElements = Value; }
  TControlScrollBar& HorzScrollBar() { return fHorzScrollBar; }
  TControlScrollBar& VertScrollBar() { return fVertScrollBar; }
  // The DPI the form's controls are scaled for.
  int32_t CurrentPPI() const { return fCurrentPPI; }

  // Shows the window, activating it, or not.
  void Show();
  void ShowNoActivate();
  // OnClose decides (caHide unless it says otherwise); the main form's closing ends the
  // application's loop. A modal form is closed by its ModalResult becoming mrCancel.
  void Close();

  // Shows the form and dispatches messages until its ModalResult is set (or WM_QUIT ends the
  // application); then OnClose decides as for Close, caNone keeping the form open, and the form is
  // hidden (freed after the message in hand with caFree). Answers the ModalResult; mrCancel when
  // the application ended first.
  TModalResult ShowModal();
  bool Modal() const { return fModal; }
  TModalResult ModalResult() const { return fModalResult; }
  // A result other than mrNone ends ShowModal; outside it, the value is only kept.
  void SetModalResult(TModalResult Value) { fModalResult = Value; }

  TCloseEvent OnClose;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // The layering of AlphaBlend goes with each new window.
  void CreateWnd() override;
  // WM_CLOSE closes; WM_DPICHANGED scales the controls to the new DPI and takes the suggested
  // place; showing activates unless ShowNoActivate asked otherwise.
  void WndProc(TMessage& Message) override;

 private:
  // Asks OnClose and does what it answers: false for caNone, which keeps the form open.
  bool DoClose();
  void ApplyLayering();
  void ApplyStayOnTop();

  String fCaption;
  TFormBorderStyle fBorderStyle = bsSizeable;
  TBorderIcons fBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle fFormStyle = fsNormal;
  bool fAlphaBlend = false;
  uint8_t fAlphaBlendValue = 255;
  TStyleElements fStyleElements{seFont, seClient, seBorder};
  TControlScrollBar fHorzScrollBar;
  TControlScrollBar fVertScrollBar;
  int32_t fCurrentPPI;
  bool fActivateOnShow = true;
  bool fModal = false;
  TModalResult fModalResult = mrNone;
};

class VEXO_VCL_API TForm : public TCustomForm {
  VEXO_CLASS(TForm)

 public:
  using TCustomForm::TCustomForm;
};

// The form Control stands on, itself included; null when it stands on none.
VEXO_VCL_API TCustomForm* GetParentForm(TControl* Control);

}  // namespace vexo::vcl
