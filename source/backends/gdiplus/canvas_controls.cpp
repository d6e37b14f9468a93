// Check boxes and push buttons of forms, drawn into a bitmap and put on the scene.
#include <cmath>
#include <memory>

#include "backends/form_glyphs/form_glyph.h"
#include "backends/gdiplus/rounding.h"
#include "backends/image_lists/image_list_item.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/vcl/image_list.h"
#include "vexo/view/surface/bitmap_helpers.h"

namespace vexo {

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr float kThemedCheckScaleSlack = 0.3f;

}  // namespace

void THtCanvasGP::DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) {
  DrawFormControl(R, true, Checked, Active, HOver, Disabled);
}

void THtCanvasGP::DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormControl(R, false, Checked, Active, Hover, Disabled);
}

void THtCanvasGP::DrawFormControl(const rtl::TRectF& R, bool CheckBox, bool Checked, bool Active, bool Hover,
                                  bool Disabled) {
  if (!G) return;
  const rtl::TRect r = gpcanvas::RoundedRect(R);
  const int64_t width = int64_t{r.Right} - r.Left, height = int64_t{r.Bottom} - r.Top;
  if (width <= 0 || height <= 0 || !gfx::ImageSizeFits(width, height)) return;
  const std::unique_ptr<gfx::TBitmap32> glyph =
      CreateEmptyBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), 0);
  // A themed check box has one size: scaled far, the classic one follows the scale better.
  const bool themed = formglyph::Themed() && (!CheckBox || std::fabs(FScale - 1) < kThemedCheckScaleSlack);
  formglyph::DrawGlyph(*glyph, CheckBox ? formglyph::TKind::CheckBox : formglyph::TKind::PushButton,
                       {Checked, Active, Hover, Disabled}, themed, {0, 0, glyph->Width(), glyph->Height()});
  // What the classic drawer left black and clear stays clear; the black it drew is already opaque.
  if (!themed) GSetAlphaColor(*glyph, 255, kBlack);
  const gdip::TBitmap image(*glyph);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  G->DrawImage(image, {R.Left, R.Top, R.Left + w, R.Top + h}, {0, 0, w, h}, nullptr);
}

}  // namespace vexo

namespace vexo {

using imagelist::ImageListOf;

rtl::TBytes THtCanvasGPClass::ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const {
  return imagelist::ItemIconBytes(ImageListOf(ImageList), Index);
}

String THtCanvasGPClass::ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const {
  const vcl::TCustomImageList& list = ImageListOf(ImageList);
  if (!list.Image(Index)) return {};
  gfx::TBitmap32 pixels(list.Width(), list.Height());
  list.Draw(Index, pixels, 0, 0);
  if (list.DrawingStyle() == vcl::dsTransparent) {
    GSetAlphaColor(pixels, 255, kBlack);
  } else {
    GSetAlpha(pixels, 255);
  }
  return BitmaptoString(pixels);
}

}  // namespace vexo
