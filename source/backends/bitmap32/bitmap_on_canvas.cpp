/*
 * Moves pixels between a gfx bitmap and a canvas object, which takes part only if the cast at the
 * top of each function finds it to be such a bitmap too.
 */
#include "backends/bitmap32/bitmap_on_canvas.h"

#include "backends/gdiplus/rounding.h"
#include "vexo/gfx/pixels.h"

namespace vexo::bitmap32 {

void CopyFromCanvas(gfx::TBitmap32& bitmap, const rtl::TObject* Canvas, const rtl::TRect& R) {
  const auto* source = dynamic_cast<const gfx::TBitmap32*>(Canvas);
  if (!source) return;
  gfx::CopyRect(bitmap, {0, 0, R.Right - R.Left, R.Bottom - R.Top}, *source, R);
}

void DrawOnCanvas(const gfx::TBitmap32& bitmap, rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha,
                  bool AlphaBlend) {
  auto* target = dynamic_cast<gfx::TBitmap32*>(Canvas);
  if (!target || bitmap.Empty()) return;
  const rtl::TRect dest = gpcanvas::RoundedRect(R);
  const rtl::TRect whole{0, 0, bitmap.Width(), bitmap.Height()};
  // Only sizes are compared, not positions: a 10 by 10 bitmap drawn opaque into any rounded 10 by
  // 10 rectangle is copied.
  if (Alpha == 255 && !AlphaBlend && dest.Right - dest.Left == whole.Right &&
      dest.Bottom - dest.Top == whole.Bottom)
    gfx::CopyRect(*target, dest, bitmap, whole);
  else
    gfx::AlphaBlend(*target, dest, bitmap, whole, Alpha, true);
}

}  // namespace vexo::bitmap32
