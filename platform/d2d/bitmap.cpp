/*
 * Wraps shared pixels as a Direct2D bitmap and copies regions between such bitmaps. CopyFromBitmap
 * hands over to CopyFromBitmapAt, which narrows the wanted source rectangle until its image fits
 * the destination and then moves it row by row. CopyOf makes an independent duplicate, whereas a
 * TBitmap goes on using the shared pixels it was built from.
 */
#include "vexo/d2d/bitmap.h"

#include <algorithm>
#include <cstring>

#include "pixel_copy.h"

namespace vexo::d2d {

// The single block copy counts on both bitmaps having the same stride, hence the same width,
// height and format for the copy.
std::shared_ptr<gfx::TBitmap32> CopyOf(const gfx::TBitmap32& pixels) {
  auto copy = std::make_shared<gfx::TBitmap32>(pixels.Width(), pixels.Height(), pixels.PixelFormat());
  if (!pixels.Empty())
    std::memcpy(copy->ScanLine(0), pixels.ScanLine(0), size_t(pixels.Stride()) * pixels.Height());
  return copy;
}

// A DPI of 0 becomes 96, separately for each axis: (0, 144) is kept as (96, 144).
TBitmap::TBitmap(std::shared_ptr<gfx::TBitmap32> pixels, D2D1_PIXEL_FORMAT format, float dpiX, float dpiY)
    : fPixels(std::move(pixels)),
      fFormat(format),
      fDpiX(dpiX == 0 ? 96 : dpiX),
      fDpiY(dpiY == 0 ? 96 : dpiY) {}

TD2D_SIZE_F TBitmap::GetSize() const {
  return {float(fPixels->Width()), float(fPixels->Height())};
}

D2D_SIZE_U TBitmap::GetPixelSize() const {
  return {uint32_t(fPixels->Width()), uint32_t(fPixels->Height())};
}

void TBitmap::GetDpi(float& dpiX, float& dpiY) const {
  dpiX = fDpiX;
  dpiY = fDpiY;
}

HRESULT TBitmap::CopyFromBitmap(const TD2D_POINT_2U* destPoint, const TBitmap& source,
                                const TD2D_RECT_U* sourceRect) {
  // The unsigned fields carry negative points as their two's complement.
  return CopyFromBitmapAt(destPoint ? int32_t(destPoint->x) : 0, destPoint ? int32_t(destPoint->y) : 0,
                          source, sourceRect);
}

HRESULT TBitmap::CopyFromBitmapAt(int32_t x, int32_t y, const TBitmap& source,
                                  const TD2D_RECT_U* sourceRect) {
  const gfx::TBitmap32& from = *source.fPixels;
  // 64-bit values keep the shifts and limits below from overflowing when the point or rectangle
  // lies near the ends of its 32-bit range.
  int64_t left = 0, top = 0, right = from.Width(), bottom = from.Height();
  if (sourceRect) {
    if (sourceRect->right < sourceRect->left || sourceRect->bottom < sourceRect->top) return E_INVALIDARG;
    left = std::max<int64_t>(sourceRect->left, 0);
    top = std::max<int64_t>(sourceRect->top, 0);
    right = std::min<int64_t>(sourceRect->right, from.Width());
    bottom = std::min<int64_t>(sourceRect->bottom, from.Height());
  }
  // Cut the source so that its image lands inside the destination.
  const int64_t shiftX = int64_t(x) - left, shiftY = int64_t(y) - top;
  // With no source rectangle and x = -3, shiftX is -3 and left becomes 3, so source column 3 lands
  // in column 0. With x = 4 and a destination 10 wide, right is at most 6.
  left = std::max(left, -shiftX);
  top = std::max(top, -shiftY);
  right = std::min<int64_t>(right, fPixels->Width() - shiftX);
  bottom = std::min<int64_t>(bottom, fPixels->Height() - shiftY);
  // Nothing left after clipping still counts as success.
  if (right <= left || bottom <= top) return S_OK;
  const size_t rowBytes = size_t(right - left) * sizeof(gfx::TRGBA);
  // Copying a bitmap onto itself may overlap: memmove row by row in the safe order.
  const bool upwards = shiftY > 0;
  for (int64_t i = 0; i < bottom - top; ++i) {
    // With shiftY = 1 and rows 0 to 3, row 3 moves to row 4 first; starting at the top would
    // overwrite row 1 before it was read.
    const int64_t row = upwards ? bottom - 1 - i : top + i;
    const gfx::TRGBA* in = from.ScanLine(int32_t(row)) + left;
    gfx::TRGBA* out = fPixels->ScanLine(int32_t(row + shiftY)) + (left + shiftX);
    std::memmove(out, in, rowBytes);
  }
  return S_OK;
}

}  // namespace vexo::d2d
