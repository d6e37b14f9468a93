// The document's entries to the style pass: its root style, the pass under the layout lock, and
// the restyle of every element.
#include <algorithm>
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/element/element_style.h"
#include "view/element/element_walk.h"
#include "view/element/generated_quotes.h"

namespace vexo {
namespace {

// The root size when the host sets no default: the document's own 13 pt.
constexpr float kRootFontPoints = 13;

// The conversion edits this function's own copy in place; without one the colour comes back
// unchanged.
uint32_t Converted(uint32_t Color, THtColorConversionProc Conversion) {
  if (Conversion) Conversion(Color);
  return Color;
}

}  // namespace

// The inherited reset runs first, so the document's default colours, font size and opacity are
// written over its result.
void THtDocument::ResetStyle() {
  TStyledHTMLNode::ResetStyle();
  TBaseElementStyle& style = *BaseStyle();
  style.SetBackgroundColor(Converted(DefaultBackgroundColor, fColorConversion));
  style.fTextColor = Converted(DefaultTextColor, fColorConversion);
  if (DefaultFontSize != 0) {
    style.FontSize.SetValue(static_cast<float>(rtl::SaturatedRound(DefaultFontSize * 72.0 / 96.0)));
    style.FontSize.SetMUnit(muPt);
    // Only the points are rounded: 15 px is 11.25 pt, stored as 11, while IntFontSize keeps 15.
    style.IntFontSize = DefaultFontSize;
    style.SetPercentBase(style.FontSize, &DefaultFontSize);
  } else {
    style.FontSize.SetValue(kRootFontPoints);
    style.FontSize.SetMUnit(muPt);
    style.IntFontSize = static_cast<float>(style.FontSize.GetPixels());
  }
  style.fOpacity = Opacity;
}

// Refused while painting: it returns before touching anything, so the changed flag stays set for a
// later pass.
bool THtDocument::CalcStyle(TCSSStyleSheet* Styles) {
  if (Painting) return false;
  TBaseElementStyle& style = *BaseStyle();
  style.fDisplay = dsBlock;
  // A root to style restyles every element.
  const bool wholePass = !GetStyleCalculated();
  if (wholePass) fRunningElements.clear();
  style.fOpacity = Opacity;
  bool changed;
  {
    const TLayoutLockGuard lock(*this);
    changed = TElement::CalcStyle(Styles);
    if (HasContentQuotes) ResolveGeneratedQuotes(*this);
  }
  NoteStyledMedia(wholePass);
  PaintRootBackgroundOnCanvas();
  // The root element's background has already been copied to the canvas, so the body's colour is
  // taken only where the canvas still has the default one.
  const TBaseElementStyle* body = BodyElement && BodyElement != this ? BodyElement->BaseStyle() : nullptr;
  if (body && body->BackgroundPresent() && style.fBackground &&
      style.fBackground->Color == DefaultBackgroundColor)
    style.SetBackgroundColor(body->fBackground->Color);
  SetChanged(false);
  return changed;
}

void THtDocument::PaintRootBackgroundOnCanvas() {
  const TElement* root = RootElementChild();
  const TBaseElementStyle* rootStyle = root ? root->BaseStyle() : nullptr;
  if (!rootStyle || !rootStyle->BackgroundPresent()) return;
  BaseStyle()->GetBackground().Assign(*rootStyle->fBackground);
  Flags.Include(efHasBackground);
}

// A whole pass makes the present medium and widths the baseline. A partial pass under different
// matches leaves old and new styles mixed, so no single size describes them and the baseline is
// dropped.
void THtDocument::NoteStyledMedia(bool WholePass) {
  if (WholePass)
    fStyledMedia = {true, Media(), ClientWidth, DeviceWidth};
  else if (MediaMatchesChanged())
    fStyledMedia.Known = false;
}

// Widths count by the answers they give, not by their values: with one rule limited to 600 px,
// going from 800 to 700 changes nothing, from 800 to 500 does.
bool THtDocument::MediaMatchesChanged() const {
  if (!Styles || !Styles->HasMediaSizeQueries) return false;
  const TStyledMedia& was = fStyledMedia;
  return !was.Known || was.Media != Media() ||
         !Styles->SameWidthMatches(was.Width, was.DeviceWidth, ClientWidth, DeviceWidth);
}

// Expects a style sheet: CalcSize calls this only after MediaMatchesChanged returned true, which
// it never does without one.
void THtDocument::RestyleMediaChanges() {
  const TStyledMedia was = fStyledMedia;
  if (!was.Known || was.Media != Media()) {
    // With no baseline, or one for another medium, the flipped rules can't be worked out from
    // widths.
    RecalcStyles();
    return;
  }
  const std::vector<const TCSSSelector*> flipped =
      Styles->SelectorsMatchingOtherwise(Media(), was.Width, was.DeviceWidth, ClientWidth, DeviceWidth);
  // A rule styles the elements it matches in their present state, and through inheritance what
  // lies below them, which the pass restyles with its restyled parent.
  ForEachElementWithPseudo(*this, [&flipped](TElement& E) {
    const bool reached = std::ranges::any_of(flipped, [&E](const TCSSSelector* S) {
      return TCSSStyleSheet::TestElement(E, *S, S->Pseudo * kCSSPseudoElements);
    });
    if (reached) E.Flags.Exclude(efStyleCalculated);
  });
  // Set before the pass: when the root keeps its style the pass is partial, and NoteStyledMedia
  // would compare with the old widths and drop the baseline, making the next change restyle
  // everything.
  fStyledMedia = {true, Media(), ClientWidth, DeviceWidth};
  CalcStyle(Styles.get());
}

void THtDocument::RecalcStyles() {
  ForEachElementWithPseudo(*this, [](TElement& E) { E.Flags.Exclude(efStyleCalculated); });
  CalcStyle(Styles.get());
}

}  // namespace vexo
