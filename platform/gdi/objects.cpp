/*
 * Builds the brushes that fills use and turns a pen's style into dash lengths.
 */
#include "vexo/gdi/objects.h"

#include "vexo/gfx/dash_pattern.h"
#include "vexo/gfx/pixels.h"

namespace vexo::gdi {

std::vector<double> TPen::DashPattern() const {
  // The styles are cast by number, so both enumerations must keep the same order.
  static_assert(int(TPenStyle::DashDotDot) == int(gfx::TDashKind::DashDotDot));
  if (fStyle == TPenStyle::Null) return {};
  return gfx::StandardDashPattern(gfx::TDashKind(fStyle));
}

TBrush TBrush::Solid(uint32_t color) {
  TBrush brush;
  brush.fColor = color;
  return brush;
}

TBrush TBrush::Clear() {
  TBrush brush;
  brush.fStyle = TBrushStyle::Clear;
  return brush;
}

TBrush TBrush::Pattern(const gfx::TBitmap32& bitmap) {
  // The brush holds its own copy of the pixels, so later drawing on the caller's bitmap does not
  // change the pattern.
  auto copy = std::make_shared<gfx::TBitmap32>(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
  if (!bitmap.Empty()) {
    const rtl::TRect whole{0, 0, bitmap.Width(), bitmap.Height()};
    gfx::CopyRect(*copy, whole, bitmap, whole);
  }
  TBrush brush;
  brush.fStyle = TBrushStyle::Pattern;
  brush.fPattern = std::move(copy);
  return brush;
}

}  // namespace vexo::gdi
