/*
 * Turns the pen's properties into a GDI+ pen. GPPen builds a new one on every call, so later
 * changes to the properties show up the next time it is called, with no cache to clear. Two helper
 * functions translate the dash style and the line join.
 */
#include "vexo/backends/gdiplus/pen.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPenGP, THtPen, THtPenClass)

namespace {

gdip::TDashStyle GPDashStyleOf(THtPenStyle Style) {
  switch (Style) {
    case hpsDash:
      return gdip::TDashStyle::Dash;
    case hpsDot:
      return gdip::TDashStyle::Dot;
    case hpsDashDot:
      return gdip::TDashStyle::DashDot;
    case hpsDashDotDot:
      return gdip::TDashStyle::DashDotDot;
    case hpsSolid:
    // hpsClear gets the solid pattern as well; nothing here keeps such a pen from drawing.
    case hpsClear:
      break;
  }
  return gdip::TDashStyle::Solid;
}

gdip::TLineJoin GPLineJoinOf(THtLineJoin Join) {
  switch (Join) {
    case ljBevel:
      return gdip::TLineJoin::Bevel;
    case ljRound:
      return gdip::TLineJoin::Round;
    case ljMiter:
      break;
  }
  return gdip::TLineJoin::Miter;
}

}  // namespace

gdip::TPen THtPenGP::GPPen() const {
  gdip::TPen pen(GetColor(), GetWidth());
  // An inset pen keeps its whole width inside the outline, a centred one half on each side.
  pen.SetAlignment(fAlignInset ? gdip::TPenAlignment::Inset : gdip::TPenAlignment::Center);
  pen.SetDashStyle(GPDashStyleOf(GetPenStyle()));
  // A dash array, as SVG strokes set it, takes the place of the style's pattern.
  if (!Dashes.empty()) pen.SetDashPattern(Dashes);
  pen.SetDashOffset(GetDashOffset());
  pen.SetLineJoin(GPLineJoinOf(GetLineJoin()));
  return pen;
}

}  // namespace vexo
