// The objects a device context draws with: pens, brushes and fonts. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gdi/export.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

// 0x00BBGGRR from its channels.
constexpr uint32_t RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// A width of 0 or 1 draws one device pixel wide whatever the transform; wider pens scale with it.
class VEXO_GDI_API TPen {
 public:
  explicit TPen(TPenStyle style = TPenStyle::Solid, int32_t width = 0, uint32_t color = 0)
      : fStyle(style), fWidth(width < 0 ? 0 : width), fColor(color) {}

  TPenStyle Style() const { return fStyle; }
  int32_t Width() const { return fWidth; }
  uint32_t Color() const { return fColor; }

  // Dash and gap lengths in pen widths; empty for solid and null pens.
  std::vector<double> DashPattern() const;

 private:
  TPenStyle fStyle;
  int32_t fWidth;
  uint32_t fColor;
};

enum class TBrushStyle { Solid, Clear, Pattern };

// A pattern brush holds its own copy of the bitmap; copies of the brush share it.
class VEXO_GDI_API TBrush {
 public:
  // A white solid brush.
  TBrush() = default;
  static TBrush Solid(uint32_t color);
  static TBrush Clear();
  // rtl::EOutOfMemory as the bitmap constructor raises it.
  static TBrush Pattern(const gfx::TBitmap32& bitmap);

  TBrushStyle Style() const { return fStyle; }
  uint32_t Color() const { return fColor; }
  // The pattern's pixels; null unless the style is Pattern.
  const gfx::TBitmap32* PatternBitmap() const { return fPattern.get(); }

 private:
  TBrushStyle fStyle = TBrushStyle::Solid;
  uint32_t fColor = RGB(255, 255, 255);
  std::shared_ptr<const gfx::TBitmap32> fPattern;
};

// What a font is asked for. Height < 0: the em size in device units; > 0: the cell height; 0: the
// default size.
struct VEXO_GDI_API TLogFont {
  int32_t Height = 0;
  int32_t Weight = 400;
  bool Italic = false;
  bool StrikeOut = false;
  bool Underline = false;
  String FaceName;
};

// An immutable font made from a TLogFont (fonts.h); device contexts share it.
class TFont;

}  // namespace vexo::gdi
