// A 40 x 40 bitmap under a device context, and the pixels drawing left on it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "vexo/gdi/dc.h"
#include "vexo/gfx/bitmap32.h"

namespace vexo::gdi::testkit {

using TPixelSet = std::set<std::pair<int, int>>;  // (x, y)

struct TCanvas {
  explicit TCanvas(int width = 40, int height = 40) : Bitmap(width, height), Dc(TDC::Bitmap(Bitmap)) {}
  gfx::TBitmap32 Bitmap;
  std::unique_ptr<TDC> Dc;

  // Pixels that are no longer transparent.
  TPixelSet Painted() const {
    TPixelSet set;
    for (int y = 0; y < Bitmap.Height(); ++y)
      for (int x = 0; x < Bitmap.Width(); ++x)
        if (Bitmap.Pixel(x, y) >> 24) set.insert({x, y});
    return set;
  }
  // The painted pixels as rows of '#' and '.', for failure messages.
  std::string Picture() const {
    std::string text;
    for (int y = 0; y < Bitmap.Height(); ++y) {
      for (int x = 0; x < Bitmap.Width(); ++x)
        text += Bitmap.Pixel(x, y) >> 24 ? '#' : '.';
      text += '\n';
    }
    return text;
  }
};

// Every pixel of columns left..right and rows top..bottom, both included.
inline TPixelSet Block(int left, int top, int right, int bottom) {
  TPixelSet set;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      set.insert({x, y});
  return set;
}

inline TPixelSet Union(TPixelSet a, const TPixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace vexo::gdi::testkit
