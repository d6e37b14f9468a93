/*
 * Reads lengths from style tokens or attribute text, keeps each as a number, a unit and flags, and
 * works out pixels on demand. Decode and Parse fill a measure; GetPixels and GetFPixels both go
 * through RawPixels, which asks OwnerStyle for zoom and font and PercentBase for the base of a
 * percentage. Where a measure lives, held in fHome, decides how both are found. Font sizes in em
 * depend on the parent's font size, so they take a path of their own up the chain of styles.
 */
#include "vexo/style/values/measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {
namespace {

constexpr double kMeasureDPI = 96;
// An ex is this fixed number of pixels times the zoom, whatever the font.
constexpr double kMeasureExPixels = 11;
// Stands in for the root font size when none is recorded and no root style can be asked.
constexpr double kMeasureRootRemPixels = 13;
// Larger magnitudes do not fit the value: they read as 0, as in style sheets.
constexpr double kMeasureMaxNumber = 1e38;

struct TMeasureKeyword {
  std::u16string_view Name;
  float Value;
  TMeasureUnit Unit;
  // mfNotAuto is set unless Auto; Flag, when not mfNotAuto, is added.
  bool Auto;
  TMeasureFlag Flag;
  // Decode then leaves the number and unit alone: "inherit" over 12px still holds 12 and px, with
  // mfNotAuto and mfInherit as its flags.
  bool KeepsValue;
};

// "medium" depends on the measure and is handled apart.
constexpr TMeasureKeyword kMeasureKeywords[] = {
    {u"auto", 0, muPX, true, mfNotAuto, false},
    {u"inherit", 0, muPX, false, mfInherit, true},
    {u"initial", 0, muPX, false, mfInitial, true},
    {u"normal", 0, muPX, true, mfNotAuto, true},
    {u"left", 0, muPercent, false, mfLeft, false},
    {u"center", 50, muPercent, false, mfCenter, false},
    {u"right", 100, muPercent, false, mfRight, false},
    {u"top", 0, muPercent, false, mfTop, false},
    {u"bottom", 100, muPercent, false, mfBottom, false},
    {u"larger", 120, muPercent, false, mfNotAuto, false},
    {u"smaller", 80, muPercent, false, mfNotAuto, false},
    {u"xx-small", 9, muPX, false, mfNotAuto, false},
    {u"x-small", 10, muPX, false, mfNotAuto, false},
    {u"small", 14, muPX, false, mfNotAuto, false},
    {u"large", 22, muPX, false, mfNotAuto, false},
    {u"x-large", 24, muPX, false, mfNotAuto, false},
    {u"xx-large", 26, muPX, false, mfNotAuto, false},
    {u"thin", 1, muPX, false, mfNotAuto, false},
    {u"thick", 3, muPX, false, mfNotAuto, false},
};

// AsString indexes this table with the unit, so the order must follow the enum and a new unit
// needs its text here.
constexpr std::u16string_view kMeasureUnitTexts[] = {u"px", u"%",  u"in", u"mm",  u"pt", u"cm", u"em",  u"ex",
                                                     u"pc", u"ms", u"s",  u"rem", u"vw", u"vh", u"deg", u""};

// The unit written after a number in an attribute; muNone for no unit or text naming none.
TMeasureUnit MeasureUnitOfText(std::u16string_view s) {
  if (s.empty()) return muNone;
  if (s[0] == u'%') return muPercent;
  // Two letters are compared without regard to case and whatever follows them is ignored, so "PX"
  // and "pxx" both read as pixels.
  if (s.size() >= 2) {
    const Char a = CharLower(s[0]);
    const Char b = CharLower(s[1]);
    static constexpr struct {
      Char A, B;
      TMeasureUnit Unit;
    } kPairs[] = {{u'c', u'm', muCM}, {u'e', u'm', muEM}, {u'e', u'x', muEX}, {u'i', u'n', muIN},
                  {u'm', u'm', muMM}, {u'p', u'x', muPX}, {u'p', u't', muPt}, {u'p', u'c', muPC},
                  {u'v', u'w', muVW}, {u'v', u'h', muVH}};
    for (const auto& pair : kPairs)
      if (pair.A == a && pair.B == b) return pair.Unit;
  }
  // Reached when no pair matched: the first letter alone decides, so "rem" is found by its r.
  switch (CharLower(s[0])) {
    case u'r':
      return muREM;
    case u's':
      return muS;
    default:
      return muNone;
  }
}

// The 32-bit range whole pixels saturate to: a box placed by a length past it would stand where
// float steps are wider than a page.
float MeasureSaturatedFloat(double d) {
  // NaN compares false with both bounds, so clamp would let it through.
  if (std::isnan(d)) return 0;
  // INT32_MAX has no exact float: the upper limit comes out as 2147483648, one more than an
  // int32_t holds.
  return static_cast<float>(std::clamp(d, double{INT32_MIN}, double{INT32_MAX}));
}

// An em font size that the parent's font size must resolve first.
bool MeasureFoldsOnParent(const TBaseElementStyle* S) {
  return S->FontSize.fMUnit == muEM && !S->FontSize.GetAuto() && S->ParentStyle();
}

}  // namespace

// Only the flag changes. The number and unit stay, so turning auto off again brings back the old
// length.
void TMeasure::SetAuto(bool Value) {
  if (Value) {
    Flags.Exclude(mfNotAuto);
  } else {
    Flags.Include(mfNotAuto);
  }
}

void TMeasure::SetValue(float x) {
  if (x == fValue) return;
  fValue = x;
  Flags.Include(mfNotAuto);
  if (x == 0) {
    Flags.Include(mfZero);
  } else {
    Flags.Exclude(mfZero);
  }
  // A number set by hand replaces the "initial" keyword; mfInherit is left as it was.
  Flags.Exclude(mfInitial);
}

void TMeasure::SetPixels(int32_t n) {
  SetFPixels(static_cast<float>(n));
}

void TMeasure::SetFPixels(float x) {
  SetValue(x);
  fMUnit = muPX;
  // SetValue returns early when the number is unchanged and leaves the flags alone, so auto must
  // be cleared here as well.
  Flags.Include(mfNotAuto);
}

void TMeasure::Assign(const TMeasure& M) {
  fValue = M.fValue;
  fMUnit = M.fMUnit;
  Flags = M.Flags;
  // The place of this measure, fHome, is never copied. A bound measure also takes over the
  // source's percent base, if there is one; it is a bare pointer, so the float it points to must
  // outlive its use here.
  if (fHome != kBound) return;
  if (const float* base = M.PercentBase()) static_cast<TBoundMeasure*>(this)->Parent = base;
}

TBaseElementStyle* TMeasure::OwnerStyle() const {
  switch (fHome) {
    case kLoose:
      return nullptr;
    case kBound:
      return static_cast<const TBoundMeasure*>(this)->Style;
    // Any other fHome is the measure's index within the style's own measures, from which the style
    // is found.
    default:
      return &TStyleMeasures::OwnerOf(*this);
  }
}

const float* TMeasure::PercentBase() const {
  switch (fHome) {
    case kLoose:
      return nullptr;
    case kBound:
      return static_cast<const TBoundMeasure*>(this)->Parent;
    default:
      return TStyleMeasures::OwnerOf(*this).MeasureBase(fHome);
  }
}

// Lengths that hang on the source's font are handed down as computed pixels: 2em at font size 10
// and zoom 1 arrives as 20px, not as twice the heir's own font. Other units are copied as written,
// so a percentage is resolved again by the heir.
void TMeasure::TakeInherited(const TMeasure& From) {
  const bool fontRelative =
      !From.GetAuto() && (From.fMUnit == muEM || From.fMUnit == muEX || From.fMUnit == muREM);
  if (fontRelative) {
    fValue = From.GetFPixels();
    fMUnit = muPX;
    // The flags are built anew, so the source's keyword flags do not come along, and mfZero has to
    // be set again from the computed value.
    Flags = {mfNotAuto};
    if (fValue == 0) Flags.Include(mfZero);
  } else {
    fValue = From.fValue;
    fMUnit = From.fMUnit;
    Flags = From.Flags;
    Flags.Exclude(mfInherit);
  }
}

bool TMeasure::IsFontSize() const {
  // Told by place, not by content: a loose or bound copy of a font size does not count, and
  // "medium" means 2 pixels there.
  return fHome == TStyleMeasures::kFontSizeIndex;
}

// Looks at the current token and does not move past it; the caller advances. With no token, an
// unknown identifier or a token type without a case, the measure keeps what it had.
void TMeasure::Decode(const TCSSTokenSequence& TS) {
  const TCSSToken* t = TS.T;
  if (!t) return;
  const auto store = [this](float Value, TMeasureUnit Unit) {
    fValue = Value;
    fMUnit = Unit;
    Flags = {mfNotAuto};
  };
  switch (t->CType) {
    case ctNumber:
      store(t->AsFloat(), muPX);
      return;
    case ctPercentage:
      store(t->AsFloat(), muPercent);
      return;
    case ctDimension:
      store(t->AsFloat(), t->MUnit);
      return;
    case ctFunction:
      // A function is not evaluated: without mfNotAuto the measure is auto.
      Flags = {};
      return;
    case ctIdent:
      break;
    default:
      return;
  }
  if (rtl::SameText(t->Name, u"medium")) {
    store(IsFontSize() ? 18 : 2, muPX);
    return;
  }
  for (const TMeasureKeyword& k : kMeasureKeywords) {
    if (!rtl::SameText(t->Name, k.Name)) continue;
    if (!k.KeepsValue) {
      fValue = k.Value;
      fMUnit = k.Unit;
    }
    // Flags from an earlier value must go first. "center" ends as 50% with mfNotAuto and mfCenter,
    // "larger" as 120% with mfNotAuto alone.
    Flags = {};
    if (!k.Auto) Flags = {mfNotAuto};
    if (k.Flag != mfNotAuto) Flags.Include(k.Flag);
    return;
  }
}

// Unlike Decode, matches its keywords in lower case only and skips no spaces. Text that does not
// start with a number leaves the measure unchanged.
void TMeasure::Parse(std::u16string_view s) {
  if (s.empty()) return;
  if (s == u"auto") {
    fValue = 0;
    SetAuto(true);
    return;
  }
  if (s == u"inherit") {
    Flags.Include(mfInherit);
    return;
  }
  // Splits number from unit: for "-1.5em" the run ends at 4, giving -1.5 and em. A run that is no
  // number, such as "1-2", is turned down by the conversion below.
  size_t end = 0;
  while (end < s.size() && (s[end] == u'-' || s[end] == u'.' || (s[end] >= u'0' && s[end] <= u'9')))
    ++end;
  double number;
  if (end == 0 || !rtl::TryStrToFloat(s.substr(0, end), number)) return;
  fValue = std::fabs(number) >= kMeasureMaxNumber ? 0 : static_cast<float>(number);
  fMUnit = MeasureUnitOfText(s.substr(end));
  Flags = {mfNotAuto};
}

String TMeasure::AsString() const {
  if (GetAuto()) return u"auto";
  if (Flags.Contains(mfZero)) return u"0";
  if (Flags.Contains(mfNormal)) return u"normal";
  return rtl::FormatFloat(u"0.###", fValue) + String(kMeasureUnitTexts[fMUnit]);
}

// The unrounded length in pixels. Whole asks for whole-pixel font sizes along the parent chain.
// HalfEven is written only by em branches, so callers must start it as false. At zoom 1, 12pt
// gives 12 * 96 / 72 = 16.
double TMeasure::RawPixels(const TBaseElementStyle* S, bool Whole, bool& HalfEven) const {
  const double v = fValue;
  const double z = S ? S->Zoom : 1;
  switch (fMUnit) {
    case muPX:
      return v * z;
    case muIN:
      return v * z * kMeasureDPI;
    case muCM:
      return v * z * kMeasureDPI / 2.54;
    case muMM:
      return v * z * kMeasureDPI / 25.4;
    case muPt:
      return v * z * kMeasureDPI / 72;
    case muPC:
      return v * z * kMeasureDPI / 6;
    case muEX:
      return v * z * kMeasureExPixels;
    case muPercent: {
      const float* base = PercentBase();
      // Zoom is not applied to a percentage: 50% of a base of 200 is 100. Without a base the
      // result is 0.
      return base ? v * *base / 100 : 0;
    }
    case muEM:
      if (!S) return 0;
      // An em in the font size itself counts from the parent's font; elsewhere it counts from the
      // style's own IntFontSize.
      if (IsFontSize()) return EmFontSizePixels(*S, Whole, HalfEven);
      HalfEven = z == 1;
      return v * z * S->IntFontSize;
    case muREM:
      return RemPixels(S);
    case muVW:
    case muVH:
      return ViewportPixels(S);
    default:
      // A plain number, a time or an angle comes back as it is, without zoom.
      return v;
  }
}

// One step up when the style recorded its parent's size as it inherited. Otherwise walks up to the
// first ancestor whose font size needs no parent, then folds down level by level: the results of
// the recursive definition without a native frame per level.
double TMeasure::EmFontSizePixels(const TBaseElementStyle& S, bool Whole, bool& HalfEven) const {
  if (const auto& inherited = S.fInherited)
    return (Whole ? static_cast<double>(inherited->ParentFontPixels) : double{inherited->ParentFontFPixels}) *
           S.Zoom * fValue;
  const TBaseElementStyle* parent = S.ParentStyle();
  if (!parent) {
    HalfEven = S.Zoom == 1;
    const float* base = PercentBase();
    return base ? double{fValue} * *base : 0;
  }
  std::vector<const TBaseElementStyle*> folding;
  while (MeasureFoldsOnParent(parent)) {
    folding.push_back(parent);
    parent = parent->ParentStyle();
  }
  double base = Whole ? static_cast<double>(parent->FontSize.GetPixels()) : parent->FontSize.GetFPixels();
  // The list runs from the nearest ancestor to the farthest, so it is folded backwards. Under
  // 10px, two levels of 1.3em and then 10em here, at zoom 1, whole sizes go 13, 17, 170,
  // fractional ones 13, 16.9, 169.
  for (auto level = folding.rbegin(); level != folding.rend(); ++level) {
    const TMeasure& size = (*level)->FontSize;
    const double d = base * (*level)->Zoom * size.fValue;
    if (Whole) {
      // The zero test and the rounding must match GetPixels, and in the branch below GetFPixels,
      // or a style would disagree with its descendants about its own size.
      base = size.Flags.Contains(mfZero) ? 0 : MathRound(d);
    } else {
      base = size.fValue == 0 ? 0 : MeasureSaturatedFloat(d);
    }
  }
  return base * S.Zoom * fValue;
}

double TMeasure::RemPixels(const TBaseElementStyle* S) const {
  const double z = S ? S->Zoom : 1;
  if (S && S->fInherited) {
    const std::optional<int32_t>& root = S->fInherited->RootFontPixels;
    // With a recorded root size of 16 and zoom 1, 2rem is 32; with none recorded it is 26.
    return (root ? static_cast<double>(*root) : kMeasureRootRemPixels) * z * fValue;
  }
  if (S && S->fElement && S->ParentStyle()) {
    const TStyledHTMLNode* root = AsStyledNode(S->fElement->Root());
    const TBaseElementStyle* rootStyle = root ? root->BaseStyle() : nullptr;
    // The root's own font size given in rem would ask for itself without end here, so it falls
    // through to the default.
    if (rootStyle && &rootStyle->FontSize != this) return rootStyle->FontSize.GetPixels() * z * fValue;
  }
  return fValue * z * kMeasureRootRemPixels;
}

double TMeasure::ViewportPixels(const TBaseElementStyle* S) const {
  if (!S || !S->fElement) return 0;
  const float scale = S->SurfaceScaleFactor();
  // Dividing by a zero scale would give an infinity, which later saturates to a huge length.
  if (scale == 0 || std::isnan(scale)) return 0;
  const rtl::TRect r = S->fElement->GetDrawRect();
  const double extent =
      fMUnit == muVW ? static_cast<double>(r.Right) - r.Left : static_cast<double>(r.Bottom) - r.Top;
  // At zoom 1 and scale 2, 50vw of a rectangle 1600 wide is 50 * 1600 / 100 / 2 = 400.
  return double{fValue} * S->Zoom * extent / 100 / scale;
}

float TMeasure::GetFPixels() const {
  // Auto reads as 0 too, so a caller that must tell the two apart has to ask GetAuto.
  if (GetAuto() || fValue == 0) return 0;
  bool halfEven = false;
  return MeasureSaturatedFloat(RawPixels(OwnerStyle(), false, halfEven));
}

// Not simply GetFPixels rounded: em font sizes are rounded at each level on the way down, so the
// two can differ by more than a fraction.
int32_t TMeasure::GetPixels() const {
  if (GetAuto() || Flags.Contains(mfZero)) return 0;
  bool halfEven = false;
  const double d = RawPixels(OwnerStyle(), true, halfEven);
  return halfEven ? rtl::SaturatedRound(d) : MathRound(d);
}

}  // namespace vexo
