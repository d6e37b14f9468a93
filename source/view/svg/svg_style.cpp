/*
 * Holds the SVG part of an element's style: paint, stroke, gradient stops, text placement and fill
 * rule. Each override first runs the TElementStyle version and then treats the SVG values, apart
 * from ApplyTransitions, which sets up fill-opacity before the base. Styles of another class can
 * be passed to comparing, copying and inheriting; a cast finds out, and then only the base part
 * counts. Reset brings the values back to their initial state before declarations are applied
 * again.
 */
#include "vexo/view/svg/svg_style.h"

#include <string_view>

#include "vexo/core/base/conversions.h"
#include "vexo/rtl/boundmethod.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_value.h"
#include "vexo/style/values/transform.h"
#include "vexo/view/element/element.h"
#include "vexo/view/svg/svg_base.h"

namespace vexo {
namespace {

bool IsIdent(const TCSSToken* T, std::u16string_view Keyword) {
  return T && T->CType == ctIdent && rtl::SameText(T->Name, Keyword);
}

float NumberOf(const TCSSToken& T) {
  return static_cast<float>(iStrtoFloat(T.Name));
}

// One entry per number; commas and blanks only separate them, "none" leaves no entry.
std::vector<float> ReadDashArray(TCSSTokenSequence& TS) {
  std::vector<float> dashes;
  for (; TS.T; TS.Next()) {
    if (TS.T->CType == ctComma || TS.T->CType == ctSpace) continue;
    if (IsIdent(TS.T, u"none")) return {};
    dashes.push_back(NumberOf(*TS.T));
  }
  return dashes;
}

void ReadTextAnchor(const TCSSToken& T, THtTextAnchor& Anchor) {
  if (rtl::SameText(T.Name, u"end")) Anchor = taEnd;
  if (rtl::SameText(T.Name, u"middle")) Anchor = taMiddle;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGElementStyle, TElementStyle, TElementStyleClass)

TSVGElementStyle::TSVGElementStyle() {
  // Each measure needs its owning style to be set.
  for (TBoundMeasure* m : {&StopOffset, &DX, &DY, &StrokeDashOffset, &StrokeWidth})
    m->Style = this;
  SetInitialStrokeWidth();
}

// SVG's initial stroke width: a stroke given without a width shows.
void TSVGElementStyle::SetInitialStrokeWidth() {
  StrokeWidth.fValue = 1;
  StrokeWidth.fMUnit = muPX;
  StrokeWidth.Flags = {mfNotAuto};
}

void TSVGElementStyle::DoApplyValue(const TCSSValue& V, TCSSTokenSequence& TS) {
  TElementStyle::DoApplyValue(V, TS);
  const TCSSToken* T = TS.T;
  // No token is left to read, so the SVG values stay as they were.
  if (!T) return;
  const std::u16string_view name = V.Name;
  if (name == u"fill") {
    // A url is only stored and leaves Fill alone. A colour also becomes the text colour, so text
    // is painted in the fill.
    if (T->CType == ctURI) {
      FillUrl = T->Name;
    } else if (TS.ReadColor(Fill)) {
      fTextColor = Fill;
    }
  } else if (name == u"stroke") {
    TS.ReadColor(Stroke);
  } else if (name == u"stroke-width") {
    StrokeWidth.Decode(TS);
  } else if (name == u"fill-opacity") {
    FillOpacity = NumberOf(*T);
  } else if (name == u"stroke-opacity") {
    StrokeOpacity = NumberOf(*T);
  } else if (name == u"stop-opacity") {
    StopOpacity = NumberOf(*T);
  } else if (name == u"stop-color") {
    TS.ReadColor(StopColor);
  } else if (name == u"text-anchor") {
    ReadTextAnchor(*T, TextAnchor);
  } else if (name == u"fill-rule") {
    // Any word other than evenodd, even an unknown one, gives nonzero.
    FillRule = IsIdent(T, u"evenodd") ? frEvenOdd : frNonZero;
  } else if (name == u"dominant-baseline") {
    IsEnum2(u"db", T->Name, DominantBaseline);
  } else if (name == u"stroke-dasharray") {
    StrokeDashArray = ReadDashArray(TS);
  } else if (name == u"stroke-dashoffset") {
    StrokeDashOffset.Decode(TS);
  }
}

void TSVGElementStyle::SetPointers() {
  TElementStyle::SetPointers();
  StrokeWidth.Style = this;
  // A percentage stroke width is measured against the same base as Left.
  StrokeWidth.Parent = Left.PercentBase();
}

bool TSVGElementStyle::Same(const TBaseElementStyle& S, bool Layout) const {
  if (!TElementStyle::Same(S, Layout)) return false;
  const auto* svg = dynamic_cast<const TSVGElementStyle*>(&S);
  // Paint does not move boxes, so a layout comparison ends here with the base's answer.
  if (Layout || !svg) return true;
  return Fill == svg->Fill && FillOpacity == svg->FillOpacity && Stroke == svg->Stroke &&
         StrokeWidth.Value() == svg->StrokeWidth.Value() && StrokeOpacity == svg->StrokeOpacity;
}

TTransform& TSVGElementStyle::CreateTransform() {
  TTransform& transform = TElementStyle::CreateTransform();
  // An SVG transform turns and scales about the user origin by default, not about the middle of
  // the box as in CSS, so both origins start as an explicit 0 px.
  for (TMeasure* origin : {&transform.OriginX, &transform.OriginY}) {
    origin->Flags = {mfNotAuto};
    origin->fMUnit = muPX;
    origin->fValue = 0;
  }
  return transform;
}

void TSVGElementStyle::Assign(const TBaseElementStyle& S) {
  TElementStyle::Assign(S);
  const auto* svg = dynamic_cast<const TSVGElementStyle*>(&S);
  if (!svg) return;
  Fill = svg->Fill;
  FillOpacity = svg->FillOpacity;
  Stroke = svg->Stroke;
  StrokeWidth = svg->StrokeWidth;
  StrokeOpacity = svg->StrokeOpacity;
  StopOpacity = svg->StopOpacity;
  StrokeDashOffset = svg->StrokeDashOffset;
  StrokeDashArray = svg->StrokeDashArray;
  FillRule = svg->FillRule;
}

void TSVGElementStyle::Inherit(const TBaseElementStyle& S) {
  TElementStyle::Inherit(S);
  // PlaceBlocks sets SVG text on one line, so it must not wrap.
  WhiteSpace = wsNowrap;
  // These values pass from parent to child. FillUrl and the stop values are not among them and
  // stay the element's own.
  if (const auto* svg = dynamic_cast<const TSVGElementStyle*>(&S)) {
    FillOpacity = svg->FillOpacity;
    StrokeOpacity = svg->StrokeOpacity;
    Fill = svg->Fill;
    Stroke = svg->Stroke;
    StrokeWidth = svg->StrokeWidth;
    TextAnchor = svg->TextAnchor;
    DominantBaseline = svg->DominantBaseline;
    StrokeDashOffset = svg->StrokeDashOffset;
    StrokeDashArray = svg->StrokeDashArray;
    FillRule = svg->FillRule;
  }
  // The zoom goes into the root's scale in HasIntrinsicSize. Were it kept on the shapes too, a
  // zoom of 2 would enlarge them 4 times. The root itself is no TSVGBaseElement and keeps its
  // zoom.
  if (dynamic_cast<const TSVGBaseElement*>(Element())) Zoom = 1;
}

void TSVGElementStyle::Reset() {
  TElementStyle::Reset();
  ResetSvgValues();
}

// Every SVG value, so that a declaration or attribute taken away leaves no trace of itself.
void TSVGElementStyle::ResetSvgValues() {
  Fill = 0xFF000000;
  Stroke = kSvgColorNone;
  StopColor = 0;
  FillUrl.clear();
  FillOpacity = StrokeOpacity = StopOpacity = 1;
  TextAnchor = taStart;
  FillRule = frNonZero;
  DominantBaseline = dbAuto;
  for (TMeasure* m : {&StopOffset, &DX, &DY, &StrokeDashOffset}) {
    m->fValue = 0;
    m->fMUnit = muPX;
    // Cleared flags drop mfNotAuto, so the measures count as not given; PlaceBlocks adds DX and DY
    // only when they are not auto.
    m->Flags = {};
  }
  SetInitialStrokeWidth();
  StrokeDashArray.clear();
  // The transform object is kept; only the side and centre keywords are taken off its origin.
  if (Transform)
    for (TMeasure* origin : {&Transform->OriginX, &Transform->OriginY})
      origin->Flags -= {mfLeft, mfRight, mfCenter, mfTop, mfBottom};
}

int32_t TSVGElementStyle::ApplyTransitions() {
  // Without an old style of this class there is no starting value, so fill-opacity does not
  // animate. The bound setter carries each new value on to the children.
  if (const auto* was = dynamic_cast<const TSVGElementStyle*>(Old.get()))
    SetFloat(&FillOpacity, was->FillOpacity, u"fill-opacity",
             rtl::Bind<&TSVGElementStyle::SetFillOpacity>(this), false, false, 0, 0, false, false, false);
  return TElementStyle::ApplyTransitions();
}

// Children hold their own copy from Inherit, so changing this style alone would leave them at the
// old opacity. The value goes one level down, and a child that shares this very style is passed
// over.
void TSVGElementStyle::SetFillOpacity(float Value) {
  FillOpacity = Value;
  const TElement* element = GetElement();
  if (!element) return;
  for (int32_t i = 0; i < element->Count(); ++i)
    if (auto* style = dynamic_cast<TSVGElementStyle*>(element->E_(i)->BaseStyle()); style && style != this)
      style->FillOpacity = Value;
}

}  // namespace vexo
