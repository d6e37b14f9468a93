#include "vexo/gdiplus/pen.h"

namespace vexo::gdip {

std::vector<double> TPen::DashPattern() const {
  switch (fDashStyle) {
    case TDashStyle::Dash:
      return {3, 1};
    case TDashStyle::Dot:
      return {1, 1};
    case TDashStyle::DashDot:
      return {3, 1, 1, 1};
    case TDashStyle::DashDotDot:
      return {3, 1, 1, 1, 1, 1};
    case TDashStyle::Solid:
    case TDashStyle::Custom:
      break;
  }
  return {};
}

}  // namespace vexo::gdip
