// The Direct2D canvas drawing small scenes on memory bitmaps and headless windows; pixels are read
// back exactly, with antialiasing off where edges matter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "d2d_test_objects.h"
#include "pixel_compare.h"
#include "vexo/d2d/support.h"
#include "vexo/gdi/dc.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view.h"
#include "vexo/win/paint.h"
#include "window_fixture.h"

namespace vexo::dxcanvas_test {
namespace {

using d2d::TFaultPoint;
using tests::DX;
using tests::kBlue;
using tests::kRed;
using tests::kWhite;
using tests::Pen;
using tests::Solid;

// The path is made by the given canvas class's own path class, so a test can also build one that
// the Direct2D canvas does not take as its own. The caller owns the result.
std::unique_ptr<THtPath> RectPath(const THtCanvasClass& Class, float x, float y, float w, float h) {
  std::unique_ptr<THtPath> path(Class.PathClass()->Create(true));
  path->AddRectangle(x, y, w, h);
  return path;
}

// One row of pixels as text: '#' for Color, '.' for anything else.
std::string Row(const gfx::TBitmap32& Bitmap, int32_t y, int32_t From, int32_t To, uint32_t Color) {
  // From is included and To is not, so the text has To - From characters: for 8 to 16 the first
  // character is x 8 and the last x 15. The comparison is exact, alpha included, so a blended edge
  // pixel counts as '.'.
  std::string row;
  for (int32_t x = From; x < To; ++x)
    row += Bitmap.Pixel(x, y) == Color ? '#' : '.';
  return row;
}

// Each test starts on a machine that has everything, with a new device layer, and leaves it so.
class D2DCanvasTest : public ::testing::Test {
 protected:
  D2DCanvasTest() : Target(40, 40) {}
  void SetUp() override { ResetMachine(); }
  void TearDown() override { ResetMachine(); }
  // The tests that change the support settings drop the device layer first too, so that the next
  // scene builds its devices under the new settings instead of using ones made before. TearDown
  // runs before the fixture's members are destroyed, so fCanvas is still alive when the layer
  // goes.
  static void ResetMachine() {
    FinalizeDeviceLayer();
    d2d::ClearFaults();
    d2d::SetSupport({});
  }

  // The canvas is made on first use, after SetUp has reset the layer, and is then kept for the
  // rest of the test. Tests with several scenes therefore also check that one canvas starts clean
  // after a scene that ended, failed or left clips behind. The cast relies on DX() creating a
  // THtCanvasDX.
  THtCanvasDX& Canvas() {
    if (!fCanvas) fCanvas.reset(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(&Target)));
    return *fCanvas;
  }
  // A scene over the whole bitmap, aliased, filled white.
  void Begin(float Scale = 1, float OffsetX = 0, float OffsetY = 0) {
    // Scale comes first in Begin but last in BeginScene, so Begin(2, 3, 4) is scale 2 and offset
    // (3, 4).
    Canvas().BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, OffsetX, OffsetY, Scale);
    Canvas().SetSmoothingMode(false);
    // The rectangle runs from -1000 to 2000 both ways, far enough to cover the 40 by 40 bitmap
    // under the offsets and scales the tests pass.
    Canvas().FillRectangle(*Solid(DX(), kWhite), -1000, -1000, 3000, 3000);
  }
  // As the rectangle overshoots the bitmap on every side even after the moves and turns used here,
  // what ends up coloured shows the clip in force and nothing else.
  void FillAll(uint32_t Color) { Canvas().FillRectangle(*Solid(DX(), Color), -1000, -1000, 3000, 3000); }
  uint32_t Pixel(int32_t x, int32_t y) const { return Target.Pixel(x, y); }

  // Declared before fCanvas, so it is destroyed after the canvas that was given its address.
  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvasDX> fCanvas;
};

// --- The class -------------------------------------------------------------------------------

TEST(D2DCanvasClass, AnswersItsFlagsAndCompanions) {
  const THtCanvasClass& meta = DX();
  // The whole set is compared, so a flag that is added fails here just as a missing one does.
  EXPECT_EQ(meta.GetFlags(), (THtCanvasFlags{hcfCacheTextWidth, hcfScaleCanvasDrawing, hcfSupportsTextLayouts,
                                             hcfSupportsSimpleLayouts, hcfFullRepaint}));
  // Class objects are compared by address. Matrix, path, image, bitmap, font and print canvas have
  // Direct2D classes of their own, while brush, pen and page are the common ones.
  EXPECT_EQ(meta.MatrixClass(), &THtMatrixDX::StaticClass());
  EXPECT_EQ(meta.PathClass(), &THtPathDX::StaticClass());
  EXPECT_EQ(meta.ImageClass(), &THtImageDX::StaticClass());
  EXPECT_EQ(meta.BitmapClass(), &THtBitmapDX::StaticClass());
  EXPECT_EQ(meta.BrushClass(), &THtBrush::StaticClass());
  EXPECT_EQ(meta.PenClass(), &THtPen::StaticClass());
  EXPECT_EQ(meta.PageClass(), &THtPage::StaticClass());
  EXPECT_EQ(meta.PrintCanvasClass(), &THtMetaCanvasDX::StaticClass());
  EXPECT_EQ(meta.FontClass(), &THtFontDX::StaticClass());
  EXPECT_TRUE(THtCanvasDX::IsDirectXSupported());

  gfx::TBitmap32 target(4, 4);
  std::unique_ptr<THtCanvas> canvas(meta.CreateFromCanvas(&target));
  EXPECT_TRUE(dynamic_cast<THtMatrixDX*>(canvas->RootMatrix.get()));
  try {
    // A screen canvas refuses to print whatever it is given; the document here is null and the
    // exception still is the one with this message.
    canvas->Print(nullptr, u"title");
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Use HtDefaultCanvasClass.PrintCanvasClass for creating print documents");
  }
}

TEST(D2DCanvasClass, PointInPathIsTheFillHitTestWithinTwoPixels) {
  // The square spans 10 to 30. At y 20, x 9 and x 8.5 lie 1 and 1.5 outside its left edge and
  // still hit; x 7 lies 3 outside and misses.
  const std::unique_ptr<THtPath> path = RectPath(DX(), 10, 10, 20, 20);
  const struct {
    float X, Y;
    bool Inside;
  } cases[] = {{20, 20, true}, {9, 20, true}, {8.5f, 20, true}, {7, 20, false}, {40, 40, false}};
  for (const auto& c : cases)
    EXPECT_EQ(DX().PointInPath(c.X, c.Y, *path), c.Inside) << c.X << "," << c.Y;
  // The point is well inside and the shape is the same, so the answer is false only because the
  // path belongs to the GDI+ canvas class.
  EXPECT_FALSE(DX().PointInPath(20, 20, *RectPath(THtCanvasGP::StaticClass(), 10, 10, 20, 20)));
}

// The answer is kept for the process: a machine without Direct2D needs a process of its own.
TEST(D2DCanvasClassDeathTest, AnUnsupportedProcessDrawsNothing) {
  // In this style the child process starts the test program afresh and runs just this test, so it
  // does not inherit an answer that the parent has already worked out. A plain fork would copy it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child and reports through its exit code: 0 only if Direct2D is
  // unsupported and the pixel is still 0. The support settings changed there do not reach the
  // other tests, and an exception or a return without exit fails the expectation.
  EXPECT_EXIT(
      {
        FinalizeDeviceLayer();
        d2d::SetSupport({.HardwareDevice = false, .SoftwareDevice = false});
        gfx::TBitmap32 target(8, 8);
        std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(&target));
        canvas->BeginScene({0, 0, 8, 8}, {0, 0, 8, 8}, 0, 0, 1);
        canvas->SaveState();
        canvas->IntersectClip(rtl::TRectF{0, 0, 4, 4});
        canvas->FillRectangle(*Solid(DX(), kRed), 0, 0, 8, 8);
        canvas->RestoreState();
        canvas->EndScene();
        std::exit(!THtCanvasDX::IsDirectXSupported() && target.Pixel(1, 1) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(D2DCanvasTest, WithoutATargetNothingIsDrawnAndNothingFails) {
  rtl::TObject other;
  // Two kinds of missing target are tried: an object that is neither bitmap, device context nor
  // canvas, and null. The casts give the list one element type.
  for (const rtl::TObject* object :
       {static_cast<const rtl::TObject*>(&other), static_cast<const rtl::TObject*>(nullptr)}) {
    std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(object));
    canvas->BeginScene({0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 1);
    canvas->SaveState();
    canvas->IntersectClip(*RectPath(DX(), 0, 0, 5, 5));
    canvas->FillRectangle(*Solid(DX(), kRed), 0, 0, 10, 10);
    canvas->DrawLine(*Pen(DX(), kRed, 1), 0, 0, 10, 10);
    canvas->RestoreState();
    canvas->EndScene();
    // Without a target there is no open scene that a frame's canvas could draw into.
    EXPECT_EQ(canvas->NestedSceneTarget(), nullptr);
  }
  // Outside a scene.
  Canvas().FillRectangle(*Solid(DX(), kRed), 0, 0, 10, 10);
  // Here the canvas does have a bitmap, but BeginScene has not been called, so the calls fall away
  // and the pixel keeps its initial 0.
  Canvas().DrawRectangle(*Pen(DX(), kRed, 1), 0, 0, 10, 10);
  EXPECT_EQ(Pixel(1, 1), 0u);
}

// --- Scenes ----------------------------------------------------------------------------------

TEST_F(D2DCanvasTest, SceneOffsetAndScaleMoveDrawing) {
  Begin(2, 3, 4);  // p -> (p + (3, 4)) * 2
  Canvas().FillRectangle(*Solid(DX(), kRed), 0, 0, 2, 2);
  Canvas().EndScene();
  // The 2 by 2 square lands on (6, 8) to (10, 12): the first two pixels are its opposite corners,
  // the other two lie just outside. Had the offset been added after scaling, it would start at (3,
  // 4).
  EXPECT_EQ(Pixel(6, 8), kRed);
  EXPECT_EQ(Pixel(9, 11), kRed);
  EXPECT_EQ(Pixel(10, 12), kWhite);
  EXPECT_EQ(Pixel(5, 8), kWhite);
}

TEST_F(D2DCanvasTest, ADCSceneDrawsIntoItsClipOfALargerBitmapOnly) {
  // Blue marks what the scene must leave alone, as white and red come only from the scene.
  gfx::Fill(Target, {0, 0, 40, 40}, kBlue);
  // The view port is the whole bitmap; the scene covers (10, 10)-(30, 30).
  Canvas().BeginScene({0, 0, 40, 40}, {10, 10, 30, 30}, 0, 0, 1);
  EXPECT_FALSE(Canvas().IsDeviceContext);
  // The target's own origin is the clip's corner, so RootOffset holds (10, 10) and is taken off
  // while drawing. Coordinates still count from the view port: the red square given at 12 must
  // show at 12 on the bitmap.
  EXPECT_EQ(Canvas().RootOffset, (rtl::TPointF{10, 10}));
  Canvas().SetSmoothingMode(false);
  FillAll(kWhite);
  Canvas().FillRectangle(*Solid(DX(), kRed), 12, 12, 2, 2);
  Canvas().EndScene();
  // Blue remains at x 8, 9, 30 and 31, which leaves the twenty columns of the clip. The next row
  // of text starts at 8 as well, so its fifth and sixth characters are x 12 and 13.
  EXPECT_EQ(Row(Target, 12, 8, 32, kBlue), "##....................##");
  EXPECT_EQ(Row(Target, 12, 8, 16, kRed), "....##..");
  EXPECT_EQ(Pixel(20, 9), kBlue);
  EXPECT_EQ(Pixel(20, 30), kBlue);
  EXPECT_EQ(Pixel(29, 29), kWhite);
}

TEST_F(D2DCanvasTest, ACanvasOnADeviceContextDrawsIntoItsBitmap) {
  // Declared before the canvas, so the device context outlives the canvas drawing through it.
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(Target);
  std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(dc.get()));
  canvas->BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, 0, 0, 1);
  canvas->SetSmoothingMode(false);
  canvas->FillRectangle(*Solid(DX(), kRed), 5, 5, 10, 10);
  canvas->EndScene();
  EXPECT_EQ(Pixel(5, 5), kRed);
  // This scene has no white background, so a pixel outside the red square still reads 0.
  EXPECT_EQ(Pixel(15, 15), 0u);
}

TEST_F(D2DCanvasTest, ABindThatAsksForANewTargetGetsOneAndOtherFailuresRaise) {
  // Holding a reference keeps the first target's memory in use, so the replacement cannot get the
  // same address and make the comparison below meaningless.
  const rtl::TRefPtr<d2d::TDCRenderTarget> first = D2DHelper().DCRenderTarget();
  // The fault strikes one bind. The canvas answers it by fetching a new target from the helper and
  // binding again, which succeeds, so Begin does not throw.
  d2d::InjectFault(TFaultPoint::BindDC, d2d::D2DERR_RECREATE_TARGET);
  Begin();
  EXPECT_NE(Canvas().FContext.Get(), first.Get());
  EXPECT_EQ(Canvas().FContext.Get(), D2DHelper().DCRenderTarget().Get());
  Canvas().FillRectangle(*Solid(DX(), kRed), 0, 0, 5, 5);
  Canvas().EndScene();
  EXPECT_EQ(Pixel(2, 2), kRed);

  // The first round fails once with a code that asks for no new target, so there is no second
  // attempt. The second round fails twice with the recreate code, so the one retry fails as well.
  // In both cases the caller gets the code that BindDC returned.
  for (const int32_t times : {1, 2}) {
    const d2d::HRESULT code = times == 2 ? d2d::D2DERR_RECREATE_TARGET : d2d::E_FAIL;
    d2d::InjectFault(TFaultPoint::BindDC, code, times);
    try {
      Canvas().BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, 0, 0, 1);
      ADD_FAILURE() << "no error";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), code);
    }
    // A scene that could not start leaves no context behind, so later drawing calls are ignored
    // and the next BeginScene starts over.
    EXPECT_FALSE(Canvas().FContext);
  }
}

TEST_F(D2DCanvasTest, AFailedEndDrawReachesTheCallerAndTheNextSceneDraws) {
  Begin();
  Canvas().SaveState();
  // The state and its clip are left open on purpose: the failing EndScene has to drop them too.
  // The later square at (20, 20) lies outside this clip and would not show if it survived.
  Canvas().IntersectClip(rtl::TRectF{0, 0, 10, 10});
  d2d::InjectFault(TFaultPoint::EndDraw, d2d::D2DERR_RECREATE_TARGET);
  try {
    Canvas().EndScene();
    FAIL() << "no error";
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), d2d::D2DERR_RECREATE_TARGET);
  }
  EXPECT_FALSE(Canvas().FContext);
  Begin();
  Canvas().FillRectangle(*Solid(DX(), kRed), 20, 20, 5, 5);
  EXPECT_NO_THROW(Canvas().EndScene());
  EXPECT_EQ(Pixel(22, 22), kRed);
}

TEST_F(D2DCanvasTest, ASceneOnTheCallersTargetIsPlacedAgainstItsClipAndEndsWhateverIsPushed) {
  rtl::TObject none;
  // The canvas is made on an object it cannot draw on, so it has no target of its own and draws on
  // the context assigned below.
  std::unique_ptr<THtCanvasDX> canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(&none)));
  const rtl::TRefPtr<d2d::TBitmapRenderTarget> page(new d2d::TBitmapRenderTarget(
      {20, 20}, {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED}));
  // The context has to be set before BeginScene2, which uses the caller's target instead of
  // finding one. The canvas shares it; page keeps it alive after the scene for reading.
  canvas->FContext = page;
  // The origin is the view port's corner less the clip's, (5, 5), plus the offset (1, 0), so (6,
  // 5). The unit stays one pixel: the 2 by 2 square covers x 6 and 7 in row 5, where scale 3 would
  // have made it six wide.
  canvas->BeginScene2({10, 10, 30, 30}, {5, 5, 25, 25}, 1, 0, 3);  // the scale given is not used
  canvas->SetSmoothingMode(false);
  canvas->IntersectClip(rtl::TRectF{0, 0, 10, 10});
  canvas->FillRectangle(*Solid(DX(), kRed), 0, 0, 2, 2);
  // Direct2D reports an error at EndDraw if pushed clips have not been popped. The clip above was
  // pushed without SaveState, so ending without an error shows that the scene popped it itself.
  EXPECT_NO_THROW(canvas->EndScene2());
  EXPECT_FALSE(canvas->FContext);
  rtl::TRefPtr<d2d::TBitmap> pixels;
  ASSERT_EQ(page->GetBitmap(pixels), d2d::S_OK);
  EXPECT_EQ(Row(*pixels->Pixels(), 5, 4, 10, kRed), "..##..");
}

// --- Scenes on windows -----------------------------------------------------------------------

class D2DWindowSceneTest : public D2DCanvasTest {
 protected:
  // The holder goes into the caller's list and only the handle is returned, so the window lives as
  // long as the list. The fixture's list keeps its windows until the test object is destroyed.
  static win::HWND NewWindow(std::vector<std::unique_ptr<win::test::TWindowHolder>>& Holders) {
    Holders.push_back(std::make_unique<win::test::TWindowHolder>(
        win::CreateWindowEx(win::test::WindowAt(0, 0, 40, 30, {}))));
    return Holders.back()->Get();
  }
  // Paints the window's client buffer through a new canvas; answers whether the scene took the
  // swap chain.
  static bool Paint(win::HWND Window, const rtl::TRect& ViewPort, const rtl::TRect& Clip,
                    const std::function<void(THtCanvas&)>& Draw = {}) {
    const win::TWindowBuffer buffer = win::GetDC(Window);
    // A new canvas is used for each painting, so whatever persists from one to the next, such as
    // the swap chain, is held by D2DHelper() and not by a canvas.
    std::unique_ptr<THtCanvasDX> canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(buffer.Bitmap)));
    canvas->BeginScene(ViewPort, Clip, 0, 0, 1);
    // Read while the scene is open, since it describes the target that this scene took. If
    // EndScene throws, the caller gets the exception and no answer.
    const bool swapChain = canvas->IsDeviceContext;
    if (Draw) Draw(*canvas);
    canvas->EndScene();
    return swapChain;
  }
  // White covers the whole client area, so no pixel depends on what the buffer held before. The
  // red rectangle contains (5, 5), and (27, 9) is the middle of the ellipse, the points the tests
  // read.
  static void Shapes(THtCanvas& G) {
    G.SetSmoothingMode(false);
    G.FillRectangle(*Solid(DX(), kWhite), 0, 0, 40, 30);
    G.FillRectangle(*Solid(DX(), kRed), 3, 4, 10, 8);
    G.DrawLine(*Pen(DX(), kBlue, 2), 0, 20, 40, 20);
    G.FillEllipse(*Solid(DX(), kBlue), 20, 2, 14, 14);
  }
  std::vector<std::unique_ptr<win::test::TWindowHolder>> Windows;
};

TEST_F(D2DWindowSceneTest, TheSwapChainIsTakenOnlyForTheWholeClientAreaFromItsCorner) {
  const win::HWND window = NewWindow(Windows);
  // The client area is 40 by 30. The clip is judged by its size, so one of client size placed at
  // (5, 5) still gets the chain, while the view port is judged by its corner: the right size
  // starting at y 5 is refused.
  const struct {
    const char* Case;
    rtl::TRect ViewPort;
    rtl::TRect Clip;
    bool SwapChain;
  } cases[] = {
      {"whole client area", {0, 0, 40, 30}, {0, 0, 40, 30}, true},
      {"client size elsewhere", {0, 0, 40, 30}, {5, 5, 45, 35}, true},
      {"smaller clip", {0, 0, 40, 30}, {0, 0, 20, 30}, false},
      {"view port not at the corner", {0, 5, 40, 35}, {0, 0, 40, 30}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Paint(window, c.ViewPort, c.Clip), c.SwapChain) << c.Case;

  // The bitmap has the same size as the window's client area, so only the missing window can make
  // the answer false.
  gfx::TBitmap32 notAWindow(40, 30);
  std::unique_ptr<THtCanvasDX> canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(&notAWindow)));
  canvas->BeginScene({0, 0, 40, 30}, {0, 0, 40, 30}, 0, 0, 1);
  EXPECT_FALSE(canvas->IsDeviceContext) << "a bitmap of no window";
  canvas->EndScene();

  // The layer already has a device context from the paintings above. It is dropped so that the
  // next scene builds one without Direct2D 1.1 and has to use the DC target.
  FinalizeDeviceLayer();
  d2d::SetSupport({.Direct2D11 = false});
  EXPECT_FALSE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30})) << "no device context";
}

TEST_F(D2DWindowSceneTest, SwapChainAndDCScenesShowTheSamePixels) {
  const win::HWND window = NewWindow(Windows);
  ASSERT_TRUE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}, Shapes));
  const std::unique_ptr<gfx::TBitmap32> presented = win::CaptureWindow(window);
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->Pixel(5, 5), kRed);
  EXPECT_EQ(presented->Pixel(27, 9), kBlue);

  FinalizeDeviceLayer();
  d2d::SetSupport({.Direct2D11 = false});
  // The window's buffer is emptied first, so that nothing left from the swap chain scene can pass
  // for output of the DC scene.
  gfx::Fill(*win::GetDC(window).Bitmap, {0, 0, 40, 30}, 0);
  // The test would compare the chain with itself if this scene took it too, so it stops here in
  // that case.
  ASSERT_FALSE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}, Shapes));
  const std::unique_ptr<gfx::TBitmap32> drawn = win::CaptureWindow(window);
  // Differences are counted over all 1200 pixels, so a failure tells how far the two ways are
  // apart.
  int32_t differing = 0;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      differing += presented->Pixel(x, y) != drawn->Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(D2DWindowSceneTest, TheChainIsMadeAgainOnlyWhenTheWindowOrTheSceneChanges) {
  const win::HWND a = NewWindow(Windows);
  const win::HWND b = NewWindow(Windows);
  // Chains are held, so a new one cannot take the place of a freed one.
  const auto chainAfterPainting = [](win::HWND Window, int32_t Width) {
    EXPECT_TRUE(Paint(Window, {0, 0, Width, 30}, {0, 0, 40, 30}));
    return D2DHelper().FSwapChain;
  };
  const rtl::TRefPtr<d2d::TSwapChain> first = chainAfterPainting(a, 40);
  EXPECT_EQ(first->OutputWindow(), a);
  EXPECT_EQ(chainAfterPainting(a, 40).Get(), first.Get());
  const rtl::TRefPtr<d2d::TSwapChain> second = chainAfterPainting(b, 40);
  EXPECT_NE(second.Get(), first.Get());
  EXPECT_EQ(second->OutputWindow(), b);
  // Returning to the first window makes a chain again: the helper keeps one, for the window
  // painted last, and not one for each window.
  const rtl::TRefPtr<d2d::TSwapChain> third = chainAfterPainting(a, 40);
  EXPECT_NE(third.Get(), second.Get());
  EXPECT_EQ(third->OutputWindow(), a);
  // Window and clip are as before; widening the view port from 40 to 50 is enough to replace the
  // chain.
  EXPECT_NE(chainAfterPainting(a, 50).Get(), third.Get()) << "a new scene rectangle";
}

TEST_F(D2DWindowSceneTest, AWindowSceneAfterAnotherTargetOfTheDeviceContextDrawsIntoTheWindow) {
  const win::HWND window = NewWindow(Windows);
  ASSERT_TRUE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}));
  // A page image takes the device context meanwhile.
  rtl::TRefPtr<d2d::TBitmap1> page;
  D2DHelper().CreateMemoryBitmap(10, 10, page);
  // The chain from the first painting still fits the window, so it can be kept, but it is no
  // longer the device context's target. The scene has to select it again each time; otherwise the
  // shapes would land in the page bitmap.
  D2DHelper().DeviceContext()->SetTarget(page.Get());
  ASSERT_TRUE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}, Shapes));
  EXPECT_EQ(win::CaptureWindow(window)->Pixel(5, 5), kRed);
}

TEST_F(D2DWindowSceneTest, AFailedPresentReachesTheCallerAndTheNextSceneMakesANewChain) {
  const win::HWND window = NewWindow(Windows);
  ASSERT_TRUE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}));
  // The reference stops the address from being reused, so the comparison at the end tells the
  // chains apart reliably.
  const rtl::TRefPtr<d2d::TSwapChain> lost = D2DHelper().FSwapChain;
  // The fault is injected into EndDraw of the next scene. Its code reaches the caller unchanged,
  // and the chain that was in use is given up even though window and size stay the same.
  d2d::InjectFault(TFaultPoint::EndDraw, d2d::D2DERR_RECREATE_TARGET);
  try {
    Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30});
    FAIL() << "no error";
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), d2d::D2DERR_RECREATE_TARGET);
  }
  ASSERT_TRUE(Paint(window, {0, 0, 40, 30}, {0, 0, 40, 30}, Shapes));
  EXPECT_NE(D2DHelper().FSwapChain.Get(), lost.Get());
  EXPECT_EQ(win::CaptureWindow(window)->Pixel(5, 5), kRed);
}

// --- State and clips -------------------------------------------------------------------------

TEST_F(D2DCanvasTest, RestoreStatePopsExactlyWhatItsStatePushed) {
  Begin();
  Canvas().SaveState();
  Canvas().IntersectClip(rtl::TRectF{0, 0, 30, 40});
  Canvas().SaveState();
  Canvas().IntersectClip(rtl::TRectF{10, 0, 40, 40});
  // The inner state holds a rectangle clip and a path clip, which leave x 10 to 20 between them,
  // and a move. One RestoreState has to undo all three; a clip left over would show as a red run
  // shorter than 30.
  Canvas().IntersectClip(*RectPath(DX(), 0, 0, 20, 40));
  Canvas().TranslateTransform(5, 0);
  Canvas().RestoreState();
  // The inner clips and the move are gone, the outer clip stays.
  FillAll(kRed);
  Canvas().RestoreState();
  Canvas().EndScene();
  EXPECT_EQ(Row(Target, 5, 0, 40, kRed), std::string(30, '#') + std::string(10, '.'));
}

TEST_F(D2DCanvasTest, RestoreWithoutSaveChangesNothing) {
  Begin();
  Canvas().IntersectClip(rtl::TRectF{0, 0, 20, 40});
  // The move comes after the clip, so the clip stays at 0 to 20 while the square shifts to 2 to
  // 42. Red is therefore x 2 to 19, eighteen pixels. Had RestoreState dropped the move or the
  // clip, the run would start at 0 or pass 20.
  Canvas().TranslateTransform(2, 0);
  EXPECT_NO_THROW(Canvas().RestoreState());
  Canvas().FillRectangle(*Solid(DX(), kRed), 0, 0, 40, 40);
  EXPECT_NO_THROW(Canvas().EndScene()) << "the clip pushed without a state is popped by the scene";
  EXPECT_EQ(Row(Target, 5, 0, 24, kRed), "..##################....");
}

// Pixel tables of row 20 after clipping as the named case does, then filling red.
TEST_F(D2DCanvasTest, PathClipsNestAndKeepTheirOwnStates) {
  const struct {
    const char* Case;
    std::function<void(THtCanvasDX&)> Clip;
    std::string Row20;  // x 0..39
  } cases[] = {
      {"an inner save and restore keeps the outer path clip",
       [](THtCanvasDX& G) {
         // If the inner restore also took the path clip, the whole row would be red; if it left
         // the rectangle, red would start at x 5.
         G.SaveState();
         G.IntersectClip(*RectPath(DX(), 0, 0, 20, 40));
         G.SaveState();
         G.IntersectClip(rtl::TRectF{5, 0, 40, 40});
         G.RestoreState();
       },
       std::string(20, '#') + std::string(20, '.')},
      {"a second path clip intersects the first",
       [](THtCanvasDX& G) {
         G.SaveState();
         G.IntersectClip(*RectPath(DX(), 0, 0, 20, 40));
         // The path spans x 10 to 40 and the first one 0 to 20, so what they share is 10 to 20.
         G.IntersectClip(*RectPath(DX(), 10, 0, 30, 40));
       },
       std::string(10, '.') + std::string(10, '#') + std::string(20, '.')},
      {"a path clip reaches left of and above the origin in use",
       [](THtCanvasDX& G) {
         // The path starts at -15 and is 10 wide and 30 high, so after the move it covers x 5 to
         // 15 and y 5 to 35. A clip area that began at the moved origin would lose all of it.
         G.TranslateTransform(20, 20);
         G.IntersectClip(*RectPath(DX(), -15, -15, 10, 30));
       },
       std::string(5, '.') + std::string(10, '#') + std::string(25, '.')},
      {"a clip pushed without a state",
       [](THtCanvasDX& G) { G.IntersectClip(*RectPath(DX(), 30, 0, 10, 40)); },
       std::string(30, '.') + std::string(10, '#')},
  };
  // The cases share one canvas and some leave states or clips open. EndScene must clear them, or
  // they would cut the white background and the result of the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Begin();
    c.Clip(Canvas());
    Canvas().SetSmoothingMode(false);
    FillAll(kRed);
    EXPECT_NO_THROW(Canvas().EndScene());
    EXPECT_EQ(Row(Target, 20, 0, 40, kRed), c.Row20);
  }
}

TEST_F(D2DCanvasTest, UnderARotationRectangleClipsTakeTheirBoundsAndPathClipsTheirShape) {
  for (const bool path : {false, true}) {
    SCOPED_TRACE(path ? "path" : "rectangle");
    Begin();
    Canvas().TranslateTransform(20, 20);
    // The square has a half side of 5, so turned by 45 degrees its corners lie about 7.07 from
    // (20, 20). The centre of pixel (25, 25) is 5.5 away on both axes: inside the bounds of 7.07,
    // but outside the turned square, where the two distances may add up to 7.07 at most. Pixel
    // (28, 20) is 8.5 away and outside both.
    Canvas().RotateTransform(45);
    if (path)
      Canvas().IntersectClip(*RectPath(DX(), -5, -5, 10, 10));
    else
      Canvas().IntersectClip(rtl::TRectF{-5, -5, 5, 5});
    FillAll(kRed);
    Canvas().EndScene();
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(25, 20), kRed);           // inside the turned square
    EXPECT_EQ(Pixel(25, 25) == kRed, !path);  // inside its bounds only
    EXPECT_EQ(Pixel(28, 20), kWhite);
  }
}

// --- Transforms ------------------------------------------------------------------------------

TEST_F(D2DCanvasTest, MatrixTransformsComposeInDrawingOrder) {
  const std::unique_ptr<THtMatrix> scale(DX().MatrixClass()->CreateScaled(2, 2));
  const struct {
    const char* Case;
    std::function<void(THtCanvasDX&)> Transform;
    int32_t Left;  // where the unit square at (1, 1) lands in row 2, the scene moved by 3
  } cases[] = {
      {"added: the new matrix first",
       [&](THtCanvasDX& G) {
         // The square at 1 is scaled to 2, moved to 12 and shifted by the scene to 15. Applying
         // the scale after the move would give (1 + 10) * 2 + 3 = 25.
         G.TranslateTransform(10, 0);
         G.MatrixTransform(*scale, true);
       },
       15},
      {"replacing drops the root", [&](THtCanvasDX& G) { G.MatrixTransform(*scale, false); }, 2},
      {"scale first, then the current",
       [](THtCanvasDX& G) {
         G.TranslateTransform(10, 0);
         G.ScaleTransform(2, 2);
       },
       15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // The scene offset of 3 makes the root transform visible: when it is replaced, the scaled
    // square lands at 2 and not at 5.
    Begin(1, 3, 0);
    c.Transform(Canvas());
    Canvas().FillRectangle(*Solid(DX(), kRed), 1, 1, 1, 1);
    Canvas().EndScene();
    // Four pixels are read from one left of the expected edge, so position and doubled width are
    // checked together. Row 4 is the first below the square, which covers rows 2 and 3.
    EXPECT_EQ(Row(Target, 2, c.Left - 1, c.Left + 3, kRed), ".##.");
    EXPECT_EQ(Pixel(c.Left, 4), kWhite);
  }
}

// --- Pens and shapes -------------------------------------------------------------------------

TEST_F(D2DCanvasTest, DrawRectangleStrokesInsideTheBoxAliasedAndEllipsesTurnSmoothingOn) {
  Begin();
  // Smoothing is turned on first so that the aliased mode found afterwards can only come from
  // DrawRectangle. Both calls leave the mode they chose in force for whatever is drawn next.
  Canvas().SetSmoothingMode(true);
  Canvas().DrawRectangle(*Pen(DX(), kRed, 4), 0, 0, 10, 10);  // strokes (2, 2, 8, 8)
  EXPECT_EQ(Canvas().FContext->GetAntialiasMode(), d2d::D2D1_ANTIALIAS_MODE::ALIASED);
  Canvas().DrawEllipse(*Pen(DX(), kBlue, 1), 20, 20, 10, 10);
  EXPECT_EQ(Canvas().FContext->GetAntialiasMode(), d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  Canvas().EndScene();
  // The stroke is 4 wide around (2, 2, 8, 8), so it covers 0 to 4 and 6 to 10 and stays within the
  // box. At the top left the cut runs from (0, 2) to (2, 0), which leaves x 0 and 1 of row 0
  // white; the right corner mirrors it.
  EXPECT_EQ(Row(Target, 5, 0, 12, kRed), "####..####..");
  EXPECT_EQ(Row(Target, 0, 0, 12, kRed), "..######....") << "the corners are cut at miter limit 0";
}

TEST_F(D2DCanvasTest, DashedPensRunAsTheirStyles) {
  // With width 2, the dash pattern repeats every 8 pixels: runs of 6 and gaps of 2. Dots are 2
  // wide with gaps of 2. The line starts one pixel into the first run, hence 5 and 1 at the left.
  // Custom dashes keep the given lengths, 4 on and 4 off, with nothing added at their ends.
  const struct {
    const char* Case;
    THtPenStyle Style;
    std::vector<float> Dashes;  // as given, in pixels
    std::string Row;            // x 0..23
  } cases[] = {
      {"dash", hpsDash, {}, "#####..######..######..#"},
      {"dot", hpsDot, {}, "#..##..##..##..##..##..#"},
      {"dash dot", hpsDashDot, {}, "#####..##..######..##..#"},
      {"dash dot dot", hpsDashDotDot, {}, "#####..##..##..######..#"},
      {"custom, flat ends", hpsSolid, {4, 4}, "####....####....####...."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Begin();
    const std::unique_ptr<THtPen> pen = Pen(DX(), kRed, 2);
    pen->SetPenStyle(c.Style);
    if (!c.Dashes.empty()) pen->SetDashes(c.Dashes);
    // A line of width 2 centred on y 11 covers rows 10 and 11 exactly, so both must show the same
    // runs.
    Canvas().DrawLine(*pen, 0, 11, 40, 11);
    Canvas().EndScene();
    EXPECT_EQ(Row(Target, 10, 0, 24, kRed), c.Row);
    EXPECT_EQ(Row(Target, 11, 0, 24, kRed), c.Row);
  }
}

TEST_F(D2DCanvasTest, DashOffsetShiftsTheRuns) {
  Begin();
  const std::unique_ptr<THtPen> pen = Pen(DX(), kRed, 2);
  // The dashes are in pixels but the offset counts pen widths: 1 is 2 pixels here. The pattern
  // starts 2 pixels in, so half of the first run of 4 is left before the gap.
  pen->SetDashes({4, 4});
  pen->SetDashOffset(1);  // one width
  Canvas().DrawLine(*pen, 0, 11, 40, 11);
  Canvas().EndScene();
  EXPECT_EQ(Row(Target, 11, 0, 16, kRed), "##....####....##");
}

TEST_F(D2DCanvasTest, JoinsShapeTheOuterCorner) {
  const struct {
    THtLineJoin Join;
    bool Corner22;  // the pixel the round join covers and the bevel leaves
  } cases[] = {{ljMiter, false}, {ljBevel, false}, {ljRound, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Join));
    Begin();
    // With width 8 the stroke's outer corner is (1, 1) and the bevel runs from (1, 5) to (5, 1).
    // The centre of pixel (2, 2) lies outside that line but about 3.5 from the corner point (5,
    // 5), within the round join's radius of 4. A full mitre would cover (1, 1) and (2, 2); ljMiter
    // is expected to look like the bevel.
    const std::unique_ptr<THtPen> pen = Pen(DX(), kRed, 8);
    pen->SetLineJoin(c.Join);
    std::unique_ptr<THtPath> path(DX().PathClass()->Create(false));
    path->MoveTo(5, 35);
    path->LineTo(5, 5);
    path->LineTo(35, 5);
    Canvas().DrawPath(*pen, *path);
    Canvas().EndScene();
    EXPECT_EQ(Pixel(4, 4), kRed);
    EXPECT_EQ(Pixel(1, 1), kWhite);
    EXPECT_EQ(Pixel(2, 2) == kRed, c.Corner22);
  }
}

TEST_F(D2DCanvasTest, AClearPenDrawsNothing) {
  Begin();
  const std::unique_ptr<THtPen> pen = Pen(DX(), kRed, 4);
  pen->SetPenStyle(hpsClear);
  // Each kind of outline is called, as the clear style has to be honoured by every one of them.
  // The white background from Begin must come through whole.
  Canvas().DrawLine(*pen, 0, 10, 40, 10);
  Canvas().DrawRectangle(*pen, 5, 5, 30, 30);
  Canvas().DrawEllipse(*pen, 5, 5, 30, 30);
  Canvas().DrawArc(*pen, 5, 5, 30, 30, 0, 180);
  Canvas().RoundRect(*pen, {5, 5, 35, 35}, 4, 4);
  Canvas().EndScene();
  for (int32_t y = 0; y < 40; ++y)
    ASSERT_EQ(Row(Target, y, 0, 40, kWhite), std::string(40, '#')) << y;
}

// The same calls through the GDI+ canvas: equal away from antialiased edges. Rounded rectangles
// are left out: the two back-ends inset them differently.
TEST_F(D2DCanvasTest, ShapesMatchTheGdiPlusCanvas) {
  // Brushes, pens and paths are made by the class that also makes the canvas, so each back-end
  // draws with its own kinds of objects.
  const auto draw = [](THtCanvas& G, const THtCanvasClass& Class) {
    G.FillRectangle(*Solid(Class, kWhite), 0, 0, 80, 80);
    G.FillRectangle(*Solid(Class, kBlue), 4, 4, 20, 12);
    G.DrawLine(*Pen(Class, 0xFF008000, 2), 4, 30, 70, 50);
    G.DrawArc(*Pen(Class, kRed, 2), 4, 40, 30, 30, 0, 180);
    G.DrawEllipse(*Pen(Class, kBlue, 2), 40, 40, 30, 20);
    G.FillEllipse(*Solid(Class, 0xFF808000), 10, 62, 16, 12);
    std::unique_ptr<THtPath> path(Class.PathClass()->Create(false));
    path->MoveTo(40, 30);
    path->LineTo(60, 30);
    path->LineTo(50, 38);
    path->CloseFigure();
    G.FillPath(*Solid(Class, 0xFF00C0C0), *path);
    G.DrawPath(*Pen(Class, 0xFF000000, 1), *path);
    // Last: this canvas leaves antialiasing off after it.
    G.DrawRectangle(*Pen(Class, kRed, 3), 30, 4, 40, 20);
  };
  const auto paint = [&](const THtCanvasClass& Class) {
    auto bitmap = std::make_unique<gfx::TBitmap32>(80, 80);
    std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(bitmap.get()));
    canvas->BeginScene({0, 0, 80, 80}, {0, 0, 80, 80}, 0, 0, 1);
    draw(*canvas, Class);
    canvas->EndScene();
    return bitmap;
  };
  const std::unique_ptr<gfx::TBitmap32> ours = paint(DX());
  const std::unique_ptr<gfx::TBitmap32> reference = paint(THtCanvasGP::StaticClass());
  EXPECT_EQ(tests::MismatchedPixels(*ours, *reference), 0);
  // Two blank bitmaps would match as well, so two points are checked on ours. The second is inside
  // the frame's left edge: a width of 3 stroked within the box covers x 30 to 33.
  EXPECT_EQ(ours->Pixel(10, 10), kBlue);
  EXPECT_EQ(ours->Pixel(31, 10), kRed);
}

// --- Frames drawn inside the scene -----------------------------------------------------------

TEST_F(D2DCanvasTest, ANestedSceneDrawsIntoTheOpenSceneAndGivesItsStateBack) {
  // The clip starts at (10, 10) so that target pixels and the context's own coordinates differ,
  // which the nested canvas has to account for.
  Canvas().BeginScene({0, 0, 40, 40}, {10, 10, 40, 40}, 0, 0, 1);
  FillAll(kWhite);
  Canvas().SetSmoothingMode(true);
  // Smoothing and this move give the outer scene a state that differs from what the nested scene
  // sets, so failing to restore either would show.
  Canvas().TranslateTransform(1, 1);
  d2d::TD2D_MATRIX_3X2_F outer;
  Canvas().FContext->GetTransform(outer);
  ASSERT_EQ(Canvas().NestedSceneTarget(), &Canvas());

  std::unique_ptr<THtCanvasDX> nested(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(&Canvas())));
  // The nested view port is in the target's pixels, as the frame element maps it.
  nested->BeginScene({20, 20, 30, 30}, {20, 20, 30, 30}, 0, 0, 1);
  // Both canvases draw through one context. Its offset is that of the outer scene's clip, so the
  // nested view port at (20, 20) is (10, 10) in the context.
  EXPECT_EQ(nested->FContext.Get(), Canvas().FContext.Get());
  EXPECT_EQ(nested->RootOffset, (rtl::TPointF{10, 10}));
  nested->IntersectClip(rtl::TRectF{0, 0, 4, 4});
  // Drawing a rectangle switches antialiasing off, so the nested scene does disturb the shared
  // mode. The red fill then covers it, and the clip of 4 by 4 cuts both.
  nested->DrawRectangle(*Pen(DX(), kBlue, 1), 0, 0, 100, 100);
  nested->FillRectangle(*Solid(DX(), kRed), 0, 0, 100, 100);
  // This ends only the nested scene: its clip and transform go, while the context stays open for
  // the outer canvas, which draws and ends it later.
  nested->EndScene();

  d2d::TD2D_MATRIX_3X2_F after;
  Canvas().FContext->GetTransform(after);
  EXPECT_EQ(after, outer);
  EXPECT_EQ(Canvas().FContext->GetAntialiasMode(), d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  // The nested clip is gone: the outer scene draws beyond it.
  Canvas().SetSmoothingMode(false);
  // The outer move of (1, 1) is in force again, so the square covers 30 to 32 and contains (31,
  // 31). The nested clip ended at 24 and would have hidden it.
  Canvas().FillRectangle(*Solid(DX(), kBlue), 29, 29, 2, 2);
  EXPECT_NO_THROW(Canvas().EndScene());
  // Red starts at x 20, the nested view port's corner. With the outer move carried over it would
  // start at 21.
  EXPECT_EQ(Row(Target, 22, 18, 26, kRed), "..####..");
  EXPECT_EQ(Pixel(31, 31), kBlue);
}

TEST_F(D2DCanvasTest, AFramesPageDrawsInsideItsParentsSceneAsOnTheGdiPlusCanvas) {
  const auto paint = [](const THtCanvasClass& Class) {
    THtDocument doc(&Class);
    doc.OnGetUrl = [](THtDocument*, const String& Url, TElement*) {
      return Url == u"f.html" ? String(
                                    u"<body style=\"margin:0\"><div style=\"height:30px;background:#00ff00\">"
                                    u"</div><div style=\"height:200px;background:#0000ff\"></div>")
                              : String();
    };
    doc.DoubleBuffered = false;
    doc.SetInnerHTML(
        u"<body style=\"margin:0;background:#ffffff\"><div style=\"height:100px;background:#ff0000\"></div>"
        u"<iframe src=f.html style=\"display:block;width:100px;height:60px;border:0\"></iframe>"
        u"<div style=\"height:400px;background:#ffff00\"></div></body>");
    // Scale 2 applies after scrolling: the red block of 100 less 40 ends at 60, which is 120 on
    // the target. The frame follows, green to 180 and blue to 240, and yellow comes after it. The
    // frame is 200 wide there, so x 250 shows the white body.
    doc.Surface->SetScale(2);
    auto target = std::make_unique<gfx::TBitmap32>(300, 300);
    // Scrolled down 40 document pixels at zoom 2: the frame spans 120 to 240 on the target.
    doc.Draw(target.get(), {0, 0, 300, 300}, {0, 0, 300, 300}, 0, -40);
    return target;
  };
  const std::unique_ptr<gfx::TBitmap32> ours = paint(DX());
  const std::unique_ptr<gfx::TBitmap32> reference = paint(THtCanvasGP::StaticClass());
  // The mask leaves alpha out, as only the colours matter here.
  EXPECT_EQ(ours->Pixel(100, 110) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(ours->Pixel(100, 125) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(ours->Pixel(100, 235) & 0xFFFFFF, 0x0000FFu) << "the frame's page is cut to the frame";
  EXPECT_EQ(ours->Pixel(100, 245) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(ours->Pixel(250, 180) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(tests::MismatchedPixels(*ours, *reference), 0);
}

}  // namespace
}  // namespace vexo::dxcanvas_test
