// The viewer panel in a real X11 window on an Xvfb of the test's own: a page shown, scrolled and
// repainted, read back from the server; the page of vexo-view driven through XTest; and vexo-view
// itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fixtures_dir.h"
#include "panel_offscreen.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/notify_window.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/initialization.h"
#include "vexo/win/backend.h"
#include "vexo/win/paint.h"
#include "vexo/win/scroll_bars.h"
#include "vexo/win/window.h"
#include "x11_test_processes.h"

// Xlib's macros after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include "x11_window_query.h"

namespace vexo {
namespace {

class PanelX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    std::string name = display && *display ? display : "";
    if (name.empty() && x11test::X11TestToolExists("Xvfb")) {
      // Room for vexo-view's 1000 x 800 form.
      sServer = new x11test::TX11TestServer("1280x1024x24");
      name = sServer->DisplayName();
    }
    if (name.empty()) return;
    win::SelectBackend(win::TBackendKind::X11, name);
    sDisplayName = name;
    sTest = XOpenDisplay(name.c_str());
    sReady = sTest != nullptr;
  }
  static void TearDownTestSuite() {
    win::SelectBackend(win::TBackendKind::Headless);
    if (sTest) XCloseDisplay(sTest);
    delete sServer;
  }
  void SetUp() override {
    if (!sReady) GTEST_SKIP() << "no X server";
    InitializeView();
  }

  // Dispatches messages until `done` or two seconds pass.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      vcl::ProcessMessages();
    return done();
  }

  // The pixel of the panel's window as the server shows it.
  static uint32_t ShownPixel(THtPanel& Panel, int32_t X, int32_t Y) {
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(Panel.Handle());
    return shot && X < shot->Width() && Y < shot->Height() ? shot->Pixel(X, Y) : 0;
  }

  // A press and release of Button at the screen point.
  static void ClickAt(rtl::TPoint Screen, unsigned Button = Button1) {
    XTestFakeMotionEvent(sTest, 0, Screen.X, Screen.Y, CurrentTime);
    XTestFakeButtonEvent(sTest, Button, True, CurrentTime);
    XTestFakeButtonEvent(sTest, Button, False, CurrentTime);
    XFlush(sTest);
  }

  // The panel's client as the server shows it equals its page drawn off-screen at its offsets.
  static bool ShowsItsPage(THtPanel& Panel, const String& Page) {
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(Panel.Handle());
    if (!shot) return false;
    const auto client = tests::TopLeftPart(*shot, Panel.ClientWidth(), Panel.ClientHeight());
    return tests::PixelDifferences(*client, *tests::PanelOffScreen(Panel, Page, u"")).empty();
  }

  // The shown top-level X window with these bounds; 0 when there is none.
  static ::Window TopLevelAt(const rtl::TRect& Bounds) {
    return x11test::X11TopLevelAt(sTest, Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left,
                                  Bounds.Bottom - Bounds.Top);
  }

  static inline x11test::TX11TestServer* sServer = nullptr;
  static inline std::string sDisplayName;
  static inline Display* sTest = nullptr;
  static inline bool sReady = false;
};

TEST_F(PanelX11, APageIsShownScrolledAndRepainted) {
  vcl::TForm form(nullptr);
  form.SetBounds(10, 10, 240, 160);
  auto* panel = new THtPanel(&form);
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetVScrollBar(hsbAuto);
  panel->SetBounds(0, 0, 200, 120);
  panel->Styles().SetText(u"body { margin: 0 }");
  panel->HTML().SetText(
      u"<div style=\"height:100px;background:#ff0000\"></div>"
      u"<div style=\"height:100px;background:#00ff00\"></div>"
      u"<div style=\"height:100px;background:#0000ff\"></div>");
  panel->SetParent(&form);
  form.Show();

  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 50) == 0xFFFF0000; })) << "red at the top";
  EXPECT_EQ(ShownPixel(*panel, 20, 110), 0xFF00FF00u);
  EXPECT_EQ(panel->ClientWidth(), 183) << "the vertical bar shows";

  panel->Scroll(0, 150, true);
  EXPECT_EQ(panel->OffsetY, 150);
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 10) == 0xFF00FF00; })) << "green moved up";
  EXPECT_EQ(ShownPixel(*panel, 20, 80), 0xFF0000FFu);

  panel->HTML().SetText(u"<div style=\"height:300px;background:#ffff00\"></div>");
  EXPECT_EQ(panel->OffsetY, 0) << "a rebuild starts at the top";
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 10) == 0xFFFFFF00; })) << "repainted";
}

const std::string kViewPage = vexo::tests::FixturesDir() + "/controls/view.html";

String ReadPage() {
  rtl::TStringList lines;
  lines.LoadFromFile(rtl::UTF8Decode(kViewPage));
  return lines.Text();
}

// The page vexo-view shows, in a form: exact pixels after the first paint, after one wheel notch
// (the pixels moved and a strip painted) and after a click on the bar's down arrow; a click on the
// link reaches OnUrlClick.
TEST_F(PanelX11, WheelBarAndLinkThroughXTest) {
  vcl::TForm form(nullptr);
  form.SetBounds(20, 20, 420, 320);
  auto* panel = new THtPanel(&form);
  panel->SetVScrollBar(hsbAuto);
  panel->SetAlign(vcl::alClient);
  panel->SetParent(&form);
  panel->LoadFromFile(rtl::UTF8Decode(kViewPage));
  TElement* clicked = nullptr;
  panel->OnUrlClick = [&](TElement* Link) { clicked = Link; };
  form.Show();
  const String page = ReadPage();
  ASSERT_TRUE(PumpUntil([&] { return ShowsItsPage(*panel, page); })) << "the first paint";

  // Over the link, away from the "title": a balloon would show in the server's pixels.
  ClickAt(panel->ClientToScreen({300, 20}), Button5);  // one notch towards the user
  EXPECT_TRUE(PumpUntil([&] { return panel->OffsetY == 120; })) << panel->OffsetY;
  EXPECT_TRUE(PumpUntil([&] { return ShowsItsPage(*panel, page); })) << "after the wheel";

  rtl::TRect window;
  win::GetWindowRect(panel->Handle(), window);
  const rtl::TRect bar = win::GetScrollBarRect(panel->Handle(), win::SB_VERT);
  const int32_t arrow = bar.Right - bar.Left;
  ClickAt({window.Left + bar.Left + arrow / 2, window.Top + bar.Bottom - arrow / 2});
  EXPECT_TRUE(PumpUntil([&] { return panel->OffsetY == 125; })) << panel->OffsetY;
  EXPECT_TRUE(PumpUntil([&] { return ShowsItsPage(*panel, page); })) << "after the arrow";

  // The document hit-tests where it last painted: the view is back before the click.
  panel->Scroll(0, -panel->OffsetY, true);
  ASSERT_TRUE(PumpUntil([&] { return ShowsItsPage(*panel, page); }));
  ClickAt(panel->ClientToScreen({30, 20}));
  ASSERT_TRUE(PumpUntil([&] { return clicked != nullptr; }));
  EXPECT_EQ(clicked->GetAttribute(u"id"), u"link");
}

// The pointer over an element with a "title" shows the HTML balloon: the server shows the hint
// window's pixels where its shape keeps them, and the lime corners and the strip beside the stem are
// cut out of the shape.
TEST_F(PanelX11, ATitleShowsAShapedBalloon) {
  vcl::TForm form(nullptr);
  form.SetBounds(30, 30, 300, 200);
  auto* panel = new THtPanel(&form);
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetBounds(0, 0, 300, 200);
  panel->Styles().SetText(u"body { margin: 0 }");
  panel->HTML().SetText(u"<div title=\"<b>Bold</b> tip\" style=\"height:100px;background:#ff0000\"></div>");
  panel->SetParent(&form);
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 50) == 0xFFFF0000; }));

  const rtl::TPoint over = panel->ClientToScreen({60, 40});
  XTestFakeMotionEvent(sTest, 0, over.X, over.Y, CurrentTime);
  XFlush(sTest);
  ASSERT_TRUE(PumpUntil([&] { return panel->HtHint->Showing(); })) << "the balloon shows";
  vcl::TCustomHintWindow& hint = *panel->HtHint->HintWindow();
  PumpUntil([] { return false; });  // painted and shaped
  const std::unique_ptr<gfx::TBitmap32> shown = win::CaptureWindow(hint.Handle());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Pixel(0, hint.Height() / 2), 0xFF767676u) << "the frame, as the server shows it";

  const ::Window xwindow = TopLevelAt(hint.BoundsRect());
  ASSERT_NE(xwindow, 0u);
  int count = 0, ordering = 0;
  XRectangle* kept = XShapeGetRectangles(sTest, xwindow, ShapeBounding, &count, &ordering);
  const auto inShape = [&](int X, int Y) {
    for (int i = 0; i < count; ++i)
      if (X >= kept[i].x && X < kept[i].x + kept[i].width && Y >= kept[i].y && Y < kept[i].y + kept[i].height)
        return true;
    return false;
  };
  EXPECT_FALSE(inShape(0, 0)) << "the strip beside the stem";
  EXPECT_TRUE(inShape(hint.Width() / 2, 5)) << "the stem";
  EXPECT_TRUE(inShape(hint.Width() / 2, hint.Height() / 2)) << "the body";
  XFree(kept);
}

// A notification on the server: its rounded box's corners are cut out of its shape, and it fades
// through the window's opacity property.
TEST_F(PanelX11, ANotificationIsShapedAndFades) {
  const win::HWND notify = HtNotify(u"Saved", u".htnotifywindow {background: #0000ff}");
  rtl::TRect bounds;
  win::GetWindowRect(notify, bounds);
  ::Window xwindow = 0;
  ASSERT_TRUE(PumpUntil([&] { return (xwindow = TopLevelAt(bounds)) != 0; }));
  uint32_t opacity = 0;
  EXPECT_TRUE(PumpUntil([&] {
    return (opacity = x11test::X11WindowOpacity(sTest, xwindow)) > uint64_t{100} * 0xFFFFFFFF / 255;
  })) << "faded in: "
      << opacity;
  const int32_t w = bounds.Right - bounds.Left, h = bounds.Bottom - bounds.Top;
  const auto shaped = [&] {
    int count = 0, ordering = 0;
    XRectangle* kept = XShapeGetRectangles(sTest, xwindow, ShapeBounding, &count, &ordering);
    bool corner = false, middle = false;
    for (int i = 0; i < count; ++i) {
      const XRectangle& r = kept[i];
      corner |= r.x == 0 && r.y == 0;
      middle |= r.x <= w / 2 && r.x + r.width > w / 2 && r.y <= h / 2 && r.y + r.height > h / 2;
    }
    if (kept) XFree(kept);
    return !corner && middle;
  };
  EXPECT_TRUE(PumpUntil(shaped)) << "the corners outside the rounded box are cut";
  win::PostMessage(notify, kHtNotifyFreeMessage, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return !win::IsWindow(notify); }));
}

#ifdef VEXO_VIEW_PROGRAM
// vexo-view draws the page into a 1000 x 800 PNG and ends; without a display it says so.
TEST_F(PanelX11, VexoViewTakesAScreenshot) {
  const std::string out = ::testing::TempDir() + "vexo-view.png";
  std::remove(out.c_str());
  x11test::TX11TestProcess view({VEXO_VIEW_PROGRAM, kViewPage, "--screenshot", out}, sDisplayName);
  ASSERT_TRUE(view.Started());
  EXPECT_EQ(view.End(0), 0);
  const rtl::TBytes png = HtReadFileBytes(rtl::UTF8Decode(out));
  const std::optional<gfx::TBgraImage> image = gfx::DecodePng(png, 1 << 26);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 1000);
  EXPECT_EQ(image->Height, 800);

  int output[2];
  ASSERT_EQ(pipe(output), 0);
  x11test::TX11TestProcess blind({VEXO_VIEW_PROGRAM, kViewPage}, ":987", output[1]);
  close(output[1]);
  std::string said;
  x11test::X11TestReadAll(output[0], said, 20);
  close(output[0]);
  EXPECT_EQ(blind.End(0), 2);
  EXPECT_EQ(said, "vexo-view: cannot open display\n");
}
#endif

}  // namespace
}  // namespace vexo
