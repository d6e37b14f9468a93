#include "vexo/gdi/objects.h"

#include "vexo/gfx/pixels.h"

namespace vexo::gdi {

std::vector<double> TPen::DashPattern() const {
  switch (fStyle) {
    case TPenStyle::Dash:
      return {3, 1};
    case TPenStyle::Dot:
      return {1, 1};
    case TPenStyle::DashDot:
      return {3, 1, 1, 1};
    case TPenStyle::DashDotDot:
      return {3, 1, 1, 1, 1, 1};
    case TPenStyle::Solid:
    case TPenStyle::Null:
      break;
  }
  return {};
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
