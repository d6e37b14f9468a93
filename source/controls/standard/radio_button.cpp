/*
 * Supplies the radio button's part of the HTML toggle: its round glyph, its reported size and
 * pointer moves for the caption's document. DrawItem passes a glyph-drawing function to fCaption's
 * Paint, which handles the rest of the owner-drawn item. Messages other than the size request go
 * on to THtToggle.
 */
#include "vexo/controls/standard/radio_button.h"

#include "controls/standard/toggle_caption.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view/document/document.h"
#include "vexo/win/frame_control.h"

namespace vexo {
namespace {

// The themed glyph's square and the classic frame's, at every DPI.
constexpr int32_t kRadioGlyph = 16;
constexpr int32_t kRadioCentring = 15;
constexpr int32_t kClassicRadioTop = 3;
constexpr int32_t kClassicRadioSide = 13;

}  // namespace

VEXO_IMPLEMENT_CLASS(THtRadioButton, vcl::TRadioButton)

THtRadioButton::THtRadioButton(vcl::TComponent* AOwner) : THtToggle(AOwner, {u"radio", false}) {}

void THtRadioButton::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TRadioButton::MouseMove(Shift, X, Y);
  if (THtDocument* doc = Doc()) doc->OnMouseMove(X, Y, Shift);
}

void THtRadioButton::DrawItem(const vcl::TDrawItemStruct& Item) {
  fCaption->Paint(Item, fScale, true, [this](vcl::TBitmap& Bitmap) {
    // Centres the glyph vertically. At a height of 25, y is 5, so the themed glyph covers 5 to 21
    // and the classic frame, three pixels lower, 8 to 21.
    const int32_t y = (Height() - kRadioCentring) / 2;
    const bool hot = fCaption->Hover();
    const auto style = vcl::StyleServices();
    // A custom style draws its own glyph; with styles disabled or the system style active, the
    // classic frame is used.
    if (style->Enabled() && !style->IsSystemStyle()) {
      style->DrawElement(
          Bitmap.Bitmap32(),
          vcl::ThemedButtonOf(vcl::TThemedButtonKind::RadioButton, Checked(), Pressed(), hot, !Enabled()),
          {0, y, kRadioGlyph, y + kRadioGlyph});
      return;
    }
    // The states are combined, so a checked button that is held down shows both.
    win::TFrameControlStates states;
    if (Checked()) states.Include(win::TFrameControlState::Checked);
    if (Pressed()) states.Include(win::TFrameControlState::Pushed);
    if (hot) states.Include(win::TFrameControlState::Hot);
    if (!Enabled()) states.Include(win::TFrameControlState::Inactive);
    win::DrawFrameControl(
        Bitmap.Bitmap32(),
        {0, y + kClassicRadioTop, kClassicRadioSide, y + kClassicRadioTop + kClassicRadioSide},
        win::TFrameControlKind::RadioButton, states);
  });
}

// An owner-drawn control is asked for its item size, and here the item is the whole control. The
// message is answered without reaching the base class.
void THtRadioButton::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == vcl::CN_MEASUREITEM) {
    auto& measure = *reinterpret_cast<vcl::TMeasureItemStruct*>(Message.LParam);
    measure.itemWidth = Width();
    measure.itemHeight = Height();
    Message.Result = 1;
    return;
  }
  THtToggle::WndProc(Message);
}

}  // namespace vexo
