/*
 * Computes blur, shadow and composite effects on premultiplied pixels in memory. GetOutput calls
 * Compute, which gets a private bitmap from input 0, by copying a bitmap or by running the effect
 * that feeds it, and then lets Apply rework it in place. A chain linked through input 0 thus runs
 * from its far end on a single buffer. Results are not kept, so another GetOutput computes the
 * chain again. Blur and shadow share the Blur template, which takes either whole pixels or bare
 * alpha bytes.
 */
#include "vexo/d2d/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "pixel_copy.h"
#include "vexo/gfx/blur.h"

namespace vexo::d2d {
namespace {

using gfx::TRGBA;

// Pixels in rows `Stride` pixels apart, located once: each ScanLine call flushes Cairo.
template <class Pixel>
struct TPlane {
  Pixel* First;
  ptrdiff_t Stride;
  int32_t Width, Height;
  Pixel* Row(int32_t y) const { return First + ptrdiff_t{y} * Stride; }
};

// The byte stride becomes a count of pixels: 400 bytes give 100. Row 0 is fetched here, so callers
// test for an empty bitmap first.
TPlane<TRGBA> PlaneOf(gfx::TBitmap32& bitmap) {
  return {bitmap.ScanLine(0), bitmap.Stride() / ptrdiff_t{sizeof(TRGBA)}, bitmap.Width(), bitmap.Height()};
}

TPlane<const TRGBA> PlaneOf(const gfx::TBitmap32& bitmap) {
  return {bitmap.ScanLine(0), bitmap.Stride() / ptrdiff_t{sizeof(TRGBA)}, bitmap.Width(), bitmap.Height()};
}

// Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where plain
// division would give 100.
inline uint8_t Scaled(uint32_t channel, uint32_t alpha) {
  return uint8_t((channel * alpha + 127) / 255);
}

inline TRGBA Scaled(TRGBA pixel, uint32_t alpha) {
  // Masks are mostly wholly in or wholly out.
  if (alpha == 255) return pixel;
  if (alpha == 0) return {};
  return {Scaled(pixel.b, alpha), Scaled(pixel.g, alpha), Scaled(pixel.r, alpha), Scaled(pixel.a, alpha)};
}

inline TRGBA Composed(TCompositeMode mode, TRGBA destination, TRGBA source) {
  switch (mode) {
    case TCompositeMode::DestinationIn:
      return Scaled(destination, source.a);
    case TCompositeMode::DestinationOut:
      return Scaled(destination, 255u - source.a);
    case TCompositeMode::SourceCopy:
      return source;
    case TCompositeMode::SourceOver:
      break;
  }
  // For premultiplied pixels the sums fit a byte, as a source channel is at most source.a and the
  // dimmed destination at most 255 - source.a. With source.a = 128, a destination alpha of 255
  // shrinks to 127 and the sum is 255.
  const TRGBA under = Scaled(destination, 255u - source.a);
  return {uint8_t(source.b + under.b), uint8_t(source.g + under.g), uint8_t(source.r + under.r),
          uint8_t(source.a + under.a)};
}

bool ValidDeviation(float deviation) {
  return std::isfinite(deviation) && deviation >= 0;
}

// The longest stretch of one value in line[0..count), as its first and last index.
template <class Pixel>
std::pair<int32_t, int32_t> LongestFlatStretch(const Pixel* line, int32_t count) {
  std::pair<int32_t, int32_t> best{0, 0};
  int32_t start = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (i < count && line[i] == line[start]) continue;
    if (i - 1 - start > best.second - best.first) best = {start, i - 1};
    start = i;
  }
  return best;
}

// Blurs line[0..count) in place. Pixels whose whole window lies in the longest flat stretch keep
// their value, so flat areas, transparent ones above all, cost next to nothing.
template <class Pixel>
void BlurLine(Pixel* line, int32_t count, const gfx::TKernel& K, Pixel* buffer) {
  const auto [first, last] = LongestFlatStretch(line, count);
  if (first == 0 && last == count - 1) return;
  // The last two arguments enclose the pixels to keep: a stretch 10..50 with K.Size = 6 gives
  // 16..44. For a stretch too short to hold a window the two ends cross and enclose nothing.
  gfx::BlurRow(line, count - 1, K, buffer, 0, count - 1, first + K.Size, last - K.Size);
}

// Blurs lines one after another. A line equal to the one before it, as that one was before blurring,
// takes its result: the straight sides of a box give long runs of equal lines.
template <class Pixel>
class TLineBlur {
 public:
  TLineBlur(const gfx::TKernel& K, int32_t length) : fK(K), fRaw(length), fBlurred(length), fBuffer(length) {}

  void Blur(Pixel* line) {
    const auto length = int32_t(fRaw.size());
    if (fHasPrevious && std::equal(line, line + length, fRaw.begin())) {
      std::copy(fBlurred.begin(), fBlurred.end(), line);
      return;
    }
    // The untouched line has to be saved before BlurLine overwrites it, because the next line is
    // compared with it. After a match both copies are still right, so a run of equal lines costs
    // one blur.
    std::copy(line, line + length, fRaw.begin());
    BlurLine(line, length, fK, fBuffer.data());
    std::copy(line, line + length, fBlurred.begin());
    fHasPrevious = true;
  }

 private:
  // Held by reference, so the kernel must outlive this object, as it does in Blur.
  const gfx::TKernel& fK;
  std::vector<Pixel> fRaw, fBlurred, fBuffer;
  bool fHasPrevious = false;
};

// The separable Gaussian of `deviation` over every channel, rows first, in place. Columns are
// gathered a cache line at a time, blurred as rows and put back.
template <class Pixel>
void Blur(const TPlane<Pixel>& plane, float deviation) {
  if (deviation == 0 || plane.Width == 0 || plane.Height == 0) return;
  gfx::TKernel K;
  // Rounding to four decimals makes nearly equal deviations give the same kernel: 2.00004 is
  // blurred as 2.
  gfx::MakeGaussianKernel(K, std::round(double{deviation} * 1e4) / 1e4, 255, 1);
  const int32_t width = plane.Width, height = plane.Height;
  TLineBlur<Pixel> rows(K, width);
  for (int32_t y = 0; y < height; ++y)
    rows.Blur(plane.Row(y));

  // That is 16 whole pixels or 64 alpha bytes. Walking down single columns would load a cache line
  // per row for the sake of one value.
  constexpr int32_t kBlock = 64 / sizeof(Pixel);
  TLineBlur<Pixel> columnBlur(K, height);
  // Each gathered column lies in one piece, ready to be blurred as a row: with a height of 100,
  // row 5 of the block's column 2 is at index 205.
  std::vector<Pixel> columns(size_t{kBlock} * height);
  for (int32_t left = 0; left < width; left += kBlock) {
    // The last block may be narrower: a width of 40 in blocks of 16 leaves 8 columns.
    const int32_t count = std::min(kBlock, width - left);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t i = 0; i < count; ++i)
        columns[size_t(i) * height + y] = plane.Row(y)[left + i];
    for (int32_t i = 0; i < count; ++i)
      columnBlur.Blur(&columns[size_t(i) * height]);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t i = 0; i < count; ++i)
        plane.Row(y)[left + i] = columns[size_t(i) * height + y];
  }
}

}  // namespace

void TEffect::SetInput(uint32_t index, TImage* input) {
  // An index beyond the effect's inputs is ignored. Null may be stored, but Compute then fails
  // until the input is set.
  if (index < fInputs.size()) fInputs[index] = input;
}

HRESULT TEffect::GetOutput(rtl::TRefPtr<TBitmap>& out) const {
  out = nullptr;
  std::shared_ptr<gfx::TBitmap32> pixels;
  if (const HRESULT result = Compute(pixels); Failed(result)) return result;
  out = new TBitmap(std::move(pixels), {DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}, 96, 96);
  return S_OK;
}

HRESULT TEffect::Compute(std::shared_ptr<gfx::TBitmap32>& out) const {
  // Inputs are checked before any pixel work, and one that is unset or neither a bitmap nor an
  // effect is a wrong state.
  for (const rtl::TRefPtr<TImage>& input : fInputs)
    if (!dynamic_cast<TBitmap*>(input.Get()) && !dynamic_cast<TEffect*>(input.Get()))
      return D2DERR_WRONG_STATE;
  // An effect's output is fresh and nobody else's: it is worked on in place.
  if (auto* effect = dynamic_cast<TEffect*>(fInputs[0].Get())) {
    if (const HRESULT result = effect->Compute(out); Failed(result)) return result;
  } else {
    // Apply writes into the pixels it is given, so a bitmap that others hold must be copied first.
    out = CopyOf(*static_cast<TBitmap&>(*fInputs[0]).Pixels());
  }
  return Apply(*out);
}

std::shared_ptr<const gfx::TBitmap32> TEffect::InputPixels(uint32_t index) const {
  // A bitmap's pixels are lent without copying, which is why the result is const; an effect's are
  // computed for the call. Null tells the caller that there is nothing usable.
  if (auto* bitmap = dynamic_cast<TBitmap*>(fInputs[index].Get())) return bitmap->Pixels();
  std::shared_ptr<gfx::TBitmap32> computed;
  if (auto* effect = dynamic_cast<TEffect*>(fInputs[index].Get());
      effect && Succeeded(effect->Compute(computed)))
    return computed;
  return nullptr;
}

HRESULT TGaussianBlurEffect::SetStandardDeviation(float deviation) {
  if (!ValidDeviation(deviation)) return E_INVALIDARG;
  fDeviation = deviation;
  return S_OK;
}

// The hint is accepted and changes nothing in how the blur is computed.
HRESULT TGaussianBlurEffect::SetOptimization(TBlurOptimization) {
  return S_OK;
}

HRESULT TGaussianBlurEffect::Apply(gfx::TBitmap32& pixels) const {
  if (!pixels.Empty()) Blur(PlaneOf(pixels), fDeviation);
  return S_OK;
}

HRESULT TShadowEffect::SetBlurStandardDeviation(float deviation) {
  if (!ValidDeviation(deviation)) return E_INVALIDARG;
  fDeviation = deviation;
  return S_OK;
}

HRESULT TShadowEffect::SetColor(const TD3DCOLORVALUE& color) {
  fColor = color;
  return S_OK;
}

HRESULT TShadowEffect::Apply(gfx::TBitmap32& pixels) const {
  if (pixels.Empty()) return S_OK;
  const TPlane<TRGBA> plane = PlaneOf(pixels);
  const int32_t width = plane.Width, height = plane.Height;
  // Only the alpha is blurred: a quarter of the work.
  std::vector<uint8_t> alpha(size_t(width) * height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      alpha[size_t(y) * width + x] = plane.Row(y)[x].a;
  // The alpha bytes are packed without padding, so the width serves as the stride too.
  Blur(TPlane<uint8_t>{alpha.data(), width, width, height}, fDeviation);
  const auto channel = [](float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  // Scaling by the alpha premultiplies the colour: pure red at alpha 0.5 has channel(0.5) = 128
  // and becomes r = 128, a = 128. Below, it is dimmed by the blurred alpha, so the input's own
  // colours do not show.
  const TRGBA color =
      Scaled(TRGBA{channel(fColor.b), channel(fColor.g), channel(fColor.r), 255}, channel(fColor.a));
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      plane.Row(y)[x] = Scaled(color, alpha[size_t(y) * width + x]);
  return S_OK;
}

HRESULT TCompositeEffect::SetMode(TCompositeMode mode) {
  fMode = mode;
  return S_OK;
}

HRESULT TCompositeEffect::Apply(gfx::TBitmap32& pixels) const {
  // Input 1 is the source and `pixels`, from input 0, the destination. They are aligned at the top
  // left corner, and the result has the size of input 0.
  const std::shared_ptr<const gfx::TBitmap32> source = InputPixels(1);
  if (!source) return D2DERR_WRONG_STATE;
  if (pixels.Empty()) return S_OK;
  const TPlane<TRGBA> plane = PlaneOf(pixels);
  // Beyond this overlap the source counts as transparent: DestinationIn and SourceCopy clear the
  // destination there, while DestinationOut and SourceOver leave it unchanged.
  const int32_t sourceWidth = std::min(plane.Width, source->Width());
  const int32_t sourceHeight = std::min(plane.Height, source->Height());
  // For an empty source the plane holds null and zeros and is never read, since no pixel passes
  // both the row and the column test below.
  const TPlane<const TRGBA> from = source->Empty() ? TPlane<const TRGBA>{} : PlaneOf(*source);
  // One mode a pass, so the loop bodies stay small enough to inline.
  const auto compose = [&](auto mode) {
    for (int32_t y = 0; y < plane.Height; ++y) {
      TRGBA* row = plane.Row(y);
      const TRGBA* sourceRow = y < sourceHeight ? from.Row(y) : nullptr;
      for (int32_t x = 0; x < plane.Width; ++x)
        row[x] = Composed(mode, row[x], sourceRow && x < sourceWidth ? sourceRow[x] : TRGBA{});
    }
  };
  // An integral_constant carries the mode in its type, so the compiler can settle the switch in
  // Composed once for the whole pass. The default case passes the mode as an ordinary run-time
  // value.
  switch (fMode) {
    case TCompositeMode::DestinationIn:
      compose(std::integral_constant<TCompositeMode, TCompositeMode::DestinationIn>{});
      break;
    case TCompositeMode::DestinationOut:
      compose(std::integral_constant<TCompositeMode, TCompositeMode::DestinationOut>{});
      break;
    default:
      compose(fMode);
      break;
  }
  return S_OK;
}

}  // namespace vexo::d2d
