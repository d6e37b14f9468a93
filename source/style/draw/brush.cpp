/*
 * Creates and copies solid, linear gradient and radial brushes through class objects. The Create
 * methods take a new brush from the class's factories and pass it through FinishBrush, which
 * completes its construction before the caller gets it. Clone goes the same way: it asks the
 * source's own class object for a like brush, then adds a copy of the matrix.
 */
#include "vexo/style/draw/brush.h"

#include <algorithm>
#include <cmath>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBrush, rtl::TObject, THtBrushClass)

namespace {
constexpr float kLastStopTolerance = 0.0001f;

// The caller owns the returned brush. If AfterConstruction throws, the local owner deletes it.
THtBrush* FinishBrush(THtBrush* made) {
  std::unique_ptr<THtBrush> brush(made);
  brush->AfterConstruction();
  return brush.release();
}
}  // namespace

THtBrush* THtBrushClass::Create(uint32_t AColor) const {
  return FinishBrush(fFactories->Solid(AColor));
}

THtBrush* THtBrushClass::CreateGradient(const rtl::TRectF& R, uint32_t StartColor, uint32_t EndColor,
                                        float AAngle) const {
  return FinishBrush(fFactories->Gradient(R, StartColor, EndColor, AAngle));
}

THtBrush* THtBrushClass::CreateRadialGradient(float AOffsetX, float AOffsetY, float ACx, float ACy, float AFX,
                                              float AFY, float ARadius, THtMatrix* AMatrix) const {
  return FinishBrush(fFactories->Radial(AOffsetX, AOffsetY, ACx, ACy, AFX, AFY, ARadius, AMatrix));
}

THtBrush::THtBrush(uint32_t AColor) : fColor(AColor) {}

// The two colours are not kept here; the stops come from SetGradientColors.
THtBrush::THtBrush(const rtl::TRectF& R, uint32_t /*StartColor*/, uint32_t /*EndColor*/, float AAngle)
    : Kind(hbGradient), Angle(AAngle), GradientRect(R) {}

THtBrush::THtBrush(float AOffsetX, float AOffsetY, float ACx, float ACy, float AFX, float AFY, float ARadius,
                   std::unique_ptr<THtMatrix> AMatrix)
    : Kind(hbRadial),
      OffsetX(AOffsetX),
      OffsetY(AOffsetY),
      CX(ACx),
      CY(ACy),
      FX(AFX),
      FY(AFY),
      Radius(ARadius),
      Matrix(std::move(AMatrix)) {}

// Surplus entries of the longer list are dropped. A list that stops short of 1 is extended with
// its last colour: positions 0 and 0.5 with colours A and B become 0, 0.5, 1 with A, B, B.
void THtBrush::SetGradientColors(const std::vector<float>& Positions, const std::vector<uint32_t>& Colors) {
  const std::size_t count = std::min(Positions.size(), Colors.size());
  GradientPositions.assign(Positions.begin(), Positions.begin() + static_cast<std::ptrdiff_t>(count));
  GradientColors.assign(Colors.begin(), Colors.begin() + static_cast<std::ptrdiff_t>(count));
  if (count == 0 || std::fabs(GradientPositions.back() - 1) <= kLastStopTolerance) return;
  GradientPositions.push_back(1);
  GradientColors.push_back(GradientColors.back());
}

THtBrush* THtBrushClass::CreateLike(const THtBrush& Source) const {
  std::unique_ptr<THtBrush> copy;
  switch (Source.Kind) {
    case hbGradient:
      copy.reset(CreateGradient(Source.GradientRect, 0, 0, Source.Angle));
      break;
    case hbRadial:
      copy.reset(CreateRadialGradient(Source.OffsetX, Source.OffsetY, Source.CX, Source.CY, Source.FX,
                                      Source.FY, Source.Radius, nullptr));
      break;
    case hbSolid:
      copy.reset(Create(Source.GetColor()));
      break;
  }
  // The constructor for one kind leaves the other kinds' fields at their defaults, so all of these
  // are copied whatever the kind.
  copy->Kind = Source.Kind;
  copy->OffsetX = Source.OffsetX;
  copy->OffsetY = Source.OffsetY;
  copy->CX = Source.CX;
  copy->CY = Source.CY;
  copy->FX = Source.FX;
  copy->FY = Source.FY;
  copy->Radius = Source.Radius;
  copy->Angle = Source.Angle;
  copy->GradientRect = Source.GradientRect;
  copy->SetGradientColors(Source.GradientPositions, Source.GradientColors);
  return copy.release();
}

THtBrush* THtBrush::Clone() const {
  std::unique_ptr<THtBrush> copy(ClassTypeAs<THtBrushClass>()->CreateLike(*this));
  // CreateLike leaves the matrix out. It is cloned here so that the two brushes never share one.
  copy->Matrix.reset(Matrix ? Matrix->Clone() : nullptr);
  return copy.release();
}

}  // namespace vexo
