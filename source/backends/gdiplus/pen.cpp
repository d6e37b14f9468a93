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
    case hpsClear:
      break;
  }
  return gdip::TDashStyle::Solid;
}

}  // namespace

gdip::TPen THtPenGP::GPPen() const {
  gdip::TPen pen(GetColor(), GetWidth());
  pen.SetAlignment(fAlignInset ? gdip::TPenAlignment::Inset : gdip::TPenAlignment::Center);
  pen.SetDashStyle(GPDashStyleOf(GetPenStyle()));
  pen.SetDashOffset(GetDashOffset());
  return pen;
}

}  // namespace vexo
