/*
 * Drives the process-wide Direct2D helper through full, reduced and failing machines by changing
 * the support or injecting faults, then checks what it built, did without or raised. The order
 * matters: D2DHelper() creates the helper on its first call and hands the same one back later, so
 * a change meant for a creation step must come before that call. A test that builds several
 * helpers in one body drops the old one with FinalizeDeviceLayer(), or relies on a failed creation
 * leaving none. Swap chains and bitmaps are made on request, so their faults are injected while
 * the helper lives.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "d2d_test_objects.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/d2d/support.h"
#include "vexo/win/window.h"
#include "window_fixture.h"

namespace vexo {
namespace {

using d2d::TFaultPoint;

// Each test starts without a helper on a machine that has everything, and leaves it so.
class D2DDeviceLayer : public tests::TFreshDeviceLayer {};

TEST_F(D2DDeviceLayer, AFullMachineGetsAHardwareDeviceAndEveryObject) {
  THtD2DHelper& helper = D2DHelper();
  EXPECT_EQ(helper.D3DDevice()->DriverType(), d2d::D3D_DRIVER_TYPE::HARDWARE);
  EXPECT_TRUE(helper.D3DDeviceContext() && helper.DXGIDevice() && helper.DXGIAdapter() &&
              helper.DXGIFactory());
  EXPECT_TRUE(helper.Factory1());
  // Both getters must hand out one factory object. The cast brings the newer interface down to its
  // base, so that the two pointers compare as the same type.
  EXPECT_EQ(helper.Factory().Get(), static_cast<d2d::TFactory*>(helper.Factory1().Get()));
  ASSERT_TRUE(helper.DeviceContext());
  EXPECT_TRUE(helper.D2D1Device());
  EXPECT_EQ(helper.DeviceContext()->GetAntialiasMode(), d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  EXPECT_EQ(helper.DeviceContext()->GetTextAntialiasMode(), d2d::D2D1_TEXT_ANTIALIAS_MODE::CLEARTYPE);
  EXPECT_TRUE(helper.DCRenderTarget());
  EXPECT_EQ(DWriteFactory().Get(), helper.DWriteFactory().Get());
  EXPECT_EQ(&D2DHelper(), &helper);
}

TEST_F(D2DDeviceLayer, WithoutAHardwareDriverTheDeviceIsWarp) {
  // Set before the first D2DHelper() call, because the driver type is settled while the helper is
  // created.
  d2d::SetSupport({.HardwareDevice = false});
  EXPECT_EQ(D2DHelper().D3DDevice()->DriverType(), d2d::D3D_DRIVER_TYPE::WARP);
}

// The two faults carry different codes, which shows whose error gets out: the hardware call's
// E_FAIL only leads to the WARP attempt, and DXGI_ERROR_UNSUPPORTED from that attempt is raised.
TEST_F(D2DDeviceLayer, WithoutEitherDriverTheWarpCallsErrorIsRaised) {
  d2d::InjectFault(TFaultPoint::CreateHardwareDevice, d2d::E_FAIL);
  d2d::InjectFault(TFaultPoint::CreateWarpDevice, d2d::DXGI_ERROR_UNSUPPORTED);
  try {
    D2DHelper();
    FAIL() << "no error";
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), d2d::DXGI_ERROR_UNSUPPORTED);
  }
}

TEST_F(D2DDeviceLayer, WithOnlyTheOlderFactoryTheDCTargetAloneServes) {
  d2d::SetSupport({.Direct2D11 = false});
  THtD2DHelper& helper = D2DHelper();
  EXPECT_FALSE(helper.Factory1());
  ASSERT_TRUE(helper.Factory());
  EXPECT_FALSE(helper.D2D1Device());
  EXPECT_FALSE(helper.DeviceContext());
  EXPECT_TRUE(helper.DCRenderTarget());
  rtl::TRefPtr<d2d::TBitmap1> bitmap;
  // A memory bitmap needs the device context, which is absent here. The caller gets an exception,
  // where CreateTargetBitmap would answer false.
  EXPECT_THROW(helper.CreateMemoryBitmap(4, 4, bitmap), rtl::EOSError);
}

TEST_F(D2DDeviceLayer, AFailingDeviceOrContextOfTheNewerFactoryIsNoError) {
  for (TFaultPoint point : {TFaultPoint::CreateD2D1Device, TFaultPoint::CreateDeviceContext}) {
    SCOPED_TRACE(int(point));
    d2d::InjectFault(point, d2d::E_FAIL);
    THtD2DHelper& helper = D2DHelper();
    EXPECT_TRUE(helper.Factory1());
    EXPECT_FALSE(helper.DeviceContext());
    // The device is made before the context. A fault at CreateD2D1Device therefore leaves neither,
    // while one at CreateDeviceContext leaves the device in place.
    EXPECT_EQ(bool(helper.D2D1Device()), point == TFaultPoint::CreateDeviceContext);
    // Without this the second turn would get the first turn's helper back, and its fault would
    // meet no creation.
    FinalizeDeviceLayer();
  }
}

TEST_F(D2DDeviceLayer, MissingInterfacesRaiseTheirMessagesAndOtherFailuresTheSystemError) {
  struct TCase {
    TFaultPoint Point;
    const char16_t* Message;  // null: an rtl::EOSError carrying the injected code
  };
  const TCase cases[] = {
      {TFaultPoint::QueryD3DDeviceContext, u"ID3D11DeviceContext not supported"},
      {TFaultPoint::QueryDXGIDevice, u"IDXGIDevice not supported"},
      {TFaultPoint::CreateDWriteFactory, u"IDWriteFactory not supported"},
      {TFaultPoint::CreateFactory1, nullptr},  // the 1.0 factory is then asked for, and fails too
      {TFaultPoint::GetAdapter, nullptr},
      {TFaultPoint::GetParent, nullptr},
      {TFaultPoint::CreateDCRenderTarget, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Point));
    d2d::InjectFault(c.Point, d2d::E_FAIL);
    // A failing newer factory alone is no error, as the older one takes its place. Both have to
    // fail, and the second code, E_INVALIDARG, shows that the error raised is that of the last
    // call.
    if (c.Point == TFaultPoint::CreateFactory1)
      d2d::InjectFault(TFaultPoint::CreateFactory, d2d::E_INVALIDARG);
    try {
      D2DHelper();
      ADD_FAILURE() << "no error";
    } catch (const ENotSupportedException& e) {
      // The null test comes first, so a case that expects a system error fails here without
      // comparing against a null message.
      EXPECT_TRUE(c.Message && e.Message() == c.Message);
    } catch (const rtl::EOSError& e) {
      EXPECT_FALSE(c.Message);
      EXPECT_EQ(e.ErrorCode(), c.Point == TFaultPoint::CreateFactory1 ? d2d::E_INVALIDARG : d2d::E_FAIL);
    }
    // Clears what the case left over before the next one. No FinalizeDeviceLayer() is needed,
    // since a creation that raised leaves no helper.
    d2d::ClearFaults();
  }
}

// The fault is used up by the first attempt: nothing clears it, yet the second attempt succeeds.
// That attempt comes through DWriteFactory(), which creates the helper just as D2DHelper() does.
TEST_F(D2DDeviceLayer, AFailedCreationLeavesNoHelperAndTheNextCallTriesAgain) {
  d2d::InjectFault(TFaultPoint::CreateDWriteFactory, d2d::E_FAIL);
  EXPECT_THROW(D2DHelper(), ENotSupportedException);
  EXPECT_TRUE(DWriteFactory());
}

TEST_F(D2DDeviceLayer, ARecreatedDCTargetIsNewWithTheSameProperties) {
  THtD2DHelper& helper = D2DHelper();
  // Holding a reference keeps the old target alive, so the new one cannot be given the same
  // address and the pointers can be compared.
  const rtl::TRefPtr<d2d::TDCRenderTarget> first = helper.DCRenderTarget();
  helper.RecreateDCTarget();
  const rtl::TRefPtr<d2d::TDCRenderTarget> second = helper.DCRenderTarget();
  ASSERT_TRUE(second);
  EXPECT_NE(first.Get(), second.Get());
  for (const d2d::TDCRenderTarget* target : {first.Get(), second.Get()}) {
    const d2d::D2D1_RENDER_TARGET_PROPERTIES& p = target->Properties();
    EXPECT_EQ(p.pixelFormat, (d2d::D2D1_PIXEL_FORMAT{d2d::DXGI_FORMAT::B8G8R8A8_UNORM,
                                                     d2d::D2D1_ALPHA_MODE::PREMULTIPLIED}));
    EXPECT_EQ(p.usage, d2d::D2D1_RENDER_TARGET_USAGE::GDI_COMPATIBLE);
    float dpiX = 0, dpiY = 0;
    target->GetDpi(dpiX, dpiY);
    EXPECT_EQ(dpiX, 96);
    EXPECT_EQ(dpiY, 96);
    EXPECT_EQ(target->GetAntialiasMode(), d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
    EXPECT_EQ(target->GetTextAntialiasMode(), d2d::D2D1_TEXT_ANTIALIAS_MODE::CLEARTYPE);
  }
}

TEST_F(D2DDeviceLayer, TargetBitmapsWrapTheChainsBufferOrAnswerFalse) {
  THtD2DHelper& helper = D2DHelper();
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 40, 30, {})));
  helper.CreateSwapChain(window.Get(), 40, 30);
  // A reference of the test's own: it keeps this chain alive after the helper has moved on to
  // another, which makes the last comparison meaningful.
  const rtl::TRefPtr<d2d::TSwapChain> chain = helper.FSwapChain;
  ASSERT_TRUE(chain);

  rtl::TRefPtr<d2d::TBitmap1> bitmap;
  ASSERT_TRUE(helper.CreateTargetBitmap(chain.Get(), bitmap));
  EXPECT_EQ(bitmap->GetPixelSize(), (d2d::D2D_SIZE_U{40, 30}));
  EXPECT_TRUE(d2d::HasOption(bitmap->GetOptions(), d2d::D2D1_BITMAP_OPTIONS::CANNOT_DRAW));
  // Equal pointers mean that the bitmap shares the surface's pixels and is no copy, so drawing on
  // it reaches the chain's buffer.
  EXPECT_EQ(bitmap->Pixels(), helper.LSurface()->Pixels());

  // The bitmap still holds the result of the call before, so this also shows that a refusal
  // empties the caller's reference.
  EXPECT_FALSE(helper.CreateTargetBitmap(nullptr, bitmap));
  EXPECT_FALSE(bitmap);
  for (TFaultPoint point : {TFaultPoint::GetBuffer, TFaultPoint::CreateBitmapFromDxgiSurface}) {
    bitmap = nullptr;
    // Filled again before each fault, as otherwise the empty bitmap after the failing call would
    // prove nothing.
    ASSERT_TRUE(helper.CreateTargetBitmap(chain.Get(), bitmap));
    d2d::InjectFault(point, d2d::E_FAIL);
    EXPECT_FALSE(helper.CreateTargetBitmap(chain.Get(), bitmap)) << int(point);
    EXPECT_FALSE(bitmap);
  }

  // A new chain replaces the old one.
  helper.CreateSwapChain(window.Get(), 10, 10);
  EXPECT_NE(helper.FSwapChain.Get(), chain.Get());
}

TEST_F(D2DDeviceLayer, WithoutADeviceContextTargetBitmapsAnswerFalse) {
  d2d::SetSupport({.Direct2D11 = false});
  THtD2DHelper& helper = D2DHelper();
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 8, 8, {})));
  // The swap chain can be made without a device context; only wrapping its buffer in a bitmap
  // needs one.
  helper.CreateSwapChain(window.Get(), 8, 8);
  rtl::TRefPtr<d2d::TBitmap1> bitmap;
  EXPECT_FALSE(helper.CreateTargetBitmap(helper.FSwapChain.Get(), bitmap));
}

TEST_F(D2DDeviceLayer, SwapChainsNeedAWindowAndTheirSupport) {
  THtD2DHelper& helper = D2DHelper();
  try {
    helper.CreateSwapChain(win::HWND{12345}, 8, 8);
    ADD_FAILURE();
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), d2d::DXGI_ERROR_INVALID_CALL);
  }
  EXPECT_FALSE(helper.FSwapChain);
  // Changed while the helper lives: swap chain support counts when the chain is requested, not
  // when the helper is created.
  d2d::SetSupport({.SwapChains = false});
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 8, 8, {})));
  try {
    helper.CreateSwapChain(window.Get(), 8, 8);
    ADD_FAILURE();
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), d2d::DXGI_ERROR_UNSUPPORTED);
  }
}

TEST_F(D2DDeviceLayer, MemoryBitmapsAreOpaqueTargetsOfTheSizeAsked) {
  rtl::TRefPtr<d2d::TBitmap1> bitmap;
  D2DHelper().CreateMemoryBitmap(7, 5, bitmap);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetPixelSize(), (d2d::D2D_SIZE_U{7, 5}));
  EXPECT_EQ(bitmap->GetPixelFormat().alphaMode, d2d::D2D1_ALPHA_MODE::IGNORE);
  EXPECT_EQ(bitmap->GetOptions(), d2d::D2D1_BITMAP_OPTIONS::TARGET);
  // The bitmap from the first call is still held here, so the last check shows that a raising call
  // empties it too.
  d2d::InjectFault(TFaultPoint::CreateBitmap, d2d::E_FAIL);
  EXPECT_THROW(D2DHelper().CreateMemoryBitmap(7, 5, bitmap), rtl::EOSError);
  EXPECT_FALSE(bitmap);
}

// Text is measured on the animation thread too: the first calls may race.
TEST(D2DHelperThreads, ThreadsStartingTogetherShareOneHelper) {
  // This test has no fixture to reset the layer. With a helper left from an earlier test the
  // threads would only read it, and no creation would race.
  FinalizeDeviceLayer();
  // Sized before the threads start, so each one writes its own element and the vector needs no
  // lock. The results are read only after every thread has been joined.
  std::vector<THtD2DHelper*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &D2DHelper(); });
  for (std::thread& thread : threads)
    thread.join();
  for (THtD2DHelper* helper : seen)
    EXPECT_EQ(helper, seen[0]);
  FinalizeDeviceLayer();
}

}  // namespace
}  // namespace vexo
