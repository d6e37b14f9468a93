// Geometries: figures of lines and Bézier curves, filled or stroked by a render target, and the
// sink that builds or receives them.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

enum class D2D1_FILL_MODE : uint32_t { ALTERNATE, WINDING };
enum class D2D1_FIGURE_BEGIN : uint32_t { FILLED, HOLLOW };
enum class D2D1_FIGURE_END : uint32_t { OPEN, CLOSED };
// Clockwise: the angle grows, on a y-down surface.
enum class D2D1_SWEEP_DIRECTION : uint32_t { COUNTER_CLOCKWISE, CLOCKWISE };
enum class D2D1_ARC_SIZE : uint32_t { SMALL, LARGE };

struct D2D1_ARC_SEGMENT {
  TD2D_POINT_2F point;
  TD2D_SIZE_F size;
  float rotationAngle = 0;  // degrees
  D2D1_SWEEP_DIRECTION sweepDirection = D2D1_SWEEP_DIRECTION::CLOCKWISE;
  D2D1_ARC_SIZE arcSize = D2D1_ARC_SIZE::SMALL;
};

// Receives figures. Callers may implement it to read a geometry's figures back (TGeometry::Stream).
class VEXO_D2D_API TGeometrySink : public virtual rtl::IInterface {
 public:
  virtual void SetFillMode(D2D1_FILL_MODE mode) = 0;
  virtual void BeginFigure(TD2D_POINT_2F start, D2D1_FIGURE_BEGIN begin) = 0;
  virtual void AddLine(TD2D_POINT_2F point) = 0;
  virtual void AddBezier(const D2D1_BEZIER_SEGMENT& bezier) = 0;
  virtual void AddArc(const D2D1_ARC_SEGMENT& arc) = 0;
  virtual void EndFigure(D2D1_FIGURE_END end) = 0;
  virtual HRESULT Close() = 0;
};

// One figure: its start, then per segment either a line end (one point) or a Bézier (three).
struct TGeometryFigure {
  struct TSegment {
    bool Bezier = false;
    TD2D_POINT_2F Points[3];
  };
  TD2D_POINT_2F Start;
  std::vector<TSegment> Segments;
  bool Filled = true;
  bool Closed = false;
};

class VEXO_D2D_API TGeometry : public rtl::TInterfacedObject {
 public:
  // False while a path geometry's sink is still open: such a geometry draws nothing.
  virtual bool Ready() const { return true; }
  const std::vector<TGeometryFigure>& Figures() const { return fFigures; }
  D2D1_FILL_MODE FillMode() const { return fFillMode; }

  // The bounds of the filled area under `worldTransform` (none: identity); D2DERR_WRONG_STATE
  // while the sink is open. An empty geometry answers an empty rectangle at the origin.
  HRESULT GetBounds(const TD2D_MATRIX_3X2_F* worldTransform, TD2D_RECT_F& bounds) const;
  // Whether the filled area under `worldTransform` holds `point`, counting points within
  // `tolerance` of the outline as inside.
  HRESULT FillContainsPoint(TD2D_POINT_2F point, const TD2D_MATRIX_3X2_F* worldTransform, float tolerance,
                            bool& contains) const;
  // Replays the fill mode and figures through `matrix` (none: identity) into `sink`, arcs as
  // Bézier curves, and closes it.
  HRESULT Stream(TGeometrySink& sink, const TD2D_MATRIX_3X2_F* matrix) const;

 protected:
  std::vector<TGeometryFigure> fFigures;
  D2D1_FILL_MODE fFillMode = D2D1_FILL_MODE::ALTERNATE;
};

// Radii are clamped to half the sides; radii of 0 make a plain rectangle.
class VEXO_D2D_API TRoundedRectangleGeometry : public TGeometry {
 public:
  explicit TRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& rect);
  const D2D1_ROUNDED_RECT& GetRoundedRect() const { return fRect; }

 private:
  D2D1_ROUNDED_RECT fRect;
};

// Filled through the sink of Open. Misusing the sink (a segment outside a figure, a call after
// Close) does nothing and makes Close answer D2DERR_WRONG_STATE.
class VEXO_D2D_API TPathGeometry : public TGeometry {
 public:
  // The sink, once; D2DERR_WRONG_STATE on a second Open.
  HRESULT Open(rtl::TRefPtr<TGeometrySink>& out);
  bool Ready() const override { return fState == TState::Closed; }

 private:
  class TSink;
  enum class TState { New, Open, Closed };
  TState fState = TState::New;
};

}  // namespace vexo::d2d
