/*
 * Runs top-level windows: their creation styles, showing, closing and modal loop. Properties are
 * stored in fields that CreateParams reads when a window is made, so a change either recreates the
 * window or is applied to the live handle. Showing goes through SetVisible and comes back as a
 * message that calls ShowWindow. Closing goes through DoClose, either at once or, for a modal
 * form, from the loop in ShowModal.
 */
#include "vexo/vcl/form.h"

#include "vexo/vcl/application.h"
#include "vexo/win/system.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TCustomForm, TWinControl)
VEXO_IMPLEMENT_CLASS(TForm, TCustomForm)

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), fCurrentPPI(win::GetSystemDpi()) {
  SetVisible(false);
  // The first form owned by the application becomes its main form; later ones do not replace it.
  if (AOwner == &Application() && !Application().fMainForm) Application().fMainForm = this;
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Caption = fCaption;
  Params.Style = win::WS_CLIPCHILDREN;
  if (fBorderStyle == bsNone) Params.Style |= win::WS_POPUP;
  if (fBorderStyle == bsSingle) Params.Style |= win::WS_BORDER;
  if (fFormStyle == fsStayOnTop) Params.ExStyle |= win::WS_EX_TOPMOST;
  if (fAlphaBlend) Params.ExStyle |= win::WS_EX_LAYERED;
  if (Visible()) Params.Style |= win::WS_VISIBLE;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  // Layer attributes belong to one window, so each newly made window needs them set again.
  ApplyLayering();
}

void TCustomForm::SetCaption(const String& Value) {
  fCaption = Value;
  if (HandleAllocated()) win::SetWindowText(Handle(), Value);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == fBorderStyle) return;
  fBorderStyle = Value;
  // The border style is read only in CreateParams, so the window has to be made anew.
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (Value == fFormStyle) return;
  fFormStyle = Value;
  ApplyStayOnTop();
}

void TCustomForm::SetAlphaBlend(bool Value) {
  if (Value == fAlphaBlend) return;
  fAlphaBlend = Value;
  // The layered style is the window's from its making.
  RecreateWnd();
}

void TCustomForm::SetAlphaBlendValue(uint8_t Value) {
  fAlphaBlendValue = Value;
  ApplyLayering();
}

void TCustomForm::ApplyLayering() {
  if (HandleAllocated() && fAlphaBlend)
    win::SetLayeredWindowAttributes(Handle(), 0, fAlphaBlendValue, win::LWA_ALPHA);
}

void TCustomForm::ApplyStayOnTop() {
  if (HandleAllocated())
    win::SetWindowPos(Handle(), fFormStyle == fsStayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0,
                      0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

void TCustomForm::Show() {
  fActivateOnShow = true;
  HandleNeeded();
  SetVisible(true);
}

void TCustomForm::ShowNoActivate() {
  // The flag must be set before SetVisible, because the CM_VISIBLECHANGED handler reads it to
  // choose the show command.
  fActivateOnShow = false;
  HandleNeeded();
  SetVisible(true);
  fActivateOnShow = true;
}

void TCustomForm::Close() {
  // A modal form only records the result here; the loop in ShowModal sees it and calls DoClose.
  if (fModal) {
    fModalResult = mrCancel;
    return;
  }
  if (DoClose() && Application().MainForm() == this) Application().Terminate();
}

bool TCustomForm::DoClose() {
  TCloseAction action = caHide;
  // The handler may replace the default of hiding; caNone refuses the close and makes this method
  // return false.
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caNone:
      return false;
    case caFree:
      ReleaseControl(this);
      break;
    case caHide:
    case caMinimize:
      Hide();
      break;
  }
  return true;
}

TModalResult TCustomForm::ShowModal() {
  fModalResult = mrNone;
  fModal = true;
  Show();
  win::TMsg message;
  for (;;) {
    if (fModalResult != mrNone) {
      if (DoClose()) break;
      // The close was refused, so the result is cleared and the form stays modal.
      fModalResult = mrNone;
    }
    if (!win::GetMessage(message, win::HWND{}, 0, 0)) {
      // WM_QUIT: the application ends under the form.
      Application().Terminate();
      fModalResult = mrCancel;
      Hide();
      break;
    }
    win::DispatchMessage(message);
  }
  fModal = false;
  return fModalResult;
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_CLOSE:
      Close();
      return;
    case win::WM_DPICHANGED: {
      const int32_t dpi = win::LowWord(static_cast<uintptr_t>(Message.WParam));
      // Scaling needs the old value as its base, so fCurrentPPI is updated only afterwards. Going
      // from 96 to 144 scales by 144/96, or 1.5.
      ChangeScale(dpi, fCurrentPPI, true);
      fCurrentPPI = dpi;
      // The message suggests edges while SetBounds wants a size: 100, 50, 500, 350 becomes 400
      // wide and 300 high.
      if (const auto* suggested = reinterpret_cast<const rtl::TRect*>(Message.LParam))
        SetBounds(suggested->Left, suggested->Top, suggested->Right - suggested->Left,
                  suggested->Bottom - suggested->Top);
      return;
    }
    case CM_VISIBLECHANGED:
      if (HandleAllocated())
        win::ShowWindow(Handle(), !Message.WParam   ? win::SW_HIDE
                                  : fActivateOnShow ? win::SW_SHOW
                                                    : win::SW_SHOWNOACTIVATE);
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

// The control itself counts if it is a form; a null control or a chain without a form gives null.
TCustomForm* GetParentForm(TControl* Control) {
  for (; Control; Control = Control->Parent())
    if (auto* form = dynamic_cast<TCustomForm*>(Control)) return form;
  return nullptr;
}

}  // namespace vexo::vcl
