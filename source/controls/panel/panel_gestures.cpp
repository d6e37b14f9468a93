// Touch gestures: a pinch zooms, a pan that starts on the selection's handles drags the selection,
// one during an element's drag or sizing moves it; any other pan is the window's.
#include <algorithm>
#include <cmath>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/text/selection.h"

namespace vexo {
namespace {

// A pinch that ends this close to the natural size snaps to it.
constexpr int32_t kSnapLow = 96;
constexpr int32_t kSnapHigh = 104;
// The pan point is taken this far above the finger.
constexpr int32_t kPanLift = 3;

}  // namespace

void THtPanel::DoGesture(const vcl::TGestureEventInfo& EventInfo, bool& Handled) {
  if (!FDoc) return;
  if (EventInfo.GestureID == vcl::igiZoom) {
    if (EventInfo.Flags.Contains(vcl::gfBegin)) {
      fZoomStartDistance = std::max(1, EventInfo.Distance);
      fZoomStartScale = GetScale();
      fInZoom = true;
    } else {
      if (EventInfo.Flags.Contains(vcl::gfEnd)) {
        fInZoom = false;
        FDoc->Recalc();
      }
      int32_t scale = std::max(
          rtl::SaturatedRound(static_cast<double>(fZoomStartScale) * EventInfo.Distance / fZoomStartDistance),
          kLeastScale);
      if (scale >= kSnapLow && scale <= kSnapHigh) scale = 100;
      SetScale(scale);
    }
    Handled = true;
    return;
  }
  if (EventInfo.GestureID == vcl::igiPan && PanSelection(EventInfo)) {
    Handled = true;
    return;
  }
  vcl::TPanel::DoGesture(EventInfo, Handled);
}

// Answers whether the pan was the selection's or an element's.
bool THtPanel::PanSelection(const vcl::TGestureEventInfo& EventInfo) {
  const int32_t x = EventInfo.Location.X;
  const int32_t y = EventInfo.Location.Y - kPanLift;
  TDocSelection& selection = *FDoc->Selection;
  if (EventInfo.Flags.Contains(vcl::gfEnd)) {
    if (!TouchSelectionMode) return false;
    FDoc->OnMouseDown(x, y, false, {});
    TouchSelectionMode = false;
    return true;
  }
  if (selection.Empty() && !TouchSelectionMode && !FDoc->DragElement && !FDoc->SizingElement) return false;
  if (EventInfo.Flags.Contains(vcl::gfBegin)) {
    TouchSelectionMode = false;
    const double scale = ScaleFactor();
    bool left = false;
    if (selection.AtPoint(static_cast<float>(rtl::Round(x / scale) - FDoc->DocOffsetX()),
                          static_cast<float>(rtl::Round(y / scale) - FDoc->DocOffsetY()), left)) {
      TouchSelectionMode = true;
      FDoc->OnMouseDown(x, y, true, {rtl::ssLeft});
      return true;
    }
  } else if (TouchSelectionMode) {
    const int32_t endPos = selection.EndPos;
    FDoc->OnMouseMove(x, y, {rtl::ssLeft, rtl::ssTouch});
    if (selection.EndPos != endPos) Repaint();
    return true;
  }
  if (FDoc->DragElement || FDoc->SizingElement) {
    FDoc->OnMouseMove(x, y, {});
    return true;
  }
  return false;
}

}  // namespace vexo
