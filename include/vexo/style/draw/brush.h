// Brushes: solid colours, linear gradients and radial gradients.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/matrix.h"

namespace vexo {

enum THtBrushKind : uint8_t { hbSolid, hbGradient, hbRadial };

// Three virtual constructors: Create (solid), CreateGradient and CreateRadialGradient.
class VEXO_CORE_API THtBrushClass : public rtl::TMetaClass {
 public:
  struct Factories {
    THtBrush* (*Solid)(uint32_t);
    THtBrush* (*Gradient)(const rtl::TRectF&, uint32_t, uint32_t, float);
    THtBrush* (*Radial)(float, float, float, float, float, float, float, THtMatrix*);
  };

  THtBrushClass(const char* name, const rtl::TMetaClass* parent, const Factories* factories)
      : rtl::TMetaClass(name, parent), fFactories(factories) {}

  THtBrush* Create(uint32_t AColor) const;
  // The two colours are the back-end's; the base keeps the rectangle and the angle.
  THtBrush* CreateGradient(const rtl::TRectF& R, uint32_t StartColor, uint32_t EndColor, float AAngle) const;
  // Takes ownership of AMatrix (may be null), also when construction raises.
  THtBrush* CreateRadialGradient(float AOffsetX, float AOffsetY, float ACx, float ACy, float AFX, float AFY,
                                 float ARadius, THtMatrix* AMatrix) const;
  // A brush of this class with Source's kind, colour, geometry and stops, but no matrix: how a
  // brush of one back-end is rebuilt for another.
  THtBrush* CreateLike(const THtBrush& Source) const;

  template <class T>
  static constexpr Factories Make{
      [](uint32_t c) -> THtBrush* { return new T(c); },
      [](const rtl::TRectF& r, uint32_t s, uint32_t e, float a) -> THtBrush* { return new T(r, s, e, a); },
      [](float ox, float oy, float cx, float cy, float fx, float fy, float radius,
         THtMatrix* m) -> THtBrush* {
        std::unique_ptr<THtMatrix> owned(m);
        return new T(ox, oy, cx, cy, fx, fy, radius, std::move(owned));
      }};

 private:
  const Factories* fFactories;
};

class VEXO_CORE_API THtBrush : public rtl::TObject {
  VEXO_CLASS_META(THtBrush, THtBrushClass)

 public:
  explicit THtBrush(uint32_t AColor);
  THtBrush(const rtl::TRectF& R, uint32_t StartColor, uint32_t EndColor, float AAngle);
  THtBrush(float AOffsetX, float AOffsetY, float ACx, float ACy, float AFX, float AFY, float ARadius,
           std::unique_ptr<THtMatrix> AMatrix);
  THtBrush(const THtBrush&) = delete;
  THtBrush& operator=(const THtBrush&) = delete;

  virtual void AfterConstruction() {}

  virtual uint32_t GetColor() const { return fColor; }
  virtual void SetColor(uint32_t Value) { fColor = Value; }
  // Appends a stop at 1 with the last colour when the positions end short of 1; arrays of
  // unequal length are cut to the shorter.
  virtual void SetGradientColors(const std::vector<float>& Positions, const std::vector<uint32_t>& Colors);
  virtual THtBrush* Clone() const;

  uint32_t Color() const { return GetColor(); }

  THtBrushKind Kind = hbSolid;
  float OffsetX = 0, OffsetY = 0, CX = 0, CY = 0, FX = 0, FY = 0, Radius = 0;
  std::unique_ptr<THtMatrix> Matrix;
  float Angle = 0;
  rtl::TRectF GradientRect;
  std::vector<uint32_t> GradientColors;
  std::vector<float> GradientPositions;

 protected:
  uint32_t fColor = 0;
};

}  // namespace vexo
