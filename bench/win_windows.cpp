// The window layer's loop and scrolling against their peers: (a) messages posted from a worker and
// dispatched on the UI loop against GLib's main context; (b) under an Xvfb of its own, scrolling a
// 1000 x 800 window by 40 pixels and painting and presenting the strip against a Cairo Xlib
// surface painted whole from an image surface.
#include <benchmark/benchmark.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <glib.h>

#include <thread>

#include "vexo/gfx/pixels.h"
#include "vexo/win/backend.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"
#include "win/window/window_backend.h"
#include "x11_test_processes.h"

namespace {

using namespace vexo;

// Runs two contests. In the first, a worker thread posts a fixed number of messages while the
// benchmark's own thread dispatches them until all have been counted. In the second, each
// iteration changes the colour of a strip at the window's bottom, brings it to the screen and
// synchronises with the X server. The window layer's benchmarks select their backend before
// creating a window, and their window procedures capture locals by reference, so each window is
// destroyed before its function returns.
constexpr int kMessages = 100000;

void PostedMessagesOurs(benchmark::State& state) {
  win::SelectBackend(win::TBackendKind::Headless);
  win::TCreateWindow params;
  // Needs no atomic: the worker only posts, and the window procedure counts on the thread that
  // dispatches.
  int received = 0;
  params.WndProc = [&](win::HWND h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
    if (m == win::WM_USER) ++received;
    return win::DefWindowProc(h, m, w, l);
  };
  const win::HWND window = win::CreateWindowEx(params);
  for (auto _ : state) {
    received = 0;
    std::thread worker([&] {
      // A post that returns false is tried again after yielding. Dropping it would leave the count
      // short of kMessages, and the receiving loop would go on waiting.
      for (int i = 0; i < kMessages; ++i)
        while (!win::PostMessage(window, win::WM_USER, 0, i))
          std::this_thread::yield();
    });
    win::TMsg msg;
    // The count is tested first, so the loop does not wait for another message once the last one
    // has been handled.
    while (received < kMessages && win::GetMessage(msg, win::HWND{}, 0, 0))
      win::DispatchMessage(msg);
    worker.join();
  }
  win::DestroyWindow(window);
  state.SetItemsProcessed(state.iterations() * kMessages);
}

// Returning G_SOURCE_REMOVE makes each queued call run once.
gboolean CountInvoke(gpointer counter) {
  ++*static_cast<int*>(counter);
  return G_SOURCE_REMOVE;
}

void PostedMessagesGlib(benchmark::State& state) {
  GMainContext* context = g_main_context_new();
  for (auto _ : state) {
    int received = 0;
    // GLib runs an invoked function at once if the calling thread owns the context. Ownership is
    // held here, so the worker's calls are queued and the counter is touched by this thread alone.
    g_main_context_acquire(context);
    std::thread worker([&] {
      for (int i = 0; i < kMessages; ++i)
        g_main_context_invoke(context, CountInvoke, &received);
    });
    while (received < kMessages)
      g_main_context_iteration(context, TRUE);
    worker.join();
    g_main_context_release(context);
  }
  g_main_context_unref(context);
  state.SetItemsProcessed(state.iterations() * kMessages);
}

// Wall time is used because the work is split over two threads, and the default CPU time covers
// only the main one.
BENCHMARK(PostedMessagesOurs)
    ->Name("PostedMessages/ours/100000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PostedMessagesGlib)
    ->Name("PostedMessages/glib/100000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kStep = 40;

// One Xvfb for both sides, big enough for the window.
const std::string& BenchDisplay() {
  // The pointer is never deleted, so one server serves both benchmarks until the program ends.
  static auto* server = new x11test::TX11TestServer("1280x1024x24");
  return server->DisplayName();
}

void ScrollStripOurs(benchmark::State& state) {
  win::SelectBackend(win::TBackendKind::X11, BenchDisplay());
  uint32_t shade = 0;
  win::TCreateWindow params;
  params.Style = win::WS_VISIBLE | win::WS_POPUP;
  params.W = kWidth;
  params.H = kHeight;
  params.WndProc = [&](win::HWND h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
    if (m != win::WM_PAINT) return win::DefWindowProc(h, m, w, l);
    win::TPaintStruct paint;
    win::BeginPaint(h, paint);
    // Fills only the invalid rectangle: the whole window on the first paint, and just the
    // uncovered strip after a scroll.
    gfx::Fill(*paint.Buffer.Bitmap, paint.rcPaint, 0xFF000000u | shade);
    win::EndPaint(h, paint);
    return 0;
  };
  const win::HWND window = win::CreateWindowEx(params);
  // The backend actually in use is checked, since asking for X11 does not prove that it was
  // obtained.
  if (win::WindowBackend() != win::TBackendKind::X11) {
    win::DestroyWindow(window);
    state.SkipWithError("no X server");
    return;
  }
  // Gets the full first paint done before timing, so the loop meets only strips.
  win::UpdateWindow(window);
  for (auto _ : state) {
    // Gives each frame a new colour within 24 bits: 0x010203, then 0x020406, and after 256 steps
    // 0x01020300 is masked to 0x020300.
    shade = (shade + 0x010203) & 0xFFFFFF;
    // Moves the content up by 40 pixels, which leaves rows 760 to 799 to be painted by the
    // UpdateWindow that follows.
    win::ScrollWindowEx(window, 0, -kStep, nullptr, nullptr, win::SW_INVALIDATE);
    win::UpdateWindow(window);
    win::detail::Backend().Sync();
  }
  win::DestroyWindow(window);
}

void ScrollStripCairoXlib(benchmark::State& state) {
  Display* display = XOpenDisplay(BenchDisplay().c_str());
  if (!display) {
    state.SkipWithError("no X server");
    return;
  }
  XSetWindowAttributes attributes{};
  // Keeps a window manager from redirecting or decorating the window.
  attributes.override_redirect = True;
  const Window window =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapWindow(display, window);
  cairo_surface_t* target = cairo_xlib_surface_create(
      display, window, DefaultVisual(display, DefaultScreen(display)), kWidth, kHeight);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(target);
  uint32_t shade = 0;
  for (auto _ : state) {
    // The page drawn again whole: the peer has no retained buffer to scroll.
    shade = (shade + 0x010203) & 0xFFFFFF;
    cairo_t* painter = cairo_create(image);
    // Splits the shade into channels from 0 to 1: 0x020406 becomes 2/255, 4/255 and 6/255. The red
    // shift needs no mask because the shade is already cut to 24 bits.
    cairo_set_source_rgb(painter, (shade >> 16) / 255.0, (shade >> 8 & 0xFF) / 255.0, (shade & 0xFF) / 255.0);
    cairo_rectangle(painter, 0, kHeight - kStep, kWidth, kStep);
    cairo_fill(painter);
    cairo_destroy(painter);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(target);
    // Waits until the server has processed the requests, so an iteration covers the drawing and
    // not just its queueing. False keeps any pending events.
    XSync(display, False);
  }
  // Released in order of dependence: the context, the surfaces, the window they draw on, and the
  // connection last.
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  cairo_surface_destroy(target);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

BENCHMARK(ScrollStripOurs)->Name("ScrollStrip/ours/1000x800")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ScrollStripCairoXlib)
    ->Name("ScrollStrip/cairo-xlib/1000x800")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
