// What the window layer asks of a back-end: native windows, presenting pixels, the pointer, and
// the events of a server. The headless back-end keeps everything in the process; the X11 one
// mirrors each window by an X window.
#pragma once

#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/win/backend.h"
#include "window_record.h"

namespace vexo::win::detail {

class TWindowBackend {
 public:
  virtual ~TWindowBackend() = default;

  virtual TBackendKind Kind() const = 0;
  virtual rtl::TPoint ScreenSize() const = 0;

  // The native part of a new window (after its record is filled and filed).
  virtual std::unique_ptr<TNativeWindow> Create(const TWindow& window) = 0;
  // Position, size, visibility, stacking and the non-client look changed.
  virtual void Place(TWindow& window) = 0;
  // Shows `area` (window coordinates) of the window's buffers.
  virtual void Present(TWindow& window, const rtl::TRect& area) = 0;
  // The pixels of `area` (client coordinates) moved by (dx, dy) in the client buffer: a server
  // moves them on its side too.
  virtual void ScrollArea(TWindow& window, const rtl::TRect& area, int32_t dx, int32_t dy) = 0;
  virtual void SetCursor(TWindow& window) = 0;
  virtual void SetOpacity(TWindow& window) = 0;
  // While set, the pointer's events reach this process wherever it is.
  virtual void GrabPointer(bool grab) = 0;
  // The window as the screen shows it, its visible children included.
  virtual std::unique_ptr<gfx::TBitmap32> Capture(const TWindow& window) = 0;

  // Returns once the server has carried out everything asked so far.
  virtual void Sync() = 0;

  // A descriptor readable when the server sent something; -1 for none.
  virtual int EventFd() const = 0;
  // Turns what the server sent into input and exposures.
  virtual void Pump() = 0;
};

// The back-end of the windows; chosen again when a window is made while none exists.
TWindowBackend& Backend();
void ChooseBackendIfIdle();

// The headless back-end's screen size.
void SetHeadlessScreenSize(rtl::TPoint size);

}  // namespace vexo::win::detail
