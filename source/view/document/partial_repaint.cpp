// Repainting after a restyle that keeps the layout: the style pass collects the boxes whose style
// changed for painting only, and the host is asked to repaint the part of the view they cover.
#include <cmath>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"
#include "view/document/view_scale.h"
#include "view/paint/painted_area.h"

namespace vexo {
namespace {

int32_t Outward(double X, bool Up) {
  return rtl::SaturatedTrunc(Up ? std::ceil(X) : std::floor(X));
}

}  // namespace

void THtDocument::NotePaintRestyle(TElement& E, float OldReach) {
  if (fPaintRestyles) fPaintRestyles->push_back({&E, OldReach, std::nullopt});
}

bool THtDocument::MoveRelativeBox(TElement& E, float OldReach) {
  std::optional<rtl::TRectF> before;
  if (fPaintRestyles && !AddPaintedArea(E, OldReach, before)) return false;
  if (!E.MoveToRelativePlace()) return false;
  if (fPaintRestyles) fPaintRestyles->push_back({&E, OldReach, before});
  return true;
}

bool THtDocument::RestyleKeepingLayout() {
  fPaintRestyles.emplace();
  const rtl::TScopeExit collected([this] { fPaintRestyles.reset(); });
  const bool changed = CalcStyle(Styles.get());
  // A pass that could not run (the document is painting) or that asks for more than a repaint.
  if (Changed() || NeedRecalc() || RestyleAll) return false;
  if (!changed) return true;
  const std::optional<rtl::TRectF> area = fPaintRestyles->empty() ? std::nullopt : PaintRestyleArea();
  if (area) {
    RepaintPart(*area);
  } else {
    fCacheReady = false;
    ResetCache();
    Repaint();
  }
  return true;
}

void THtDocument::RepaintPart(const rtl::TRectF& Area) {
  fCacheReady = false;
  ResetCache();
  if (AdaptiveZoom)
    Repaint();
  else
    RepaintDocumentArea(Area);
}

std::optional<rtl::TRectF> THtDocument::PaintRestyleArea() {
  if (AdaptiveZoom) return std::nullopt;
  std::optional<rtl::TRectF> area;
  for (const TPaintRestyle& restyled : *fPaintRestyles) {
    if (!AddPaintedArea(*restyled.Element, restyled.OldReach, area)) return std::nullopt;
    if (restyled.MovedFrom) area = RUnion(*area, *restyled.MovedFrom);
  }
  return area;
}

void THtDocument::RepaintDocumentArea(const rtl::TRectF& Area) {
  const double scale = UsableScale(Surface->ScaleFactor());
  const auto x = [&](float X, bool Up) {
    return Outward(CanvasViewPort.Left + (X + FDocOffsetX) * scale, Up);
  };
  const auto y = [&](float Y, bool Up) {
    return Outward(CanvasViewPort.Top + (Y + FDocOffsetY) * scale, Up);
  };
  fRepaintArea =
      rtl::TRect{x(Area.Left, false), y(Area.Top, false), x(Area.Right, true), y(Area.Bottom, true)};
  const rtl::TScopeExit whole([this] { fRepaintArea.reset(); });
  Repaint();
}

}  // namespace vexo
