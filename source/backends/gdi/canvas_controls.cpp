// Check boxes and push buttons of forms: drawn over a copy of what lies below and put back.
#include <cmath>
#include <cstdint>

#include "backends/form_glyphs/form_glyph.h"
#include "backends/gdi/support.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/gdi/blit.h"
#include "vexo/gfx/image_limits.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::Round;

void THtCanvasGDI::DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) {
  DrawFormControl(R, true, {Checked, Active, HOver, Disabled});
}

void THtCanvasGDI::DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormControl(R, false, {Checked, Active, Hover, Disabled});
}

void THtCanvasGDI::DrawFormControl(const rtl::TRectF& R, bool CheckBox, const formglyph::TStates& States) {
  if (!Canvas) return;
  const rtl::TRect r = gdicanvas::RoundedRect(R);
  const int64_t width = int64_t{r.Right} - r.Left, height = int64_t{r.Bottom} - r.Top;
  if (width <= 0 || height <= 0 || !gfx::ImageSizeFits(width, height)) return;
  const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
  vcl::TBitmap glyph(w, h, vcl::pf32bit);
  const gdi::TXForm m = Canvas->GetWorldTransform();
  // Pixels cannot be read through a rotation or shear: the glyph then goes on source-over.
  const bool readable = Canvas->HasPixels() && m.eM12 == 0 && m.eM21 == 0;
  if (readable) Check(gdi::BitBlt(glyph.DC(), 0, 0, w, h, *Canvas, r.Left, r.Top));
  formglyph::DrawGlyph(glyph.Bitmap32(), CheckBox ? formglyph::TKind::CheckBox : formglyph::TKind::PushButton,
                       States, formglyph::Themed() && !Paged(), {0, 0, w - 1, h - 1});
  if (readable) {
    Check(gdi::BitBlt(*Canvas, r.Left, r.Top, w, h, glyph.DC(), 0, 0));
  } else {
    Check(gdi::AlphaBlend(*Canvas, r.Left, r.Top, w, h, glyph.DC(), 0, 0, w, h, {255, true}));
  }
}

}  // namespace vexo
