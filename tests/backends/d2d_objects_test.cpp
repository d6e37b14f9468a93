// The Direct2D canvas's companions: images with their frames, off-screen bitmaps and paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fixtures_dir.h"
#include "pixel_compare.h"
#include "vexo/d2d/brushes.h"
#include "vexo/d2d/support.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/view.h"

namespace vexo {
namespace {

using tests::DifferingPixels;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives empty data,
// not an error.
rtl::TBytes Fixture(const std::string& name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/gfx/" + name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A 3 x 2 PNG with a translucent pixel.
rtl::TBytes SmallPng() {
  gfx::TBitmap32 pixels(3, 2);
  gfx::Fill(pixels, {0, 0, 3, 2}, 0xFF3060C0);
  gfx::Fill(pixels, {2, 1, 3, 2}, 0x80FF0000);
  return gfx::EncodePng(gfx::ImageOfBitmap(pixels));
}

// Reports nothing about success: data that no decoder takes still gives an image object, so
// callers look at Loaded() themselves.
rtl::TRefPtr<THtImageDX> Loaded(const rtl::TBytes& data) {
  rtl::TRefPtr<THtImageDX> image(new THtImageDX);
  image->OnLoaded(data);
  return image;
}

// The reference returned is to the object that holder owns, so holder must live as long as the
// target is used. Whatever holder held before is released.
d2d::TBitmapRenderTarget& NewTarget(int32_t width, int32_t height,
                                    rtl::TRefPtr<d2d::TBitmapRenderTarget>& holder) {
  holder =
      new d2d::TBitmapRenderTarget({uint32_t(width), uint32_t(height)},
                                   {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED});
  return *holder;
}

// --- Images ----------------------------------------------------------------------------------

TEST(D2DImage, StillImagesDecodeAsGfxDoes) {
  for (const char* name :
       {"png", "jpeg-grey.jpg", "bmp-bottomup-24.bmp", "ico-png.ico", "gif-one-frame.gif"}) {
    SCOPED_TRACE(name);
    // "png" is no fixture file but stands for the image encoded in memory; the other names are
    // read from disk.
    const rtl::TBytes data = std::string(name) == "png" ? SmallPng() : Fixture(name);
    ASSERT_FALSE(data.empty());
    const rtl::TRefPtr<THtImageDX> image = Loaded(data);
    // Decoded by gfx directly, as the reference for size and pixels.
    const std::unique_ptr<gfx::TBitmap32> expected = gfx::DecodeImage(data);
    ASSERT_TRUE(image->Loaded() && expected);
    EXPECT_FALSE(image->Animated);
    EXPECT_EQ(image->FrameDelay(), 10);
    // ComposeFrame sets CurrentFrame to the frame it composed; a still image just loaded stays at
    // -1.
    EXPECT_EQ(image->CurrentFrame, -1);
    EXPECT_EQ(image->Width, expected->Width());
    EXPECT_EQ(image->Height, expected->Height());
    EXPECT_EQ(DifferingPixels(*image->Image->Pixels(), *expected), 0);
    ASSERT_TRUE(image->GetData());
    EXPECT_EQ(image->GetData()->Size(), int64_t(data.size()));
    EXPECT_FALSE(image->NextFrame(1000)) << "a still image never moves";
  }
}

TEST(D2DImage, DataNoDecoderTakesStaysNotLoadedWithoutRaising) {
  // Plain text, SVG markup, and data with a correct PNG signature but a broken body, which gets
  // past a check of the first bytes.
  for (const std::string& text : {std::string("not an image at all"), std::string("<svg xmlns='x'/>"),
                                  std::string("\x89PNG\r\n\x1a\n broken")}) {
    const rtl::TRefPtr<THtImageDX> image = Loaded(rtl::TBytes(text.begin(), text.end()));
    EXPECT_FALSE(image->Loaded());
    EXPECT_FALSE(image->Image);
  }
}

// The frames last 100, 200 and 300 ms, and steps add up until the current frame's delay is
// reached. 60 is too short, 60 + 40 = 100 moves to frame 1; 150 + 50 = 200 moves to frame 2; 299 +
// 1 = 300 wraps to frame 0. Reaching the delay exactly is enough.
TEST(D2DImage, FramesAdvanceAfterTheirOwnDelaysAndWrap) {
  const rtl::TRefPtr<THtImageDX> image = Loaded(Fixture("gif-delays-10-20-30.gif"));
  ASSERT_TRUE(image->Loaded() && image->Animated);
  ASSERT_EQ(image->Frames.size(), 3u);
  EXPECT_EQ(image->FrameDelay(), 100);
  EXPECT_EQ(image->Frames[1].Delay, 200);
  const struct {
    int32_t Step;
    bool Moves;
    int32_t Frame;
  } steps[] = {{60, false, 0}, {40, true, 1}, {150, false, 1}, {50, true, 2}, {299, false, 2}, {1, true, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(image->NextFrame(step.Step), step.Moves);
    EXPECT_EQ(image->NewFrame, step.Frame);
  }
}

// By the GIF format, disposal 2 clears the frame's area to the background and 3 brings back what
// was there before the frame. The rectangles hold edges, not sizes: {10, 2, 18, 14} is 8 wide and
// 12 high.
TEST(D2DImage, FrameTableReadsPlaceDelayDisposalAndTransparency) {
  const rtl::TRefPtr<THtImageDX> image = Loaded(Fixture("gif-partial.gif"));
  ASSERT_EQ(image->Frames.size(), 7u);
  EXPECT_EQ(image->Frames[0].R, (rtl::TRect{5, 5, 15, 15}));
  EXPECT_EQ(image->Frames[2].R, (rtl::TRect{10, 2, 18, 14}));
  EXPECT_EQ(image->Frames[2].Disposal, 3);
  EXPECT_EQ(image->Frames[1].Disposal, 2);
  EXPECT_EQ(image->Frames[1].Delay, 50);
  EXPECT_TRUE(image->Frames[1].Transparent);
}

// The image is the logical screen with the first frame in its place, not the first frame's size.
TEST(D2DImage, AGifWhoseFirstFrameIsPartialTakesItsScreenSize) {
  const rtl::TBytes data = Fixture("gif-partial.gif");
  const rtl::TRefPtr<THtImageDX> image = Loaded(data);
  // The first frame covers only 10 x 10 pixels at (5, 5), so a size of 20 x 20 can only be the
  // screen's.
  EXPECT_EQ(image->Width, 20);
  EXPECT_EQ(image->Height, 20);
  std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(data);
  EXPECT_EQ(DifferingPixels(*image->Image->Pixels(), gif->SelectFrame(0)), 0);
}

// Composed frames equal gfx's own composition by the GIF rules, step by step, after skipped steps
// and across the wrap to the first frame.
TEST(D2DImage, ComposedFramesFollowTheDisposalRules) {
  for (const char* name : {"gif-full-clear.gif", "gif-partial.gif"}) {
    SCOPED_TRACE(name);
    const rtl::TBytes data = Fixture(name);
    const rtl::TRefPtr<THtImageDX> image = Loaded(data);
    std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(data);
    rtl::TRefPtr<d2d::TBitmapRenderTarget> target;
    // The target's size need not match the image's: gif-partial.gif is 20 x 20. ComposeFrame gets
    // it as the target to compose for, and the result is read from image->Bitmap.
    NewTarget(8, 8, target);
    const int32_t frames = gif->FrameCount();
    // One step at a time round the loop, then two and three at once (frames skipped between draws).
    for (const int32_t stride : {1, 2, 3}) {
      // One turn more than there are frames, so that even stride 1 crosses the wrap. The image is
      // not reset between strides: with seven frames and one frame per step, stride 1 ends on
      // frame 1 and stride 2 goes on with 3, 5, 0, 2, 4, 6, 1, 3.
      for (int32_t turn = 0; turn < frames + 1; ++turn) {
        for (int32_t s = 0; s < stride; ++s)
          image->NextFrame(1000);
        // Composed once per turn, after all its steps. Frames stepped over were not drawn, but
        // what they leave behind still belongs in the result, as a frame is laid over the outcome
        // of those before it.
        image->ComposeFrame(*target);
        SCOPED_TRACE(testing::Message() << "stride " << stride << " frame " << image->NewFrame);
        ASSERT_EQ(image->CurrentFrame, image->NewFrame);
        ASSERT_TRUE(image->Bitmap);
        // The expected frame is chosen by NewFrame and not counted here, so the comparison holds
        // however far the steps have moved.
        EXPECT_EQ(DifferingPixels(*image->Bitmap->Pixels(), gif->SelectFrame(image->NewFrame)), 0);
      }
    }
  }
}

// A bitmap belongs to the target it was made for, which Context records. Drawing on another target
// must make a new bitmap from the decoded image, with the same pixels.
TEST(D2DImage, MakeBitmapFollowsTheTargetItIsDrawnOn) {
  const rtl::TRefPtr<THtImageDX> image = Loaded(SmallPng());
  rtl::TRefPtr<d2d::TBitmapRenderTarget> first, second;
  image->MakeBitmap(NewTarget(4, 4, first));
  EXPECT_EQ(image->Context, first.Get());
  // Kept referenced so that the second bitmap cannot reuse its address and pass for the same one.
  const rtl::TRefPtr<d2d::TBitmap> made = image->Bitmap;
  image->MakeBitmap(NewTarget(4, 4, second));
  EXPECT_EQ(image->Context, second.Get());
  EXPECT_NE(image->Bitmap.Get(), made.Get());
  EXPECT_EQ(DifferingPixels(*image->Bitmap->Pixels(), *image->Image->Pixels()), 0);
}

TEST(D2DImage, AssignLoadsAGraphicOrPixelsAsPng) {
  gfx::TBitmap32 pixels(3, 2);
  gfx::Fill(pixels, {0, 0, 2, 2}, 0xFF20A040);
  // The translucent pixel shows that alpha survives the way through PNG.
  gfx::Fill(pixels, {2, 0, 3, 1}, 0x80FF0000);
  const rtl::TRefPtr<THtImageDX> image(new THtImageDX);
  image->Assign(pixels);
  ASSERT_TRUE(image->Loaded());
  EXPECT_EQ(image->Format, hifPNG);
  EXPECT_EQ(DifferingPixels(*image->Image->Pixels(), pixels), 0);

  vcl::TBitmap graphic(4, 3);
  gfx::Fill(graphic.Bitmap32(), {0, 0, 4, 3}, 0xFF0000FF);
  // Assigned to an image that is already loaded: the new graphic must replace the 3 x 2 picture,
  // size included.
  image->Assign(graphic);
  ASSERT_TRUE(image->Loaded());
  EXPECT_EQ(image->Width, 4);
  EXPECT_EQ(image->Image->Pixels()->Pixel(3, 2), 0xFF0000FFu);
}

// Unlike data no decoder takes, which is quietly left unloaded, data that was recognised but whose
// frame fails raises an exception. The number in the message is E_FAIL, 0x80004005, as a signed
// 32-bit integer.
TEST(D2DImage, AFrameThatFailsToDecodeRaisesWithItsCode) {
  d2d::InjectFault(d2d::TFaultPoint::GetFrame, d2d::E_FAIL);
  const rtl::TRefPtr<THtImageDX> image(new THtImageDX);
  try {
    image->OnLoaded(SmallPng());
    FAIL() << "no error";
  } catch (const vcl::EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), u"Invalid image. Error -2147467259");
  }
  // These tests have no fixture to reset the faults, so one left over could hit a later test.
  d2d::ClearFaults();
}

// --- Bitmaps ---------------------------------------------------------------------------------

TEST(D2DBitmap, CopiesOrBlendsOntoABitmapCanvas) {
  // The fill 0x80800000 has straight alpha, so its red is 128 * 128 / 255 = 64 (0x40) once
  // premultiplied. Over white that gives 64 + (255 - 128) = 191 (0xBF). With constant alpha 128
  // both red and alpha are halved again, to 32 and 64, and 32 + (255 - 64) = 223 (0xDF).
  const struct {
    uint8_t Alpha;
    bool Blend;
    rtl::TRectF R;
    uint32_t Expected;  // alpha and red of the target pixel at (1, 1), premultiplied
  } cases[] = {
      {255, false, {0, 0, 4, 4}, 0x80400000},  // exact size: copied, translucency and all
      {128, false, {0, 0, 4, 4}, 0xFFDF0000},  // constant alpha: half as strong over white
      {255, true, {0, 0, 4, 4}, 0xFFBF0000},   // blended over white
      {255, false, {0, 0, 8, 8}, 0xFFBF0000},  // another size: stretched and blended
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    THtBitmapDX bitmap(4, 4, true);
    bitmap.FillRect({0, 0, 4, 4}, 0x80800000);
    EXPECT_EQ(bitmap.BGColor, 0x80800000u);
    gfx::TBitmap32 canvas(8, 8);
    gfx::Fill(canvas, {0, 0, 8, 8}, 0xFFFFFFFF);
    bitmap.DrawOnCanvas(&canvas, c.R, c.Alpha, c.Blend);
    // The mask leaves red in bits 16 to 23, so 0x20000 allows a rounding difference of two levels.
    EXPECT_NEAR(double(canvas.Pixel(1, 1) & 0xFF0000), double(c.Expected & 0xFF0000), double(0x20000));
    // Alpha tells copying from blending: a copy puts 0x80 in place of the white's alpha, while
    // blending over opaque white keeps 0xFF.
    EXPECT_EQ(canvas.Pixel(1, 1) >> 24, c.Expected >> 24);
  }
  // Without alpha the bitmap has the 24-bit format.
  EXPECT_EQ(THtBitmapDX(2, 2, false).Bitmap.PixelFormat(), gfx::TPixelFormat::pf24bit);
}

// --- Paths -----------------------------------------------------------------------------------

std::unique_ptr<THtPathDX> NewPath() {
  // The class object creates the path through its base type, hence the cast; the unique_ptr then
  // owns it.
  return std::unique_ptr<THtPathDX>(static_cast<THtPathDX*>(THtPathDX::StaticClass().Create(false)));
}

rtl::TRectF Bounds(const THtPath& path, const THtMatrix* matrix = nullptr) {
  rtl::TRectF r;
  path.GetBounds(r, matrix);
  return r;
}

void ExpectBounds(const rtl::TRectF& r, float left, float top, float right, float bottom) {
  EXPECT_NEAR(r.Left, left, 0.05);
  EXPECT_NEAR(r.Top, top, 0.05);
  EXPECT_NEAR(r.Right, right, 0.05);
  EXPECT_NEAR(r.Bottom, bottom, 0.05);
}

// Asking for the geometry ends a path that has figures, so steps added after this call no longer
// reach it. The geometry is dereferenced unchecked: a path made without a device layer must not be
// passed.
bool Contains(const THtPathDX& path, float x, float y) {
  bool inside = false;
  d2d::Check(path.EndedGeometry()->FillContainsPoint({x, y}, nullptr, 0, inside));
  return inside;
}

TEST(D2DPath, FiguresBuildAsTheirStepsSay) {
  struct TCase {
    const char* Name;
    void (*Build)(THtPathDX&);
    rtl::TRectF Expected;
  };
  // Some bounds worked out: the second AddLine ignores (500, 500) and runs from (10, 0) to (10,
  // 20). The arc of -200 degrees lies on a circle of radius 40 round (50, 50); it starts at (90,
  // 50), passes the top and the left side and ends at 160 degrees, where y = 50 + 40 * sin(160°) =
  // 63.68. After the rectangle, the line to (100, 100) leaves the bounds at 15.
  const TCase cases[] = {
      {"lines", [](THtPathDX& p) { p.MoveTo(10, 10), p.LineTo(30, 10), p.LineTo(30, 40); }, {10, 10, 30, 40}},
      {"AddLine on a path goes on from its current point",
       [](THtPathDX& p) { p.AddLine(0, 0, 10, 0), p.AddLine(500, 500, 10, 20); },
       {0, 0, 10, 20}},
      {"a zero-width arc is a line to its corner",
       [](THtPathDX& p) { p.MoveTo(40, 40), p.AddArc(10, 5, 0, 30, 0, 90, 1); },
       {10, 5, 40, 40}},
      {"-200 degrees turn counter-clockwise as a large arc",
       [](THtPathDX& p) { p.AddArc(10, 10, 80, 80, 0, -200, 1); },
       {10, 10, 90, 63.68f}},
      {"a rectangle closes the geometry",
       [](THtPathDX& p) { p.AddRectangle(5, 5, 10, 10), p.LineTo(100, 100); },
       {5, 5, 15, 15}},
      {"a rounded rectangle replaces what came before",
       [](THtPathDX& p) { p.MoveTo(0, 0), p.LineTo(90, 90), p.AddRoundRect(20, 20, 10, 10, 3, 3); },
       {20, 20, 30, 30}},
      {"Béziers by threes from the second point",
       [](THtPathDX& p) {
         // The first point starts the curve and the next three make one segment. The fifth has no
         // two others to complete a segment and is dropped, or the bounds would reach down to 9.
         p.AddBeziers({{0, 0}, {0, 0}, {20, 0}, {20, 0}, {9, 9}});
       },
       {0, 0, 20, 0}},
      {"a line after a closed figure starts from that figure's start",
       [](THtPathDX& p) { p.MoveTo(10, 10), p.LineTo(20, 10), p.CloseFigure(), p.LineTo(10, 30); },
       {10, 10, 20, 30}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<THtPathDX> path = NewPath();
    c.Build(*path);
    EXPECT_FALSE(path->Empty());
    ExpectBounds(Bounds(*path), c.Expected.Left, c.Expected.Top, c.Expected.Right, c.Expected.Bottom);
  }
}

// Reading an empty path's bounds does not end it: figures added afterwards still count.
TEST(D2DPath, BoundsAreZeroWhenEmptyAndTakeTheMatrix) {
  std::unique_ptr<THtPathDX> path = NewPath();
  EXPECT_TRUE(path->Empty());
  ExpectBounds(Bounds(*path), 0, 0, 0, 0);
  path->MoveTo(1, 2);
  path->LineTo(3, 4);
  const std::unique_ptr<THtMatrix> doubled(THtMatrixDX::StaticClass().CreateScaled(2, 2));
  // The corners (1, 2) and (3, 4) are doubled to (2, 4) and (6, 8). The figure is there at all
  // only because the earlier reading of the empty path did not end it.
  ExpectBounds(Bounds(*path, doubled.get()), 2, 4, 6, 8);
  EXPECT_TRUE(path->AsString().empty());
}

// Two squares are drawn in the same direction, the second 10 inside the first. (20, 20) lies in
// both: two crossings make it outside by the alternate rule, and a winding number of 2 makes it
// inside by the winding rule. (5, 5) lies in the outer square alone and is inside either way.
TEST(D2DPath, FillModeDecidesTheNestedFigure) {
  for (const bool winding : {false, true}) {
    std::unique_ptr<THtPathDX> path = NewPath();
    path->SetFillModeWinding(winding);
    for (const float inset : {0.0f, 10.0f}) {
      path->MoveTo(inset, inset);
      path->LineTo(40 - inset, inset);
      path->LineTo(40 - inset, 40 - inset);
      path->LineTo(inset, 40 - inset);
      path->CloseFigure();
    }
    EXPECT_EQ(Contains(*path, 20, 20), winding);
    EXPECT_TRUE(Contains(*path, 5, 5));
    // As an SVG path's style decides it, after its geometry was ended to be measured.
    path->SetFillModeWinding(!winding);
    // The first Contains has already ended the geometry, so the new mode must take effect on a
    // path that can take no more figures.
    EXPECT_EQ(Contains(*path, 20, 20), !winding) << "set after the path ended";
    EXPECT_TRUE(Contains(*path, 5, 5));
  }
}

TEST(D2DPath, TheMirrorGetsEveryStepAndClearEmptiesIt) {
  std::unique_ptr<THtPathDX> path = NewPath();
  path->AddRectangle(0, 0, 10, 10);
  path->LineTo(50, 50);
  // This reference is read again after Clear(), which therefore has to empty the mirror in place
  // and not put another object there.
  THtCustomPath& mirror = *path->CustomPath();
  ASSERT_EQ(mirror.Recs.size(), 6u);  // a move and four lines, then the line the geometry no longer takes
  EXPECT_EQ(mirror.Recs.back().Kind, prLineTo);
  const std::unique_ptr<THtPath> clone(path->Clone());
  EXPECT_EQ(clone->CustomPath()->Recs.size(), 6u);
  // The clone shares the geometry object with the original and does not rebuild it.
  EXPECT_EQ(static_cast<THtPathDX&>(*clone).Geometry.Get(), path->Geometry.Get());
  path->Clear();
  EXPECT_TRUE(path->Empty());
  EXPECT_TRUE(mirror.Recs.empty()) << "a cleared path must not print its old figures";
  // The rectangle had closed the geometry to further steps; after Clear() the path takes figures
  // again, and the bounds hold the new line only.
  path->MoveTo(1, 1);
  path->LineTo(2, 2);
  ExpectBounds(Bounds(*path), 1, 1, 2, 2);
}

// A rotated SVG arc is drawn as a transformed path appended to the path: it must reach the screen.
TEST(D2DPath, RotatedSvgArcsDrawAsLibrsvgDrawsThem) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is missing";
  // The ends are 80 apart, too far for radii of 40 and 20 turned by 30 degrees: (34.64 / 40)² +
  // (20 / 20)² = 1.75, which is above 1. SVG then enlarges both radii by the square root of 1.75,
  // to about 52.9 and 26.5, so the arc tests that rule as well as the rotation.
  const char* data = "M10 50 A40 20 30 0 1 90 50";
  std::unique_ptr<THtPathDX> path = NewPath();
  path->Parse(rtl::UTF8Decode(data), &THtMatrixDX::StaticClass());
  rtl::TRefPtr<d2d::TBitmapRenderTarget> target;
  NewTarget(100, 100, target);
  rtl::TRefPtr<d2d::TSolidColorBrush> brush;
  // Opaque black is also SVG's default fill, so alpha alone tells how far a pixel is covered in
  // both pictures.
  d2d::Check(target->CreateSolidColorBrush({0, 0, 0, 1}, nullptr, brush));
  target->BeginDraw();
  target->FillGeometry(*path->EndedGeometry(), *brush);
  d2d::Check(target->EndDraw());
  rtl::TRefPtr<d2d::TBitmap> drawn;
  d2d::Check(target->GetBitmap(drawn));

  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string svg = (folder / "vexo_d2d_path_arc.svg").string();
  const std::string png = (folder / "vexo_d2d_path_arc.png").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before rsvg-convert reads it.
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><path d='" << data
                     << "'/></svg>";
  ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + svg + "'").c_str()), 0);
  std::ifstream file(png, std::ios::binary);
  // The extra parentheses round the first argument keep this from being parsed as a function
  // declaration.
  const rtl::TBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::unique_ptr<gfx::TBitmap32> reference = gfx::DecodePngBitmap(bytes);
  ASSERT_TRUE(reference);
  const gfx::TBitmap32& ours = *drawn->Pixels();
  // A pixel clearly in on one side is at least partly in on the other within one pixel.
  int32_t far = 0, covered = 0;
  // Clamping lets the search below step over the edge: a neighbour at -1 or 100 reads the border
  // pixel instead.
  const auto alpha = [](const gfx::TBitmap32& b, int x, int y) {
    return int(b.Pixel(std::clamp(x, 0, 99), std::clamp(y, 0, 99)) >> 24);
  };
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // Counts the pixels more than half covered, so that two empty pictures cannot pass as equal.
      covered += alpha(ours, x, y) > 128;
      if (std::abs(alpha(ours, x, y) - alpha(*reference, x, y)) < 128) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = std::abs(alpha(ours, x, y) - alpha(*reference, x + dx, y + dy)) < 128;
      // Counted only when none of the nine reference pixels round this one is within 128 of it. If
      // ours is 255 where the reference has 0 but 200 next to it, the difference of 55 makes it
      // near, so edges may be smoothed differently.
      far += !near;
    }
  EXPECT_GT(covered, 200);
  EXPECT_EQ(far, 0);
}

TEST(D2DPath, AppendedPathsJoinTheOpenFigureAndLeaveTheirEndOpen) {
  std::unique_ptr<THtPathDX> tail = NewPath();
  tail->MoveTo(50, 0);
  tail->LineTo(50, 50);
  std::unique_ptr<THtPathDX> path = NewPath();
  path->MoveTo(0, 0);
  path->LineTo(10, 0);
  // The tail's starting point is joined by a line from (10, 0) and does not begin a figure of its
  // own. Its last point, (50, 50), becomes the current point from which the next LineTo goes on.
  path->AddPath(*tail);
  path->LineTo(0, 50);
  path->CloseFigure();
  // One figure (0,0) (10,0) (50,0) (50,50) (0,50): its inside holds a point left of the tail.
  EXPECT_TRUE(Contains(*path, 30, 25));
  ExpectBounds(Bounds(*path), 0, 0, 50, 50);
}

TEST(D2DPath, TransformMapsTheGeometryAndClosesIt) {
  std::unique_ptr<THtPathDX> path = NewPath();
  path->MoveTo(0, 0);
  path->LineTo(10, 10);
  // The last two numbers are the shift: (0, 0) goes to (100, 50) and (10, 10) to (110, 60).
  const std::unique_ptr<THtMatrix> shift(THtMatrixDX::StaticClass().Create(1, 0, 0, 1, 100, 50));
  path->Transform(*shift);
  // Comes after the transform and so no longer reaches the geometry; otherwise the bounds would
  // extend to 500.
  path->LineTo(500, 500);
  ExpectBounds(Bounds(*path), 100, 50, 110, 60);
}

// Without a device layer the engine's paths still build (for print and the other back-ends) and
// draw nothing.
TEST(D2DPath, WithoutADeviceLayerOnlyTheMirrorIsKept) {
  // Drops a helper left by earlier tests, as the faults below only work on a new creation. Both
  // drivers must fail, since WARP would otherwise stand in for the hardware.
  FinalizeDeviceLayer();
  d2d::InjectFault(d2d::TFaultPoint::CreateHardwareDevice, d2d::E_FAIL);
  d2d::InjectFault(d2d::TFaultPoint::CreateWarpDevice, d2d::E_FAIL);
  std::unique_ptr<THtPathDX> path = NewPath();
  // Cleared once the path exists: the steps that follow run without faults and there is still no
  // geometry, so having none was settled when the path was created.
  d2d::ClearFaults();
  path->MoveTo(0, 0);
  path->LineTo(10, 10);
  EXPECT_FALSE(path->EndedGeometry());
  ExpectBounds(Bounds(*path), 0, 0, 0, 0);
  // One move and one line: the mirror records the steps even where no geometry takes them.
  EXPECT_EQ(path->CustomPath()->Recs.size(), 2u);
  FinalizeDeviceLayer();
}

}  // namespace
}  // namespace vexo
