/*
 * Paints a speed button whose caption is HTML. Paint works on an off-screen bitmap: a styled or
 * classic face is drawn first and returns the rectangle left for the caption, then DrawCaption
 * lays out a short-lived document in it, and the finished bitmap goes to the canvas in one step.
 * Images in the caption come from the host's handler or, without one, from the button's glyph and
 * image list.
 */
#include "vexo/controls/standard/speed_button.h"

#include "vexo/controls/standard/caption_images.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/style_services.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/win/frame_control.h"

namespace vexo {
namespace {

rtl::TRect Inset(const rtl::TRect& R, int32_t By) {
  return {R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

// The classic push frame's edge.
constexpr int32_t kPushFrame = 2;

}  // namespace

VEXO_IMPLEMENT_CLASS(THtSpeedButton, vcl::TSpeedButton)

THtSpeedButton::THtSpeedButton(vcl::TComponent* AOwner) : vcl::TSpeedButton(AOwner) {}

// Disabled outranks every other state. A button that is down but reports bsUp is drawn as
// bsExclusive, so it keeps its checked look when it is not being pressed.
vcl::TButtonState THtSpeedButton::DrawnState() const {
  if (!Enabled()) return vcl::bsDisabled;
  if (State() == vcl::bsUp && Down()) return vcl::bsExclusive;
  return State();
}

rtl::TRect THtSpeedButton::PaintStyledFace(vcl::TBitmap& Face, vcl::TButtonState State) {
  const rtl::TRect r = ClientRect();
  // The bitmap is first filled with the colour of what lies beneath, which is the parent for a
  // transparent button, so gaps in the themed element match the surroundings.
  const vcl::TControl* under = Transparent() && Parent() ? static_cast<vcl::TControl*>(Parent()) : this;
  Face.Canvas().Brush().SetColor(under->Color());
  Face.Canvas().FillRect(r);
  const auto style = vcl::StyleServices();
  const vcl::TThemedToolBar element = vcl::ThemedToolButtonOf(State == vcl::bsExclusive, State == vcl::bsDown,
                                                              MouseInControl(), State == vcl::bsDisabled);
  // A flat button shows its face only while hot, pressed or checked.
  const bool faceless = element == vcl::ttbButtonNormal || element == vcl::ttbButtonDisabled;
  if (!Flat() || !faceless) style->DrawElement(Face.Bitmap32(), element, r);
  return style->GetElementContentRect(element, r);
}

// Returns the area inside the edge. Pressed and checked share the sunken look, and the checked one
// also gets a pattern.
rtl::TRect THtSpeedButton::PaintClassicFace(vcl::TBitmap& Face, vcl::TButtonState State) {
  rtl::TRect r = ClientRect();
  vcl::TCanvas& canvas = Face.Canvas();
  const bool down = State == vcl::bsDown || State == vcl::bsExclusive;
  const bool hot = MouseInControl() && State != vcl::bsDisabled;
  if (Flat()) {
    if (!Transparent()) {
      canvas.Brush().SetColor(Color());
      canvas.FillRect(r);
    }
    // Swapping highlight and shadow turns the raised edge into a sunken one. At design time the
    // edge is shown even without the mouse, so that a flat button can be seen on its form.
    if (down || hot || ComponentState().Contains(vcl::csDesigning))
      vcl::Frame3D(canvas, r, down ? vcl::clBtnShadow : vcl::clBtnHighlight,
                   down ? vcl::clBtnHighlight : vcl::clBtnShadow);
    // The inset is made whether or not an edge was drawn, which keeps its room free.
    r = Inset(r, 1);
  } else {
    win::TFrameControlStates states;
    if (down) states.Include(win::TFrameControlState::Pushed);
    win::DrawFrameControl(Face.Bitmap32(), r, win::TFrameControlKind::PushButton, states);
    // A button of 100 by 30 leaves an area from 2, 2 to 98, 28.
    r = Inset(r, kPushFrame);
  }
  // A flat button under the mouse goes without the pattern.
  if (State == vcl::bsExclusive && !(Flat() && MouseInControl())) win::DrawCheckedPattern(Face.Bitmap32(), r);
  return r;
}

// The document lives for one paint, so no caption, font or image change has to be tracked. Its
// text colour comes from the bitmap's font, which Paint must therefore have set before this call.
void THtSpeedButton::DrawCaption(vcl::TBitmap& Face, const rtl::TRect& Content) {
  THtDocument D(HtDefaultCanvasClass.load());
  D.SetControl(this);
  D.DefaultTextColor = ControlColortoARGB(this, Face.Canvas().Font().Color());
  D.DefaultFontName = Font().Name();
  D.DefaultFontSize = HtFontPixels(Font());
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  D.Styles->Parse(u"body {text-align: center}");
  D.Parse(Caption(), heDefault, 0);
  const int32_t room = Content.Bottom - Content.Top;
  D.CalcSize(Content.Right - Content.Left, 0);
  const int32_t height = rtl::SaturatedRound(D.CalcHeight());
  // A caption that fits is centred: 18 high in a room of 28, it starts 5 below the top. A taller
  // one starts at the top, so that its beginning is what shows.
  const int32_t top = Content.Top + (height < room ? (room - height) / 2 : 0);
  HtDrawOver(D, Face.Bitmap32(), {Content.Left, top, Content.Right, Content.Bottom}, Content);
}

void THtSpeedButton::Paint() {
  vcl::TBitmap face(Width(), Height());
  const vcl::TButtonState state = DrawnState();
  const rtl::TRect content =
      vcl::StyleHandlesMessages() ? PaintStyledFace(face, state) : PaintClassicFace(face, state);
  // Assign copies the whole font, colour included, so the disabled colour has to be set after it.
  face.Canvas().Font().Assign(Font());
  if (state == vcl::bsDisabled) face.Canvas().Font().SetColor(vcl::clBtnShadow);
  DrawCaption(face, content);
  Canvas().Draw(0, 0, face);
}

// When the host has set a handler its answer is final, even an empty one.
rtl::TBytes THtSpeedButton::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetImage) return OnGetImage(Sender, Url, Element);
  return DefaultGetImage(Sender, Url, Element);
}

// The address "glyph", in upper or lower case, stands for the button's own Glyph, encoded as PNG
// because the document takes image data as bytes. Other addresses go to the image lookup. A
// failure gives empty bytes, so the rest of the button is still painted.
rtl::TBytes THtSpeedButton::DefaultGetImage(THtDocument* Sender, const String& Url, TElement*) {
  try {
    if (rtl::SameText(Url, u"glyph")) {
      const std::unique_ptr<gfx::TBitmap32> glyph = HtTransparentGlyph(Glyph());
      return glyph ? gfx::EncodePng(gfx::ImageOfBitmap(*glyph)) : rtl::TBytes();
    }
    return Sender ? HtListItemImage(*Sender, Owner(), fImageList, Url) : rtl::TBytes();
  } catch (...) {
    return {};
  }
}

// The caption's document is built anew in each paint, so repainting is enough to show the new
// images.
void THtSpeedButton::SetImages(vcl::TCustomImageList* Value) {
  if (!vcl::ReplaceWatched(*this, fImageList, Value)) return;
  Invalidate();
}

void THtSpeedButton::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TSpeedButton::Notification(AComponent, Operation);
  vcl::ForgetRemoved(fImageList, AComponent, Operation);
}

}  // namespace vexo
