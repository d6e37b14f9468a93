/*
 * A status bar whose panels are drawn from HTML documents. A panel builds its document when first
 * asked and again after its text has changed, so painting, presses and pointer moves all reach it
 * through GetDoc. Pointer positions are turned into a panel index and then into coordinates within
 * that panel. A document does not repaint the bar by itself: it sets a flag on its panel, which
 * the pointer handlers read to decide whether to invalidate. LastMouseTab remembers which panel
 * has to be told when the pointer goes elsewhere.
 */
#include "vexo/controls/bars/status_bar.h"

#include "controls/bars/item_title_hint.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/win/system.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtStatusPanel, vcl::TStatusPanel, vcl::TStatusPanelClass)
VEXO_IMPLEMENT_CLASS(THtStatusBar, vcl::TStatusBar)

THtStatusPanel::THtStatusPanel(vcl::TStatusBar* ABar) : vcl::TStatusPanel(ABar) {
  SetStyle(vcl::psOwnerDraw);
}

THtStatusPanel::~THtStatusPanel() = default;

// Fonts, styles and handlers are set before Parse, so that they are in place when the text is
// read. HtBar is null when the panel sits in another kind of status bar; the document then goes
// without the bar's styles and its image, URL and click handlers.
std::unique_ptr<THtDocument> THtStatusPanel::NewDoc(THtStatusBar* HtBar) {
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  D.SetControl(Bar());
  D.BaseStyle()->WhiteSpace = wsNowrap;
  // Other fonts are not passed on by name; the document then keeps its own default face.
  if (vcl::IsTrueTypeFont(Bar()->Font().Name())) D.DefaultFontName = Bar()->Font().Name();
  D.DefaultFontSize = HtFontPixels(Bar()->Font());
  // The bar paints its panels whole: a document only notes that it wants to be drawn again (its own
  // NeedRepaint is cleared as soon as the request returns).
  D.OnRepaint = [this](rtl::TObject*) { fRepaintAsked = true; };
  if (HtBar) {
    D.Styles->Parse(HtBar->Styles().Text());
    D.OnGetImage = [HtBar](THtDocument* Sender, const String& Url, TElement* Element) {
      return HtBar->DoGetImage(Sender, Url, Element);
    };
    if (HtBar->OnGetURL()) D.OnGetUrl = HtBar->OnGetURL();
    // OnUrlClick is looked up at each click, so a handler assigned later still gets called, while
    // OnGetURL above is read once, when the document is built.
    D.OnClick = [HtBar](rtl::TObject* Sender) {
      if (HtBar->OnUrlClick) HtBar->OnUrlClick(Sender);
    };
  }
  D.Parse(Text(), heDefault, 0);
  return doc;
}

// DocText is the text the document was built from. When the panel's text differs the document is
// destroyed and built anew, so a pointer returned earlier must not be kept across a change of
// text.
THtDocument* THtStatusPanel::GetDoc() {
  if (Doc && DocText != Text()) Doc.reset();
  if (!Doc) {
    Doc = NewDoc(dynamic_cast<THtStatusBar*>(Bar()));
    DocText = Text();
  }
  return Doc.get();
}

THtStatusBar::THtStatusBar(vcl::TComponent* AOwner)
    : vcl::TStatusBar(AOwner),
      fStyles(std::make_unique<rtl::TStringList>()),
      fBHint(std::make_unique<THtBalloonHint>(nullptr)) {
  OnDrawPanel = [this](vcl::TStatusBar*, vcl::TStatusPanel* Panel, const rtl::TRect& Rect) {
    DoDrawPanel(Panel, Rect);
  };
}

THtStatusBar::~THtStatusBar() {
  detail::HideItemTitle(*fBHint);
  // The panels' documents go before the bar they name as their control.
  Panels().Clear();
}

const vcl::TStatusPanelClass* THtStatusBar::GetPanelClass() const {
  return &THtStatusPanel::StaticClass();
}

// Adds up the panel widths from the left. A panel includes its left edge but not its right: with
// widths 50 and 30, X 49 gives 0, X 50 gives 1 and X 80 gives -1. A panel of width zero is never
// hit.
int32_t THtStatusBar::ItemAtPos(int32_t X, int32_t Y) const {
  if (Y < 0) return -1;
  int32_t left = 0;
  for (int32_t i = 0; i < Panels().Count(); ++i) {
    const int32_t right = left + Panels().Items(i)->Width();
    if (X >= left && X < right) return i;
    left = right;
  }
  return -1;
}

// Null for an index out of range, so the -1 of ItemAtPos can be passed in unchecked, and null for
// a panel of another class.
THtStatusPanel* THtStatusBar::HtPanel(int32_t Index) const {
  if (Index < 0 || Index >= Panels().Count()) return nullptr;
  return dynamic_cast<THtStatusPanel*>(Panels().Items(Index));
}

THtDocument* THtStatusBar::PanelDoc(int32_t Index) {
  THtStatusPanel* panel = HtPanel(Index);
  return panel ? panel->GetDoc() : nullptr;
}

void THtStatusBar::DoDrawPanel(vcl::TStatusPanel* Panel, const rtl::TRect& Rect) {
  auto* panel = dynamic_cast<THtStatusPanel*>(Panel);
  if (!panel) return;
  THtDocument& D = *panel->GetDoc();
  const uint32_t background = RealColor(Color());
  const float fontSize = HtFontPixels(Font());
  // Colour and font of the bar can change after the document was built, so they are compared at
  // each paint; the styles are worked out again just when one of them differs.
  if (D.DefaultBackgroundColor != background || D.DefaultFontSize != fontSize) {
    D.DefaultBackgroundColor = background;
    D.DefaultFontSize = fontSize;
    // The root style holds both.
    D.RecalcStyles();
  }
  D.Draw(Canvas().Target(), Rect, Rect, 0, 0);
  // The canvas belongs to this paint, so the document must not go on referring to it afterwards.
  D.DestCanvas = nullptr;
}

void THtStatusBar::PressPanel(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift) {
  const int32_t index = ItemAtPos(X, Y);
  THtDocument* doc = PanelDoc(index);
  if (!doc) return;
  const rtl::TRect r = ItemRect(index);
  // The document has its origin at the panel's corner: in a panel that starts at X 100, a press at
  // 130 arrives as 30.
  doc->OnMouseDown(X - r.Left, Y - r.Top, Down, Shift);
}

void THtStatusBar::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TStatusBar::MouseDown(Button, Shift, X, Y);
  PressPanel(X, Y, true, Shift);
}

void THtStatusBar::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TStatusBar::MouseUp(Button, Shift, X, Y);
  PressPanel(X, Y, false, Shift);
}

void THtStatusBar::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TStatusBar::MouseMove(Shift, X, Y);
  const int32_t index = ItemAtPos(X, Y);
  // No panel, -1, counts as a place of its own, so moving off the last panel also tells the old
  // document that the pointer left and hides its title.
  const bool entering = index != LastMouseTab;
  if (entering) {
    if (THtDocument* left = PanelDoc(LastMouseTab)) {
      left->OnMouseMove(detail::kItemAwayPoint, detail::kItemAwayPoint, {});
      detail::HideItemTitle(*fBHint);
    }
    LastMouseTab = index;
  }
  THtStatusPanel* panel = HtPanel(index);
  if (!panel) return;
  THtDocument& doc = *panel->GetDoc();
  const rtl::TRect r = ItemRect(index);
  doc.OnMouseMove(X - r.Left, Y - r.Top, Shift);
  // The request stands first in the condition so that it is taken on each move, even when entering
  // alone would be reason enough to repaint.
  if (panel->TakeRepaintRequest() || entering) Invalidate();
  if (entering) detail::ShowItemTitle(*fBHint, doc, *this, r, *fStyles, fOnGetURL);
}

// No further move arrives once the pointer has left the control, so the last panel's document is
// told here. LastMouseTab is reset after that use; coming back to the same panel then counts as
// entering and shows the title again.
void THtStatusBar::WndProc(vcl::TMessage& Message) {
  vcl::TStatusBar::WndProc(Message);
  if (Message.Msg != vcl::CM_MOUSELEAVE) return;
  if (THtStatusPanel* panel = HtPanel(LastMouseTab)) {
    panel->GetDoc()->OnMouseMove(detail::kControlAwayPoint, detail::kControlAwayPoint, {});
    if (panel->TakeRepaintRequest()) Invalidate();
  }
  LastMouseTab = -1;
  detail::HideItemTitle(*fBHint);
}

// Widths are multiplied by M / D: with M 144 and D 96, a panel of 100 becomes 150. Equal values
// change nothing, and zero or negative ones are passed over, which also keeps zero from being a
// divisor.
void THtStatusBar::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  // The inherited step scales the font: the widths alone are the bar's.
  if (M != D && M > 0 && D > 0)
    for (int32_t i = 0; i < Panels().Count(); ++i) {
      vcl::TStatusPanel* panel = Panels().Items(i);
      panel->SetWidth(win::MulDiv(panel->Width(), M, D));
    }
  vcl::TStatusBar::ChangeScale(M, D, isDpiChange);
}

rtl::TBytes THtStatusBar::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  // A handler replaces the default lookup altogether: what it returns is used even when it is
  // empty.
  if (OnGetImage) return OnGetImage(Sender, Url, Element);
  return DefaultGetImage(Sender, Url, Element);
}

rtl::TBytes THtStatusBar::DefaultGetImage(THtDocument* Sender, const String& Url, TElement*) {
  return Sender ? HtListItemImage(*Sender, Owner(), fImageList, Url) : rtl::TBytes();
}

void THtStatusBar::SetImages(vcl::TCustomImageList* Value) {
  vcl::ReplaceWatched(*this, fImageList, Value);
}

// The image list is not the bar's own and may go first, so its removal has to be noticed here or
// fImageList would point to a destroyed object.
void THtStatusBar::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TStatusBar::Notification(AComponent, Operation);
  vcl::ForgetRemoved(fImageList, AComponent, Operation);
}

}  // namespace vexo
