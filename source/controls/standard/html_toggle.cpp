/*
 * Turns a native check box or radio button into an owner-drawn control whose caption is an HTML
 * document. The document, its styles, the hint text and the handlers live in the fCaption helper,
 * to which the template forwards property access. Painting starts with CN_DRAWITEM, whose
 * structure WndProc passes to DrawItem. That message depends on the window having the owner-draw
 * style, which CreateParams asks for and CreateWnd then checks on the finished window.
 */
#include "vexo/controls/standard/html_toggle.h"

#include "controls/standard/toggle_caption.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"

namespace vexo {

template <class TButtonBase>
THtToggle<TButtonBase>::THtToggle(vcl::TComponent* AOwner, THtToggleKind Kind)
    : TButtonBase(AOwner), fCaption(std::make_unique<detail::TToggleCaption>(*this, Kind)) {
  this->SetControlStyle(this->ControlStyle() + vcl::TControlStyle{vcl::csOverrideStylePaint});
}

template <class TButtonBase>
THtToggle<TButtonBase>::~THtToggle() = default;

template <class TButtonBase>
THtDocument* THtToggle<TButtonBase>::Doc() const {
  return fCaption->Doc.get();
}

template <class TButtonBase>
rtl::TStringList& THtToggle<TButtonBase>::Styles() {
  return fCaption->Styles;
}

template <class TButtonBase>
rtl::TStringList& THtToggle<TButtonBase>::HTMLHint() {
  return fCaption->HTMLHint;
}

template <class TButtonBase>
const TGetUrlEvent& THtToggle<TButtonBase>::OnGetURL() const {
  return fCaption->OnGetURL;
}

template <class TButtonBase>
void THtToggle<TButtonBase>::SetOnGetURL(TGetUrlEvent Value) {
  fCaption->OnGetURL = std::move(Value);
}

template <class TButtonBase>
bool THtToggle<TButtonBase>::Transparent() const {
  return fCaption->Transparent;
}

template <class TButtonBase>
void THtToggle<TButtonBase>::SetTransparent(bool Value) {
  fCaption->Transparent = Value;
  this->Invalidate();
}

// The state is read back after the base call, so the caption follows what the button accepted and
// not what was asked for.
template <class TButtonBase>
void THtToggle<TButtonBase>::SetChecked(bool Value) {
  TButtonBase::SetChecked(Value);
  fCaption->ApplyChecked(this->Checked());
}

template <class TButtonBase>
int32_t THtToggle<TButtonBase>::Scale(float X) const {
  return detail::ScaledPixels(X, fScale);
}

template <class TButtonBase>
THtBalloonHint* THtToggle<TButtonBase>::BHint() const {
  return fCaption->BHint();
}

template <class TButtonBase>
void THtToggle<TButtonBase>::CreateParams(vcl::TCreateParams& Params) {
  TButtonBase::CreateParams(Params);
  Params.Style |= vcl::BS_OWNERDRAW;
}

// Win32 button types share the low four bits of the style, so the OR in CreateParams gives owner
// draw only when the base type's bits fit into it: 3 | 11 is 11, but 4 | 11 is 15. Setting the
// style again on the created window covers the other case.
template <class TButtonBase>
void THtToggle<TButtonBase>::CreateWnd() {
  TButtonBase::CreateWnd();
  if (this->ButtonStyle() != vcl::BS_OWNERDRAW) this->Perform(vcl::BM_SETSTYLE, vcl::BS_OWNERDRAW, 0);
}

template <class TButtonBase>
void THtToggle<TButtonBase>::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::CN_DRAWITEM:
      DrawItem(*reinterpret_cast<const vcl::TDrawItemStruct*>(Message.LParam));
      Message.Result = 1;
      return;
    case vcl::CM_MOUSEENTER:
      TButtonBase::WndProc(Message);
      this->Invalidate();
      fCaption->MouseEnter();
      return;
    case vcl::CM_MOUSELEAVE:
      TButtonBase::WndProc(Message);
      fCaption->MouseLeave();
      this->Invalidate();
      return;
    // Reporting the background as erased keeps the system from clearing it before DrawItem paints,
    // which would flicker.
    case win::WM_ERASEBKGND:
      Message.Result = 1;
      return;
    default:
      TButtonBase::WndProc(Message);
  }
}

// The member definitions are in this source file, so other modules can link against these two
// instantiations alone.
template class VEXO_VIEW_API THtToggle<vcl::TCheckBox>;
template class VEXO_VIEW_API THtToggle<vcl::TRadioButton>;

}  // namespace vexo
