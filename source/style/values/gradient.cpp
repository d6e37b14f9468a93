#include "vexo/style/values/gradient.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

constexpr float kGradientAngles[] = {0, -90, 90, 180, -45, 45, -135, 135};
constexpr float kGradientDefaultAngle = 180;
constexpr float kGradientReflectionEndPercent = 100;
constexpr float kGradientCentrePercent = 50;
constexpr float kDegreesPerTurn = 360;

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

bool GradientIsWord(const TCSSToken* T, std::u16string_view Word) {
  return T && T->CType == ctIdent && rtl::SameText(T->Name, Word);
}

// An angle in degrees (the tokenizer gives every angle unit in degrees), or a plain 0.
bool GradientReadAngle(const TCSSTokenSequence& TS, float& Degrees) {
  const TCSSToken* t = TS.T;
  if (!t) return false;
  if (t->CType == ctNumber && t->AsFloat() == 0) {
    Degrees = 0;
    return true;
  }
  if (t->CType == ctDimension && t->MUnit == muDeg) {
    Degrees = t->AsFloat();
    return true;
  }
  return false;
}

bool GradientEndsArgument(const TCSSToken* T) {
  return !T || T->CType == ctComma || T->CType == ctClosePar;
}

// "[to] side [side]" or an angle; anything else stays for the stops.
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
  } else if (GradientReadAngle(TS, G.Angle)) {
    TS.Next();
  }
}

TMeasure GradientPercent(float Value) {
  TMeasure m;
  m.fValue = Value;
  m.fMUnit = muPercent;
  m.Flags = {mfNotAuto};
  return m;
}

bool GradientIsPercent(const TMeasure& M) {
  return !M.GetAuto() && M.MUnit() == muPercent;
}

// The first colour stop defaults to 0 %, the last to 100 %; a run without positions between two
// percentages spreads evenly between them. A run next to a length waits for the box to be known.
void GradientSpreadStops(TGradientStops& Stops) {
  const auto colour = [](const TGradientStop& s) { return !s.Hint; };
  const auto first = std::find_if(Stops.begin(), Stops.end(), colour);
  if (first == Stops.end()) return;
  if (first->Pos.GetAuto()) first->Pos = GradientPercent(0);
  const auto last = std::find_if(Stops.rbegin(), Stops.rend(), colour);
  if (last->Pos.GetAuto()) last->Pos = GradientPercent(100);
  for (size_t i = 0; i < Stops.size();) {
    if (!Stops[i].Pos.GetAuto()) {
      ++i;
      continue;
    }
    size_t end = i;
    while (Stops[end].Pos.GetAuto())
      ++end;
    const TMeasure& before = Stops[i - 1].Pos;
    const TMeasure& after = Stops[end].Pos;
    if (GradientIsPercent(before) && GradientIsPercent(after)) {
      const float from = before.Value();
      const float to = std::max(from, after.Value());
      const auto steps = static_cast<float>(end - i + 1);
      for (size_t k = i; k < end; ++k)
        Stops[k].Pos = GradientPercent(from + (to - from) * static_cast<float>(k - i + 1) / steps);
    }
    i = end;
  }
}

// The position under the cursor: a length or percentage, or for a conic gradient an angle, kept as
// a percentage of a turn; the cursor ends on its last token.
bool GradientReadPosition(TCSSTokenSequence& TS, TGradientKind Kind, TMeasure& Pos) {
  const TCSSToken& t = *TS.T;
  float degrees = 0;
  if (Kind == TGradientKind::Conic && GradientReadAngle(TS, degrees)) {
    Pos = GradientPercent(degrees / kDegreesPerTurn * 100);
    return true;
  }
  if (t.CType != ctPercentage && t.CType != ctDimension && !(t.CType == ctNumber && t.AsFloat() == 0))
    return false;
  Pos.Decode(TS);
  Pos.Flags.Include(mfNotAuto);
  return true;
}

bool GradientIsColour(const TCSSToken& T) {
  return T.CType == ctIdent || T.CType == ctHash || T.CType == ctFunction;
}

// A reflection mask's stops: the first at 0 %, every further one at 100 % unless a length follows.
bool GradientReadMaskStops(TCSSTokenSequence& TS, TGradient& G) {
  for (; TS.T && TS.T->CType != ctClosePar; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (GradientIsColour(t)) {
      TGradientStop stop;
      if (!TS.ReadColor(stop.Color)) return false;
      stop.Pos = GradientPercent(G.Colors.empty() ? 0 : kGradientReflectionEndPercent);
      G.Colors.push_back(stop);
    } else if ((t.CType == ctPercentage || t.CType == ctDimension) && !G.Colors.empty()) {
      G.Colors.back().Pos.Decode(TS);
    }
  }
  return true;
}

// Stops up to the closing ")": a colour with up to two positions (two make two stops of one
// colour), or a lone position between two colours, a transition hint. False when a colour does not
// read.
bool GradientReadStops(TCSSTokenSequence& TS, TGradient& G) {
  int32_t positions = -1;  // of the current argument; -1 before its colour
  for (; TS.T && TS.T->CType != ctClosePar; TS.Next()) {
    const TCSSToken& t = *TS.T;
    TMeasure pos;
    if (t.CType == ctComma) {
      positions = -1;
    } else if (GradientReadPosition(TS, G.Kind, pos)) {
      // A position before any colour has nothing to place.
      if (G.Colors.empty()) continue;
      if (positions < 0) {
        G.Colors.push_back({pos, 0, true});
      } else if (positions++ == 0) {
        G.Colors.back().Pos = pos;
      } else {
        G.Colors.push_back({pos, G.Colors.back().Color});
      }
    } else if (GradientIsColour(t)) {
      TGradientStop stop;
      if (!TS.ReadColor(stop.Color)) return false;
      G.Colors.push_back(stop);
      positions = 0;
    }
  }
  return true;
}

// "at" and one or two of a keyword, a length or a percentage; the cursor ends past them.
void GradientReadCentre(TCSSTokenSequence& TS, TGradient& G) {
  enum TAxis { Either, Horizontal, Vertical };
  struct TValue {
    TMeasure pos;
    TAxis axis;
  };
  static constexpr struct {
    std::u16string_view word;
    float percent;
    TAxis axis;
  } kKeywords[] = {{u"left", 0, Horizontal},
                   {u"right", 100, Horizontal},
                   {u"top", 0, Vertical},
                   {u"bottom", 100, Vertical},
                   {u"center", kGradientCentrePercent, Either}};
  std::vector<TValue> values;
  for (; !GradientEndsArgument(TS.T) && values.size() < 2; TS.Next()) {
    for (const auto& k : kKeywords)
      if (GradientIsWord(TS.T, k.word)) values.push_back({GradientPercent(k.percent), k.axis});
    if (TMeasure pos; TS.T->CType != ctIdent && GradientReadPosition(TS, TGradientKind::Linear, pos))
      values.push_back({pos, Either});
  }
  if (values.empty()) return;
  if (values.size() == 1) values.push_back({GradientPercent(kGradientCentrePercent), Either});
  const bool swapped = values[0].axis == Vertical || values[1].axis == Horizontal;
  G.CenterX = values[swapped ? 1 : 0].pos;
  G.CenterY = values[swapped ? 0 : 1].pos;
}

// Words or sizes before the first comma: a shape, an extent, one or two sizes and "at" a centre.
// Without any the cursor stays on the first stop.
void GradientReadRadialShape(TCSSTokenSequence& TS, TGradient& G) {
  static constexpr struct {
    std::u16string_view word;
    TRadialExtent extent;
  } kExtents[] = {{u"closest-side", TRadialExtent::ClosestSide},
                  {u"closest-corner", TRadialExtent::ClosestCorner},
                  {u"farthest-side", TRadialExtent::FarthestSide},
                  {u"farthest-corner", TRadialExtent::FarthestCorner}};
  const TCSSTokenSequence start = TS;
  bool ellipse = false;
  int32_t sizes = 0;
  while (!GradientEndsArgument(TS.T)) {
    if (GradientIsWord(TS.T, u"at")) {
      TS.Next();
      GradientReadCentre(TS, G);
      continue;
    }
    const bool circle = GradientIsWord(TS.T, u"circle");
    const bool named = GradientIsWord(TS.T, u"ellipse");
    G.Circle = G.Circle || circle;
    ellipse = ellipse || named;
    bool read = circle || named;
    for (const auto& e : kExtents) {
      if (!GradientIsWord(TS.T, e.word)) continue;
      G.Extent = e.extent;
      read = true;
    }
    if (TMeasure size; !read && sizes < 2 && GradientReadPosition(TS, TGradientKind::Linear, size)) {
      (sizes++ == 0 ? G.RadiusX : G.RadiusY) = size;
      G.Extent = TRadialExtent::Explicit;
      read = true;
    }
    if (!read) {
      TS = start;
      return;
    }
    TS.Next();
  }
  if (sizes == 1 && !ellipse) G.Circle = true;
}

// "from" an angle and "at" a centre before the first comma; without them the cursor stays on the
// first stop.
void GradientReadConicStart(TCSSTokenSequence& TS, TGradient& G) {
  const TCSSTokenSequence start = TS;
  while (!GradientEndsArgument(TS.T)) {
    if (GradientIsWord(TS.T, u"at")) {
      TS.Next();
      GradientReadCentre(TS, G);
    } else if (GradientIsWord(TS.T, u"from")) {
      TS.Next();
      if (GradientReadAngle(TS, G.Angle)) TS.Next();
    } else {
      TS = start;
      return;
    }
  }
}

constexpr struct {
  std::u16string_view name;
  TGradientKind kind;
} kGradientFunctions[] = {{u"linear-gradient", TGradientKind::Linear},
                          {u"radial-gradient", TGradientKind::Radial},
                          {u"conic-gradient", TGradientKind::Conic}};
constexpr std::u16string_view kRepeatingPrefix = u"repeating-";

// The kind Name names, and whether it repeats; false when it names no gradient.
bool GradientFunctionKind(std::u16string_view Name, TGradientKind& Kind, bool& Repeating) {
  Repeating = Name.size() > kRepeatingPrefix.size() &&
              rtl::SameText(Name.substr(0, kRepeatingPrefix.size()), kRepeatingPrefix);
  if (Repeating) Name.remove_prefix(kRepeatingPrefix.size());
  for (const auto& f : kGradientFunctions) {
    if (!rtl::SameText(Name, f.name)) continue;
    Kind = f.kind;
    return true;
  }
  return false;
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
  if (Rule == TGradientStopRule::Reflection) return GradientReadMaskStops(TS, G);
  const bool read = GradientReadStops(TS, G);
  GradientSpreadStops(G.Colors);
  return read;
}

bool IsGradientFunction(std::u16string_view Name) {
  TGradientKind kind;
  bool repeating;
  return GradientFunctionKind(Name, kind, repeating);
}

bool ReadBackgroundGradient(TCSSTokenSequence& TS, TGradient& G) {
  G = {};
  if (!TS.T || !GradientFunctionKind(TS.T->Name, G.Kind, G.Repeating)) return true;
  if (G.Kind == TGradientKind::Linear) return ReadLinearGradient(TS, G, TGradientStopRule::Background);
  G.CenterX = G.CenterY = GradientPercent(kGradientCentrePercent);
  if (!CSSEnterFunction(TS)) return true;
  if (G.Kind == TGradientKind::Radial)
    GradientReadRadialShape(TS, G);
  else
    GradientReadConicStart(TS, G);
  const bool read = GradientReadStops(TS, G);
  GradientSpreadStops(G.Colors);
  return read;
}

}  // namespace vexo
