// THtToggle: what an HTML check box and an HTML radio button share on their button class. The
// button is owner-drawn: the glyph beside the caption's document, restyled by the checked state
// (the caption's div matches :checked), with a balloon of HTML hint text.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/buttons.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {
namespace detail {
class TToggleCaption;
}  // namespace detail

// How a check box and a radio button differ in their caption.
struct THtToggleKind {
  // The class of the div the caption sits in: "checkbox" or "radio".
  const char16_t* ClassName;
  // The check box takes its text colour from the font.
  bool FontTextColor;
};

template <class TButtonBase>
class VEXO_VIEW_API THtToggle : public TButtonBase {
 public:
  THtToggle(vcl::TComponent* AOwner, THtToggleKind Kind);
  ~THtToggle() override;

  // The caption's document; null until the first paint.
  THtDocument* Doc() const;
  // Style sheet text for the caption and the hint.
  rtl::TStringList& Styles();
  void SetStyles(const rtl::TStrings& Value) { Styles().Assign(Value); }
  // The balloon's HTML text, read each time the pointer comes over the control.
  rtl::TStringList& HTMLHint();
  void SetHTMLHint(const rtl::TStrings& Value) { HTMLHint().Assign(Value); }
  const TGetUrlEvent& OnGetURL() const;
  void SetOnGetURL(TGetUrlEvent Value);
  // Leaves the control's colour out from under the caption.
  bool Transparent() const;
  void SetTransparent(bool Value);
  // The caption restyles at once: its div matches :checked while checked.
  void SetChecked(bool Value) override;
  // Round(X × the scale factor); rtl::ERangeError outside 32 bits.
  int32_t Scale(float X) const;
  // The balloon of HTMLHint, made when it first shows; owned by the control.
  THtBalloonHint* BHint() const;

 protected:
  // BS_OWNERDRAW.
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  // CN_DRAWITEM to DrawItem; CM_MOUSEENTER shows the hint, CM_MOUSELEAVE takes the pointer off the
  // caption and hides it, both repainting; WM_ERASEBKGND answers 1.
  void WndProc(vcl::TMessage& Message) override;
  virtual void DrawItem(const vcl::TDrawItemStruct& Item) = 0;

  const std::unique_ptr<detail::TToggleCaption> fCaption;
  float fScale = 1;
};

extern template class VEXO_VIEW_API THtToggle<vcl::TCheckBox>;
extern template class VEXO_VIEW_API THtToggle<vcl::TRadioButton>;

}  // namespace vexo
