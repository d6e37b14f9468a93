#include "vexo/style/values/border.h"

#include <algorithm>

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/core/html/color_text.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

constexpr int32_t kBorderSides = 4;
constexpr int32_t kBorderStyledDefaultWidth = 3;
constexpr std::u16string_view kBorderPrefix = u"border-";
constexpr std::u16string_view kBorderSideNames[kBorderSides] = {u"top", u"right", u"bottom", u"left"};

// Fills the sides (or corners) not given from those given, as CSS does: one value for all four,
// two for top/bottom and right/left, three for top, right/left, bottom.
template <class T>
void BorderFill(std::array<T, kBorderSides>& Values, int32_t Given) {
  if (Given == 0) return;
  if (Given < 2) Values[1] = Values[0];
  if (Given < 3) Values[2] = Values[0];
  if (Given < 4) Values[3] = Values[1];
}

// A border width: "medium" is the width a styled border has by default, and a negative length
// is not a width, so the side keeps the one it had.
void DecodeBorderWidth(TMeasure& Width, const TCSSTokenSequence& TS) {
  const TCSSToken* t = TS.T;
  if (!t) return;
  if (t->CType == ctIdent && rtl::SameText(t->Name, u"medium")) {
    Width.SetPixels(kBorderStyledDefaultWidth);
    return;
  }
  TMeasure read = Width;
  read.Decode(TS);
  if (read.fValue >= 0 || read.GetAuto()) Width = read;
}

// The side named by the letter after "border-": 0..3, or -1.
int32_t BorderSideOfLetter(std::u16string_view Param) {
  if (Param.size() <= kBorderPrefix.size() || !Param.starts_with(kBorderPrefix)) return -1;
  switch (Param[kBorderPrefix.size()]) {
    case u't':
      return 0;
    case u'r':
      return 1;
    case u'b':
      return 2;
    case u'l':
      return 3;
    default:
      return -1;
  }
}

// The side of "border-<side>" + Suffix, or -1.
int32_t BorderSideNamed(std::u16string_view Param, std::u16string_view Suffix) {
  if (!Param.starts_with(kBorderPrefix) || !Param.ends_with(Suffix)) return -1;
  const std::u16string_view side =
      Param.substr(kBorderPrefix.size(), Param.size() - kBorderPrefix.size() - Suffix.size());
  for (int32_t i = 0; i < kBorderSides; ++i)
    if (side == kBorderSideNames[i]) return i;
  return -1;
}

int32_t BorderCornerNamed(std::u16string_view Param) {
  constexpr std::u16string_view kCorners[kBorderSides] = {
      u"border-top-left-radius", u"border-top-right-radius", u"border-bottom-right-radius",
      u"border-bottom-left-radius"};
  for (int32_t i = 0; i < kBorderSides; ++i)
    if (Param == kCorners[i]) return i;
  return -1;
}

// The parts of the sides First..Last that a declaration of the sides names: a shorthand names all
// three; no parts for the other border properties.
enum TBorderPart { bpColor = 1, bpStyle = 2, bpWidth = 4, bpAll = 7 };

struct TBorderParts {
  int32_t Parts = 0;
  int32_t First = 0;
  int32_t Last = kBorderSides - 1;
};

TBorderParts BorderPartsNamed(std::u16string_view Param) {
  if (Param == u"border") return {bpAll};
  if (const int32_t side = BorderSideNamed(Param, u""); side >= 0) return {bpAll, side, side};
  constexpr struct {
    std::u16string_view Suffix;
    TBorderPart Part;
  } kParts[] = {{u"-color", bpColor}, {u"-style", bpStyle}, {u"-width", bpWidth}};
  for (const auto& row : kParts) {
    if (Param.size() == kBorderPrefix.size() - 1 + row.Suffix.size() && Param.ends_with(row.Suffix) &&
        Param.starts_with(kBorderPrefix.substr(0, kBorderPrefix.size() - 1)))
      return {row.Part};
    if (const int32_t side = BorderSideNamed(Param, row.Suffix); side >= 0) return {row.Part, side, side};
  }
  return {};
}

// A side given a line but no width takes the width a styled border has by default; a width that
// is to follow the parent's waits for it.
void GiveStyledDefaultWidth(THtBorderStyle& Side) {
  if (Side.LineStyle != lsNone && Side.Width.GetAuto() && !Side.Width.Flags.Contains(mfInherit))
    Side.Width.SetPixels(kBorderStyledDefaultWidth);
}

bool BorderLineStyleOf(const TCSSToken* T, TLineStyle& Style) {
  return T && T->CType == ctIdent && IsEnum2(u"ls", T->Name, Style);
}

// The colour at the cursor, "currentColor" as unset. False, the colour left as it was, when the
// token names no colour: a name or hash the parser could not read counts as none here.
bool BorderReadColor(TCSSTokenSequence& TS, uint32_t& Color) {
  const TCSSToken* t = TS.T;
  if (!t) return false;
  if (t->CType == ctIdent && rtl::SameText(t->Name, u"currentcolor")) {
    Color = kBorderColorUnset;
    return true;
  }
  if ((t->CType == ctIdent || t->CType == ctHash) && !t->MarkedColor()) return false;
  return TS.ReadColor(Color);
}

struct TBorderRadii {
  TMeasure Radius;
  TMeasure Radius2;
};

}  // namespace

int32_t THtBorderStyle::W() const {
  if (FW() <= 0) return 0;
  return std::max(Width.GetPixels(), 1);
}

float THtBorderStyle::FW() const {
  if (LineStyle == lsNone || LineStyle == lsHidden) return 0;
  return std::max(Width.GetFPixels(), 0.0f);
}

void THtBorderStyle::Assign(const THtBorderStyle& S) {
  Width = S.Width;
  LineStyle = S.LineStyle;
  Color = S.Color;
}

String THtBorderStyle::CSS() const {
  const String& member = rtl::EnumInfo<TLineStyle>().Name(LineStyle);
  return member.substr(2) + u' ' + htmlColortoStr(Color) + u' ' + rtl::IntToStr(W()) + u"px";
}

bool THtBorderStyle::DecodeStyle(TCSSTokenSequence& TS, bool Reset) {
  if (Reset) {
    LineStyle = lsNone;
    Width.fMUnit = muPX;
    Width.SetAuto(true);
    Color = kBorderColorUnset;
  }
  bool valid = true;
  for (; TS.T && TS.T->CType != ctComma; TS.Next()) {
    const TCSSToken& t = *TS.T;
    TLineStyle style;
    if (BorderLineStyleOf(&t, style)) {
      LineStyle = style;
    } else if (CSSIsLength(t) ||
               (t.CType == ctIdent && (rtl::SameText(t.Name, u"thin") || rtl::SameText(t.Name, u"thick") ||
                                       rtl::SameText(t.Name, u"medium")))) {
      valid = !(CSSIsLength(t) && t.AsFloat() < 0) && valid;
      DecodeBorderWidth(Width, TS);
    } else if (t.CType == ctIdent || t.CType == ctHash) {
      valid = BorderReadColor(TS, Color) && valid;
    } else if (t.CType == ctFunction) {
      // A function that gives no colour here (a calculation, a variable) keeps the declaration.
      BorderReadColor(TS, Color);
    }
  }
  GiveStyledDefaultWidth(*this);
  return valid;
}

THtBorder::THtBorder(TBaseElementStyle* Style)
    : B{THtBorderStyle(Style), THtBorderStyle(Style), THtBorderStyle(Style), THtBorderStyle(Style)} {}

void THtBorder::Assign(const THtBorder& Source) {
  B = Source.B;
}

void THtBorder::Reset() {
  for (THtBorderStyle& side : B) {
    side.LineStyle = lsNone;
    side.Color = kBorderColorUnset;
    side.Width.fValue = 0;
    side.Width.SetAuto(true);
    side.Radius.SetPixels(0);
    side.Radius2.SetPixels(0);
  }
}

void THtBorder::ResolveCurrentColor(uint32_t TextColor) {
  for (THtBorderStyle& side : B)
    if (side.Color == kBorderColorUnset) side.Color = TextColor;
}

bool THtBorder::Same(const THtBorder& Other) const {
  return std::equal(B.begin(), B.end(), Other.B.begin(),
                    [](const THtBorderStyle& a, const THtBorderStyle& b) {
                      return a.LineStyle == b.LineStyle && a.Color == b.Color &&
                             a.Width.fValue == b.Width.fValue && a.Radius.fValue == b.Radius.fValue;
                    });
}

bool THtBorder::OnlyColor(uint32_t Color) const {
  return std::all_of(B.begin(), B.end(), [Color](const THtBorderStyle& side) {
    return side.Color == Color && side.LineStyle == lsNone && side.Width.GetAuto() &&
           side.Radius.fValue == 0 && side.Radius2.fValue == 0;
  });
}

String THtBorder::CSS() const {
  String result;
  for (int32_t i = 0; i < kBorderSides; ++i) {
    if (B[i].LineStyle == lsNone) continue;
    result += String(kBorderPrefix) + String(kBorderSideNames[i]) + u": " + B[i].CSS() + u';';
  }
  return result;
}

void THtBorder::Decode(std::u16string_view Param, TCSSTokenSequence& TS, TBaseElementStyle* Style) {
  if (Param == u"border-radius") {
    DecodeRadius(TS, Style);
  } else if (const int32_t corner = BorderCornerNamed(Param); corner >= 0) {
    B[corner].Radius.Decode(TS);
    B[corner].Radius2.Decode(TS);
  } else if (Param.ends_with(u"-radius")) {
  } else if (Param == u"border-color") {
    DecodeColors(TS, Style);
  } else if (Param.ends_with(u"-color")) {
    if (const int32_t side = BorderSideOfLetter(Param); side >= 0) {
      // A colour that does not read leaves the side as it was.
      uint32_t color = B[side].Color;
      if (BorderReadColor(TS, color)) B[side].Color = color;
    }
  } else if (Param == u"border-width") {
    DecodeWidths(TS);
  } else if (Param.ends_with(u"-width")) {
    if (const int32_t side = BorderSideOfLetter(Param); side >= 0) DecodeBorderWidth(B[side].Width, TS);
  } else if (Param == u"border-style") {
    DecodeStyles(TS);
  } else if (const int32_t side = BorderSideNamed(Param, u"-style"); side >= 0) {
    BorderLineStyleOf(TS.T, B[side].LineStyle);
    GiveStyledDefaultWidth(B[side]);
  } else if (Param == u"border-collapse") {
    // "inherit" keeps what the element took from its parent.
    TBorderCollapse collapse{};
    if (Style && TS.T && TS.T->CType == ctIdent && IsEnum2(u"bc", TS.T->Name, collapse) &&
        collapse != bcInherit)
      Style->BorderCollapse = collapse;
  } else if (Param == u"border") {
    DecodeShorthand(TS, 0, kBorderSides - 1);
  } else if (const int32_t side = BorderSideNamed(Param, u""); side >= 0) {
    DecodeShorthand(TS, side, side);
  }
}

bool THtBorder::Inherit(std::u16string_view Param, const TBaseElementStyle* Parent) {
  const TBorderParts named = BorderPartsNamed(Param);
  if (named.Parts == 0) return false;
  const THtBorderStyle none;
  for (int32_t i = named.First; i <= named.Last; ++i) {
    const THtBorderStyle& from = Parent ? Parent->GetBorder(i) : none;
    if (named.Parts & bpColor) B[i].Color = Parent ? Parent->BorderSideColor(i) : none.Color;
    if (named.Parts & bpStyle) B[i].LineStyle = from.LineStyle;
    if (named.Parts & bpWidth)
      B[i].Width.Flags.Include(mfInherit);
    else
      GiveStyledDefaultWidth(B[i]);
  }
  return true;
}

// Corners top-left, top-right, bottom-right, bottom-left; "/" after a value gives that corner its
// vertical radius from the next one.
void THtBorder::DecodeRadius(TCSSTokenSequence& TS, TBaseElementStyle* Style) {
  std::array<TBorderRadii, kBorderSides> corners;
  for (int32_t i = 0; i < kBorderSides; ++i)
    corners[i] = {B[i].Radius, B[i].Radius2};
  int32_t given = 0;
  for (; TS.T; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (t.CType == ctDelimiter && t.Name == u"/") {
      if (given > 0 && TS.Next()) corners[given - 1].Radius2.Decode(TS);
      if (!TS.T) break;
    } else if (given < kBorderSides && (CSSIsLength(t) || t.CType == ctIdent || t.CType == ctFunction)) {
      corners[given].Radius.Decode(TS);
      corners[given].Radius2.Decode(TS);
      ++given;
    }
  }
  BorderFill(corners, given);
  for (int32_t i = 0; i < kBorderSides; ++i) {
    B[i].Radius = corners[i].Radius;
    B[i].Radius2 = corners[i].Radius2;
  }
  if (Style) Style->fBorderRadius = B[0].Radius.GetFPixels();
}

void THtBorder::DecodeColors(TCSSTokenSequence& TS, TBaseElementStyle* Style) {
  std::array<uint32_t, kBorderSides> colors;
  for (int32_t i = 0; i < kBorderSides; ++i)
    colors[i] = B[i].Color;
  int32_t given = 0;
  for (; TS.T && given < kBorderSides; TS.Next()) {
    // A number may change the colour it reads into while answering that it is none.
    uint32_t color = colors[given];
    if (!BorderReadColor(TS, color)) break;
    colors[given++] = color;
  }
  BorderFill(colors, given);
  for (int32_t i = 0; i < kBorderSides; ++i)
    B[i].Color = colors[i];
  if (Style) Style->fBorderColor = B[0].Color;
}

void THtBorder::DecodeWidths(TCSSTokenSequence& TS) {
  std::array<TMeasure, kBorderSides> widths;
  for (int32_t i = 0; i < kBorderSides; ++i)
    widths[i] = B[i].Width;
  int32_t given = 0;
  for (; TS.T && given < kBorderSides; TS.Next())
    DecodeBorderWidth(widths[given++], TS);
  BorderFill(widths, given);
  for (int32_t i = 0; i < kBorderSides; ++i)
    B[i].Width = widths[i];
}

void THtBorder::DecodeStyles(TCSSTokenSequence& TS) {
  std::array<TLineStyle, kBorderSides> styles;
  for (int32_t i = 0; i < kBorderSides; ++i)
    styles[i] = B[i].LineStyle;
  int32_t given = 0;
  for (; TS.T && TS.T->CType != ctComma && given < kBorderSides; TS.Next())
    BorderLineStyleOf(TS.T, styles[given++]);
  BorderFill(styles, given);
  for (int32_t i = 0; i < kBorderSides; ++i) {
    B[i].LineStyle = styles[i];
    GiveStyledDefaultWidth(B[i]);
  }
}

void THtBorder::DecodeShorthand(TCSSTokenSequence& TS, int32_t FirstSide, int32_t LastSide) {
  THtBorderStyle side = B[FirstSide];
  if (!side.DecodeStyle(TS, true)) return;
  for (int32_t i = FirstSide; i <= LastSide; ++i)
    B[i].Assign(side);
}

void TElementOutline::Decode(std::u16string_view Param, TCSSTokenSequence& TS) {
  if (Param == u"outline-offset") {
    Offset.Decode(TS);
    return;
  }
  // The shorthand starts from no line; a longhand changes what its value names.
  const bool shorthand = Param == u"outline";
  if (!shorthand && Param != u"outline-color" && Param != u"outline-style" && Param != u"outline-width")
    return;
  THtBorderStyle read = Line;
  // "hidden" is a border's style only: an outline that names it is dropped whole.
  if (read.DecodeStyle(TS, shorthand) && read.LineStyle != lsHidden) Line = read;
}

bool TElementOutline::Same(const TElementOutline& Other) const {
  return Line.LineStyle == Other.Line.LineStyle && Line.Color == Other.Line.Color &&
         Line.Width.fValue == Other.Line.Width.fValue && Offset.fValue == Other.Offset.fValue;
}

}  // namespace vexo
