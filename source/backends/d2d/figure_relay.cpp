/*
 * Forwards figure calls to the target sink but holds each figure's end back: EndFigure stores it,
 * and the next BeginFigure or a closing Finish sends it on.
 */
#include "backends/d2d/figure_relay.h"

namespace vexo::d2dcanvas {

void TFigureRelay::FlushPendingEnd() {
  if (fPendingEnd) fTarget->EndFigure(*fPendingEnd);
  fPendingEnd.reset();
}

void TFigureRelay::BeginFigure(d2d::TD2D_POINT_2F start, d2d::D2D1_FIGURE_BEGIN begin) {
  FlushPendingEnd();
  if (!fAnyFigure && fContinue)
    fTarget->AddLine(start);
  else
    fTarget->BeginFigure(start, begin);
  fAnyFigure = true;
  fCurrent = fFigureStart = start;
}

void TFigureRelay::AddLine(d2d::TD2D_POINT_2F point) {
  fTarget->AddLine(point);
  fCurrent = point;
}

void TFigureRelay::AddBezier(const d2d::D2D1_BEZIER_SEGMENT& bezier) {
  fTarget->AddBezier(bezier);
  fCurrent = bezier.point3;
}

void TFigureRelay::AddArc(const d2d::D2D1_ARC_SEGMENT& arc) {
  fTarget->AddArc(arc);
  fCurrent = arc.point;
}

bool TFigureRelay::Finish() {
  const bool closed = fPendingEnd == d2d::D2D1_FIGURE_END::CLOSED;
  if (closed) {
    FlushPendingEnd();
    // Closing brings the pen back to the start: a figure from (0, 0) to (5, 5) leaves Current() at
    // (0, 0).
    fCurrent = fFigureStart;
  }
  // An open end is dropped, not sent, so the target's figure can take more segments.
  fPendingEnd.reset();
  return closed;
}

}  // namespace vexo::d2dcanvas
