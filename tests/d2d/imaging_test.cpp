/*
 * Checks that image bytes decode into frames with the right pixels and metadata, and that these
 * frames can travel on into a drawing context. GIF results are compared with what gfx::TGifImage
 * reads from the same bytes, so that decoder serves as the reference. The PNG test follows one
 * known pixel from encoding through decoder, frame, format converter and WIC bitmap to a Direct2D
 * bitmap. Decode and Metadata check the returned code themselves, which is why some calls ignore
 * the value they get back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "d2d_pixels.h"
#include "fixtures_dir.h"
#include "vexo/d2d/imaging.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"

namespace vexo::d2d {
namespace {

using namespace testkit;

// A file that can't be opened gives an empty vector instead of an error, so a missing fixture
// shows up only in the caller's checks.
std::vector<uint8_t> Fixture(const std::string& name) {
  std::ifstream in(vexo::tests::FixturesDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The imaging factory is released on return, so the decoder has to work without the caller holding
// it. Where a failure is expected, callers also check that the returned pointer is null. The span
// doesn't own its bytes; the tests keep the underlying buffer alive while they use the decoder.
rtl::TRefPtr<TBitmapDecoder> Decode(std::span<const uint8_t> bytes, HRESULT expected = S_OK) {
  rtl::TRefPtr<TImagingFactory> factory;
  CreateImagingFactory(factory);
  rtl::TRefPtr<TBitmapDecoder> decoder;
  EXPECT_EQ(factory->CreateDecoderFromStream(bytes, WICDecodeOptions::MetadataCacheOnLoad, decoder),
            expected);
  return decoder;
}

// Asking for a value that should be absent is done by passing the expected error and dropping the
// result. The name is converted to UTF-8 so that it can be printed in the failure message.
TPropVariant Metadata(const TMetadataQueryReader& reader, const String& name, HRESULT expected = S_OK) {
  TPropVariant value;
  EXPECT_EQ(reader.GetMetadataByName(name, value), expected) << rtl::UTF8Encode(name);
  return value;
}

TEST(D2DImaging, GifFramesAreTheirOwnRastersWithTheirMetadata) {
  for (const char* name : {"gfx/gif-disposal.gif", "gdiplus/three-frames.gif"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = Fixture(name);
    std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(bytes);
    ASSERT_TRUE(gif);
    rtl::TRefPtr<TBitmapDecoder> decoder = Decode(bytes);
    ASSERT_TRUE(decoder);
    uint32_t count = 0;
    decoder->GetFrameCount(count);
    // Asserted because the count bounds the loop below, where the same index is used on both
    // decoders.
    ASSERT_EQ(count, uint32_t(gif->FrameCount()));
    rtl::TRefPtr<TMetadataQueryReader> container;
    decoder->GetMetadataQueryReader(container);
    EXPECT_EQ(Metadata(*container, u"/logscrdesc/Width").Value, uint32_t(gif->Width()));
    EXPECT_EQ(Metadata(*container, u"/logscrdesc/Height").Value, uint32_t(gif->Height()));

    for (uint32_t i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      const gfx::TGifFrameInfo& info = gif->Frame(int32_t(i));
      rtl::TRefPtr<TBitmapFrameDecode> frame;
      ASSERT_EQ(decoder->GetFrame(i, frame), S_OK);
      uint32_t width = 0, height = 0;
      frame->GetSize(width, height);
      // The size is that of the frame's own rectangle, which may be smaller than the logical
      // screen. A decoder that composed frames onto the screen would fail here and in the exact
      // pixel comparison below.
      EXPECT_EQ(width, uint32_t(info.Width));
      EXPECT_EQ(height, uint32_t(info.Height));
      const std::unique_ptr<gfx::TBitmap32> own = gif->FrameBitmap(int32_t(i));
      EXPECT_EQ(DifferingPixels(*frame->Pixels(), *own, 0), 0);

      rtl::TRefPtr<TMetadataQueryReader> reader;
      frame->GetMetadataQueryReader(reader);
      // Comparing the whole variant checks its type as well as its number; comparisons through
      // .Value check the number alone.
      EXPECT_EQ(Metadata(*reader, u"/imgdesc/Left"),
                (TPropVariant{TPropVariant::TKind::UI2, uint32_t(info.Left)}));
      EXPECT_EQ(Metadata(*reader, u"/imgdesc/Top").Value, uint32_t(info.Top));
      // The grctlext values below exist only for frames with a control extension, so a fixture
      // without one stops the test here with a clear reason.
      ASSERT_TRUE(info.HasControlExtension);
      EXPECT_EQ(Metadata(*reader, u"/grctlext/Delay"), (TPropVariant{TPropVariant::TKind::UI2, info.Delay}));
      EXPECT_EQ(Metadata(*reader, u"/grctlext/Disposal").Kind, TPropVariant::TKind::UI1);
      // Index 0 is a valid transparent colour, so the flag is set from zero upwards and only a
      // negative index means no transparency.
      EXPECT_EQ(Metadata(*reader, u"/grctlext/TransparencyFlag"),
                (TPropVariant{TPropVariant::TKind::BOOL, info.TransparentIndex >= 0 ? 1u : 0u}));
      Metadata(*reader, u"/grctlext/UserInputFlag", WINCODEC_ERR_PROPERTYNOTFOUND);
    }
    rtl::TRefPtr<TBitmapFrameDecode> none;
    // Valid indexes end at count - 1, so count itself is the first one refused.
    EXPECT_EQ(decoder->GetFrame(count, none), E_INVALIDARG);
  }
}

// Values of a missing extension must be reported as not found and not as zeros, because a caller
// couldn't tell a zero delay from no delay at all. The image descriptor is still present, so its
// names go on working.
TEST(D2DImaging, AFrameWithoutControlExtensionHasNoneOfItsValues) {
  const uint8_t oneWhitePixel[] = {'G', 'I',  'F',  '8',  '7', 'a', 1, 0,   1, 0, 0x80, 0,
                                   0,   0xFF, 0xFF, 0xFF, 0,   0,   0, ',', 0, 0, 0,    0,
                                   1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
  rtl::TRefPtr<TBitmapDecoder> decoder = Decode(oneWhitePixel);
  ASSERT_TRUE(decoder);
  rtl::TRefPtr<TBitmapFrameDecode> frame;
  ASSERT_EQ(decoder->GetFrame(0, frame), S_OK);
  EXPECT_EQ(frame->Pixels()->Pixel(0, 0), 0xFFFFFFFFu);
  rtl::TRefPtr<TMetadataQueryReader> reader;
  frame->GetMetadataQueryReader(reader);
  EXPECT_EQ(Metadata(*reader, u"/imgdesc/Width").Value, 1u);
  for (const char16_t* name : {u"/grctlext/Delay", u"/grctlext/Disposal", u"/grctlext/TransparencyFlag"})
    Metadata(*reader, name, WINCODEC_ERR_PROPERTYNOTFOUND);
}

TEST(D2DImaging, StillImagesConvertAndBecomeBitmapsAndOtherBytesFindNoCodec) {
  gfx::TBgraImage picture{3, 2, rtl::TBytes(3 * 2 * 4)};
  const uint8_t halfOpaque[] = {0x80, 0x40, 0x20, 0x80};  // B, G, R, A straight
  // Skips one row of three pixels and two more, 20 bytes in all, to reach the last pixel, (2, 1).
  // It is the pixel followed through the rest of the test.
  std::copy(std::begin(halfOpaque), std::end(halfOpaque), picture.Pixels.begin() + (3 + 2) * 4);
  const rtl::TBytes png = gfx::EncodePng(picture);
  rtl::TRefPtr<TBitmapDecoder> decoder = Decode(png);
  ASSERT_TRUE(decoder);
  uint32_t count = 0;
  decoder->GetFrameCount(count);
  EXPECT_EQ(count, 1u);
  rtl::TRefPtr<TBitmapFrameDecode> frame;
  ASSERT_EQ(decoder->GetFrame(0, frame), S_OK);
  rtl::TRefPtr<TMetadataQueryReader> container;
  decoder->GetMetadataQueryReader(container);
  // A logical screen exists only in GIF files, so the name must be unknown for a PNG.
  Metadata(*container, u"/logscrdesc/Width", WINCODEC_ERR_PROPERTYNOTFOUND);

  rtl::TRefPtr<TImagingFactory> factory;
  CreateImagingFactory(factory);
  rtl::TRefPtr<TFormatConverter> converter;
  factory->CreateFormatConverter(converter);
  ASSERT_EQ(converter->Initialize(*frame), S_OK);
  // Room for two rows of 16 bytes: 12 for the three pixels and 4 of padding.
  uint8_t row[2 * 16] = {};
  EXPECT_EQ(converter->CopyPixels(8, sizeof row, row), E_INVALIDARG);  // rows are 12 bytes
  // The last row needs no padding, so 28 bytes are enough and 27 are one too few.
  EXPECT_EQ(converter->CopyPixels(16, 27, row), E_INVALIDARG);         // 16 + 12 bytes needed
  ASSERT_EQ(converter->CopyPixels(16, sizeof row, row), S_OK);
  // Row 1 starts at 16, pixel 2 of it at 8 more, and alpha is the fourth byte. It has the same
  // value straight or premultiplied.
  EXPECT_EQ(row[16 + 8 + 3], 0x80);

  rtl::TRefPtr<TWICBitmap> wic;
  ASSERT_EQ(factory->CreateBitmapFromSource(*converter, WICBitmapCreateCacheOption::CacheOnLoad, wic), S_OK);
  TCanvas canvas(3, 2);
  rtl::TRefPtr<TBitmap> bitmap;
  ASSERT_EQ(canvas.Context->CreateBitmapFromWicBitmap(*wic, nullptr, bitmap), S_OK);
  EXPECT_EQ(bitmap->Pixels()->Pixel(2, 1), frame->Pixels()->Pixel(2, 1));
  // The frame holds premultiplied colour: with alpha 0x80, red 0x20 becomes 0x10, green 0x40
  // becomes 0x20 and blue 0x80 becomes 0x40.
  EXPECT_EQ(frame->Pixels()->Pixel(2, 1), 0x80102040u);

  const uint8_t text[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(Decode(text, WINCODEC_ERR_COMPONENTNOTFOUND));
  // The signature is right but the data stops inside the header; this must give the same answer as
  // bytes that are no image at all.
  const uint8_t cutGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0};
  EXPECT_FALSE(Decode(cutGif, WINCODEC_ERR_COMPONENTNOTFOUND));
}

}  // namespace
}  // namespace vexo::d2d
