/*
 * Paints a control onto a canvas it is handed, by running its Paint through PaintThrough.
 */
#include "vexo/vcl/graphic_control.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TGraphicControl, TControl)

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::PaintOn(TCanvas& Target) {
  PaintThrough(fCanvas, Target, [this] { Paint(); });
}

}  // namespace vexo::vcl
