/*
 * Plays a page's drawing list into a command list on first request and hands out the same list
 * afterwards. Record builds a temporary device context and canvas for the playback.
 */
#include "backends/d2d/page_recording.h"

#include <memory>

#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/d2d/device_context.h"
#include "vexo/d2d/results.h"

namespace vexo {

TDXPageRecording::TDXPageRecording(rtl::TRefPtr<THtMetaList> List, int32_t WidthPx, int32_t HeightPx)
    : fList(std::move(List)), fWidthPx(WidthPx), fHeightPx(HeightPx) {}

rtl::TRefPtr<d2d::TCommandList> TDXPageRecording::CommandList() {
  if (!fCommands) fCommands = Record();
  return fCommands;
}

rtl::TRefPtr<d2d::TCommandList> TDXPageRecording::Record() const {
  // The device layer may have been made again without the 1.1 device since the image was made.
  const rtl::TRefPtr<d2d::TD2D1Device>& device = D2DHelper().D2D1Device();
  if (!device) d2d::Check(d2d::E_NOINTERFACE);
  rtl::TRefPtr<d2d::TDeviceContext> context;
  d2d::Check(device->CreateDeviceContext(d2d::D2D1_DEVICE_CONTEXT_OPTIONS::NONE, context));
  rtl::TRefPtr<d2d::TCommandList> commands;
  d2d::Check(context->CreateCommandList(commands));
  // The command list must be the target before the scene begins, so that the drawing is recorded
  // into it.
  context->SetTarget(commands.Get());
  const std::unique_ptr<THtCanvasDX> canvas(
      static_cast<THtCanvasDX*>(THtCanvasDX::StaticClass().CreateFromCanvas(nullptr)));
  // The canvas is created without a parent canvas, so its context is handed over here, before
  // BeginScene2 starts the scene.
  canvas->FContext = context;
  canvas->IsDeviceContext = true;
  const rtl::TRect page{0, 0, fWidthPx, fHeightPx};
  // The page's own pixel size is the scene's extent, with no offset and a scale of 1.
  canvas->BeginScene2(page, page, 0, 0, 1);
  fList->Play(*canvas);
  d2d::Check(commands->Close());
  canvas->EndScene2();
  return commands;
}

}  // namespace vexo
