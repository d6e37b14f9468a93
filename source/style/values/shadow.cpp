/*
 * Reads box and text shadows from style tokens into two offsets, a blur, a colour, an inset mark
 * and an opacity. Opacity also tells whether there is a shadow: a completed parse sets it to 1,
 * Reset sets it to 0, and NoShadow treats 0 or an auto length as nothing to draw.
 */
#include "vexo/style/values/shadow.h"

#include "style/values/css_function_cursor.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

// Offsets and blur, each from the next token while there is one; a function (auto) is taken whole.
void ShadowReadLengths(TCSSTokenSequence& TS, TElementShadow& S) {
  for (TMeasure* m : {&S.HOffset, &S.VOffset, &S.Blur}) {
    if (!TS.T) return;
    m->Decode(TS);
    // Decode does not advance, so a function's arguments must be skipped here, or they would be
    // read as the next lengths.
    if (TS.T->CType == ctFunction) CSSSkipFunction(TS);
    TS.Next();
  }
}

}  // namespace

THtShadowCache::~THtShadowCache() = default;

TElementShadow::TElementShadow(TBaseElementStyle* Style) : HOffset(Style), VOffset(Style), Blur(Style) {}

TElementShadow::~TElementShadow() = default;

void TElementShadow::Parse(TCSSTokenSequence& TS) {
  Inset = false;
  if (TS.T && TS.T->CType == ctIdent) {
    // A leading identifier is consumed whatever it says; one other than "inset" just leaves the
    // mark off.
    Inset = rtl::SameText(TS.T->Name, u"inset");
    TS.Next();
  }
  ShadowReadLengths(TS, *this);
  if (TS.T && TS.T->CType == ctDimension) {
    // A spread, which is not drawn; a spread that ends the value keeps the opacity.
    if (!TS.Next()) return;
  }
  if (TS.T) TS.ReadColor(Color);
  Opacity = 1;
}

void TElementShadow::ParseTextShadow(TCSSTokenSequence& TS) {
  // The colour may stand before the lengths or after them.
  if (TS.T && (TS.T->CType == ctIdent || TS.T->CType == ctHash || TS.T->CType == ctFunction)) {
    TS.ReadColor(Color);
    TS.Next();
  }
  ShadowReadLengths(TS, *this);
  if (TS.T) TS.ReadColor(Color);
  Opacity = 1;
}

bool TElementShadow::NoShadow() const {
  return HOffset.GetAuto() || VOffset.GetAuto() || Blur.GetAuto() || Opacity == 0;
}

bool TElementShadow::Same(const TElementShadow& ES) const {
  // Two shadows with colour 0 count as equal even when their lengths differ.
  if (Color == 0 && ES.Color == 0) return true;
  return Color == ES.Color && HOffset.fValue == ES.HOffset.fValue && VOffset.fValue == ES.VOffset.fValue &&
         Blur.fValue == ES.Blur.fValue && Opacity == ES.Opacity;
}

void TElementShadow::Assign(const TElementShadow& ES) {
  // The cache was made for the old values.
  ShadowCache.reset();
  HOffset.Assign(ES.HOffset);
  VOffset.Assign(ES.VOffset);
  Blur.Assign(ES.Blur);
  Color = ES.Color;
  Opacity = ES.Opacity;
  Inset = ES.Inset;
}

void TElementShadow::Reset() {
  HOffset.SetAuto(true);
  VOffset.SetAuto(true);
  Blur.SetAuto(true);
  Opacity = 0;
  Color = 0;
  Inset = false;
}

}  // namespace vexo
