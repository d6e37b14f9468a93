// TGraphicControl: a control without a window of its own, painted by its parent's WM_PAINT onto a
// bitmap of its size that is then composited at its place.
#pragma once

#include "vexo/vcl/canvas.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TGraphicControl : public TControl {
  VEXO_CLASS(TGraphicControl)

 public:
  explicit TGraphicControl(TComponent* AOwner);

  // Bound during the control's paint only, at the control's origin.
  TCanvas& Canvas() { return fCanvas; }

 protected:
  // Paints the control onto Canvas; nothing here.
  virtual void Paint() {}

 private:
  friend class TWinControl;
  // Paint on Target's context, with the control's font and csCustomPaint set.
  void PaintOn(TCanvas& Target);

  TCanvas fCanvas;
};

}  // namespace vexo::vcl
