/*
 * Lends a windowed control a canvas over its client area on first use and takes it back when the
 * outermost message ends. Painting drops that loan first, then hands the same canvas object to
 * PaintThrough. A depth counter and a painting flag decide when a release may happen.
 */
#include "vexo/vcl/custom_control.h"

#include "vexo/rtl/scope_exit.h"

namespace vexo::vcl {
namespace {

// Posted to a control whose client canvas was asked for outside any message.
constexpr uint32_t kReleaseCanvas = 0xB0F1;

}  // namespace

VEXO_IMPLEMENT_CLASS(TCustomControl, TWinControl)

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
  ReleaseClientCanvas();
}

TCanvas& TCustomControl::Canvas() {
  if (!fCanvas.HandleAllocated()) {
    fClientBuffer = win::GetDC(Handle());
    if (fClientBuffer.Bitmap && !fClientBuffer.Bitmap->Empty()) {
      fCanvas.BindBitmap(*fClientBuffer.Bitmap, &fClientBuffer.Clip);
      fCanvas.Font().Assign(Font());
    }
    // Outside any message no WndProc would end the loan; handling this posted one takes the depth
    // to 1 and back to 0, which releases it.
    if (fMessageDepth == 0) PostMessage(kReleaseCanvas, 0, 0);
  }
  return fCanvas;
}

void TCustomControl::ReleaseClientCanvas() {
  // During Paint the canvas serves the paint target, so a message ending meanwhile must not unbind
  // it.
  if (fPainting || !fClientBuffer.Bitmap) return;
  fCanvas.SetHandle(nullptr);
  if (HandleAllocated()) win::ReleaseDC(Handle(), fClientBuffer);
  fClientBuffer = {};
}

void TCustomControl::PaintWindow(TCanvas& Target) {
  ReleaseClientCanvas();
  fPainting = true;
  const rtl::TScopeExit painted([this] { fPainting = false; });
  PaintThrough(fCanvas, Target, [this] { Paint(); });
}

void TCustomControl::WndProc(TMessage& Message) {
  ++fMessageDepth;
  const rtl::TScopeExit ended([this] {
    if (--fMessageDepth == 0) ReleaseClientCanvas();
  });
  if (Message.Msg != kReleaseCanvas) TWinControl::WndProc(Message);
}

void TCustomControl::DestroyWnd() {
  ReleaseClientCanvas();
  TWinControl::DestroyWnd();
}

}  // namespace vexo::vcl
