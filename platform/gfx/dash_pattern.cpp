/*
 * Maps a dash kind to alternating mark and gap lengths, a dash being three times a dot; Solid
 * gives an empty list.
 */
#include "vexo/gfx/dash_pattern.h"

namespace vexo::gfx {

std::vector<double> StandardDashPattern(TDashKind kind) {
  switch (kind) {
    case TDashKind::Dash:
      return {3, 1};
    case TDashKind::Dot:
      return {1, 1};
    case TDashKind::DashDot:
      return {3, 1, 1, 1};
    case TDashKind::DashDotDot:
      return {3, 1, 1, 1, 1, 1};
    case TDashKind::Solid:
      break;
  }
  return {};
}

}  // namespace vexo::gfx
