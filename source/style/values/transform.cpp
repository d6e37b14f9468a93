/*
 * Turns a list of transform functions into Items, each a type with its argument measures, and
 * keeps the origin beside them. Decode reads one function per round, completes short argument
 * lists and stops at the first token that starts no item. The accessors and setters at the end
 * share one search, driven by rows that say in which functions a value may sit. Each value is
 * bound to the style of the transform that holds it, which its em and rem lengths depend on.
 */
#include "vexo/style/values/transform.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

constexpr float kTransformOriginCenter = 50;

// Where an accessor's value sits: the item type and the index of the value in it.
struct TTransformPlace {
  TTransformType Type;
  size_t Index;
};

// One row of accessors: where its value may sit, and the item appended when it is required.
struct TTransformRow {
  std::array<TTransformPlace, 3> Places;
  // Unfilled places are zeroed and would look like real ones, so searches must stop at this count.
  size_t PlaceCount;
  TTransformType Created;
  float CreatedValue;
  TMeasureUnit CreatedUnit;
};

constexpr TTransformRow kTransformTranslateX{
    {{{ttTranslate, 0}, {ttTranslateX, 0}, {ttTranslate3d, 0}}}, 3, ttTranslateX, 0, muPX};
constexpr TTransformRow kTransformTranslateY{
    {{{ttTranslate, 1}, {ttTranslate3d, 1}, {ttTranslateY, 0}}}, 3, ttTranslateY, 0, muPX};
// A scale is created as 1, which changes nothing, where the other rows start from 0.
constexpr TTransformRow kTransformScaleX{{{{ttScale, 0}, {ttScaleX, 0}}}, 2, ttScaleX, 1, muPX};
constexpr TTransformRow kTransformScaleY{{{{ttScale, 1}, {ttScaleY, 0}}}, 2, ttScaleY, 1, muPX};
constexpr TTransformRow kTransformRotate{{{{ttRotate, 0}}}, 1, ttRotate, 0, muDeg};
constexpr TTransformRow kTransformRotateX{{{{ttRotateX, 0}}}, 1, ttRotateX, 0, muDeg};

// The item type the token starts: a transform function, or the identifier "none".
bool TransformItemType(const TCSSToken& T, TTransformType& Type) {
  if (T.CType == ctIdent) {
    // Type is written even for other identifiers, so it means something only when the result is
    // true.
    Type = ttNone;
    return rtl::SameText(T.Name, u"none");
  }
  return T.CType == ctFunction && IsEnum2(u"tt", T.Name, Type) && Type != ttNone;
}

TBoundMeasure TransformValue(TBaseElementStyle* Style, float Value, TMeasureUnit Unit) {
  TBoundMeasure m(Style);
  m.fValue = Value;
  m.fMUnit = Unit;
  m.Flags = {mfNotAuto};
  return m;
}

// The arguments up to the function's ")", as measures; false when the value ends first.
bool TransformReadArguments(TCSSTokenSequence& TS, TBaseElementStyle* Style,
                            std::vector<TBoundMeasure>& Values) {
  if (!CSSEnterFunction(TS)) return false;
  for (; TS.T; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (t.CType == ctClosePar) return true;
    // Commas and other separators are passed over.
    if (!CSSIsLength(t) && t.CType != ctIdent && t.CType != ctFunction) continue;
    TMeasure& value = Values.emplace_back(Style);
    value.Decode(TS);
    // The nested function was stored as auto. Its own ")" must be passed here, or it would be
    // taken for the end of the outer function.
    if (t.CType == ctFunction && !CSSSkipFunction(TS)) return false;
  }
  return false;
}

// translate(x) is translate(x, 0) and scale(s) is scale(s, s).
void TransformCompleteValues(TTransformItem& Item, TBaseElementStyle* Style) {
  if (Item.Values.size() != 1) return;
  switch (Item.TransformType) {
    case ttTranslate:
    case ttTranslate3d:
      // The added zero takes the unit of the first value: translate(10%) becomes 10% and 0%.
      Item.Values.push_back(TransformValue(Style, 0, Item.Values[0].fMUnit));
      break;
    case ttScale:
      // scale(2) becomes 2 and 2. Pushing a vector's own element is allowed, even when the vector
      // has to grow.
      Item.Values.push_back(Item.Values[0]);
      break;
    default:
      break;
  }
}

}  // namespace

TTransform::TTransform(TBaseElementStyle* AStyle) : Style(AStyle), OriginX(AStyle), OriginY(AStyle) {
  ResetOrigins();
}

void TTransform::ResetOrigins() {
  for (TBoundMeasure* origin : {&OriginX, &OriginY}) {
    origin->Style = Style;
    origin->fValue = kTransformOriginCenter;
    origin->fMUnit = muPercent;
    origin->Flags = {mfNotAuto, mfCenter};
  }
}

void TTransform::Decode(TCSSTokenSequence& TS) {
  // The old items go even if nothing in the new value is recognised.
  Items.clear();
  TTransformType type;
  while (TS.T && TransformItemType(*TS.T, type)) {
    TTransformItem& item = Items.emplace_back();
    item.TransformType = type;
    if (type != ttNone && !TransformReadArguments(TS, Style, item.Values)) {
      // The value ended inside the function: the item stays with the arguments it has, completed
      // as usual.
      TransformCompleteValues(item, Style);
      return;
    }
    TransformCompleteValues(item, Style);
    TS.Next();
  }
}

void TTransform::Decode(const TCSSTokens& Tokens) {
  TCSSTokens values;
  values.reserve(Tokens.size());
  // Decode expects the next function right after a ")", so a space or comment left in would end
  // the list early.
  for (const TCSSToken& t : Tokens)
    if (t.CType != ctSpace && t.CType != ctComment) values.push_back(t);
  TCSSTokenSequence ts;
  ts.Init(values);
  Decode(ts);
}

void TTransform::DecodeOrigin(TCSSTokenSequence& TS) {
  if (!TS.T) return;
  OriginX.Decode(TS);
  // With a single value the vertical origin keeps what it had, the centre after a Reset.
  if (TS.Next()) OriginY.Decode(TS);
}

void TTransform::Reset() {
  Items.clear();
  ResetOrigins();
}

void TTransform::Assign(const TTransform& Source) {
  OriginX.Assign(Source.OriginX);
  OriginY.Assign(Source.OriginY);
  if (&Source == this) return;
  Items = Source.Items;
  // The copied values still point to the source's style and must be bound to this one, or their
  // lengths would follow the wrong font and zoom.
  for (TTransformItem& item : Items)
    for (TBoundMeasure& value : item.Values)
      value.Style = Style;
}

bool TTransform::HasFunctions() const {
  // "none" is stored as an item too, so a list that is not empty may still transform nothing.
  return std::ranges::any_of(Items, [](const TTransformItem& Item) { return Item.TransformType != ttNone; });
}

bool TTransform::Same(const TTransform& T) const {
  if (Items.size() != T.Items.size()) return false;
  // An origin has no effect without functions, so two empty lists match whatever their origins.
  if (Items.empty()) return true;
  if (!(OriginX.Flags == T.OriginX.Flags) || !(OriginY.Flags == T.OriginY.Flags)) return false;
  for (size_t i = 0; i < Items.size(); ++i) {
    const TTransformItem& a = Items[i];
    const TTransformItem& b = T.Items[i];
    if (a.TransformType != b.TransformType || a.Values.size() != b.Values.size()) return false;
    for (size_t v = 0; v < a.Values.size(); ++v)
      if (a.Values[v].fValue != b.Values[v].fValue) return false;
  }
  return true;
}

namespace {

// The first item that holds the value wins, in list order. For scale(2) translate(5px, 7px) the
// TranslateY row skips the scale and returns the 7px.
TMeasure* TransformFind(TTransformItems& Items, const TTransformRow& Row) {
  for (TTransformItem& item : Items)
    for (size_t p = 0; p < Row.PlaceCount; ++p) {
      const TTransformPlace& place = Row.Places[p];
      if (item.TransformType == place.Type && place.Index < item.Values.size())
        return &item.Values[place.Index];
    }
  return nullptr;
}

// The result points into the item's vector, so it must not be kept once Items changes. A required
// value that is missing is appended as a new last item.
TMeasure* TransformAccess(TTransform& T, const TTransformRow& Row, bool Required) {
  if (TMeasure* found = TransformFind(T.Items, Row)) return found;
  if (!Required) return nullptr;
  TTransformItem& item = T.Items.emplace_back();
  item.TransformType = Row.Created;
  return &item.Values.emplace_back(TransformValue(T.Style, Row.CreatedValue, Row.CreatedUnit));
}

// Changes a value already there and does nothing otherwise; an accessor called with Required true
// creates it first. The unit stays, so writing 20 over 10% gives 20%.
void TransformWrite(TTransformItems& Items, const TTransformRow& Row, float Value) {
  if (TMeasure* found = TransformFind(Items, Row)) found->SetValue(Value);
}

}  // namespace

TMeasure* TTransform::TranslateX(bool Required) {
  return TransformAccess(*this, kTransformTranslateX, Required);
}
TMeasure* TTransform::TranslateY(bool Required) {
  return TransformAccess(*this, kTransformTranslateY, Required);
}
TMeasure* TTransform::ScaleX(bool Required) {
  return TransformAccess(*this, kTransformScaleX, Required);
}
TMeasure* TTransform::ScaleY(bool Required) {
  return TransformAccess(*this, kTransformScaleY, Required);
}
TMeasure* TTransform::Rotate(bool Required) {
  return TransformAccess(*this, kTransformRotate, Required);
}
TMeasure* TTransform::RotateX(bool Required) {
  return TransformAccess(*this, kTransformRotateX, Required);
}

void TTransform::SetTranslateX(float Value) {
  TransformWrite(Items, kTransformTranslateX, Value);
}
void TTransform::SetTranslateY(float Value) {
  TransformWrite(Items, kTransformTranslateY, Value);
}
void TTransform::SetScaleX(float Value) {
  TransformWrite(Items, kTransformScaleX, Value);
}
void TTransform::SetScaleY(float Value) {
  TransformWrite(Items, kTransformScaleY, Value);
}
void TTransform::SetRotation(float Value) {
  TransformWrite(Items, kTransformRotate, Value);
}
void TTransform::SetRotationX(float Value) {
  TransformWrite(Items, kTransformRotateX, Value);
}

}  // namespace vexo
