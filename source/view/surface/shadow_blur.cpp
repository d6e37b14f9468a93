#include "vexo/view/surface/shadow_blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vexo/core/base/blur.h"
#include "vexo/core/base/colors.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// Sizes grow with a document's corner radius: all arithmetic runs in 64 bits, and only the parts
// that land in the bitmap are visited.
struct TBlurSpan {
  int64_t First;
  int64_t Last;  // inclusive
  bool Empty() const { return First > Last; }
  bool Contains(int64_t i) const { return i >= First && i <= Last; }
};

TBlurSpan CutToSide(TBlurSpan s, int32_t side) {
  return {std::max<int64_t>(s.First, 0), std::min<int64_t>(s.Last, int64_t{side} - 1)};
}

bool InsideSide(TBlurSpan s, int32_t side) {
  return s.First >= 0 && s.Last < side;
}

// ceil(x) for a positive x, capped far beyond any bitmap so that doubling it cannot overflow.
int64_t CeilReach(double x) {
  constexpr double kCap = double(int64_t{1} << 40);
  return x >= kCap ? int64_t(kCap) : int64_t(std::ceil(x));
}

// The blurred edge profile: a row of 8f + 1 pixels, zeros with the colour at 2f .. 6f - 1, blurred
// once. Entries farther than the kernel's half-width from both steps equal their run's neighbours,
// so only a row with each run cut to what the kernel reaches is built and blurred.
class TEdgeProfile {
 public:
  TEdgeProfile(int64_t f, TRGBA color, const TKernel& K) : fF(f), fReach(K.Size) {
    fLeadZeros = std::min<int64_t>(2 * f, fReach + 1);
    fRun = std::min<int64_t>(4 * f, 2 * int64_t{fReach} + 2);
    fTailZeros = std::min<int64_t>(2 * f + 1, fReach + 1);
    fRow.assign(fLeadZeros + fRun + fTailZeros, TRGBA{});
    std::fill_n(fRow.begin() + fLeadZeros, fRun, color);
    std::vector<TRGBA> buffer(fRow.size());
    const auto last = int32_t(fRow.size() - 1);
    BlurRow(fRow.data(), last, K, buffer.data(), 0, last, 0, -1);
  }

  // Entry k of the full profile, 0 <= k <= 8f.
  TRGBA At(int64_t k) const {
    if (k < 2 * fF) return fRow[std::max<int64_t>(0, k - 2 * fF + fLeadZeros)];
    if (k < 6 * fF) {
      const int64_t fromStart = k - 2 * fF;
      const int64_t fromEnd = 4 * fF - 1 - fromStart;
      if (fromStart <= fReach) return fRow[fLeadZeros + fromStart];
      if (fromEnd <= fReach) return fRow[fLeadZeros + fRun - 1 - fromEnd];
      return fRow[fLeadZeros + fReach + 1];
    }
    return fRow[fLeadZeros + fRun + std::min(k - 6 * fF, fTailZeros - 1)];
  }

 private:
  int64_t fF;
  int32_t fReach;
  int64_t fLeadZeros = 0;
  int64_t fRun = 0;
  int64_t fTailZeros = 0;
  std::vector<TRGBA> fRow;
};

class TShadowBlur {
 public:
  TShadowBlur(gfx::TBitmap32& Bitmap, const TKernel& K)
      : fWidth(Bitmap.Width()), fHeight(Bitmap.Height()), fK(K) {
    fRows.reserve(fHeight);
    for (int32_t y = 0; y < fHeight; ++y)
      fRows.push_back(Bitmap.ScanLine(y));
    fBuffer.resize(std::max(fWidth, fHeight));
    fColumn.resize(fHeight);
  }

  bool Inside(TBlurSpan cols, TBlurSpan rows) const {
    return InsideSide(cols, fWidth) && InsideSide(rows, fHeight);
  }

  // Blurs each row of the area that is not of one colour across the area's columns, then each of
  // its columns outside skipCols down its rows.
  void BlurArea(TBlurSpan cols, TBlurSpan rows, TBlurSpan skipCols) {
    cols = CutToSide(cols, fWidth);
    rows = CutToSide(rows, fHeight);
    if (cols.Empty() || rows.Empty()) return;
    const auto first = int32_t(cols.First), stop = int32_t(cols.Last);
    for (int64_t y = rows.First; y <= rows.Last; ++y) {
      TRGBA* row = fRows[y];
      uint32_t firstPixel;
      std::memcpy(&firstPixel, &row[first], sizeof firstPixel);
      if (OneColor(row + first, firstPixel, stop - first + 1))
        BlurRow(row, fWidth - 1, fK, fBuffer.data(), first, stop, 0, -1);
    }
    const auto count = int32_t(rows.Last - rows.First + 1);
    for (int64_t x = cols.First; x <= cols.Last; ++x) {
      if (skipCols.Contains(x)) continue;
      for (int32_t i = 0; i < count; ++i)
        fColumn[i] = fRows[rows.First + i][x];
      BlurRow(fColumn.data(), count - 1, fK, fBuffer.data(), 0, count - 1, 0, -1);
      for (int32_t i = 0; i < count; ++i)
        fRows[rows.First + i][x] = fColumn[i];
    }
  }

  // Copies the square at cols x rows into its mirror images about the vertical axis `axisX`
  // (x' = axisX - x) and the horizontal one `axisY`; all four squares lie inside the bitmap.
  void MirrorSquare(TBlurSpan cols, TBlurSpan rows, int64_t axisX, int64_t axisY) {
    const int64_t width = cols.Last - cols.First + 1;
    std::vector<TRGBA> square;
    square.reserve(width * (rows.Last - rows.First + 1));
    for (int64_t y = rows.First; y <= rows.Last; ++y)
      square.insert(square.end(), fRows[y] + cols.First, fRows[y] + cols.Last + 1);
    const TRGBA* from = square.data();
    for (int64_t y = rows.First; y <= rows.Last; ++y) {
      for (int64_t x = cols.First; x <= cols.Last; ++x, ++from) {
        fRows[axisY - y][x] = *from;
        fRows[y][axisX - x] = *from;
        fRows[axisY - y][axisX - x] = *from;
      }
    }
  }

  // Columns cols, in every row of rows, take the profile entry of their distance from `origin`.
  void ColumnsFromProfile(TBlurSpan cols, TBlurSpan rows, int64_t origin, const TEdgeProfile& profile) {
    cols = CutToSide(cols, fWidth);
    rows = CutToSide(rows, fHeight);
    if (cols.Empty() || rows.Empty()) return;
    std::vector<TRGBA> values;
    values.reserve(cols.Last - cols.First + 1);
    for (int64_t x = cols.First; x <= cols.Last; ++x)
      values.push_back(profile.At(x - origin));
    for (int64_t y = rows.First; y <= rows.Last; ++y)
      std::copy(values.begin(), values.end(), fRows[y] + cols.First);
  }

  // Rows rows, across cols, take the profile entry of their distance from `origin`.
  void RowsFromProfile(TBlurSpan rows, TBlurSpan cols, int64_t origin, const TEdgeProfile& profile) {
    cols = CutToSide(cols, fWidth);
    rows = CutToSide(rows, fHeight);
    if (cols.Empty() || rows.Empty()) return;
    for (int64_t y = rows.First; y <= rows.Last; ++y)
      std::fill(fRows[y] + cols.First, fRows[y] + cols.Last + 1, profile.At(y - origin));
  }

 private:
  int32_t fWidth;
  int32_t fHeight;
  const TKernel& fK;
  std::vector<TRGBA*> fRows;
  std::vector<TRGBA> fBuffer;
  std::vector<TRGBA> fColumn;
};

struct TBlurRect {
  int64_t Left, Top, Right, Bottom;
};

// Blurs the four corner squares of half-size c and writes the edge bands from the profile.
void BlurCornersAndBands(TShadowBlur& blur, const TBlurRect& r, int64_t c, int64_t f,
                         const TEdgeProfile& profile, bool OneBorderRadius) {
  const int64_t axisX = r.Left + r.Right - 1;
  const int64_t axisY = r.Top + r.Bottom - 1;
  const TBlurSpan leftCols{r.Left - c, r.Left + c};
  const TBlurSpan topRows{r.Top - c, r.Top + c};
  const TBlurSpan rightCols{axisX - leftCols.Last, axisX - leftCols.First};
  const TBlurSpan bottomRows{axisY - topRows.Last, axisY - topRows.First};
  // The vertical pass skips the columns the top and bottom bands write. Inner's columns start up to
  // one pixel sooner (the inset rounds 2 x Radius up, the corner size twice Radius rounded up), and
  // skipping those would leave a column unblurred at each corner.
  const TBlurSpan bandCols{r.Left + c, r.Right - c};

  blur.BlurArea(leftCols, topRows, bandCols);
  // Mirror only when every square lies inside: a shadow cut by the bitmap's right or bottom edge
  // would otherwise be written outside it.
  if (OneBorderRadius && blur.Inside(leftCols, topRows) && blur.Inside(rightCols, bottomRows)) {
    blur.MirrorSquare(leftCols, topRows, axisX, axisY);
  } else {
    blur.BlurArea(rightCols, topRows, bandCols);
    blur.BlurArea(leftCols, bottomRows, bandCols);
    blur.BlurArea(rightCols, bottomRows, bandCols);
  }

  const TBlurSpan bandRows{r.Top + c, r.Bottom - c};
  // The leading half of the profile for the left and top bands, the trailing half (from 4f) for the
  // right and bottom ones, which start one pixel inside the mirror of the first.
  blur.ColumnsFromProfile({r.Left - 2 * f, r.Left + 2 * f - 1}, bandRows, r.Left - 2 * f, profile);
  blur.ColumnsFromProfile({r.Right - 2 * f - 1, r.Right + 2 * f - 1}, bandRows, r.Right - 6 * f - 1, profile);
  blur.RowsFromProfile({r.Top - 2 * f, r.Top + 2 * f - 1}, bandCols, r.Top - 2 * f, profile);
  blur.RowsFromProfile({r.Bottom - 2 * f - 1, r.Bottom + 2 * f - 1}, bandCols, r.Bottom - 6 * f - 1, profile);
}

}  // namespace

void BlurRect(gfx::TBitmap32& Bitmap, const rtl::TRect& R, float Radius, uint32_t Color,
              int32_t MaxBorderRadius, bool OneBorderRadius) {
  if (!(Radius >= 0.1f)) return;
  if (Bitmap.PixelFormat() != gfx::TPixelFormat::pf32bit)
    throw rtl::Exception("Blur only works for 32-bit bitmaps");

  TKernel K;
  MakeGaussianKernel(K, std::round(double{Radius} * 1e4) / 1e4, 255, 1);
  const int64_t border = 2 * int64_t{MaxBorderRadius};
  const int64_t c = std::max(border, 2 * CeilReach(Radius));
  const int64_t d = std::max(border, CeilReach(2.0 * Radius));
  const TBlurRect r{R.Left, R.Top, R.Right, R.Bottom};
  const TBlurRect inner{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};

  TShadowBlur blur(Bitmap, K);
  if (inner.Right - inner.Left > 1 && inner.Bottom - inner.Top > 1) {
    const int64_t f = std::max(border, CeilReach(Radius));
    const TEdgeProfile profile(f, gfx::PremultiplyColor(Color), K);
    BlurCornersAndBands(blur, r, c, f, profile, OneBorderRadius);
  } else {
    // Too small for bands: the whole shape with the blur's reach around it.
    blur.BlurArea({r.Left - d, r.Right + d - 1}, {r.Top - d, r.Bottom + d - 1}, {0, -1});
  }
}

}  // namespace vexo
