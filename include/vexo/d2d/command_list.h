// A command list: drawing recorded by a device context, drawn again as an image once closed.
#pragma once

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"

struct _cairo_surface;

namespace vexo::d2d {

class VEXO_D2D_API TCommandList : public TImage {
 public:
  TCommandList();
  ~TCommandList() override;
  TCommandList(const TCommandList&) = delete;
  TCommandList& operator=(const TCommandList&) = delete;

  // Ends the recording; D2DERR_WRONG_STATE when already closed.
  HRESULT Close();
  bool Closed() const { return fClosed; }
  // What the recording draws on, in its own coordinates: empty until closed, and when it draws nothing.
  const TD2D_RECT_F& InkBounds() const { return fInkBounds; }
  // The recording surface, unbounded.
  _cairo_surface* Recording() const { return fRecording; }

 private:
  _cairo_surface* fRecording;
  bool fClosed = false;
  TD2D_RECT_F fInkBounds{};
};

}  // namespace vexo::d2d
