// GDI+ graphics on a device context: the context's target, transform and clip taken as they are.
#include "cairo_helpers.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/region.h"
#include "vexo/gdiplus/graphics.h"

namespace vexo::gdip {

std::unique_ptr<TGraphics> TGraphics::FromHDC(gdi::TDC& dc) {
  std::unique_ptr<TGraphics> graphics;
  if (gfx::TBitmap32* bitmap = dc.SelectedBitmap()) {
    graphics.reset(new TGraphics(*bitmap));
  } else if (cairo_surface_t* surface = dc.VectorSurface()) {
    graphics.reset(new TGraphics(surface, dc.Width(), dc.Height()));
    graphics->fUnitsToSurface = dc.UnitsToSurface();
  } else {
    // Nothing to draw on: a surface without pixels takes the drawing.
    const TCairoSurface nothing(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
    graphics.reset(new TGraphics(nothing.get(), 0, 0));
  }
  const gdi::TXForm xf = dc.GetWorldTransform();
  graphics->SetTransform(TMatrix(xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy));
  gdi::TRegion clip;
  if (gdi::GetClipRgn(dc, clip) == 1) {
    TGraphicsPath pixels;
    for (const rtl::TRect& box : clip.Rects())
      pixels.AddRectangle({float(box.Left), float(box.Top), float(box.Right), float(box.Bottom)});
    graphics->AddClip(std::move(pixels));
  }
  return graphics;
}

}  // namespace vexo::gdip
