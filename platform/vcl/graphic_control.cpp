#include "vexo/vcl/graphic_control.h"

#include "vexo/rtl/scope_exit.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TGraphicControl, TControl)

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::PaintOn(TCanvas& Target) {
  fCanvas.SetHandle(Target.Handle());
  fCanvas.Font().Assign(Font());
  SetControlState(ControlState() + TControlState{csCustomPaint});
  const rtl::TScopeExit unbind([this] {
    SetControlState(ControlState() - TControlState{csCustomPaint});
    fCanvas.SetHandle(nullptr);
  });
  Paint();
}

}  // namespace vexo::vcl
