#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "gfx_fixtures.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/jpeg.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

using testing::CommandOutput;
using testing::ExpectedPixels;
using testing::GfxFixture;
using testing::GfxFixturePath;

// Restores the pixel memory cap when a test that lowers it ends.
class TPixelCapScope {
 public:
  explicit TPixelCapScope(uint64_t bytes) : fSaved(MaxImagePixelBytes()) { SetMaxImagePixelBytes(bytes); }
  ~TPixelCapScope() { SetMaxImagePixelBytes(fSaved); }

 private:
  uint64_t fSaved;
};

void ExpectPixelsNear(const TBitmap32& bitmap, const std::string& fixture, int tolerance) {
  const testing::TExpectedPixels expected = ExpectedPixels(fixture);
  const rtl::TBytes skip = GfxFixture(fixture + ".skip");
  ASSERT_EQ(uint32_t(bitmap.Width()), expected.Width);
  ASSERT_EQ(uint32_t(bitmap.Height()), expected.Height);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const size_t at = size_t(y) * expected.Width + size_t(x);
      // Pixels an RLE stream skips stay transparent here; Pillow paints them with colour 0.
      const uint32_t straight = !skip.empty() && skip[at] ? 0 : expected.Straight(x, y);
      const TRGBA want = PremultiplyColor(straight);
      const TRGBA got = bitmap.ScanLine(y)[x];
      for (auto [w, g] : {std::pair{want.r, got.r}, {want.g, got.g}, {want.b, got.b}, {want.a, got.a}})
        ASSERT_NEAR(int(g), int(w), tolerance)
            << fixture << " at " << x << "," << y << std::hex << " want " << straight;
    }
}

TEST(ImageSniffing, RecognisesSignaturesOnly) {
  struct Case {
    rtl::TBytes bytes;
    TImageFormat format;
  };
  const Case cases[] = {
      {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, TImageFormat::Png},
      {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, TImageFormat::Unknown},
      {{0xFF, 0xD8, 0xFF, 0xE0}, TImageFormat::Jpeg},
      {{'G', 'I', 'F', '8', '9', 'a'}, TImageFormat::Gif},
      {{'G', 'I', 'F', '8', '7', 'a'}, TImageFormat::Gif},
      {{'G', 'I', 'F', '8', '8', 'a'}, TImageFormat::Unknown},
      {{'B', 'M'}, TImageFormat::Bmp},
      {{0, 0, 1, 0, 1, 0}, TImageFormat::Ico},
      {{0, 0, 1, 0, 0, 0}, TImageFormat::Unknown},  // no images
      {{0, 0, 2, 0, 1, 0}, TImageFormat::Unknown},  // a cursor
      {{'<', 's', 'v', 'g'}, TImageFormat::Unknown},
      {{}, TImageFormat::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SniffImageFormat(c.bytes), c.format) << ::testing::PrintToString(c.bytes);
}

// Fixtures written by Pillow, ImageMagick and by hand (make_fixtures.py), against Pillow's pixels. Pillow
// truncates when it widens 5- and 6-bit channels, we round: 16-bit files may differ by one.
TEST(ImageDecoding, FixturesDecodeToPillowsPixels) {
  struct Case {
    const char* name;
    int tolerance;
  };
  const Case cases[] = {
      {"bmp-topdown-32.bmp", 0},  {"bmp-v4-32.bmp", 0},     {"bmp-zero-alpha-32.bmp", 0},
      {"bmp-bottomup-24.bmp", 0}, {"bmp-palette-8.bmp", 0}, {"bmp-palette-1.bmp", 0},
      {"bmp-16-555.bmp", 1},      {"bmp-16-565.bmp", 1},    {"bmp-rle8.bmp", 0},
      {"bmp-rle4.bmp", 0},        {"ico-png.ico", 0},       {"ico-24-mask.ico", 0},
      {"jpeg-grey.jpg", 2},       {"jpeg-cmyk.jpg", 2},     {"jpeg-progressive.jpg", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TBitmap32> bitmap = DecodeImage(GfxFixture(c.name));
    ASSERT_TRUE(bitmap);
    ExpectPixelsNear(*bitmap, c.name, c.tolerance);
  }
}

TEST(BmpDecoding, PaletteIndicesPastTheTableReadBlack) {
  // Pillow reads index 9 of a five-colour table as grey; we read black.
  std::unique_ptr<TBitmap32> bitmap = DecodeBmp(GfxFixture("bmp-palette-4.bmp"));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Pixel(4, 0), 0xFF000000u);
  EXPECT_EQ(bitmap->Pixel(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(bitmap->Pixel(4, 1), 0xFF0A141Eu);
}

rtl::TBytes WithLE(rtl::TBytes bytes, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i)
    bytes[offset + i] = uint8_t(value >> (8 * i));
  return bytes;
}

TEST(BmpDecoding, RefusesDamagedAndOversizedFiles) {
  const rtl::TBytes good = GfxFixture("bmp-bottomup-24.bmp");
  const rtl::TBytes palette = GfxFixture("bmp-palette-4.bmp");
  struct Case {
    const char* name;
    rtl::TBytes bytes;
  };
  const Case cases[] = {
      {"pixels cut short", rtl::TBytes(good.begin(), good.end() - 1)},
      {"pixel offset past the data", WithLE(good, 10, 0x7FFFFFF0)},
      {"header size 64", WithLE(good, 14, 64)},
      {"width 0", WithLE(good, 18, 0)},
      {"negative width", WithLE(good, 18, uint32_t(-5))},
      {"height -2^31", WithLE(good, 22, 0x80000000)},
      {"height 0", WithLE(good, 22, 0)},
      {"width beyond Cairo's limit", WithLE(good, 18, 32768)},
      {"2^31 bytes of pixels", WithLE(WithLE(good, 18, 32767), 22, 16385)},
      {"palette past the data", WithLE(palette, 46, 0)},  // 0 = 16 colours, only 5 stored before the pixels
      {"RLE top-down", WithLE(GfxFixture("bmp-rle8.bmp"), 22, uint32_t(-3))},
      {"JPEG inside a BMP", WithLE(good, 30, 4)},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(DecodeBmp(c.bytes)) << c.name;
}

TEST(BmpDecoding, TruncatedRleKeepsTheRowsDecoded) {
  rtl::TBytes rle = GfxFixture("bmp-rle8.bmp");
  rle.resize(rle.size() - 8);  // drops the delta, the last run and the end marker
  std::unique_ptr<TBitmap32> bitmap = DecodeBmp(rle);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Pixel(0, 2), 0xFF00FF00u);  // bottom row: palette entry 1
  EXPECT_EQ(bitmap->Pixel(2, 0), 0u);
}

// A 3 x 2 RLE8 file over the two-colour palette red, green.
rtl::TBytes Rle8File(const rtl::TBytes& stream) {
  rtl::TBytes file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0, 40, 0, 0,
                      0,   3,   0, 0, 0, 2, 0, 0, 0, 1, 0,           8, 0, 1, 0,  0, 0};
  file.resize(14 + 40, 0);
  file[46] = 2;  // colours used
  file.insert(file.end(), {0, 0, 255, 0, 0, 255, 0, 0});
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

TEST(BmpDecoding, RleRunsAndDeltasAreCutAtTheEdges) {
  constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, T = 0;
  struct Case {
    const char* name;
    rtl::TBytes stream;
    std::vector<uint32_t> pixels;  // top row, then bottom row
  };
  const Case cases[] = {
      {"a run longer than the row", {9, 1, 0, 0, 1, 0, 0, 1}, {R, T, T, G, G, G}},
      {"an absolute run longer than the row", {0, 5, 1, 0, 1, 0, 1, 0, 0, 1}, {T, T, T, G, R, G}},
      {"a delta right past the row", {0, 2, 200, 0, 2, 1, 0, 1}, {T, T, T, T, T, T}},
      {"a delta up past the image", {1, 1, 0, 2, 0, 9, 3, 0, 0, 1}, {T, T, T, G, T, T}},
      {"no end of bitmap", {3, 1}, {T, T, T, G, G, G}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TBitmap32> bitmap = DecodeBmp(Rle8File(c.stream));
    ASSERT_TRUE(bitmap) << c.name;
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 3; ++x)
        pixels.push_back(bitmap->Pixel(x, y));
    EXPECT_EQ(pixels, c.pixels) << c.name;
  }
}

// Every prefix of every fixture decodes or fails; none reads outside its bytes (the ASan build).
TEST(ImageDecoding, EveryTruncationIsSafe) {
  for (const auto& entry : std::filesystem::directory_iterator(GfxFixturePath(""))) {
    const std::string ext = entry.path().extension();
    if (ext != ".bmp" && ext != ".ico" && ext != ".jpg" && ext != ".gif") continue;
    const rtl::TBytes bytes = testing::ReadFileBytes(entry.path());
    for (size_t length = 0; length < bytes.size(); ++length) {
      const rtl::TBytes prefix(bytes.begin(), bytes.begin() + ptrdiff_t(length));
      std::unique_ptr<TBitmap32> bitmap = DecodeImage(prefix);
      ASSERT_TRUE(!bitmap || !bitmap->Empty());
    }
  }
}

TEST(BmpEncoding, WritesExactHeadersAndReadsBack) {
  TBitmap32 bitmap(3, 2);
  Fill(bitmap, {0, 0, 3, 2}, 0x80402010);
  Fill(bitmap, {2, 1, 3, 2}, 0x00000000);
  Fill(bitmap, {0, 0, 1, 1}, 0xFFFFFFFF);
  const rtl::TBytes file = EncodeBmp(bitmap);
  auto le = [&](size_t at) {
    return uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  EXPECT_EQ(le(2), file.size());
  EXPECT_EQ(le(10), 14u + 108u);
  EXPECT_EQ(le(14), 108u);
  EXPECT_EQ(le(22), 2u);  // bottom-up
  EXPECT_EQ(le(30), 3u);  // BI_BITFIELDS
  EXPECT_EQ(le(34), 24u);
  EXPECT_EQ(le(54), 0x00FF0000u);
  EXPECT_EQ(le(66), 0xFF000000u);
  EXPECT_EQ(le(122), 0x80402010u);  // first stored pixel: bottom-left, straight alpha
  std::unique_ptr<TBitmap32> back = DecodeBmp(file);
  ASSERT_TRUE(back);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x)
      EXPECT_EQ(back->Pixel(x, y), bitmap.Pixel(x, y)) << x << "," << y;

  TBitmap32 device(5, 1, TPixelFormat::pf24bit);
  Fill(device, {0, 0, 5, 1}, 0xFF102030);
  const rtl::TBytes file24 = EncodeBmp(device);
  EXPECT_EQ(file24.size(), 14u + 40u + 16u);  // 15 bytes of pixels padded to 16
  std::unique_ptr<TBitmap32> back24 = DecodeBmp(file24);
  ASSERT_TRUE(back24);
  EXPECT_EQ(back24->Pixel(4, 0), 0xFF102030u);
}

TEST(IcoEncoding, OneImageWithItsMaskAndSizeLimits) {
  TBitmap32 bitmap(256, 2);
  Fill(bitmap, {0, 0, 256, 2}, 0xC0FF8040);
  Fill(bitmap, {9, 1, 10, 2}, 0);
  const rtl::TBytes file = EncodeIco(bitmap);
  EXPECT_EQ(file[6], 0);  // width 256 stored as 0
  EXPECT_EQ(file[7], 2);
  EXPECT_EQ(SniffImageFormat(file), TImageFormat::Ico);
  std::unique_ptr<TBitmap32> back = DecodeIco(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 256);
  EXPECT_EQ(back->Pixel(9, 1), 0u);
  EXPECT_EQ(back->Pixel(9, 0), bitmap.Pixel(9, 0));
  // The AND mask row of the top row (stored last) has bit 9 set for the transparent pixel.
  const size_t maskStart = file.size() - 2 * 32;
  EXPECT_EQ(file[maskStart + 32 + 1], 0x00);
  EXPECT_EQ(file[maskStart + 1], 0x40);

  for (auto [w, h] : {std::pair{257, 1}, {1, 257}, {0, 0}})
    EXPECT_THROW(EncodeIco(TBitmap32(w, h)), rtl::EArgumentOutOfRangeException) << w << "x" << h;
}

TEST(IcoDecoding, TakesTheLargestDecodableEntry) {
  // A directory of a broken 64 x 64 entry, the 4 x 4 24-bit entry and a 2 x 2 PNG-less stub.
  const rtl::TBytes single = GfxFixture("ico-24-mask.ico");
  const rtl::TBytes entry(single.begin() + 22, single.end());
  rtl::TBytes file = {0, 0, 1, 0, 3, 0};
  auto addEntry = [&](uint8_t side, uint32_t size, uint32_t offset) {
    file.insert(file.end(), {side, side, 0, 0, 1, 0, 24, 0});
    for (uint32_t v : {size, offset})
      for (int i = 0; i < 4; ++i)
        file.push_back(uint8_t(v >> (8 * i)));
  };
  addEntry(64, 40, 6 + 48);  // a header claiming 64 x 64 with no pixels
  addEntry(4, uint32_t(entry.size()), 6 + 48 + 40);
  addEntry(2, 1000, 1u << 30);  // outside the file
  rtl::TBytes broken(40, 0);
  broken[0] = 40, broken[4] = 64, broken[8] = 128, broken[12] = 1, broken[14] = 24;
  file.insert(file.end(), broken.begin(), broken.end());
  file.insert(file.end(), entry.begin(), entry.end());
  std::unique_ptr<TBitmap32> bitmap = DecodeIco(file);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 4);
  ExpectPixelsNear(*bitmap, "ico-24-mask.ico", 0);
}

TEST(JpegDecoding, FailsWithoutLeavingTheProcess) {
  const rtl::TBytes good = GfxFixture("jpeg-grey.jpg");
  rtl::TBytes garbage = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
  garbage.resize(200, 0x55);
  EXPECT_FALSE(DecodeJpeg(garbage));
  EXPECT_FALSE(DecodeJpeg(rtl::TBytes(good.begin(), good.begin() + 100)));
  TPixelCapScope cap(16 * 8 * 4 - 1);  // one byte short of the fixture's pixels
  EXPECT_FALSE(DecodeJpeg(good));
}

// Delays and disposals as ImageMagick reports them, and the screens they give.
TEST(GifDecoding, DelaysMatchImageMagick) {
  for (const char* name : {"gif-delay0.gif", "gif-disposal.gif"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<TGifImage> gif = TGifImage::Decode(GfxFixture(name));
    ASSERT_TRUE(gif);
    std::ostringstream ours;
    for (int32_t i = 0; i < gif->FrameCount(); ++i)
      ours << gif->Frame(i).Delay << "\n";
    const std::optional<std::string> identify =
        CommandOutput("identify -format '%T\\n' '" + GfxFixturePath(name) + "' 2>/dev/null");
    if (!identify) GTEST_SKIP() << "ImageMagick is not installed";
    EXPECT_EQ(ours.str(), *identify);
  }
}

TEST(GifDecoding, FramesComposeWithTheirDisposals) {
  std::unique_ptr<TGifImage> gif = TGifImage::Decode(GfxFixture("gif-disposal.gif"));
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->FrameCount(), 4);
  EXPECT_EQ(gif->Frame(1).Disposal, TGifDisposal::RestoreBackground);
  EXPECT_EQ(gif->Frame(2).Disposal, TGifDisposal::RestorePrevious);
  constexpr uint32_t R = 0xFFFF0000, B = 0xFF0000FF, G = 0xFF00FF00, W = 0xFFFFFFFF, T = 0;
  const std::vector<std::vector<uint32_t>> screens = {
      {R, R, R, R, R, R, R, R},  // frame 0: red everywhere
      {B, B, R, R, B, B, R, R},  // frame 1: blue 2 x 2 at the left
      {T, T, R, R, T, T, R, G},  // frame 1 cleared to transparent, green at (3, 1)
      {T, T, R, R, W, T, R, R},  // frame 2's area restored, white at (0, 1)
  };
  auto screenOf = [](const TBitmap32& s) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 4; ++x)
        pixels.push_back(s.Pixel(x, y));
    return pixels;
  };
  for (int32_t i : {0, 1, 2, 3, 1, 3, 0})  // forward, then back (restarting) and forward again
    EXPECT_EQ(screenOf(gif->SelectFrame(i)), screens[size_t(i)]) << "frame " << i;
  EXPECT_THROW(gif->SelectFrame(4), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(DecodeImage(GfxFixture("gif-disposal.gif"))->Pixel(3, 1), R);
}

TEST(GifDecoding, FrameBitmapsAreEachFramesOwnRaster) {
  std::unique_ptr<TGifImage> gif = TGifImage::Decode(GfxFixture("gif-disposal.gif"));
  ASSERT_TRUE(gif);
  constexpr uint32_t R = 0xFFFF0000, B = 0xFF0000FF;
  const std::unique_ptr<TBitmap32> first = gif->FrameBitmap(0);
  const std::unique_ptr<TBitmap32> second = gif->FrameBitmap(1);
  ASSERT_EQ(second->Width(), gif->Frame(1).Width);
  ASSERT_EQ(second->Height(), gif->Frame(1).Height);
  EXPECT_EQ(first->Pixel(3, 1), R);
  EXPECT_EQ(second->Pixel(1, 1), B);  // not composed over frame 0
  for (int32_t i = 0; i < gif->FrameCount(); ++i)
    EXPECT_TRUE(gif->Frame(i).HasControlExtension) << i;
  EXPECT_THROW(gif->FrameBitmap(4), rtl::EArgumentOutOfRangeException);
  // Without a control extension a frame says so.
  const uint8_t noExtension[] = {'G', 'I',  'F',  '8',  '7', 'a', 1, 0,   1, 0, 0x80, 0,
                                 0,   0xFF, 0xFF, 0xFF, 0,   0,   0, ',', 0, 0, 0,    0,
                                 1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
  std::unique_ptr<TGifImage> plain = TGifImage::Decode(noExtension);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->Frame(0).HasControlExtension);
}

TEST(GifDecoding, FramesBeyondTheCapFailBeforeDecoding) {
  const rtl::TBytes gif = GfxFixture("gif-delay0.gif");
  {
    // Two screens and three 2 x 2 frames, the last two with colour maps of their own: fits.
    TPixelCapScope cap(2 * 2 * 2 * 4 + 3 * 4 + 2 * 1024);
    EXPECT_TRUE(TGifImage::Decode(gif));
  }
  TPixelCapScope cap(2 * 2 * 2 * 4 + 3 * 4 + 2 * 1024 - 1);
  EXPECT_FALSE(TGifImage::Decode(gif));
}

// A GIF with a 1 x 1 screen, two colours and Frames frames, each FrameWidth (0 or 1) wide and 1
// high, all of colour 0, written byte by byte.
rtl::TBytes GifOfFrames(int32_t Frames, uint8_t FrameWidth) {
  rtl::TBytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 0, 0};
  // The LZW codes of minimum size 2, three bits each: clear, the pixel when there is one, end.
  const rtl::TBytes data = FrameWidth ? rtl::TBytes{2, 2, 0x44, 0x01, 0} : rtl::TBytes{2, 1, 0x2C, 0};
  for (int32_t i = 0; i < Frames; ++i) {
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, FrameWidth, 0, 1, 0, 0});
    gif.insert(gif.end(), data.begin(), data.end());
  }
  gif.push_back(0x3B);
  return gif;
}

// A frame 0 pixels wide has no pixels to index: it draws nothing.
TEST(GifDecoding, AFrameWithoutPixelsDrawsNothing) {
  const rtl::TBytes gif = GifOfFrames(1, 0);
  std::unique_ptr<TGifImage> image = TGifImage::Decode(gif);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->FrameCount(), 1);
  EXPECT_EQ(image->Frame(0).Width, 0);
  EXPECT_EQ(image->SelectFrame(0).Pixel(0, 0), 0u);
  const std::unique_ptr<TBitmap32> first = DecodeImage(gif);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Pixel(0, 0), 0u);
}

// Past kMaxGifFrames the frames are not read; the first frame alone is read without the rest.
TEST(GifDecoding, FrameCountIsCapped) {
  const rtl::TBytes gif = GifOfFrames(kMaxGifFrames + 3, 1);
  std::unique_ptr<TGifImage> all = TGifImage::Decode(gif);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->FrameCount(), kMaxGifFrames);
  EXPECT_EQ(all->SelectFrame(kMaxGifFrames - 1).Pixel(0, 0), 0xFF000000u);
  std::unique_ptr<TGifImage> first = TGifImage::Decode(gif, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->FrameCount(), 1);
}

// Pillow (python3-pil) reads our files back to the straight pixels we wrote.
TEST(ImageEncodingOracle, PillowReadsOurBmpAndIco) {
  if (!CommandOutput("/usr/bin/python3 -c 'import PIL' 2>/dev/null"))
    GTEST_SKIP() << "Pillow is not installed";
  TBitmap32 bitmap(5, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x)
      Fill(bitmap, {x, y, x + 1, y + 1},
           uint32_t(x * 60) << 24 | uint32_t(x * 50) << 16 | uint32_t(y * 100) << 8 | 77);
  const TBgraImage straight = ImageOfBitmap(bitmap);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vexo-gfx-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] :
       {std::pair{std::string("ours.bmp"), EncodeBmp(bitmap)}, {"ours.ico", EncodeIco(bitmap)}}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::optional<std::string> hex = CommandOutput(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "sys.stdout.write(Image.open(sys.argv[1]).convert('RGBA').tobytes().hex())\" '" +
        path.string() + "'");
    ASSERT_TRUE(hex);
    std::string expected;
    char digits[9];
    for (size_t i = 0; i < straight.Pixels.size(); i += 4) {
      const uint8_t* p = &straight.Pixels[i];
      std::snprintf(digits, sizeof digits, "%02x%02x%02x%02x", p[2], p[1], p[0], p[3]);
      expected += digits;
    }
    // Pillow drops the colour of fully transparent icon pixels; compare those by alpha only.
    ASSERT_EQ(hex->size(), expected.size());
    for (size_t i = 0; i < expected.size(); i += 8) {
      if (expected.substr(i + 6, 2) == "00")
        EXPECT_EQ(hex->substr(i + 6, 2), "00");
      else
        EXPECT_EQ(hex->substr(i, 8), expected.substr(i, 8)) << "pixel " << i / 8;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vexo::gfx
