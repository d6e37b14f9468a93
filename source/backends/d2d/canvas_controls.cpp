// The Direct2D canvas's form-control glyphs and image-list items.
#include <memory>

#include "backends/form_glyphs/form_glyph.h"
#include "backends/gdiplus/rounding.h"
#include "backends/image_lists/image_list_item.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/d2d/helpers.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/view/surface/bitmap_helpers.h"

namespace vexo {
namespace {

constexpr uint32_t kBlack = 0xFF000000;

}  // namespace

void THtCanvasDX::DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) {
  DrawFormGlyph(R, false, Checked, Active, HOver, Disabled);
}

void THtCanvasDX::DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormGlyph(R, true, Checked, Active, Hover, Disabled);
}

// Both kinds of glyph are first drawn into a memory bitmap of the rounded size, then turned into a
// Direct2D bitmap and drawn in one call.
void THtCanvasDX::DrawFormGlyph(const rtl::TRectF& R, bool Radio, bool Checked, bool Active, bool Hover,
                                bool Disabled) {
  if (!FContext) return;
  const rtl::TRect r = gpcanvas::RoundedRect(R);
  // Worked out in 64 bits because the difference of two 32-bit edges can overflow: from
  // -2000000000 to 2000000000 is 4000000000. The narrowing casts come only after the size test.
  const int64_t width = int64_t{r.Right} - r.Left, height = int64_t{r.Bottom} - r.Top;
  if (width <= 0 || height <= 0 || !gfx::ImageSizeFits(width, height)) return;
  const auto w = int32_t(width), h = int32_t(height);
  const std::unique_ptr<gfx::TBitmap32> glyph = CreateEmptyBitmap(w, h, 0);
  const formglyph::TKind kind = Radio ? formglyph::TKind::RadioButton : formglyph::TKind::CheckBox;
  const formglyph::TStates states{Checked, Active, Hover, Disabled};
  // A check box's rectangle stops one pixel short at the right and bottom, a radio button's takes
  // the whole bitmap: at 13 by 13 they are 12 by 12 and 13 by 13.
  const rtl::TRect mark{0, 0, Radio ? w : w - 1, Radio ? h : h - 1};
  if (formglyph::Themed()) {
    formglyph::DrawThemed(*glyph, kind, states, mark);
  } else {
    formglyph::DrawClassic(*glyph, kind, states, mark);
    // What the classic drawer left black and clear stays clear; the black it drew is already opaque.
    GSetAlphaColor(*glyph, 255, kBlack);
  }
  // In premultiplied form a pixel of all zeros leaves the target beneath it unchanged.
  const d2d::D2D1_BITMAP_PROPERTIES properties{
      d2d::D2D1PixelFormat(d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED)};
  rtl::TRefPtr<d2d::TBitmap> bitmap;
  // The rows are read from ScanLine(0) onwards at four bytes a pixel, so they must lie top down
  // without gaps.
  d2d::Check(FContext->CreateBitmap(d2d::SizeU(uint32_t(w), uint32_t(h)), glyph->ScanLine(0), uint32_t(w) * 4,
                                    properties, bitmap));
  const d2d::TD2D_RECT_F dest = d2d::D2D1Rect(r.Left, r.Top, r.Right, r.Bottom);
  FContext->DrawBitmap(*bitmap, &dest, 1, d2d::D2D1_BITMAP_INTERPOLATION_MODE::LINEAR);
}

rtl::TBytes THtCanvasDXClass::ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const {
  return imagelist::ItemIconBytes(imagelist::ImageListOf(ImageList), Index);
}

String THtCanvasDXClass::ImageListItemtoString(const rtl::TObject* ImageList, int32_t) const {
  imagelist::ImageListOf(ImageList);
  return {};
}

}  // namespace vexo
