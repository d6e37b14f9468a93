/*
 * Turns a gradient brush into one SVG gradient element: a start tag with its id, then the geometry
 * as attributes, then the colour stops as children. WriteGradient leaves the start tag open while
 * WriteLinear or WriteRadial adds to it, so the ">" has to come after them and before WriteStops.
 */
#include "svg_gradients.h"

#include "svg_attributes.h"
#include "vexo/gfx/gradient_line.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/matrix.h"

namespace vexo {
namespace {

void WriteStops(THtSVGWriter& W, const THtBrush& Brush) {
  // The shorter list rules, so lists of unequal length are not read past their end: 3 colours with
  // 2 positions give 2 stops.
  const size_t count = std::min(Brush.GradientColors.size(), Brush.GradientPositions.size());
  for (size_t i = 0; i < count; ++i) {
    W.S(u"<stop");
    NumberAttr(W, u"offset", Brush.GradientPositions[i]);
    W.S(u" stop-color=\"").Color(Brush.GradientColors[i]).S(u"\"/>");
  }
}

// The brush's angle points up at 0 and turns clockwise.
void WriteLinear(THtSVGWriter& W, const THtBrush& Brush) {
  // Taking off 90 turns the angle into one measured from the x axis: 0 becomes -90, which is up
  // where y grows downwards, and 90 becomes 0, to the right.
  const gfx::TGradientLine line = gfx::GradientLineAcross(Brush.GradientRect, Brush.Angle - 90.0);
  W.S(u" gradientUnits=\"userSpaceOnUse\" spreadMethod=\"repeat\"");
  NumberAttr(W, u"x1", line.Start.X);
  NumberAttr(W, u"y1", line.Start.Y);
  NumberAttr(W, u"x2", line.End.X);
  NumberAttr(W, u"y2", line.End.Y);
}

void WriteRadial(THtSVGWriter& W, const THtBrush& Brush) {
  W.S(u" gradientUnits=\"userSpaceOnUse\"");
  NumberAttr(W, u"cx", Brush.CX);
  NumberAttr(W, u"cy", Brush.CY);
  NumberAttr(W, u"r", Brush.Radius);
  NumberAttr(W, u"fx", Brush.FX);
  NumberAttr(W, u"fy", Brush.FY);
  if (Brush.Matrix && !Brush.Matrix->IsIdentity()) {
    const THtMatrixData m = HtMatrixDataOf(*Brush.Matrix);
    MatrixAttr(W, u"gradientTransform", m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
  }
}

}  // namespace

void WriteGradient(THtSVGWriter& W, const THtBrush& Brush, int32_t Number) {
  const bool radial = Brush.Kind == hbRadial;
  W.S(radial ? u"<radialGradient" : u"<linearGradient")
      .S(u" id=\"gradient")
      .S(rtl::IntToStr(Number))
      .S(u"\"");
  if (radial)
    WriteRadial(W, Brush);
  else
    WriteLinear(W, Brush);
  W.S(u">");
  WriteStops(W, Brush);
  W.S(radial ? u"</radialGradient>" : u"</linearGradient>");
}

}  // namespace vexo
