/*
 * Parses a rect() clip into four sides, then compares, copies or resolves them against a box.
 * Sides are stored as top, right, bottom, left, and an auto side stays symbolic until Resolve
 * receives the box size. Decoding works on a copy, so a value that fails halfway leaves the
 * earlier clip intact.
 */
#include "vexo/style/values/clip.h"

#include <algorithm>

#include "style/values/css_function_cursor.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

bool ClipIsLengthUnit(TMeasureUnit Unit) {
  switch (Unit) {
    case muPercent:
    case muMS:
    case muS:
    case muDeg:
    case muNone:
      return false;
    default:
      return true;
  }
}

// One side: a length (a bare number only when 0) or auto into Side; false for anything else.
bool ClipReadSide(const TCSSToken& T, TMeasure& Side) {
  if (T.CType == ctIdent && rtl::SameText(T.Name, u"auto")) {
    Side.Flags = {};
    return true;
  }
  const bool length =
      (T.CType == ctDimension && ClipIsLengthUnit(T.MUnit)) || (T.CType == ctNumber && T.AsFloat() == 0);
  if (!length) return false;
  Side.fValue = T.AsFloat();
  // A bare number gets here only as 0, so giving it pixels merely supplies a unit.
  Side.fMUnit = T.CType == ctNumber ? muPX : T.MUnit;
  Side.Flags = {mfNotAuto};
  return true;
}

// Past blanks; false at the end of the value.
bool ClipSkipSpaces(TCSSTokenSequence& TS) {
  while (TS.T && TS.T->CType == ctSpace)
    TS.Next();
  return TS.T != nullptr;
}

}  // namespace

TElementClip::TElementClip(TBaseElementStyle* Style)
    : Edges{TBoundMeasure(Style), TBoundMeasure(Style), TBoundMeasure(Style), TBoundMeasure(Style)} {}

// The separators follow the first one: commas between all four sides or between none.
bool TElementClip::Decode(TCSSTokenSequence& TS) {
  if (!TS.T || TS.T->CType != ctFunction || !rtl::SameText(TS.T->Name, u"rect")) return false;
  if (!CSSEnterFunction(TS)) return false;
  THtBoundMeasureRect read = Edges;
  bool commas = false;
  for (int32_t side = 0; side < 4; ++side) {
    if (!ClipSkipSpaces(TS) || !ClipReadSide(*TS.T, read[side])) return false;
    TS.Next();
    if (!ClipSkipSpaces(TS)) return false;
    if (side == 3) break;
    const bool comma = TS.T->CType == ctComma;
    // The separator after the first side sets the style for the rest: "1px, 2px 3px 4px" fails at
    // the second side, where a comma is expected but 3px is found.
    if (side == 0) commas = comma;
    if (comma != commas) return false;
    if (comma) TS.Next();
  }
  // A fifth value or a trailing comma stops here, before anything is stored.
  if (TS.T->CType != ctClosePar) return false;
  for (int32_t side = 0; side < 4; ++side)
    Edges[side].Assign(read[side]);
  return true;
}

void TElementClip::Assign(const TElementClip& Source) {
  for (int32_t side = 0; side < 4; ++side)
    Edges[side].Assign(Source.Edges[side]);
}

bool TElementClip::Same(const TElementClip& Other) const {
  return std::equal(Edges.begin(), Edges.end(), Other.Edges.begin(),
                    [](const TMeasure& A, const TMeasure& B) {
                      return A.fValue == B.fValue && A.fMUnit == B.fMUnit && A.GetAuto() == B.GetAuto();
                    });
}

rtl::TRectF TElementClip::Resolve(float Width, float Height) const {
  const auto side = [this](int32_t Index, float Edge) {
    return Edges[Index].GetAuto() ? Edge : Edges[Index].GetFPixels();
  };
  // Reorders to left, top, right, bottom. Auto falls back to the matching box edge: with top and
  // left auto, right 50px, bottom auto and a 200 by 100 box, the result is 0, 0, 50, 100.
  return {side(3, 0), side(0, 0), side(1, Width), side(2, Height)};
}

}  // namespace vexo
