// Passes one geometry's figures on into another path's open sink, joined to what that path holds.
#pragma once

#include <optional>

#include "vexo/d2d/geometry.h"

namespace vexo::d2dcanvas {

// The first figure continues the target's open figure when asked (a line to its start, then its
// segments); every figure but the last is ended as it was; the last is left as it ends, open or
// closed, by Finish. The fill mode of the source is not taken over.
class TFigureRelay : public rtl::TInterfacedObject, public d2d::TGeometrySink {
 public:
  TFigureRelay(d2d::TGeometrySink& target, bool continueOpenFigure)
      : fTarget(&target), fContinue(continueOpenFigure) {}

  void SetFillMode(d2d::D2D1_FILL_MODE) override {}
  void BeginFigure(d2d::TD2D_POINT_2F start, d2d::D2D1_FIGURE_BEGIN begin) override;
  void AddLine(d2d::TD2D_POINT_2F point) override;
  void AddBezier(const d2d::D2D1_BEZIER_SEGMENT& bezier) override;
  void AddArc(const d2d::D2D1_ARC_SEGMENT& arc) override;
  void EndFigure(d2d::D2D1_FIGURE_END end) override { fPendingEnd = end; }
  d2d::HRESULT Close() override { return d2d::S_OK; }

  // Ends the last figure when it was closed; true when it was (the target's figure is ended).
  bool Finish();
  bool AnyFigure() const { return fAnyFigure; }
  d2d::TD2D_POINT_2F Current() const { return fCurrent; }
  d2d::TD2D_POINT_2F FigureStart() const { return fFigureStart; }

 private:
  void FlushPendingEnd();

  d2d::TGeometrySink* fTarget;
  bool fContinue;
  bool fAnyFigure = false;
  std::optional<d2d::D2D1_FIGURE_END> fPendingEnd;
  d2d::TD2D_POINT_2F fCurrent;
  d2d::TD2D_POINT_2F fFigureStart;
};

}  // namespace vexo::d2dcanvas
