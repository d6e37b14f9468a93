/*
 * Records drawing on an unbounded Cairo recording surface and, when closed, measures the ink so
 * that a replay can be limited to it.
 */
#include "vexo/d2d/command_list.h"

#include <cairo.h>

namespace vexo::d2d {

TCommandList::TCommandList()
    : fRecording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)) {}

TCommandList::~TCommandList() {
  cairo_surface_destroy(fRecording);
}

HRESULT TCommandList::Close() {
  // A second Close fails and leaves the measured bounds alone.
  if (fClosed) return D2DERR_WRONG_STATE;
  fClosed = true;
  cairo_surface_flush(fRecording);
  double x, y, width, height;
  cairo_recording_surface_ink_extents(fRecording, &x, &y, &width, &height);
  fInkBounds = {float(x), float(y), float(x + width), float(y + height)};
  return S_OK;
}

}  // namespace vexo::d2d
