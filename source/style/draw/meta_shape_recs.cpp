/*
 * Replays recorded paths, ellipses and rectangles. Each Draw converts the stored brush or pen, and
 * for paths the path as well, to the target's classes, then calls the matching canvas method.
 */
#include "vexo/style/draw/meta_shape_recs.h"

#include "style/draw/meta_convert.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetaPathRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaEllipseRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaRectRec, THtMetaCanvasRec)

void THtMetaPathRec::Draw(THtCanvas& Canvas) const {
  const THtCanvasClass& Target = HtCanvasClassOf(Canvas);
  // Declared outside the branches, because a rebuilt path must live until the fill or draw call
  // has returned.
  std::unique_ptr<THtPath> OwnPath;
  const THtPath* TargetPath = HtPathFor(*Path, Target, OwnPath);
  // A foreign path without path data cannot be rebuilt and is left out.
  if (!TargetPath) return;
  if (Fill) {
    std::unique_ptr<THtBrush> OwnBrush;
    Canvas.FillPath(HtBrushFor(*Brush, Target, OwnBrush), *TargetPath);
  } else {
    std::unique_ptr<THtPen> OwnPen;
    Canvas.DrawPath(HtPenFor(*Pen, Target, OwnPen), *TargetPath);
  }
}

void THtMetaEllipseRec::Draw(THtCanvas& Canvas) const {
  const THtCanvasClass& Target = HtCanvasClassOf(Canvas);
  // The presence of a brush decides; without one, Pen must be set, as it is dereferenced
  // unchecked.
  if (Brush) {
    std::unique_ptr<THtBrush> OwnBrush;
    Canvas.FillEllipse(HtBrushFor(*Brush, Target, OwnBrush), x, y, w, h);
  } else {
    std::unique_ptr<THtPen> OwnPen;
    Canvas.DrawEllipse(HtPenFor(*Pen, Target, OwnPen), x, y, w, h);
  }
}

void THtMetaRectRec::Draw(THtCanvas& Canvas) const {
  const THtCanvasClass& Target = HtCanvasClassOf(Canvas);
  // The rounded calls take edges: x = 10 and w = 40 give a right edge of 50. The plain calls use
  // origin and size directly.
  const rtl::TRectF Box{x, y, x + w, y + h};
  if (Brush) {
    std::unique_ptr<THtBrush> OwnBrush;
    const THtBrush& TargetBrush = HtBrushFor(*Brush, Target, OwnBrush);
    if (Rounded) {
      Canvas.FillRoundRect(TargetBrush, Box, rx, ry);
    } else {
      Canvas.FillRectangle(TargetBrush, x, y, w, h);
    }
  } else {
    std::unique_ptr<THtPen> OwnPen;
    const THtPen& TargetPen = HtPenFor(*Pen, Target, OwnPen);
    if (Rounded) {
      Canvas.RoundRect(TargetPen, Box, rx, ry);
    } else {
      Canvas.DrawRectangle(TargetPen, x, y, w, h);
    }
  }
}

}  // namespace vexo
