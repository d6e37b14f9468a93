// Check boxes and push buttons of forms: drawn over a copy of what lies below and put back.
#include <algorithm>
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

namespace {
constexpr float kThemedRadioScaleSlack = 0.3f;

// Whether R, under the axis-aligned transform M, lies within the device area: pixels beyond it
// cannot be read back.
bool InsideDevice(const gdi::TDC& DC, const gdi::TXForm& M, const rtl::TRect& R) {
  const double x0 = R.Left * M.eM11 + M.eDx, x1 = R.Right * M.eM11 + M.eDx;
  const double y0 = R.Top * M.eM22 + M.eDy, y1 = R.Bottom * M.eM22 + M.eDy;
  return std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 && std::max(x0, x1) <= DC.Width() &&
         std::max(y0, y1) <= DC.Height();
}
}  // namespace

void THtCanvasGDI::DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) {
  DrawFormControl(R, formglyph::TKind::CheckBox, {Checked, Active, HOver, Disabled});
}

void THtCanvasGDI::DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormControl(R, formglyph::TKind::PushButton, {Checked, Active, Hover, Disabled});
}

void THtCanvasGDI::DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormControl(R, formglyph::TKind::RadioButton, {Checked, Active, Hover, Disabled});
}

void THtCanvasGDI::DrawFormControl(const rtl::TRectF& R, formglyph::TKind Kind,
                                   const formglyph::TStates& States) {
  if (!Canvas) return;
  const rtl::TRect r = gdicanvas::RoundedRect(R);
  const int64_t width = int64_t{r.Right} - r.Left, height = int64_t{r.Bottom} - r.Top;
  if (width <= 0 || height <= 0 || !gfx::ImageSizeFits(width, height)) return;
  const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
  vcl::TBitmap glyph(w, h, vcl::pf32bit);
  const gdi::TXForm m = Canvas->GetWorldTransform();
  // Pixels cannot be read through a rotation or shear, nor beyond the device area: the glyph then
  // goes on source-over.
  const bool readable = Canvas->HasPixels() && m.eM12 == 0 && m.eM21 == 0 && InsideDevice(*Canvas, m, r);
  if (readable) Check(gdi::BitBlt(glyph.DC(), 0, 0, w, h, *Canvas, r.Left, r.Top));
  const bool radio = Kind == formglyph::TKind::RadioButton;
  // A themed radio button has one size: scaled far, the classic one follows the scale better.
  const bool themed =
      formglyph::Themed() && !Paged() && (!radio || std::fabs(FScale - 1) < kThemedRadioScaleSlack);
  formglyph::DrawGlyph(glyph.Bitmap32(), Kind, States, themed, {0, 0, radio ? w : w - 1, radio ? h : h - 1});
  if (readable) {
    Check(gdi::BitBlt(*Canvas, r.Left, r.Top, w, h, glyph.DC(), 0, 0));
  } else {
    Check(gdi::AlphaBlend(*Canvas, r.Left, r.Top, w, h, glyph.DC(), 0, 0, w, h, {255, true}));
  }
}

}  // namespace vexo
