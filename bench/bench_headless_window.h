// A visible headless window of a given client size, and the buffer a canvas draws on through its
// swap chain; the window goes with the object.
#pragma once

#include <cstdint>

#include "vexo/win/paint.h"
#include "vexo/win/window.h"

class THeadlessWindow {
 public:
  THeadlessWindow(int32_t Width, int32_t Height) {
    vexo::win::TCreateWindow params;
    params.Style = vexo::win::WS_VISIBLE;
    params.W = Width;
    params.H = Height;
    fWindow = vexo::win::CreateWindowEx(params);
  }
  ~THeadlessWindow() { vexo::win::DestroyWindow(fWindow); }
  THeadlessWindow(const THeadlessWindow&) = delete;
  THeadlessWindow& operator=(const THeadlessWindow&) = delete;

  vexo::gfx::TBitmap32* Buffer() const { return vexo::win::GetDC(fWindow).Bitmap; }

 private:
  vexo::win::HWND fWindow;
};
