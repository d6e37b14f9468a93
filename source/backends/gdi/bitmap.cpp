/*
 * Copies pixels between an off-screen bitmap and a canvas object, which may be a device context or
 * a 32-bit bitmap. Both copy directions first put that object into a TCanvasDC, which yields a
 * context or null, and then transfer to or from the bitmap's own context. Fills work on the bitmap
 * alone and choose between blending and a brush by the colour's alpha.
 */
#include "vexo/backends/gdi/bitmap.h"

#include <memory>

#include "backends/gdi/support.h"
#include "vexo/core/base/colors.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/shapes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/surface/bitmap_helpers.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBitmapGDI, THtBitmap, THtBitmapClass)

using gdicanvas::Check;

namespace {

// The context of a canvas object: the context itself, or one made on a bitmap for the call; null
// for anything else.
class TCanvasDC {
 public:
  explicit TCanvasDC(const rtl::TObject* Canvas) {
    if (const auto* dc = dynamic_cast<const gdi::TDC*>(Canvas)) {
      fDC = const_cast<gdi::TDC*>(dc);
    } else if (const auto* bitmap = dynamic_cast<const gfx::TBitmap32*>(Canvas)) {
      fOwn = gdi::TDC::Bitmap(const_cast<gfx::TBitmap32&>(*bitmap));
      fDC = fOwn.get();
    }
  }

  gdi::TDC* DC() const { return fDC; }

 private:
  std::unique_ptr<gdi::TDC> fOwn;
  gdi::TDC* fDC = nullptr;
};

}  // namespace

THtBitmapGDI::THtBitmapGDI(int32_t AWidth, int32_t AHeight, bool DIB)
    : THtBitmap(AWidth, AHeight, DIB), Bitmap(AWidth, AHeight, DIB ? vcl::pf32bit : vcl::pf24bit) {}

void THtBitmapGDI::FillRect(const rtl::TRect& R, uint32_t Color) {
  // The solid brush is used for opaque colours only: 0x80FF0000 >> 24 is 0x80 and goes to
  // GFillRect, while 0xFFFF0000 goes to the brush.
  if (Color >> 24 < 0xFF)
    GFillRect(Bitmap.Bitmap32(), R, Color);
  else
    Check(gdi::FillRect(Bitmap.DC(), R, gdi::TBrush::Solid(Color2Win(Color))));
  BGColor = Color;
}

void THtBitmapGDI::CopyFromCanvas(const rtl::TObject* Canvas, const rtl::TRect& R) {
  const TCanvasDC source(Canvas);
  // Null or any other kind of object leaves the bitmap as it was.
  if (!source.DC()) return;
  Check(gdi::BitBlt(Bitmap.DC(), 0, 0, R.Right - R.Left, R.Bottom - R.Top, *source.DC(), R.Left, R.Top));
}

void THtBitmapGDI::DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) {
  const TCanvasDC target(Canvas);
  if (!target.DC() || Bitmap.Empty()) return;
  const rtl::TRect dest{rtl::SaturatedRound(R.Left), rtl::SaturatedRound(R.Top), rtl::SaturatedRound(R.Right),
                        rtl::SaturatedRound(R.Bottom)};
  const int32_t width = dest.Right - dest.Left;
  const int32_t height = dest.Bottom - dest.Top;
  gdi::TDC& source = Bitmap.DC();
  // A plain copy serves only when there is nothing to blend or stretch: a 100 x 50 bitmap whose
  // target rounds to 101 x 50 already goes through AlphaBlend.
  if (Alpha == 255 && !AlphaBlend && width == Bitmap.Width() && height == Bitmap.Height()) {
    Check(gdi::BitBlt(*target.DC(), dest.Left, dest.Top, width, height, source, 0, 0));
    return;
  }
  Check(gdi::AlphaBlend(*target.DC(), dest.Left, dest.Top, width, height, source, 0, 0, Bitmap.Width(),
                        Bitmap.Height(), gdi::TBlendFunction{Alpha, AlphaBlend}));
}

}  // namespace vexo
