/*
 * A check box whose caption is an HTML document. The shared toggle base supplies the document and
 * the caption painter; this class adds the box's drawing, shifts mouse positions into the caption
 * and follows DPI changes. Scale turns the box's fixed measures into pixels for both drawing and
 * mouse handling, so the two stay in step.
 */
#include "vexo/controls/standard/check_box.h"

#include <algorithm>
#include <memory>

#include "controls/standard/toggle_caption.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

constexpr float kCheckGlyph = 15;
constexpr float kCheckCaptionLeft = 16;
// The box starts this far down its square.
constexpr float kCheckGlyphTop = 2;

}  // namespace

VEXO_IMPLEMENT_CLASS(THtCheckBox, vcl::TCheckBox)

THtCheckBox::THtCheckBox(vcl::TComponent* AOwner) : THtToggle(AOwner, {u"checkbox", true}) {}

void THtCheckBox::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TCheckBox::MouseMove(Shift, X, Y);
  // The document counts from the caption's corner. At a scale of 1, X 40 becomes 24, and a pointer
  // over the box itself counts as 0.
  if (THtDocument* doc = Doc())
    doc->OnMouseMove(std::max(0, X - Scale(kCheckCaptionLeft)), Y - fCaption->CaptionTop(), Shift);
}

void THtCheckBox::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  if (THtDocument* doc = Doc(); doc && isDpiChange) {
    doc->Surface->DPI = win::MulDiv(doc->Surface->DPI, M, D);
    doc->Recalc();
    Invalidate();
  }
  vcl::TCheckBox::ChangeScale(M, D, isDpiChange);
  // Multiplying before dividing keeps the fraction: 1 with 144/96 gives 1.5.
  fScale = static_cast<float>(M) * fScale / static_cast<float>(D);
}

void THtCheckBox::DrawItem(const vcl::TDrawItemStruct& Item) {
  fCaption->Paint(Item, fScale, false, [this](vcl::TBitmap& Bitmap) {
    const int32_t side = Scale(kCheckGlyph);
    // Centres the box in the control: a height of 25 and a side of 15 give a top of 5.
    const int32_t top = (Height() - side) / 2;
    const rtl::TRect square{0, top, side, top + side};
    const std::unique_ptr<THtCanvas> canvas(
        HtDefaultCanvasClass.load()->CreateFromCanvas(&Bitmap.Bitmap32()));
    canvas->BeginScene(square, square, 0, 0, 1);
    canvas->DrawCheck({0, kCheckGlyphTop, static_cast<float>(side), static_cast<float>(side)}, Checked(),
                      Pressed(), fCaption->Hover(), !Enabled());
    canvas->EndScene();
  });
}

}  // namespace vexo
