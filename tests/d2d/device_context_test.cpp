/*
 * Drives a device context through command lists, blend and composite modes and a swap chain, then
 * reads the pixels back. The command-list tests share one scene, drawn straight on a bitmap or
 * recorded into a list, so that replay and direct drawing can be compared. Misuse within a drawing
 * pass shows in the result of EndDraw, which is why each pass is bracketed by BeginDraw and
 * EndDraw and checked there. Expected pixels are premultiplied 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include "d2d_pixels.h"
#include "vexo/d2d/factory.h"
#include "vexo/d2d/helpers.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"

namespace vexo::d2d {
namespace {

using namespace testkit;

// A little scene with a clip, a transform and translucency.
void DrawScene(TDeviceContext& dc) {
  rtl::TRefPtr<TSolidColorBrush> brush;
  dc.CreateSolidColorBrush({0, 0.5f, 1, 0.7f}, nullptr, brush);
  // Pushed before the rotation is set, so the clip stays upright, over x 2 to 28 and y 2 to 18.
  dc.PushAxisAlignedClip({2, 2, 28, 18}, D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  dc.SetTransform(Matrix3x2F_Rotation(15, {15, 10}));
  dc.FillEllipse({{15, 10}, 12, 6}, *brush);
  // The ellipse already drawn must keep its blue, so a recording has to take the brush's colour at
  // each call, not at replay.
  brush->SetColor({1, 0, 0, 0.5f});
  dc.DrawLine({0, 0}, {30, 20}, *brush, 2.5f);
  // The transform belongs to the context, and the first test replays the list on the context that
  // recorded it, expecting no rotation there.
  dc.SetTransform(IdentityMatrix());
  dc.PopAxisAlignedClip();
}

// The scene recorded by `dc` into a list, closed.
rtl::TRefPtr<TCommandList> RecordedScene(TDeviceContext& dc) {
  rtl::TRefPtr<TCommandList> list;
  EXPECT_EQ(dc.CreateCommandList(list), S_OK);
  // The list is still the context's target on return; a caller that goes on to draw on a bitmap
  // must set that target again.
  dc.SetTarget(list.Get());
  dc.BeginDraw();
  DrawScene(dc);
  EXPECT_EQ(dc.EndDraw(), S_OK);
  // Closing comes after EndDraw, once the scene is complete, and makes the list drawable.
  EXPECT_EQ(list->Close(), S_OK);
  return list;
}

TEST(D2DCommandLists, AClosedListDrawnTwiceGivesTheRecordedPixelsEachTime) {
  TCanvas direct(30, 20);
  direct.Context->BeginDraw();
  DrawScene(*direct.Context);
  ASSERT_EQ(direct.Context->EndDraw(), S_OK);

  TCanvas replayed(30, 20);
  const rtl::TRefPtr<TCommandList> list = RecordedScene(*replayed.Context);
  // RecordedScene has closed it already, and a second Close is refused.
  EXPECT_EQ(list->Close(), D2DERR_WRONG_STATE);

  replayed.Context->SetTarget(replayed.Target.Get());
  for (int time = 0; time < 2; ++time) {
    replayed.Context->BeginDraw();
    // The scene is translucent: without wiping the first pass, the second would blend over it and
    // come out denser.
    replayed.Context->Clear(nullptr);
    replayed.Context->DrawImage(*list);
    ASSERT_EQ(replayed.Context->EndDraw(), S_OK);
    EXPECT_EQ(DifferingPixels(replayed.Pixels(), direct.Pixels()), 0) << time;
  }
}

// A list is drawn cut to the device pixels around its ink; Cairo painting the whole recording is
// the reference, under moves, scales, turns and mirrors that put part of the ink off the target.
TEST(D2DCommandLists, AListCutToItsInkDrawsAsTheWholeRecording) {
  TCanvas recorder(30, 20);
  const rtl::TRefPtr<TCommandList> list = RecordedScene(*recorder.Context);

  // The half-pixel move makes filtering matter, and the move up by 3 takes the ink's top from y 2
  // to -1. The last matrix mirrors: x goes to 35 - x, so the scene's 0 to 30 lands on 35 to 5.
  const TD2D_MATRIX_3X2_F transforms[] = {Matrix3x2F_Translation(5.5f, -3),
                                          Matrix3x2F_Scale(1.7f, 1.3f, {10, 10}),
                                          Matrix3x2F_Rotation(30, {20, 15}),
                                          {-1, 0, 0, 1, 35, 2}};
  for (const TD2D_MATRIX_3X2_F& m : transforms) {
    TCanvas drawn(40, 30);
    drawn.Context->BeginDraw();
    drawn.Context->SetTransform(m);
    drawn.Context->DrawImage(*list);
    ASSERT_EQ(drawn.Context->EndDraw(), S_OK);
    const auto whole = CairoDrawing(40, 30, [&](cairo_t* cr) {
      cairo_matrix_t matrix;
      // Cairo takes its terms as xx, yx, xy, yy, x0, y0, which is the order of m11, m12, m21, m22,
      // dx, dy.
      cairo_matrix_init(&matrix, m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
      cairo_set_matrix(cr, &matrix);
      // Cairo ties a source to the user space in force when it is set, so the matrix must be in
      // place first. The filter belongs to the pattern made here and can only be set after it.
      cairo_set_source_surface(cr, list->Recording(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_paint(cr);
    });
    // Tolerance 0: cutting the list to its ink may not change even one channel by one step.
    EXPECT_EQ(DifferingPixels(drawn.Pixels(), *whole, 0), 0) << m.m11 << " " << m.m12 << " " << m.dx;
  }
}

TEST(D2DCommandLists, OpenListsDoNotDrawAndClosedOnesAreNoTarget) {
  TCanvas canvas(4, 4);
  rtl::TRefPtr<TCommandList> list;
  canvas.Context->CreateCommandList(list);
  canvas.Context->BeginDraw();
  canvas.Context->DrawImage(*list);
  // DrawImage returns no error of its own; drawing an open list is reported here.
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_WRONG_STATE);
  list->Close();
  canvas.Context->BeginDraw();
  canvas.Context->SetTarget(list.Get());
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_WRONG_STATE);
  // The refused SetTarget leaves the earlier bitmap in place.
  rtl::TRefPtr<TImage> target;
  canvas.Context->GetTarget(target);
  EXPECT_EQ(target.Get(), static_cast<TImage*>(canvas.Target.Get()));
}

TEST(D2DDeviceContext, CopyBlendReplacesInsideTheShapeOnly) {
  TCanvas canvas(10, 4);
  auto red = canvas.Brush(kRed);
  auto clear = canvas.Brush({0, 0, 1, 0.5f});
  canvas.Context->BeginDraw();
  canvas.Context->FillRectangle({0, 0, 10, 4}, *red);
  canvas.Context->SetPrimitiveBlend(D2D1_PRIMITIVE_BLEND::COPY);
  canvas.Context->FillRectangle({2, 0, 5, 4}, *clear);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  // Alpha 0.5 rounds to 0x80 and blue is premultiplied to 0x80. Blending over would have left red
  // in the pixel; x 6 lies outside the 2 to 5 shape and stays red.
  EXPECT_EQ(canvas.Pixels().Pixel(3, 1), 0x80000080u);
  EXPECT_EQ(canvas.Pixels().Pixel(6, 1), 0xFFFF0000u);
}

TEST(D2DDeviceContext, DrawImageComposesInItsMode) {
  struct TCase {
    TCompositeMode Mode;
    uint32_t Inside;   // under the half-transparent image
    uint32_t Outside;  // beside it
  };
  // The image's alpha is 0x80, or 128 of 255. Source-over keeps 127/255 of the red, 0x7F, and adds
  // blue 0x80; destination-in scales the red to 0x80, destination-out to 0x7F. Outside stays red
  // in each mode: destination-in applied to the whole target would wipe it.
  const TCase cases[] = {
      {TCompositeMode::SourceOver, 0xFF7F0080u, 0xFFFF0000u},
      {TCompositeMode::SourceCopy, 0x80000080u, 0xFFFF0000u},
      {TCompositeMode::DestinationIn, 0x80800000u, 0xFFFF0000u},
      {TCompositeMode::DestinationOut, 0x7F7F0000u, 0xFFFF0000u},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    TCanvas canvas(8, 4);
    auto red = canvas.Brush(kRed);
    const uint32_t halfBlue[] = {0x80000080, 0x80000080, 0x80000080, 0x80000080};
    rtl::TRefPtr<TBitmap1> image;
    canvas.Context->CreateBitmap({2, 2}, halfBlue, 8,
                                 {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, image);
    canvas.Context->BeginDraw();
    canvas.Context->FillRectangle({0, 0, 8, 4}, *red);
    // The 2 by 2 image covers x 3 to 4 and y 1 to 2, so (4, 2) is its last pixel and (1, 2) lies
    // beside it.
    const TD2D_POINT_2F at{3, 1};
    canvas.Context->DrawImage(*image, &at, nullptr, D2D1_INTERPOLATION_MODE::NEAREST_NEIGHBOR, c.Mode);
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
    EXPECT_NEAR(int(canvas.Pixels().Pixel(4, 2) >> 24), int(c.Inside >> 24), 1);
    EXPECT_NEAR(int((canvas.Pixels().Pixel(4, 2) >> 16) & 0xFF), int((c.Inside >> 16) & 0xFF), 1);
    EXPECT_NEAR(int(canvas.Pixels().Pixel(4, 2) & 0xFF), int(c.Inside & 0xFF), 1);
    EXPECT_EQ(canvas.Pixels().Pixel(1, 2), c.Outside);
  }
}

TEST(D2DSwapChains, PresentShowsTheBackBufferInTheWindow) {
  win::TCreateWindow params;
  params.Style = win::WS_VISIBLE;
  params.W = 24;
  params.H = 16;
  const win::HWND window = win::CreateWindowEx(params);
  ASSERT_TRUE(win::IsWindow(window));
  rtl::TRefPtr<TDXGIFactory> factory(new TDXGIFactory);
  rtl::TRefPtr<TD3DDevice> device(new TD3DDevice(D3D_DRIVER_TYPE::HARDWARE));
  TDXGI_SWAP_CHAIN_DESC desc;
  desc.BufferDesc.Width = 24;
  desc.BufferDesc.Height = 16;
  desc.OutputWindow = window;
  rtl::TRefPtr<TSwapChain> chain;
  ASSERT_EQ(factory->CreateSwapChain(*device, desc, chain), S_OK);
  rtl::TRefPtr<TDXGISurface> surface;
  ASSERT_EQ(chain->GetBuffer(0, surface), S_OK);
  EXPECT_EQ(chain->GetBuffer(1, surface), E_INVALIDARG);
  // The failed call was given the same out-parameter, so buffer 0 is fetched again before use.
  ASSERT_EQ(chain->GetBuffer(0, surface), S_OK);

  rtl::TRefPtr<TDeviceContext> dc(new TDeviceContext);
  rtl::TRefPtr<TBitmap1> target;
  ASSERT_EQ(dc->CreateBitmapFromDxgiSurface(*surface, nullptr, target), S_OK);
  dc->SetTarget(target.Get());
  rtl::TRefPtr<TSolidColorBrush> brush;
  dc->CreateSolidColorBrush(kBlue, nullptr, brush);
  dc->BeginDraw();
  dc->Clear(&kRed);
  dc->FillRectangle({12, 0, 24, 16}, *brush);
  ASSERT_EQ(dc->EndDraw(), S_OK);

  // Counted beforehand, so the test doesn't depend on the count starting at zero.
  const uint64_t before = win::headless::PresentCount(window);
  ASSERT_EQ(chain->Present(), S_OK);
  EXPECT_EQ(win::headless::PresentCount(window), before + 1);
  std::unique_ptr<gfx::TBitmap32> shown = win::CaptureWindow(window);
  ASSERT_TRUE(shown);
  // Alpha is forced to 0xFF because only the colours matter here: (2, 2) is in the cleared red
  // half, (20, 10) in the blue half from x 12 on.
  EXPECT_EQ(shown->Pixel(2, 2) | 0xFF000000u, 0xFFFF0000u);
  EXPECT_EQ(shown->Pixel(20, 10) | 0xFF000000u, 0xFF0000FFu);

  win::DestroyWindow(window);
  // The chain outlives its window and must report that instead of presenting.
  EXPECT_EQ(chain->Present(), DXGI_ERROR_INVALID_CALL);
}

}  // namespace
}  // namespace vexo::d2d
