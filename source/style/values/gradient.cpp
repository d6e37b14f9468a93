#include "vexo/style/values/gradient.h"

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

constexpr float kGradientAngles[] = {0, -90, 90, 180, -45, 45, -135, 135};
constexpr float kGradientDefaultAngle = 180;
constexpr float kGradientReflectionEndPercent = 100;

bool GradientKeyword(const TCSSToken* T, TGradientDirection& Direction) {
  return T && T->CType == ctIdent && IsEnum2(u"gs", T->Name, Direction);
}

// A side joined with another side: the corner both name, in either order; false when they name
// no corner.
bool GradientCorner(TGradientDirection A, TGradientDirection B, TGradientDirection& Corner) {
  const bool aVertical = A == gsTop || A == gsBottom;
  const bool bVertical = B == gsTop || B == gsBottom;
  const bool aHorizontal = A == gsLeft || A == gsRight;
  const bool bHorizontal = B == gsLeft || B == gsRight;
  if (!(aVertical && bHorizontal) && !(aHorizontal && bVertical)) return false;
  const bool top = A == gsTop || B == gsTop;
  const bool left = A == gsLeft || B == gsLeft;
  Corner = top ? (left ? gsTopLeft : gsTopRight) : (left ? gsBottomLeft : gsBottomRight);
  return true;
}

// "[to] side [side]" or an angle in degrees; anything else stays for the stops.
void GradientReadDirection(TCSSTokenSequence& TS, TGradient& G) {
  const bool to = TS.T && TS.T->CType == ctIdent && rtl::SameText(TS.T->Name, u"to");
  if (to) TS.Next();
  TGradientDirection direction;
  if (GradientKeyword(TS.T, direction)) {
    TS.Next();
    TGradientDirection second;
    if (GradientKeyword(TS.T, second)) {
      GradientCorner(direction, second, direction);
      TS.Next();
    } else if (!to && direction == gsTop) {
      direction = gsBottom;
    }
    G.Direction = direction;
    G.Angle = GradientDirectionAngle(direction);
  } else if (TS.T && TS.T->CType == ctDimension && TS.T->MUnit == muDeg) {
    G.Angle = TS.T->AsFloat();
    TS.Next();
  }
}

// Stops without a position spread evenly from 0 % to 100 %; a lone one sits at 0 %.
void GradientSpreadStops(TGradientStops& Stops) {
  const size_t n = Stops.size();
  for (size_t i = 0; i < n; ++i) {
    if (!Stops[i].Pos.GetAuto()) continue;
    const double percent = n > 1 ? 100.0 / static_cast<double>(n - 1) * static_cast<double>(i) : 0;
    Stops[i].Pos.fValue = static_cast<float>(percent);
    Stops[i].Pos.fMUnit = muPercent;
    Stops[i].Pos.Flags = {mfNotAuto};
  }
}

TMeasure GradientPercent(float Value) {
  TMeasure m;
  m.fValue = Value;
  m.fMUnit = muPercent;
  m.Flags = {mfNotAuto};
  return m;
}

// Stops up to the closing ")"; false when a colour does not read.
bool GradientReadStops(TCSSTokenSequence& TS, TGradient& G, TGradientStopRule Rule) {
  for (; TS.T && TS.T->CType != ctClosePar; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (t.CType == ctIdent || t.CType == ctHash || t.CType == ctFunction) {
      TGradientStop stop;
      if (!TS.ReadColor(stop.Color)) return false;
      if (Rule == TGradientStopRule::Reflection)
        stop.Pos = GradientPercent(G.Colors.empty() ? 0 : kGradientReflectionEndPercent);
      G.Colors.push_back(stop);
    } else if ((t.CType == ctPercentage || t.CType == ctDimension) && !G.Colors.empty()) {
      G.Colors.back().Pos.Decode(TS);
    }
  }
  return true;
}

}  // namespace

float GradientDirectionAngle(TGradientDirection Direction) {
  return kGradientAngles[Direction];
}

bool ReadLinearGradient(TCSSTokenSequence& TS, TGradient& G, TGradientStopRule Rule) {
  G.Colors.clear();
  if (Rule == TGradientStopRule::Background) {
    G.Angle = kGradientDefaultAngle;
    G.Direction = gsBottom;
  }
  if (!CSSEnterFunction(TS)) return true;
  if (Rule == TGradientStopRule::Background) {
    GradientReadDirection(TS, G);
  } else {
    TGradientDirection direction;
    if (GradientKeyword(TS.T, direction)) G.Direction = direction;
    if (TS.T && TS.T->CType != ctClosePar) TS.Next();
  }
  const bool read = GradientReadStops(TS, G, Rule);
  if (Rule == TGradientStopRule::Background) GradientSpreadStops(G.Colors);
  return read;
}

}  // namespace vexo
