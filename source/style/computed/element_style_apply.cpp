// Applying declarations to a computed style: the cascade list, the property table and the routines
// the parser binds the frequent properties to.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "style/computed/element_style_font.h"
#include "style/computed/element_style_timing.h"
#include "style/computed/element_style_variables.h"
#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/node/styled_html_node.h"
#include "vexo/style/values/content_quotes.h"

namespace vexo {
namespace {

using TApplyRow = void (*)(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS);

// The prefix a keyword takes to name a member of its enumeration ("inline-block" -> dsInlineBlock).
template <class E>
inline constexpr std::u16string_view kApplyPrefix;
template <>
inline constexpr std::u16string_view kApplyPrefix<TElementPosition> = u"ep";
template <>
inline constexpr std::u16string_view kApplyPrefix<TFloat> = u"f";
template <>
inline constexpr std::u16string_view kApplyPrefix<TBoxSizing> = u"bs";
template <>
inline constexpr std::u16string_view kApplyPrefix<TFlexDirection> = u"fd";
template <>
inline constexpr std::u16string_view kApplyPrefix<TFlexWrap> = u"fw";
template <>
inline constexpr std::u16string_view kApplyPrefix<TWritingMode> = u"wm";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSUnicodeBidi> = u"ub";
template <>
inline constexpr std::u16string_view kApplyPrefix<TFlexAlign> = u"fa";
template <>
inline constexpr std::u16string_view kApplyPrefix<TElementCursor> = u"ec";
template <>
inline constexpr std::u16string_view kApplyPrefix<TElementResize> = u"er";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSAppearance> = u"ca";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSPageBreak> = u"pb";
template <>
inline constexpr std::u16string_view kApplyPrefix<TElementOverflow> = u"eo";
template <>
inline constexpr std::u16string_view kApplyPrefix<TListStyleType> = u"lst";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSTiming> = u"tm";
template <>
inline constexpr std::u16string_view kApplyPrefix<TBackgroundRepeat> = u"br";
template <>
inline constexpr std::u16string_view kApplyPrefix<TBackgroundAttachment> = u"ba";
template <>
inline constexpr std::u16string_view kApplyPrefix<TBackgroundOrigin> = u"bo";
template <>
inline constexpr std::u16string_view kApplyPrefix<TBackgroundClip> = u"bc";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSCaptionSide> = u"cs";
template <>
inline constexpr std::u16string_view kApplyPrefix<TCSSEmptyCells> = u"ecs";

// What "inherit" gives at the root: a margin's initial 0, auto for the other lengths.
const TMeasure& ApplyInitialMeasure(bool Margin) {
  static const TMeasure kMargin = [] {
    TMeasure m;
    m.Flags = {mfNotAuto, mfInitial};
    return m;
  }();
  static const TMeasure kAuto;
  return Margin ? kMargin : kAuto;
}

bool ApplyIsIdent(const TCSSToken* T, std::u16string_view Keyword) {
  return T && T->CType == ctIdent && rtl::SameText(T->Name, Keyword);
}

bool ApplyStartsWith(std::u16string_view Name, std::u16string_view Prefix) {
  return Name.substr(0, Prefix.size()) == Prefix;
}

bool ApplyIsNumber(const TCSSToken* T) {
  return T && T->CType == ctNumber;
}

// A number written without a fraction; an exponent may make it huge, where it saturates.
bool ApplyIsWholeNumber(const TCSSToken* T) {
  return ApplyIsNumber(T) && T->Name.find(u'.') == String::npos;
}

// The member T names; a keyword that names none leaves Field.
template <class E>
bool ApplyKeyword(const TCSSToken* T, E& Field) {
  return T && IsEnum2(kApplyPrefix<E>, T->Name, Field);
}

// The code the parser stored in T; 999 and every other code that names no member leave Field.
template <class E>
bool ApplyCode(const TCSSToken* T, E& Field) {
  if (!T) return false;
  const int32_t code = T->Code();
  if (code < 0 || code >= rtl::EnumInfo<E>().Count()) return false;
  Field = static_cast<E>(code);
  return true;
}

template <auto Field>
void ApplyKeywordRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  ApplyKeyword(TS.T, S.*Field);
}

template <auto Field>
void ApplyCodeRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  ApplyCode(TS.T, S.*Field);
}

template <TMeasure TStyleMeasures::*Field>
void ApplyMeasureRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  (S.*Field).Decode(TS);
}

bool IsQuantity(const TCSSToken* T) {
  return T && (T->CType == ctNumber || T->CType == ctPercentage || T->CType == ctDimension);
}

// A number, length or percentage below zero, which a size, a padding or a line height cannot take.
bool IsNegativeQuantity(const TCSSToken* T) {
  return IsQuantity(T) && T->AsFloat() < 0;
}

// A quantity run on by another without a blank, as "50.1.1%" reads: no value.
bool IsRunOnQuantity(const TCSSTokenSequence& TS) {
  return IsQuantity(TS.T) && TS.Index + 1 < TS.Count &&
         IsQuantity(&(*TS.fPTokens)[static_cast<size_t>(TS.Index) + 1]);
}

// A size that cannot be negative: a negative length or percentage is no value and leaves Field, as
// does a malformed number.
template <TMeasure TStyleMeasures::*Field>
void ApplySizeRow(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  if (IsNegativeQuantity(TS.T) || IsRunOnQuantity(TS)) return;
  ApplyMeasureRow<Field>(S, V, TS);
}

// A row that hands the declaration to a routine of the style.
template <void (TBaseElementStyle::*Routine)(const TCSSValue&, TCSSTokenSequence&)>
void ApplyRoutineRow(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  (S.*Routine)(V, TS);
}

// A row that hands the value alone to a reader of the style.
template <void (TBaseElementStyle::*Reader)(TCSSTokenSequence&)>
void ApplyReaderRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  (S.*Reader)(TS);
}

// "margin" and "padding" with one to four values, or one of their sides. Where sides cannot be
// negative, a negative value drops the whole declaration.
void ApplyBoxSides(THtMeasureRect& Sides, std::u16string_view Name, std::u16string_view Prefix,
                   TCSSTokenSequence& TS, bool AllowsNegative) {
  static constexpr std::u16string_view kSideNames[] = {u"-top", u"-right", u"-bottom", u"-left"};
  if (!ApplyStartsWith(Name, Prefix)) return;
  const std::u16string_view suffix = Name.substr(Prefix.size());
  if (!suffix.empty()) {
    if (!AllowsNegative && IsNegativeQuantity(TS.T)) return;
    for (size_t side = 0; side < 4; ++side)
      if (suffix == kSideNames[side]) Sides[side].Decode(TS);
    return;
  }
  std::array<TCSSTokenSequence, 4> values;
  size_t count = 0;
  for (TCSSTokenSequence at = TS; at.T && count < values.size(); at.Next()) {
    if (!AllowsNegative && IsNegativeQuantity(at.T)) return;
    values[count++] = at;
    if (at.T->CType == ctFunction && !CSSSkipFunction(at)) break;
  }
  if (count == 0) return;
  // For each count of values, the value each side (top, right, bottom, left) takes.
  static constexpr uint8_t kValueOfSide[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
  for (size_t side = 0; side < 4; ++side)
    Sides[side].Decode(values[kValueOfSide[count - 1][side]]);
}

void ApplyPosition(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  ApplyKeyword(TS.T, S.fPosition);
  // running(name): the function, its "(" and the name.
  if (TS.Count >= 3) S.RunningBlock = (*TS.fPTokens)[2].Name;
}

// A floating inline element is laid out as a block.
void ApplyFloat(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyKeyword(TS.T, S.Float) && (S.Float == fLeft || S.Float == fRight) && S.fDisplay == dsInline)
    S.fDisplay = dsBlock;
}

void ApplyClear(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  const TBaseElementStyle* parent = S.ParentStyle();
  S.Clear = ClearOfKeyword(TS.T, S.Clear, parent ? parent->Clear : S.Clear);
}

void ApplyOverflow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyKeyword(TS.T, S.OverflowX)) S.OverflowY = S.OverflowX;
}

// The default sheet spells the filled circle "disk"; CSS spells it "disc".
bool ApplyListStyleType(TBaseElementStyle& S, const TCSSToken* T) {
  if (!ApplyIsIdent(T, u"disc")) return ApplyKeyword(T, S.ListStyleType);
  S.ListStyleType = lstDisk;
  return true;
}

bool ApplyListStylePosition(TBaseElementStyle& S, const TCSSToken* T) {
  if (ApplyIsIdent(T, u"inside")) {
    S.ListStylePosition = lspInside;
  } else if (ApplyIsIdent(T, u"outside")) {
    S.ListStylePosition = lspOutside;
  } else {
    return false;
  }
  return true;
}

// "list-style-position" sets the position, any other "list-style" name the type; the shorthand
// takes both in either order.
void ApplyListStyle(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  if (V.Name == u"list-style-position") {
    ApplyListStylePosition(S, TS.T);
  } else if (V.Name != u"list-style") {
    ApplyListStyleType(S, TS.T);
  } else {
    for (; TS.T; TS.Next())
      if (!ApplyListStylePosition(S, TS.T)) ApplyListStyleType(S, TS.T);
  }
}

// A length or percentage shifts the box's baseline from the baseline of its parent; a keyword
// drops an earlier shift.
void ApplyVerticalAlign(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  const TCSSTokenType type = TS.T->CType;
  if (type == ctDimension || type == ctPercentage || type == ctNumber) {
    S.VAlign = vaBaseLine;
    S.BaselineShift.Decode(TS);
  } else if (TS.T->Code() != kCSSInheritKeyword) {
    if (ApplyCode(TS.T, S.VAlign)) S.BaselineShift.SetAuto(true);
  } else if (const TBaseElementStyle* parent = S.ParentStyle()) {
    S.VAlign = parent->VAlign;
    S.BaselineShift = parent->BaselineShift;
  }
}

// An alignment keyword; "first baseline" is baseline, "last baseline" aligns the last lines, and an
// overflow guard (safe, unsafe) before the keyword is passed over. "inherit" takes the parent's
// alignment, which is not otherwise handed down.
template <TFlexAlign TStyleLayout::*Field>
void ApplyFlexAlignRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"inherit")) {
    if (const TBaseElementStyle* parent = S.ParentStyle()) S.*Field = parent->*Field;
    return;
  }
  TCSSTokenSequence at = TS;
  if (ApplyIsIdent(at.T, u"safe") || ApplyIsIdent(at.T, u"unsafe")) at.Next();
  if (ApplyIsIdent(at.T, u"last") || ApplyIsIdent(at.T, u"first")) {
    const bool last = ApplyIsIdent(at.T, u"last");
    if (at.Next() && ApplyIsIdent(at.T, u"baseline")) S.*Field = last ? faLastBaseline : faBaseline;
    return;
  }
  ApplyKeyword(at.T, S.*Field);
}

// A flex factor is a number that is not negative; anything else leaves Field.
bool ApplyFlexFactor(const TCSSToken* T, float& Field) {
  if (!ApplyIsNumber(T) || T->AsFloat() < 0) return false;
  Field = static_cast<float>(T->AsFloat());
  return true;
}

template <float TStyleLayout::*Field>
void ApplyFlexFactorRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  ApplyFlexFactor(TS.T, S.*Field);
}

void ApplyOrder(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  const double n = ApplyIsNumber(TS.T) ? TS.T->AsFloat() : 0.5;
  if (n == std::trunc(n)) S.Order = rtl::SaturatedRound(n);
}

// A positive number, or two around a slash (width / height); "auto" before it is allowed, alone it
// means none. Anything else leaves the ratio.
void ApplyAspectRatio(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  TCSSTokenSequence at = TS;
  if (ApplyIsIdent(at.T, u"auto") && !at.Next()) {
    S.AspectRatio = 0;
    return;
  }
  const auto positive = [](const TCSSToken* T) { return ApplyIsNumber(T) && T->AsFloat() > 0; };
  if (!positive(at.T)) return;
  const double width = at.T->AsFloat();
  double height = 1;
  if (at.Next()) {
    const bool slash = at.T->CType == ctDelimiter && at.T->Name == u"/";
    if (!slash || !at.Next() || !positive(at.T)) return;
    height = at.T->AsFloat();
    if (at.Next()) return;
  }
  S.AspectRatio = static_cast<float>(width / height);
}

// Of contain's keywords only those that contain layout matter; a keyword it does not know spoils
// the declaration.
void ApplyContain(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  static constexpr std::u16string_view kKeywords[] = {u"none", u"size", u"inline-size", u"style", u"paint"};
  static constexpr std::u16string_view kLayoutKeywords[] = {u"layout", u"content", u"strict"};
  const auto isOneOf = [](const TCSSToken* T, const auto& Keywords) {
    return std::any_of(std::begin(Keywords), std::end(Keywords),
                       [T](std::u16string_view K) { return ApplyIsIdent(T, K); });
  };
  bool layout = false;
  for (TCSSTokenSequence at = TS; at.T; at.Next()) {
    if (isOneOf(at.T, kLayoutKeywords))
      layout = true;
    else if (!isOneOf(at.T, kKeywords))
      return;
  }
  S.ContainLayout = layout;
}

// "content" sizes the item by its content whatever its width or height says.
void ApplyFlexBasisValue(TBaseElementStyle& S, const TCSSTokenSequence& TS) {
  S.FlexBasisContent = ApplyIsIdent(TS.T, u"content");
  if (S.FlexBasisContent) {
    S.FlexBasis.SetAuto(true);
  } else {
    S.FlexBasis.Decode(TS);
  }
}

void ApplyFlexBasis(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  ApplyFlexBasisValue(S, TS);
}

// Direction and wrapping, in either order.
void ApplyFlexFlow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  for (TCSSTokenSequence at = TS; at.T; at.Next())
    if (!ApplyKeyword(at.T, S.FlexDirection)) ApplyKeyword(at.T, S.FlexWrap);
}

// The keywords stand for their factors with an auto basis; one or two numbers come with a basis of
// 0%, unless a basis follows them.
void ApplyFlex(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  static constexpr struct {
    std::u16string_view Name;
    float Grow;
    float Shrink;
  } kKeywords[] = {{u"none", 0, 0}, {u"auto", 1, 1}, {u"initial", 0, 1}};
  for (const auto& keyword : kKeywords) {
    if (!ApplyIsIdent(TS.T, keyword.Name) || TS.Count != 1) continue;
    S.FlexGrow = keyword.Grow;
    S.FlexShrink = keyword.Shrink;
    S.FlexBasisContent = false;
    S.FlexBasis.SetAuto(true);
    return;
  }
  float grow = 1, shrink = 1;
  int32_t factors = 0;
  std::optional<TCSSTokenSequence> basis;
  for (TCSSTokenSequence at = TS; at.T; at.Next()) {
    if (factors < 2 && ApplyFlexFactor(at.T, factors == 0 ? grow : shrink)) {
      ++factors;
    } else if (basis || (ApplyIsNumber(at.T) && at.T->AsFloat() != 0)) {
      // A second basis, or a number where a basis needs a unit, spoils the whole declaration.
      return;
    } else {
      basis = at;
    }
  }
  if (factors == 0 && !basis) return;
  S.FlexGrow = grow;
  S.FlexShrink = factors < 2 ? 1 : shrink;
  if (basis) {
    ApplyFlexBasisValue(S, *basis);
  } else {
    S.FlexBasisContent = false;
    S.FlexBasis.fValue = 0;
    S.FlexBasis.fMUnit = muPercent;
    S.FlexBasis.Flags = {mfNotAuto};
  }
}

// One length for both directions, or the horizontal one then the vertical one; a negative length
// is no value and leaves both.
void ApplyBorderSpacing(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  TCSSTokenSequence vertical = TS;
  const bool two = vertical.Next();
  if (IsNegativeQuantity(TS.T) || (two && IsNegativeQuantity(vertical.T))) return;
  S.BorderSpacingX.Decode(TS);
  if (two)
    S.BorderSpacingY.Decode(vertical);
  else
    S.BorderSpacingY.Assign(S.BorderSpacingX);
}

// A number is a factor of the font size; lengths and percentages keep their unit; "normal" is the
// font's own spacing, 1.2 times the font size where layout has no font. Tokens that give no line
// height, a negative quantity among them, leave the measure whole, unit included.
void ApplyLineHeight(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (IsNegativeQuantity(TS.T)) return;
  TMeasure& height = S.LineHeight;
  const TCSSToken& t = *TS.T;
  if (ApplyIsIdent(&t, u"normal")) {
    StyleSetNormalLineHeight(height);
    return;
  }
  if (ApplyIsIdent(&t, u"inherit")) {
    const TBaseElementStyle* parent = S.ParentStyle();
    // The root's line height is auto: what it hands down, as what it inherits itself, is "normal".
    if (!parent || parent->LineHeight.GetAuto()) {
      StyleSetNormalLineHeight(height);
      return;
    }
    StyleTakeParentLineHeight(height, parent->LineHeight);
    height.Flags.Include(mfInherit);
    return;
  }
  const TMeasure before = height;
  height.Decode(TS);
  if (t.CType == ctPercentage || t.CType == ctDimension) return;
  const bool kept =
      height.fValue == before.fValue && height.fMUnit == before.fMUnit && height.Flags == before.Flags;
  if (t.CType == ctNumber || !kept) height.fMUnit = muNone;
}

void ApplyBorder(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  THtBorder& border = S.CreateBorder();
  if (ApplyIsIdent(TS.T, u"inherit") && TS.Count == 1 && border.Inherit(V.Name, S.ParentStyle())) return;
  border.Decode(V.Name, TS, &S);
}

// "inherit" on the shorthand takes the parent's outline whole; on a longhand only what it names:
// the style, the colour, the width (also where the parent draws no line) or the offset.
void InheritOutline(TBaseElementStyle& S, std::u16string_view Name) {
  const TBaseElementStyle* parent = S.ParentStyle();
  const TElementOutline* from = parent ? parent->Outline.get() : nullptr;
  if (Name == u"outline" && !from) {
    S.Outline.reset();
    return;
  }
  if (!S.Outline) S.Outline = std::make_unique<TElementOutline>(&S);
  TElementOutline& to = *S.Outline;
  const TElementOutline none(&S);
  const TElementOutline& source = from ? *from : none;
  if (Name == u"outline") {
    to.Line.Assign(source.Line);
    to.Offset.Assign(source.Offset);
  } else if (Name == u"outline-style") {
    to.Line.LineStyle = source.Line.LineStyle;
  } else if (Name == u"outline-color") {
    to.Line.Color = source.Line.Color;
  } else if (Name == u"outline-width") {
    to.Line.Width.Assign(source.Line.Width);
  } else if (Name == u"outline-offset") {
    to.Offset.Assign(source.Offset);
  }
}

void ApplyOutline(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"inherit")) {
    InheritOutline(S, V.Name);
    return;
  }
  if (!S.Outline) S.Outline = std::make_unique<TElementOutline>(&S);
  S.Outline->Decode(V.Name, TS);
}

void ApplyBoxShadow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"none")) {
    S.BoxShadow.reset();
  } else {
    S.CreateBoxShadow().Parse(TS);
  }
}

void ApplyBoxReflect(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (!S.BoxReflect) S.BoxReflect = std::make_unique<TBoxReflect>(&S);
  S.BoxReflect->Decode(TS);
}

// "auto" takes the clip away; "inherit" takes the parent's; a rectangle that does not read whole
// leaves the clip as it was.
void ApplyClip(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"auto")) {
    S.Clip.reset();
    return;
  }
  if (ApplyIsIdent(TS.T, u"inherit")) {
    const TBaseElementStyle* parent = S.ParentStyle();
    if (!parent || !parent->Clip) {
      S.Clip.reset();
      return;
    }
    if (!S.Clip) S.Clip = std::make_unique<TElementClip>(&S);
    S.Clip->Assign(*parent->Clip);
    return;
  }
  auto clip = std::make_unique<TElementClip>(&S);
  if (clip->Decode(TS)) S.Clip = std::move(clip);
}

// "inherit" takes the parent's colour, or none at the root.
void ApplyBackgroundColor(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  TElementBackground& background = S.GetBackground();
  if (ApplyIsIdent(TS.T, u"inherit")) {
    const TBaseElementStyle* parent = S.ParentStyle();
    background.Color = parent && parent->fBackground ? parent->fBackground->Color : kBackgroundColorUnset;
  } else {
    TS.ReadColor(background.Color);
  }
  background.Gradient.Colors.clear();
}

// "none" takes away the images and gradients earlier rules gave.
void ApplyBackgroundImage(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (!ApplyIsIdent(TS.T, u"none") || TS.Count > 1) {
    S.GetBackground().Parse(TS);
  } else if (S.fBackground) {
    S.fBackground->SetLayerCount(1);
    S.fBackground->Image.clear();
    S.fBackground->Gradient.Colors.clear();
  }
}

// A background is made only for a keyword that names a member.
template <class E, E TElementBackground::*Field>
void ApplyBackgroundKeywordRow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  E value{};
  if (!ApplyKeyword(TS.T, value)) return;
  S.GetBackground().ApplyList(TS, [](TElementBackground& Layer, TCSSTokenSequence& Item) {
    E layerValue{};
    if (ApplyKeyword(Item.T, layerValue)) Layer.*Field = layerValue;
  });
}

void DecodeBackgroundSize(TElementBackground& Layer, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"cover")) {
    Layer.BackgroundSize = bsCover;
  } else if (ApplyIsIdent(TS.T, u"contain")) {
    Layer.BackgroundSize = bsContain;
  } else {
    Layer.SizeX.Decode(TS);
    if (TS.Next()) Layer.SizeY.Decode(TS);
    Layer.BackgroundSize = bsSize;
  }
}

void ApplyBackgroundSize(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.GetBackground().ApplyList(TS, DecodeBackgroundSize);
}

// A vertical keyword first gives the values in the order y, x.
void DecodeBackgroundPosition(TElementBackground& Layer, TCSSTokenSequence& TS) {
  const bool vertical = ApplyIsIdent(TS.T, u"top") || ApplyIsIdent(TS.T, u"bottom");
  TMeasure& first = vertical ? Layer.PositionY : Layer.PositionX;
  TMeasure& second = vertical ? Layer.PositionX : Layer.PositionY;
  first.Decode(TS);
  if (TS.Next()) second.Decode(TS);
}

void ApplyBackgroundPosition(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.GetBackground().ApplyList(TS, DecodeBackgroundPosition);
}

void ApplyTextShadow(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.CreateTextShadow().ParseTextShadow(TS);
}

void ApplyTransform(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.CreateTransform().Decode(TS);
}

void ApplyTransformOrigin(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.CreateTransform().DecodeOrigin(TS);
}

void ApplyTextDecorationColor(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  TS.ReadColor(S.TextDecorationColor);
}

// "inherit" takes the parent's weight, bold and light alike.
void ApplyFontWeight(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (!ApplyIsIdent(TS.T, u"inherit")) {
    StyleApplyFontWeight(S.TextStyle, *TS.T);
    return;
  }
  const TBaseElementStyle* parent = S.ParentStyle();
  for (const THtFontStyle weight : {hfsBold, hfsLight, hfsUltraLight}) {
    if (parent && parent->TextStyle.Contains(weight))
      S.TextStyle.Include(weight);
    else
      S.TextStyle.Exclude(weight);
  }
}

// Oblique takes the italic face, as browsers do when a family has no oblique one; "inherit" takes
// the parent's.
void ApplyFontStyle(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  bool italic = ApplyIsIdent(TS.T, u"italic") || ApplyIsIdent(TS.T, u"oblique");
  if (ApplyIsIdent(TS.T, u"inherit")) {
    const TBaseElementStyle* parent = S.ParentStyle();
    italic = parent && parent->TextStyle.Contains(hfsItalic);
  }
  if (italic)
    S.TextStyle.Include(hfsItalic);
  else
    S.TextStyle.Exclude(hfsItalic);
}

// "inherit" takes the parent's variant; a value that is no keyword of it leaves the variant as it was.
void ApplyFontVariant(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  bool smallCaps = ApplyIsIdent(TS.T, u"small-caps");
  if (ApplyIsIdent(TS.T, u"inherit")) {
    const TBaseElementStyle* parent = S.ParentStyle();
    smallCaps = parent && parent->TextStyle.Contains(hfsSmallCaps);
  } else if (!smallCaps && !ApplyIsIdent(TS.T, u"normal")) {
    return;
  }
  if (smallCaps)
    S.TextStyle.Include(hfsSmallCaps);
  else
    S.TextStyle.Exclude(hfsSmallCaps);
}

void ApplyTextDecoration(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  const int32_t code = TS.T->Code();
  S.TextStyle.Exclude(hfsUnderline);
  S.TextStyle.Exclude(hfsStrikeOut);
  if (code & kCSSDecorationUnderline) S.TextStyle.Include(hfsUnderline);
  if (code & kCSSDecorationLineThrough) S.TextStyle.Include(hfsStrikeOut);
}

void ApplyTextDecorationLine(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"underline")) S.TextStyle.Include(hfsUnderline);
}

// The number as written: 50% stores 50.
void ApplyOpacity(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (TS.T->CType == ctNumber || TS.T->CType == ctPercentage) S.fOpacity = TS.T->AsFloat();
}

void ApplyZoom(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (TS.T->CType == ctPercentage) {
    S.Zoom = TS.T->AsFloat() / 100;
  } else if (ApplyIsNumber(TS.T)) {
    S.Zoom = TS.T->AsFloat();
  }
}

// Stored + 10 so that 0 means none; huge values stay on their side of the stack. "auto" is none:
// the box paints where its position puts it, not above the boxes that declare no z-index. A number
// with a fraction is no z-index and leaves the one before. The parent's z-index is the one it
// declared, not the layer it paints in: the style pass resolves "inherit".
void ApplyZIndex(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsWholeNumber(TS.T)) {
    S.ZIndex = rtl::SaturatedRound(static_cast<double>(TS.T->AsFloat()) + 10);
  } else if (ApplyIsIdent(TS.T, u"auto")) {
    S.ZIndex = 0;
  } else if (ApplyIsIdent(TS.T, u"inherit")) {
    S.ZIndex = kInheritedZIndex;
  }
}

// The page codes the paging code reads: named pages negative, a page number as given, a number
// followed by more (a range) negated.
void ApplyPage(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  static constexpr struct {
    std::u16string_view Name;
    int32_t Code;
  } kPageNames[] = {
      {u"last", kPageLast}, {u"odd", kPageOdd}, {u"even", kPageEven}, {u"last-", kPageAllButLast}};
  for (const auto& page : kPageNames) {
    if (ApplyIsIdent(TS.T, page.Name)) {
      S.Page = page.Code;
      return;
    }
  }
  const double n = TS.T->AsFloat();
  if (ApplyIsNumber(TS.T) && n == std::trunc(n)) {
    S.Page = rtl::SaturatedRound(TS.Count > 1 ? -n : n);
  } else {
    S.Page = 0;
  }
}

void ApplyTableLayout(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.TableLayout = ApplyIsIdent(TS.T, u"fixed") ? tlFixed : tlAuto;
}

void ApplyVisibility(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.Visibility = ApplyIsIdent(TS.T, u"hidden")     ? cvHidden
                 : ApplyIsIdent(TS.T, u"collapse") ? cvCollapse
                                                   : cvVisible;
}

void ApplyPointerEvents(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.PointerEvents = ApplyIsIdent(TS.T, u"auto") ? peAuto : peNone;
}

void ApplyWordWrap(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.WordWrap = ApplyIsIdent(TS.T, u"break-word") ? wwBreakWord : wwNormal;
}

void ApplyWordBreak(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"break-all")) S.WordWrap = wwBreakWord;
}

void ApplyContentEditable(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.ContentEditable = ApplyIsIdent(TS.T, u"true");
}

// The generated text of a ::before or ::after node: none and normal give none; attr(name) at the
// start is the attribute of the element the node belongs to.
String ApplyContentText(const TStyledHTMLNode& Element, const TCSSTokens& Tokens) {
  if (Tokens.size() == 1 && (ApplyIsIdent(&Tokens[0], u"none") || ApplyIsIdent(&Tokens[0], u"normal")))
    return {};
  String text;
  for (const TCSSToken& t : Tokens) {
    const Char quote = t.CType == ctIdent ? QuoteMarker(t.Name) : 0;
    if (quote)
      text += quote;
    else
      text += t.Name;
  }
  static constexpr std::u16string_view kAttr = u"attr(";
  if (!rtl::SameText(std::u16string_view(text).substr(0, kAttr.size()), kAttr)) return text;
  const size_t close = text.find(u')', kAttr.size());
  const String name = rtl::LowerCase(rtl::Trim(std::u16string_view(text).substr(
      kAttr.size(), close == String::npos ? String::npos : close - kAttr.size())));
  const THtNode* owner = Element.Parent();
  return owner ? owner->GetAttribute(name) : String();
}

void ApplyContent(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence&) {
  if (S.fElement) S.fElement->SetContent(ApplyContentText(*S.fElement, V.Value));
}

// "none" or pairs of strings; a value of other tokens or an odd count of strings is left out.
void ApplyQuotes(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"none")) {
    S.Quotes = std::make_shared<const TQuotePairs>();
    return;
  }
  if (ApplyIsIdent(TS.T, u"auto")) {
    S.Quotes.reset();
    return;
  }
  TQuotePairs pairs;
  for (const TCSSToken& t : V.Value) {
    if (t.CType == ctSpace) continue;
    if (t.CType != ctString) return;
    pairs.push_back(t.Name);
  }
  if (pairs.empty() || pairs.size() % 2 != 0) return;
  S.Quotes = std::make_shared<const TQuotePairs>(std::move(pairs));
}

void ApplySize(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence&) {
  String text;
  for (const TCSSToken& t : V.Value) {
    if (!text.empty()) text += u' ';
    text += t.Name;
  }
  S.RunningBlock = text;
}

void ApplyCounterReset(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (S.fElement) S.fElement->ResetCSSCounter(TS);
}

void ApplyCounterIncrement(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (S.fElement) S.fElement->IncrementCSSCounter(TS.T->Name);
}

void ApplyTransitionDelay(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (!StyleIsTime(*TS.T)) return;
  S.TransitionDelay = StyleMilliseconds(*TS.T);
  if (!S.Transitions) return;
  for (int32_t i = 0; i < S.Transitions->Count(); ++i)
    static_cast<TCSSTransition*>(S.Transitions->Objects(i))->Delay = S.TransitionDelay;
}

void ApplyAnimationName(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  S.CreateAnimation().Name = TS.T->Name;
}

// Creates the animation too, so that the duration may come before the name.
void ApplyAnimationDuration(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  if (StyleIsTime(*TS.T)) S.CreateAnimation().Time = std::max(StyleMilliseconds(*TS.T), 0);
}

void ApplyAnimationTiming(TBaseElementStyle& S, const TCSSValue&, TCSSTokenSequence& TS) {
  TCSSTiming timing{};
  if (ApplyKeyword(TS.T, timing)) S.CreateAnimation().Timing = timing;
}

// The row of a lower-case property name; null for names the style does not know. The table is
// made once and only read afterwards, from any thread.
TApplyRow ApplyRowOf(std::u16string_view Name) {
  static const std::unordered_map<std::u16string_view, TApplyRow> kRows = {
      {u"display", ApplyRoutineRow<&TBaseElementStyle::DoApplyDisplay>},
      {u"position", ApplyPosition},
      {u"float", ApplyFloat},
      {u"clear", ApplyClear},
      {u"clip", ApplyClip},
      {u"left", ApplyMeasureRow<&TStyleMeasures::Left>},
      {u"top", ApplyMeasureRow<&TStyleMeasures::Top>},
      {u"right", ApplyMeasureRow<&TStyleMeasures::Right>},
      {u"bottom", ApplyMeasureRow<&TStyleMeasures::Bottom>},
      {u"width", ApplySizeRow<&TStyleMeasures::Width>},
      {u"height", ApplySizeRow<&TStyleMeasures::Height>},
      {u"min-width", ApplySizeRow<&TStyleMeasures::MinWidth>},
      {u"max-width", ApplySizeRow<&TStyleMeasures::MaxWidth>},
      {u"min-height", ApplySizeRow<&TStyleMeasures::MinHeight>},
      {u"max-height", ApplySizeRow<&TStyleMeasures::MaxHeight>},
      {u"text-indent", ApplyMeasureRow<&TStyleMeasures::TextIndent>},
      {u"letter-spacing", ApplyMeasureRow<&TStyleMeasures::LetterSpacing>},
      {u"word-spacing", ApplyMeasureRow<&TStyleMeasures::WordSpacing>},
      {u"border-spacing", ApplyBorderSpacing},
      {u"box-shadow", ApplyBoxShadow},
      {u"box-reflect", ApplyBoxReflect},
      {u"box-sizing", ApplyKeywordRow<&TStyleLayout::BoxSizing>},
      {u"background", ApplyRoutineRow<&TBaseElementStyle::DoApplyBackground>},
      {u"background-color", ApplyBackgroundColor},
      {u"background-image", ApplyBackgroundImage},
      {u"background-repeat", ApplyBackgroundKeywordRow<TBackgroundRepeat, &TElementBackground::BgRepeat>},
      {u"background-attachment",
       ApplyBackgroundKeywordRow<TBackgroundAttachment, &TElementBackground::Attachment>},
      {u"background-origin", ApplyBackgroundKeywordRow<TBackgroundOrigin, &TElementBackground::Origin>},
      {u"background-clip", ApplyBackgroundKeywordRow<TBackgroundClip, &TElementBackground::BgClip>},
      {u"background-size", ApplyBackgroundSize},
      {u"background-position", ApplyBackgroundPosition},
      {u"color", ApplyRoutineRow<&TBaseElementStyle::DoApplyColor>},
      {u"content", ApplyContent},
      {u"counter-reset", ApplyCounterReset},
      {u"quotes", ApplyQuotes},
      {u"counter-increment", ApplyCounterIncrement},
      {u"cursor", ApplyKeywordRow<&TStylePaint::ElementCursor>},
      {u"contenteditable", ApplyContentEditable},
      {u"direction", ApplyCodeRow<&TStyleState::Direction>},
      {u"draggable", ApplyCodeRow<&TStylePaint::Draggable>},
      {u"unicode-bidi", ApplyKeywordRow<&TStyleLayout::UnicodeBidi>},
      {u"font-size", ApplyRoutineRow<&TBaseElementStyle::DoApplyFontSize>},
      {u"font", ApplyReaderRow<&TBaseElementStyle::DecodeFont>},
      {u"font-family", ApplyRoutineRow<&TBaseElementStyle::DoApplyFontFamily>},
      {u"font-weight", ApplyFontWeight},
      {u"font-style", ApplyFontStyle},
      {u"font-variant", ApplyFontVariant},
      {u"flex-direction", ApplyKeywordRow<&TStyleLayout::FlexDirection>},
      {u"flex-wrap", ApplyKeywordRow<&TStyleLayout::FlexWrap>},
      {u"writing-mode", ApplyKeywordRow<&TStyleLayout::WritingMode>},
      {u"flex-flow", ApplyFlexFlow},
      {u"flex-grow", ApplyFlexFactorRow<&TStyleLayout::FlexGrow>},
      {u"flex-shrink", ApplyFlexFactorRow<&TStyleLayout::FlexShrink>},
      {u"flex-basis", ApplyFlexBasis},
      {u"flex", ApplyFlex},
      {u"order", ApplyOrder},
      {u"aspect-ratio", ApplyAspectRatio},
      {u"contain", ApplyContain},
      {u"justify-content", ApplyFlexAlignRow<&TStyleLayout::JustifyContent>},
      {u"align-content", ApplyFlexAlignRow<&TStyleLayout::AlignContent>},
      {u"align-items", ApplyFlexAlignRow<&TStyleLayout::AlignItems>},
      {u"align-self", ApplyFlexAlignRow<&TStyleLayout::AlignSelf>},
      {u"line-height", ApplyLineHeight},
      {u"opacity", ApplyOpacity},
      {u"overflow", ApplyOverflow},
      {u"overflow-x", ApplyKeywordRow<&TStyleLayout::OverflowX>},
      {u"overflow-y", ApplyKeywordRow<&TStyleLayout::OverflowY>},
      {u"page-break-before", ApplyKeywordRow<&TStylePaint::PageBreakBefore>},
      {u"page-break-after", ApplyKeywordRow<&TStylePaint::PageBreakAfter>},
      {u"page-break-inside", ApplyKeywordRow<&TStylePaint::PageBreakInside>},
      {u"pointer-events", ApplyPointerEvents},
      {u"page", ApplyPage},
      {u"resize", ApplyKeywordRow<&TStylePaint::Resize>},
      {u"size", ApplySize},
      {u"text-align", ApplyCodeRow<&TStyleLayout::HAlign>},
      {u"text-decoration", ApplyTextDecoration},
      {u"text-decoration-color", ApplyTextDecorationColor},
      {u"text-decoration-line", ApplyTextDecorationLine},
      {u"text-transform", ApplyCodeRow<&TStyleLayout::TextTransform>},
      {u"text-overflow", ApplyCodeRow<&TStylePaint::TextOverflow>},
      {u"text-shadow", ApplyTextShadow},
      {u"transform", ApplyTransform},
      {u"-moz-transform", ApplyTransform},
      {u"transform-origin", ApplyTransformOrigin},
      {u"transition", ApplyReaderRow<&TBaseElementStyle::AddTransition>},
      {u"transition-delay", ApplyTransitionDelay},
      {u"table-layout", ApplyTableLayout},
      {u"caption-side", ApplyKeywordRow<&TStyleLayout::CaptionSide>},
      {u"empty-cells", ApplyKeywordRow<&TStylePaint::EmptyCells>},
      {u"vertical-align", ApplyVerticalAlign},
      {u"visibility", ApplyVisibility},
      {u"white-space", ApplyCodeRow<&TStyleLayout::WhiteSpace>},
      {u"word-wrap", ApplyWordWrap},
      {u"word-break", ApplyWordBreak},
      {u"zoom", ApplyZoom},
      {u"z-index", ApplyZIndex},
      {u"animation", ApplyReaderRow<&TBaseElementStyle::AddAnimation>},
      {u"animation-name", ApplyAnimationName},
      {u"animation-duration", ApplyAnimationDuration},
      {u"animation-timing-function", ApplyAnimationTiming},
      {u"appearance", ApplyKeywordRow<&TStylePaint::Appearance>},
  };
  if (const auto row = kRows.find(Name); row != kRows.end()) return row->second;
  static constexpr struct {
    std::u16string_view Prefix;
    TApplyRow Row;
  } kPrefixRows[] = {{u"border", ApplyBorder},
                     {u"list-style", ApplyListStyle},
                     {u"outline", ApplyOutline},
                     {u"margin", ApplyRoutineRow<&TBaseElementStyle::DoApplyMargins>},
                     {u"padding", ApplyRoutineRow<&TBaseElementStyle::DoApplyPaddings>}};
  for (const auto& row : kPrefixRows)
    if (ApplyStartsWith(Name, row.Prefix)) return row.Row;
  return nullptr;
}

void ApplyBoundRoutine(TBaseElementStyle& S, const TCSSValue& V, TCSSTokenSequence& TS) {
  switch (V.Proc) {
    case TCSSApplyProc::None:
    case TCSSApplyProc::CustomProperty:
    case TCSSApplyProc::VariableReferences:
      return;
    case TCSSApplyProc::DoApplyValue:
      return S.DoApplyValue(V, TS);
    case TCSSApplyProc::DoApplyBackground:
      return S.DoApplyBackground(V, TS);
    case TCSSApplyProc::DoApplyColor:
      return S.DoApplyColor(V, TS);
    case TCSSApplyProc::DoApplyDisplay:
      return S.DoApplyDisplay(V, TS);
    case TCSSApplyProc::DoApplyFontFamily:
      return S.DoApplyFontFamily(V, TS);
    case TCSSApplyProc::DoApplyFontSize:
      return S.DoApplyFontSize(V, TS);
    case TCSSApplyProc::DoApplyMargins:
      return S.DoApplyMargins(V, TS);
    case TCSSApplyProc::DoApplyPaddings:
      return S.DoApplyPaddings(V, TS);
  }
}

// Counters are reset before any counts: an element that resets a counter and increments it shows
// the reset value plus one, whatever order its rules come in.
template <class TDeclarationAt>
void ApplyInCascadeOrder(TBaseElementStyle& S, size_t Count, TDeclarationAt DeclarationAt,
                         THtColorConversionProc Conversion) {
  for (const bool resets : {true, false}) {
    for (size_t i = 0; i < Count; ++i) {
      const TCSSValue* value = DeclarationAt(i);
      if (!value || value->Proc == TCSSApplyProc::None || (value->Name == u"counter-reset") != resets)
        continue;
      TCSSTokenSequence TS;
      TS.Init(value->Value, Conversion);
      // A document's style never fails as a whole: a declaration whose text cannot be read is left
      // out. Running out of memory is no such error and reaches the caller.
      try {
        ApplyBoundRoutine(S, *value, TS);
      } catch (const ECSSParserError&) {
      } catch (const rtl::EConvertError&) {
      }
    }
  }
}

}  // namespace

TElementClear ClearOfKeyword(const TCSSToken* T, TElementClear Current, TElementClear Inherited) {
  if (ApplyIsIdent(T, u"left")) return {ecLeft};
  if (ApplyIsIdent(T, u"right")) return {ecRight};
  if (ApplyIsIdent(T, u"both")) return {ecLeft, ecRight};
  if (ApplyIsIdent(T, u"none")) return {};
  if (ApplyIsIdent(T, u"inherit")) return Inherited;
  return Current;
}

void TBaseElementStyle::ApplyValue(const TCSSWeightList& WL) {
  const String content = fElement ? fElement->Content() : String();
  if (StyleListKeepsText(WL)) {
    const TSubstitutedDeclarations substituted(*this, WL);
    const std::vector<const TCSSValue*>& values = substituted.Values();
    ApplyInCascadeOrder(
        *this, values.size(), [&values](size_t i) { return values[i]; }, WL.ColorConversion);
  } else {
    ApplyInCascadeOrder(
        *this, static_cast<size_t>(WL.Count()),
        [&WL](size_t i) { return WL.GetValue(static_cast<int32_t>(i)); }, WL.ColorConversion);
  }
  if (fElement && fElement->Content() != content)
    fElement->SetContent(fElement->GetCSSContent(fElement->Content()));
  ResolveAppliedValues();
}

void TBaseElementStyle::ResolveAppliedValues() {
  ResolveInheritedMeasures();
  if (fBorder) fBorder->ResolveCurrentColor(fTextColor);
  ReleaseColorOnlyBorder();
}

// The font size and the line height resolve "inherit" as they are applied.
void TBaseElementStyle::ResolveInheritedMeasures() {
  const TBaseElementStyle* parent = ParentStyle();
  for (int32_t i = 0; i < kCount; ++i) {
    TMeasure& m = Measure(i);
    if (!m.Flags.Contains(mfInherit) || &m == &FontSize || &m == &LineHeight) continue;
    m.TakeInherited(parent ? parent->Measure(i) : ApplyInitialMeasure(i < 4));
  }
  if (!fBorder) return;
  for (int32_t side = 0; side < 4; ++side) {
    TMeasure& width = fBorder->B[side].Width;
    if (width.Flags.Contains(mfInherit))
      width.TakeInherited(parent ? parent->GetBorder(side).Width : ApplyInitialMeasure(false));
  }
}

void TBaseElementStyle::DoApplyValue(const TCSSValue& V, TCSSTokenSequence& TS) {
  if (!TS.T) return;
  if (const TApplyRow row = ApplyRowOf(V.Name)) row(*this, V, TS);
}

void TBaseElementStyle::DoApplyDisplay(const TCSSValue& /*V*/, TCSSTokenSequence& TS) {
  ApplyCode(TS.T, fDisplay);
}

// "inherit" alone takes the parent's whole background, or the initial one below a parent without one.
void TBaseElementStyle::DoApplyBackground(const TCSSValue& /*V*/, TCSSTokenSequence& TS) {
  if (!TS.T) return;
  TElementBackground& background = GetBackground();
  if (ApplyIsIdent(TS.T, u"inherit") && TS.Count == 1) {
    const TBaseElementStyle* parent = ParentStyle();
    if (parent && parent->fBackground) {
      background.Assign(*parent->fBackground);
    } else {
      background.Reset();
    }
    return;
  }
  background.Parse(TS);
}

// The families are the tokens between commas, each joined by blanks; the fonts layer finds the face.
void TBaseElementStyle::DoApplyFontFamily(const TCSSValue& /*V*/, TCSSTokenSequence& TS) {
  if (!TS.T) return;
  if (ApplyIsIdent(TS.T, u"inherit")) {
    if (const TBaseElementStyle* parent = ParentStyle()) {
      FontName = parent->FontName;
      GenericMonospace = parent->GenericMonospace;
    }
    return;
  }
  const bool monospace = StyleFamilyIsGenericMonospace(TS);
  std::vector<String> families(1);
  for (; TS.T; TS.Next()) {
    if (TS.T->CType == ctComma) {
      families.emplace_back();
      continue;
    }
    String& family = families.back();
    if (!family.empty()) family += u' ';
    family += TS.T->Name;
  }
  for (String& family : families)
    family = rtl::Trim(family);
  std::erase_if(families, [](const String& family) { return family.empty(); });
  if (families.empty()) return;
  FontName = StyleFontFamilyOfList(families, DefaultFontName());
  GenericMonospace = monospace;
}

// "inherit" takes the parent's size whatever an earlier declaration set; at the root, the size its
// percentages refer to.
void TBaseElementStyle::DoApplyFontSize(const TCSSValue& /*V*/, TCSSTokenSequence& TS) {
  if (ApplyIsIdent(TS.T, u"inherit")) {
    if (const TBaseElementStyle* parent = ParentStyle()) {
      FontSizeAbsolute = parent->FontSizeAbsolute;
      StyleTakeParentFontSize(FontSize, parent->FontSize);
    } else if (const float* base = FontSize.PercentBase()) {
      FontSize.SetFPixels(*base);
    }
  } else {
    if (TS.T) NoteFontSizeKind(*TS.T);
    FontSize.Decode(TS);
  }
  if (fElement && fElement->Parent()) IntFontSize = static_cast<float>(FontSize.GetPixels());
}

void TBaseElementStyle::DoApplyMargins(const TCSSValue& V, TCSSTokenSequence& TS) {
  ApplyBoxSides(Margin, V.Name, u"margin", TS, true);
}

void TBaseElementStyle::DoApplyPaddings(const TCSSValue& V, TCSSTokenSequence& TS) {
  ApplyBoxSides(Padding, V.Name, u"padding", TS, false);
}

// A horizontal rule is drawn with its top border in the text colour.
void TBaseElementStyle::DoApplyColor(const TCSSValue& /*V*/, TCSSTokenSequence& TS) {
  if (!TS.T) return;
  if (ApplyIsIdent(TS.T, u"inherit")) {
    const TBaseElementStyle* parent = ParentStyle();
    fTextColor = parent ? parent->fTextColor : 0xFF000000;
  } else {
    TS.ReadColor(fTextColor);
  }
  if (fElement && fElement->Tag() == u"hr") CreateBorder().B[0].Color = fTextColor;
}

}  // namespace vexo
