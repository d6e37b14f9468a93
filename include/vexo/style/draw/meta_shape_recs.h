// Recorded paths, ellipses and rectangles. Each keeps clones of its drawing objects and converts
// them when it replays on a canvas of another back-end: brushes by kind (a radial brush loses its
// matrix), pens with colour and width only, paths through their SVG path data.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"

namespace vexo {

class VEXO_CORE_API THtMetaPathRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaPathRec)

 public:
  // FillPath or DrawPath; a foreign path without path data draws nothing.
  void Draw(THtCanvas& Canvas) const override;

  std::unique_ptr<THtPath> Path;
  std::unique_ptr<THtBrush> Brush;  // fill only
  std::unique_ptr<THtPen> Pen;      // stroke only
  bool Fill = false;
};

class VEXO_CORE_API THtMetaEllipseRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaEllipseRec)

 public:
  // FillEllipse with a brush, else DrawEllipse.
  void Draw(THtCanvas& Canvas) const override;

  float x = 0, y = 0, w = 0, h = 0;
  std::unique_ptr<THtBrush> Brush;
  std::unique_ptr<THtPen> Pen;
};

class VEXO_CORE_API THtMetaRectRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaRectRec)

 public:
  // FillRoundRect or RoundRect over (x, y, x + w, y + h) when Rounded, else FillRectangle or
  // DrawRectangle.
  void Draw(THtCanvas& Canvas) const override;

  float x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
  bool Rounded = false;
  std::unique_ptr<THtPen> Pen;
  std::unique_ptr<THtBrush> Brush;
};

}  // namespace vexo
