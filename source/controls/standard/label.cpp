/*
 * Shows a label's caption as an HTML document, fDoc, which is rebuilt when the caption, font or
 * style sheet changes. AdjustBounds is the usual entry: it rebuilds or updates the document,
 * applies wrapping and background, and then lets the base class size the label. DoDrawText serves
 * both measuring and painting. Mouse input is passed on to the document, which answers through
 * callbacks for links, images, hints and repaints. The document can be absent between rebuilds, so
 * the methods either test fDoc or create it first.
 */
#include "vexo/controls/standard/label.h"

#include <algorithm>
#include <cmath>

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/input.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

// Where a pointer that left the control is reported, off every element.
constexpr int32_t kAwayPoint = -100;
// As an ARGB value this has zero alpha, so it is fully transparent and not black.
constexpr uint32_t kSeeThrough = 0;

int32_t RoundedPixels(double Value) {
  return static_cast<int32_t>(rtl::Round(Value));
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtLabel, vcl::TLabel)

THtLabel::THtLabel(vcl::TComponent* AOwner)
    : vcl::TLabel(AOwner),
      HtHint(std::make_unique<THtBalloonHint>(nullptr)),
      fStyles(std::make_unique<rtl::TStringList>()) {
  SetTransparent(true);
  fStyles->OnChange = [this](rtl::TObject* Sender) { StylesChange(Sender); };
}

// The document's callbacks and the style list's handler capture this label, so they are detached
// or destroyed while its members still exist.
THtLabel::~THtLabel() {
  fStyles->OnChange = nullptr;
  if (HtHint->Showing()) HtHint->HideHint();
  fDoc.reset();
}

String THtLabel::CaptionText() const {
  return Caption().empty() ? String(u" ") : Caption();
}

// The new document is configured in a local and stored in fDoc at the end. If a step throws, fDoc
// stays null instead of holding a half-prepared document. The font size goes from points to pixels
// at 96 per inch: 9 points become 9 * 96 / 72 = 12.
void THtLabel::CreateDoc() {
  fDoc.reset();
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  ApplyDocSettings(D);
  // Without a handler the document keeps whatever OnGetUrl it was created with.
  if (fOnGetURL) D.OnGetUrl = fOnGetURL;
  D.DefaultFontSize = static_cast<float>(std::fabs(Font().Size() * 96.0 / 72.0));
  fDoc = std::move(doc);
}

void THtLabel::ApplyDocSettings(THtDocument& D) {
  D.SetControl(this);
  D.OnClick = [this](rtl::TObject* Sender) { DoClick(Sender); };
  D.OnRepaint = [this](rtl::TObject*) { DocRepaint(); };
  D.EnableSelection = true;
  if (!WordWrap()) D.BaseStyle()->WhiteSpace = wsNowrap;
  D.DefaultBackgroundColor = BackgroundColor();
  D.DefaultTextColor = ControlColortoARGB(this, Font().Color());
  D.OnURLEnter = [this](TElement* E) { DoUrlEnter(E); };
  D.OnURLExit = [this](TElement* E) { DoUrlExit(E); };
  D.OnElementEnter = [this](TElement* E) { DoElementEnter(E); };
  D.OnElementExit = [this](TElement* E) { DoElementExit(E); };
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  if (vcl::IsTrueTypeFont(Font().Name())) D.DefaultFontName = Font().Name();
  D.Styles->Parse(fStyles->Text());
  if (Transparent()) {
    D.DoubleBuffered = false;
    D.SetTransparent(true);
  }
}

// AdaptiveZoom and the surface's DPI belong to the old document, so they are read before CreateDoc
// destroys it and then given to the new one. A dpi of 0 means there was no old document, and the
// new surface keeps its own value.
void THtLabel::RecreateDoc() {
  const bool adaptiveZoom = fDoc && fDoc->AdaptiveZoom;
  const int32_t dpi = fDoc ? fDoc->Surface->DPI : 0;
  CreateDoc();
  fDoc->AdaptiveZoom = adaptiveZoom;
  if (dpi != 0) fDoc->Surface->DPI = dpi;
  fDoc->Parse(Caption(), heDefault, 0);
}

// A transparent label lets its parent show through: Color would cover it with the root's background.
uint32_t THtLabel::BackgroundColor() const {
  return Transparent() ? kSeeThrough : ControlColortoARGB(this, Color());
}

void THtLabel::ApplyLook() {
  if (!WordWrap()) fDoc->BaseStyle()->WhiteSpace = wsNowrap;
  const uint32_t background = BackgroundColor();
  fDoc->BaseStyle()->SetBackgroundColor(background);
  fDoc->DefaultBackgroundColor = background;
}

// A changed caption needs a new parse; with the same caption it is enough to update the root's
// font and mark the document changed. CaptionText turns an empty caption into a space, so an empty
// caption still differs from an empty LastCaption and gets its document.
void THtLabel::AdjustBounds() {
  const String text = CaptionText();
  if (text != LastCaption) {
    RecreateDoc();
    LastCaption = text;
  } else if (fDoc) {
    TBaseElementStyle& root = *fDoc->BaseStyle();
    root.FontSize.SetValue(static_cast<float>(std::abs(Font().Height())));
    root.FontSize.SetMUnit(muPX);
    if (root.FontName != Font().Name() && vcl::IsTrueTypeFont(Font().Name())) root.FontName = Font().Name();
    fDoc->SetChanged(true);
  }
  if (fDoc) ApplyLook();
  vcl::TLabel::AdjustBounds();
}

// DT_CALCRECT asks for the size: Rect is changed and nothing is drawn. Without the flag the
// document is drawn into Rect as given.
void THtLabel::DoDrawText(rtl::TRect& Rect, uint32_t Flags) {
  const bool measuring = Flags & vcl::DT_CALCRECT;
  if (!measuring && Caption().empty()) return;
  if (!fDoc) RecreateDoc();
  THtDocument& D = *fDoc;
  if (!measuring) {
    D.Draw(Canvas().Target(), Rect);
    return;
  }
  D.RecalcStyles();
  if (!AutoSize() || WordWrap()) {
    D.CalcSize(ClientWidth(), 0);
  } else {
    // An auto-sized label without wrapping has no width to start from. The first layout finds the
    // widest content, and the second lays the document out again at that width.
    D.CalcSize(0, 0);
    const float widest = std::max(D.SelfFlow ? D.SelfFlow->MaxContentWidth : 0.0f, D.ContentWidth);
    D.CalcSize(RoundedPixels(widest), 0);
  }
  // With Rect.Left at 4 and a content width of 120.4, Right becomes 124.
  Rect.Right = Rect.Left + RoundedPixels(D.ContentWidth);
  Rect.Bottom = Rect.Top + RoundedPixels(D.ContentHeight);
  D.ViewPort = {static_cast<float>(Rect.Left), static_cast<float>(Rect.Top), static_cast<float>(Rect.Right),
                static_cast<float>(Rect.Bottom)};
}

void THtLabel::Resize() {
  vcl::TLabel::Resize();
  if (fDoc) fDoc->CalcSize(ClientWidth(), 0);
}

void THtLabel::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TLabel::MouseDown(Button, Shift, X, Y);
  if (fDoc) fDoc->OnMouseDown(X, Y, true, Shift);
}

void THtLabel::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TLabel::MouseMove(Shift, X, Y);
  if (fDoc) fDoc->OnMouseMove(X, Y, Shift);
}

// OnMouseDown handles both directions; false as its third argument reports the release.
void THtLabel::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TLabel::MouseUp(Button, Shift, X, Y);
  if (fDoc) fDoc->OnMouseDown(X, Y, false, Shift);
}

// The document reports clicks on other elements here too, and these end at the tag test.
void THtLabel::DoClick(rtl::TObject* Sender) {
  auto* element = dynamic_cast<TElement*>(Sender);
  if (element && element->Tag() == u"a" && OnUrlClick) OnUrlClick(element);
}

void THtLabel::DoUrlEnter(TElement* E) {
  if (OnURLEnter) OnURLEnter(E);
}

void THtLabel::DoUrlExit(TElement* E) {
  if (OnURLExit) OnURLExit(E);
}

// While the label is loading or being destroyed, repaint requests from the document are dropped.
void THtLabel::DocRepaint() {
  const vcl::TComponentState state = ComponentState();
  if (!state.Contains(vcl::csDestroying) && !state.Contains(vcl::csLoading)) Invalidate();
}

rtl::TBytes THtLabel::DoGetImage(THtDocument*, const String& Url, TElement*) {
  return HtCaptionImage(Owner(), Url);
}

void THtLabel::DoElementEnter(TElement* E) {
  // A negative key state means the button is held down, so no hint pops up while the user drags or
  // selects.
  if (!E || win::GetKeyState(win::VK_LBUTTON) < 0) return;
  const String title = E->GetAttribute(u"title");
  if (title.empty()) return;
  HtHint->SetDescription(title);
  HtHint->OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  HtHint->ShowHint(vcl::Mouse().CursorPos());
  HintElement = E;
}

// Just the element that opened the hint may close it. Leaving a nested element without a title
// therefore keeps its parent's hint open.
void THtLabel::DoElementExit(TElement* E) {
  if (HintElement != E) return;
  if (HtHint->Showing()) HtHint->HideHint();
  HintElement = nullptr;
}

// Without a document there is nothing to refresh, because CreateDoc parses the current styles
// anyway.
void THtLabel::StylesChange(rtl::TObject*) {
  if (!fDoc) return;
  RecreateDoc();
  if (Parent()) Invalidate();
}

// The handler is stored for later documents and also given to the present one, so an empty value
// clears it there at once.
void THtLabel::SetOnGetUrl(TGetUrlEvent Value) {
  fOnGetURL = std::move(Value);
  if (fDoc) fDoc->OnGetUrl = fOnGetURL;
}

void THtLabel::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  if (isDpiChange && fDoc) {
    // The surface's DPI is scaled by M / D: at 96, a change of 144 / 96 gives 144. RecreateDoc
    // carries the result into later documents.
    fDoc->Surface->DPI = win::MulDiv(fDoc->Surface->DPI, M, D);
    fDoc->Recalc();
    if (Parent()) Invalidate();
  }
  vcl::TLabel::ChangeScale(M, D, isDpiChange);
}

void THtLabel::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    // A colour change needs no new parse, since AdjustBounds passes the new background on through
    // ApplyLook.
    case vcl::CM_COLORCHANGED:
      vcl::TLabel::WndProc(Message);
      AdjustBounds();
      return;
    case vcl::CM_FONTCHANGED:
      vcl::TLabel::WndProc(Message);
      // The font is among the defaults given to a document before parsing, so a new document is
      // made. AdjustBounds then finds the caption unchanged and does not parse a second time.
      RecreateDoc();
      AdjustBounds();
      return;
    case vcl::CM_SYSCOLORCHANGE:
      if (fDoc) fDoc->RecalcStyles();
      Invalidate();
      return;
    case vcl::CM_MOUSELEAVE:
      vcl::TLabel::WndProc(Message);
      // Moving the pointer off every element makes the document report its exits, which also
      // closes an open hint.
      if (fDoc) fDoc->OnMouseMove(kAwayPoint, kAwayPoint, {});
      return;
    default:
      vcl::TLabel::WndProc(Message);
  }
}

}  // namespace vexo
