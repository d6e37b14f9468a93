/*
 * Turns the button's caption into an HTML document on first need and passes mouse movement to it.
 * Mouse and draw messages both go through CreateDoc first, so fDoc is set before it is used.
 */
#include "vexo/controls/standard/button.h"

#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/view/document/document.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtButton, vcl::TBitBtn)

THtButton::THtButton(vcl::TComponent* AOwner) : vcl::TBitBtn(AOwner) {}

THtButton::~THtButton() = default;

void THtButton::CreateDoc() {
  // An unchanged caption keeps its document and hover state. The new one is stored last, so a
  // failing parse leaves the old one in place.
  if (fDoc && Caption() == LastCaption) return;
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  doc->SetControl(this);
  doc->DefaultBackgroundColor = 0;
  doc->OnRepaint = [this](rtl::TObject*) { Invalidate(); };
  doc->Parse(Caption(), heDefault, 0);
  LastCaption = Caption();
  fDoc = std::move(doc);
}

void THtButton::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TBitBtn::MouseMove(Shift, X, Y);
  CreateDoc();
  fDoc->OnMouseMove(X, Y, Shift);
  if (fDoc->NeedRepaint) Invalidate();
}

void THtButton::WndProc(vcl::TMessage& Message) {
  if (Message.Msg != vcl::CN_DRAWITEM) {
    vcl::TBitBtn::WndProc(Message);
    return;
  }
  CreateDoc();
  Message.Result = 1;
}

}  // namespace vexo
