#include "vexo/style/draw/brush.h"

#include <algorithm>
#include <cmath>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBrush, rtl::TObject, THtBrushClass)

namespace {
constexpr float kLastStopTolerance = 0.0001f;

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

void THtBrush::SetGradientColors(const std::vector<float>& Positions, const std::vector<uint32_t>& Colors) {
  const std::size_t count = std::min(Positions.size(), Colors.size());
  GradientPositions.assign(Positions.begin(), Positions.begin() + static_cast<std::ptrdiff_t>(count));
  GradientColors.assign(Colors.begin(), Colors.begin() + static_cast<std::ptrdiff_t>(count));
  if (count == 0 || std::fabs(GradientPositions.back() - 1) <= kLastStopTolerance) return;
  GradientPositions.push_back(1);
  GradientColors.push_back(GradientColors.back());
}

THtBrush* THtBrush::Clone() const {
  const auto* meta = ClassTypeAs<THtBrushClass>();
  std::unique_ptr<THtBrush> copy;
  switch (Kind) {
    case hbGradient:
      copy.reset(meta->CreateGradient(GradientRect, 0, 0, Angle));
      break;
    case hbRadial:
      copy.reset(meta->CreateRadialGradient(OffsetX, OffsetY, CX, CY, FX, FY, Radius, nullptr));
      break;
    case hbSolid:
      copy.reset(meta->Create(GetColor()));
      break;
  }
  copy->Kind = Kind;
  copy->OffsetX = OffsetX;
  copy->OffsetY = OffsetY;
  copy->CX = CX;
  copy->CY = CY;
  copy->FX = FX;
  copy->FY = FY;
  copy->Radius = Radius;
  copy->Angle = Angle;
  copy->GradientRect = GradientRect;
  copy->Matrix.reset(Matrix ? Matrix->Clone() : nullptr);
  copy->SetGradientColors(GradientPositions, GradientColors);
  return copy.release();
}

}  // namespace vexo
