// What a viewer panel's client should show: its document drawn again off-screen by a fresh
// document with the same defaults, zoom and offsets; and the pixels where two images differ.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "vexo/controls/panel/panel.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {

// Pixels of A and B that differ, as "(x,y)" of the first few.
inline std::string PixelDifferences(const gfx::TBitmap32& A, const gfx::TBitmap32& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return "sizes differ";
  std::string found;
  int32_t count = 0;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y) && ++count <= 5)
        found += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return count == 0 ? "" : std::to_string(count) + " pixels, first " + found;
}

// The W x H pixels at the top-left of Image (a window's client inside its capture).
inline std::unique_ptr<gfx::TBitmap32> TopLeftPart(const gfx::TBitmap32& Image, int32_t W, int32_t H) {
  auto part = std::make_unique<gfx::TBitmap32>(W, H);
  for (int32_t y = 0; y < H && y < Image.Height(); ++y)
    std::copy_n(Image.ScanLine(y), std::min(W, Image.Width()), part->ScanLine(y));
  return part;
}

// The panel's page with its Styles drawn again at the panel's zoom and offsets.
inline std::unique_ptr<gfx::TBitmap32> PanelOffScreen(const THtPanel& Panel, const String& Page,
                                                      const String& Styles) {
  const THtDocument& shown = *Panel.Doc();
  THtDocument doc;
  doc.DefaultFontName = shown.DefaultFontName;
  doc.DefaultFontSize = shown.DefaultFontSize;
  doc.DefaultBackgroundColor = shown.DefaultBackgroundColor;
  doc.DefaultTextColor = shown.DefaultTextColor;
  doc.Surface->SetScale(shown.Surface->ScaleFactor());
  doc.Styles->Parse(Styles);
  doc.Parse(Page);
  const int32_t w = Panel.ClientWidth();
  const int32_t h = Panel.ClientHeight();
  doc.ViewPort = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  doc.CalcSize(Panel.DPIClientWidth(), Panel.DPIClientHeight());
  auto bitmap = std::make_unique<gfx::TBitmap32>(w, h);
  const float scale = shown.Surface->ScaleFactor();
  doc.Draw(bitmap.get(), {0, 0, w, h}, {0, 0, w, h}, -Panel.OffsetX / scale, -Panel.OffsetY / scale);
  return bitmap;
}

}  // namespace vexo::tests
