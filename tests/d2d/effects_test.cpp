// The blur, shadow and composite effects, drawn through a device context and read back exactly.
#include "vexo/d2d/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "d2d_pixels.h"
#include "vexo/gfx/blur.h"

namespace vexo::d2d {
namespace {

using testkit::TCanvas;

// A bitmap of the context's own holding `pixels` (0xAARRGGBB, premultiplied) row by row.
rtl::TRefPtr<TBitmap1> BitmapOf(TDeviceContext& Context, int32_t Width, int32_t Height,
                                const std::vector<uint32_t>& Pixels) {
  rtl::TRefPtr<TBitmap1> bitmap;
  // The pitch is Width * 4 bytes, rows packed without gaps, so Pixels must hold at least Width *
  // Height entries.
  Context.CreateBitmap({uint32_t(Width), uint32_t(Height)}, Pixels.data(), uint32_t(Width) * 4,
                       {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, bitmap);
  return bitmap;
}

// The effect drawn in copy mode at the origin of a transparent target of that size.
std::vector<uint32_t> Drawn(TEffect& Effect, int32_t Width, int32_t Height) {
  TCanvas canvas(Width, Height);
  canvas.Context->BeginDraw();
  // Copy mode and nearest-neighbour sampling put the effect's pixels on the target without
  // blending or filtering, so what is read back is the effect's own output, cut to the target's
  // size.
  canvas.Context->DrawImage(Effect, nullptr, nullptr, D2D1_INTERPOLATION_MODE::NEAREST_NEIGHBOR,
                            TCompositeMode::SourceCopy);
  EXPECT_EQ(canvas.Context->EndDraw(), S_OK);
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      pixels.push_back(canvas.Pixels().Pixel(x, y));
  return pixels;
}

TEST(D2DGaussianBlurEffect, OnePixelSpreadsAsTheKernelAlongItsRowAndColumn) {
  // The lit pixel has 40 pixels on each side, eight deviations even for the wider blur, so edge
  // handling has no part in the result.
  constexpr int32_t kSide = 81, kMiddle = 40;
  for (float deviation : {1.0f, 5.0f}) {
    TCanvas canvas(kSide, kSide);
    std::vector<uint32_t> pixels(kSide * kSide, 0);
    // Opaque white has 255 in all four channels, so they must still be equal after blurring.
    pixels[kMiddle * kSide + kMiddle] = 0xFFFFFFFF;
    rtl::TRefPtr<TGaussianBlurEffect> blur;
    ASSERT_EQ(canvas.Context->CreateEffect(blur), S_OK);
    // This code drops its own reference to the bitmap at the end of the statement, so the effect
    // has to keep its input alive until it is drawn.
    blur->SetInput(0, BitmapOf(*canvas.Context, kSide, kSide, pixels).Get());
    ASSERT_EQ(blur->SetStandardDeviation(deviation), S_OK);
    ASSERT_EQ(blur->SetOptimization(TBlurOptimization::Speed), S_OK);
    const std::vector<uint32_t> blurred = Drawn(*blur, kSide, kSide);

    gfx::TKernel K;
    gfx::MakeGaussianKernel(K, deviation, 255, 1);
    for (int32_t j = -kMiddle; j <= kMiddle; ++j) {
      // K.Weight is asked only within K.Size of the centre; farther out the expected weight is 0.
      const double weight = std::abs(j) <= K.Size ? K.Weight(j) : 0;
      // The blur is separable: along the row a pixel gets weight j from the row pass and the
      // centre weight from the column pass, and the reverse along the column. With weights of,
      // say, 0.4 at 0 and 0.24 at 1, the neighbour gets 255 * 0.24 * 0.4 = 24.48, rounded to 24.
      const long expected = std::lround(255 * weight * K.Weight(0));
      const uint32_t alongRow = blurred[kMiddle * kSide + kMiddle + j];
      const uint32_t alongColumn = blurred[(kMiddle + j) * kSide + kMiddle];
      // One step of difference is allowed because the effect rounds to whole channel values.
      EXPECT_LE(std::abs(long(alongRow >> 24) - expected), 1) << deviation << " at " << j;
      EXPECT_LE(std::abs(long(alongColumn >> 24) - expected), 1) << deviation << " at " << j;
      EXPECT_EQ(alongRow & 0xFF, alongRow >> 24) << "every channel alike";
    }
  }
}

// Rows, then columns, each blurred whole and on its own.
std::vector<uint32_t> BlurredLineByLine(const std::vector<uint32_t>& Pixels, int32_t Width, int32_t Height,
                                        float Deviation) {
  gfx::TKernel K;
  gfx::MakeGaussianKernel(K, Deviation, 255, 1);
  // One scratch buffer serves both passes, so it is sized for the longer of a row and a column.
  std::vector<gfx::TRGBA> image(Pixels.size()), line, buffer(std::max(Width, Height));
  // The pixels are reinterpreted byte for byte, which needs TRGBA to be as large as a uint32_t.
  std::memcpy(image.data(), Pixels.data(), Pixels.size() * sizeof(uint32_t));
  for (int32_t y = 0; y < Height; ++y)
    gfx::BlurRow(&image[size_t(y) * Width], Width - 1, K, buffer.data(), 0, Width - 1, 0, -1);
  // BlurRow works on adjacent pixels, so each column is gathered into a line, blurred there and
  // written back. This pass reads what the row pass left; swapping the two could round differently
  // and break the exact comparison.
  for (int32_t x = 0; x < Width; ++x) {
    line.clear();
    for (int32_t y = 0; y < Height; ++y)
      line.push_back(image[size_t(y) * Width + x]);
    gfx::BlurRow(line.data(), Height - 1, K, buffer.data(), 0, Height - 1, 0, -1);
    for (int32_t y = 0; y < Height; ++y)
      image[size_t(y) * Width + x] = line[y];
  }
  std::vector<uint32_t> blurred(Pixels.size());
  std::memcpy(blurred.data(), image.data(), blurred.size() * sizeof(uint32_t));
  return blurred;
}

// Equal neighbouring lines share one blur: a box gives runs of equal rows and columns, broken by a
// line of another colour and resumed after it.
TEST(D2DGaussianBlurEffect, EqualLinesBlurAsEachOnItsOwn) {
  constexpr int32_t kWidth = 48, kHeight = 40;
  std::vector<uint32_t> pixels(kWidth * kHeight, 0);
  // The box covers x 10 to 37 and y 8 to 31. Rows 8 to 19 are alike, row 20 differs, and rows 21
  // to 31 match the earlier ones again; column 24 breaks the columns in the same way. A blur
  // wrongly shared across a break would show in the result.
  for (int32_t y = 8; y < 32; ++y)
    for (int32_t x = 10; x < 38; ++x)
      pixels[y * kWidth + x] = y == 20 || x == 24 ? 0xFF2080C0 : 0xC0C00000;
  TCanvas canvas(kWidth, kHeight);
  rtl::TRefPtr<TGaussianBlurEffect> blur;
  ASSERT_EQ(canvas.Context->CreateEffect(blur), S_OK);
  blur->SetInput(0, BitmapOf(*canvas.Context, kWidth, kHeight, pixels).Get());
  ASSERT_EQ(blur->SetStandardDeviation(3), S_OK);
  // Compared exactly: sharing a blur between equal lines must not alter a single bit.
  EXPECT_EQ(Drawn(*blur, kWidth, kHeight), BlurredLineByLine(pixels, kWidth, kHeight, 3));
}

TEST(D2DGaussianBlurEffect, ZeroLeavesTheImageAndEdgesRepeat) {
  TCanvas canvas(4, 3);
  const std::vector<uint32_t> pixels{0xFF0000FF, 0x80008000, 0, 0x40404040, 0xFFFFFFFF, 0xFF000000,
                                     0x10101010, 0,          0, 0,          0x20200000, 0xFF00FF00};
  rtl::TRefPtr<TGaussianBlurEffect> blur;
  canvas.Context->CreateEffect(blur);
  blur->SetInput(0, BitmapOf(*canvas.Context, 4, 3, pixels).Get());
  // Zero is a valid deviation, unlike the negative ones refused below, and must give the input
  // back bit for bit.
  ASSERT_EQ(blur->SetStandardDeviation(0), S_OK);
  EXPECT_EQ(Drawn(*blur, 4, 3), pixels);

  // One colour everywhere stays that colour, at the edges too: they repeat, they do not fade.
  const std::vector<uint32_t> flat(4 * 3, 0xFF336699);
  // The same effect gets a new input after it has been drawn, so nothing of the earlier image may
  // remain in its output. Were the surroundings taken as transparent, the alpha would drop below
  // 0xFF near the edges.
  blur->SetInput(0, BitmapOf(*canvas.Context, 4, 3, flat).Get());
  ASSERT_EQ(blur->SetStandardDeviation(2), S_OK);
  EXPECT_EQ(Drawn(*blur, 4, 3), flat);
}

TEST(D2DBlurEffects, RefuseNegativeAndNonFiniteDeviations) {
  rtl::TRefPtr<TGaussianBlurEffect> blur = new TGaussianBlurEffect;
  rtl::TRefPtr<TShadowEffect> shadow = new TShadowEffect;
  // NaN compares false with everything, so a plain test for deviation < 0 would let it through,
  // and infinity too; each needs a check that the value is finite.
  for (float deviation :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(blur->SetStandardDeviation(deviation), E_INVALIDARG) << deviation;
    EXPECT_EQ(shadow->SetBlurStandardDeviation(deviation), E_INVALIDARG) << deviation;
  }
}

TEST(D2DShadowEffect, IsTheColourTimesTheInputsAlphaAlone) {
  TCanvas canvas(3, 1);
  // Colour channels that no alpha could carry: they must not be read.
  const std::vector<uint32_t> input{0x00FFFFFF, 0x80FF00FF, 0xFF00FF00};
  rtl::TRefPtr<TShadowEffect> shadow;
  ASSERT_EQ(canvas.Context->CreateEffect(shadow), S_OK);
  shadow->SetInput(0, BitmapOf(*canvas.Context, 3, 1, input).Get());
  ASSERT_EQ(shadow->SetColor({1, 0, 0, 128.0f / 255}), S_OK);
  // Without blur each pixel stays in its place, leaving only the colour arithmetic to test.
  ASSERT_EQ(shadow->SetBlurStandardDeviation(0), S_OK);
  // The colour's alpha is 128/255 and its red is premultiplied by the result. Input alpha 0 gives
  // 0 in spite of its white channels; 0x80 gives 128 * 128 / 255 = 64.25, so 0x40 in alpha and
  // red; 0xFF gives 0x80.
  EXPECT_EQ(Drawn(*shadow, 3, 1), (std::vector<uint32_t>{0, 0x40400000, 0x80800000}));
}

TEST(D2DCompositeEffect, DestinationInAndOutScaleByTheSourcesAlpha) {
  TCanvas canvas(2, 2);
  const std::vector<uint32_t> destination{0xFF204060, 0x80804020, 0xFFFFFFFF, 0x40404040};
  // The source is one column narrower: its missing column has alpha 0.
  const std::vector<uint32_t> source{0xFF000000, 0x80000000};
  // In the left column the source's alpha is 0xFF, then 0x80: destination-in keeps the first pixel
  // and takes white to 0x80, destination-out clears the first and takes white to 0x7F. In the
  // right column the alpha is 0, so destination-in clears both pixels and destination-out leaves
  // both as they were.
  const struct {
    TCompositeMode Mode;
    std::vector<uint32_t> Expected;
  } cases[] = {
      {TCompositeMode::DestinationIn, {0xFF204060, 0, 0x80808080, 0}},
      {TCompositeMode::DestinationOut, {0, 0x80804020, 0x7F7F7F7F, 0x40404040}},
  };
  for (const auto& c : cases) {
    rtl::TRefPtr<TCompositeEffect> composite;
    ASSERT_EQ(canvas.Context->CreateEffect(composite), S_OK);
    // The order of inputs matters: input 0 is the destination that gets scaled, input 1 the source
    // whose alpha scales it.
    composite->SetInput(0, BitmapOf(*canvas.Context, 2, 2, destination).Get());
    composite->SetInput(1, BitmapOf(*canvas.Context, 1, 2, source).Get());
    ASSERT_EQ(composite->SetMode(c.Mode), S_OK);
    EXPECT_EQ(Drawn(*composite, 2, 2), c.Expected) << int(c.Mode);
  }
}

TEST(D2DEffects, ChainAndDrawNothingWithoutTheirInputs) {
  TCanvas canvas(2, 1);
  rtl::TRefPtr<TShadowEffect> shadow;
  canvas.Context->CreateEffect(shadow);
  shadow->SetBlurStandardDeviation(0);
  shadow->SetColor({0, 0, 1, 1});
  rtl::TRefPtr<TCompositeEffect> composite;
  canvas.Context->CreateEffect(composite);
  composite->SetMode(TCompositeMode::DestinationOut);
  // The shadow is chained in while it has no input itself; the one it gets later must reach the
  // composite without linking them again.
  composite->SetInput(0, shadow.Get());

  canvas.Context->BeginDraw();
  canvas.Context->DrawImage(*composite);
  // The shadow has no input and the composite no source, which surfaces as an error when the pass
  // ends.
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_WRONG_STATE);

  shadow->SetInput(0, BitmapOf(*canvas.Context, 2, 1, {0xFF000000, 0xFF000000}).Get());
  composite->SetInput(1, BitmapOf(*canvas.Context, 1, 1, {0xFF000000}).Get());
  // The shadow turns both opaque black pixels into opaque blue. The source covers only the first,
  // so destination-out clears that one and leaves the second blue.
  EXPECT_EQ(Drawn(*composite, 2, 1), (std::vector<uint32_t>{0, 0xFF0000FF}));
}

}  // namespace
}  // namespace vexo::d2d
