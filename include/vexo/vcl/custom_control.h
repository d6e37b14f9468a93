// TCustomControl: a windowed control that paints itself on its Canvas.
#pragma once

#include <cstdint>

#include "vexo/vcl/canvas.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {

class VEXO_VCL_API TCustomControl : public TWinControl {
  VEXO_CLASS(TCustomControl)

 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // During WM_PAINT the paint buffer, clipped to the update rectangle. Otherwise the client buffer
  // (the window is made when there is none), released and presented when the message in hand
  // ends, or, asked outside any message, when the loop next runs.
  TCanvas& Canvas();

 protected:
  // Paints the control onto Canvas; nothing here.
  virtual void Paint() {}
  // Binds Canvas to the paint and runs Paint with csCustomPaint set.
  void PaintWindow(TCanvas& Target) override;
  void WndProc(TMessage& Message) override;
  void DestroyWnd() override;

 private:
  void ReleaseClientCanvas();

  TCanvas fCanvas;
  win::TWindowBuffer fClientBuffer;
  bool fPainting = false;
  int32_t fMessageDepth = 0;
};

}  // namespace vexo::vcl
