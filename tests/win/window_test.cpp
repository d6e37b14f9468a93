/*
 * Checks the life and geometry of windows: the order of creation and destruction notices, calls on
 * dead ids, thread ownership, coordinates, size limits, subclassing and the application window. A
 * TWindowHolder owns each top-level window that must last to the end of its test; children need no
 * holder, since destroying a parent destroys them too. Where order matters, several windows share
 * one TMessageLog, so their messages stand in a single sequence.
 */
#include "vexo/win/window.h"

#include <gtest/gtest.h>

#include <thread>

#include "vexo/rtl/exceptions.h"
#include "vexo/win/messages.h"
#include "vexo/win/scroll_bars.h"
#include "window_fixture.h"

namespace vexo::win {
namespace {

using test::TMessageLog;
using test::TWindowHolder;
using test::WindowAt;

TEST(Windows, CreateAndDestroyTellParentsAndChildrenInOrder) {
  TMessageLog log;
  TWindowHolder parent(CreateWindowEx(WindowAt(10, 10, 200, 100, log.Proc())));
  const HWND child = CreateWindowEx(WindowAt(5, 5, 20, 20, log.Proc(), WS_VISIBLE | WS_CHILD, parent.Get()));
  const HWND grandchild = CreateWindowEx(WindowAt(1, 1, 5, 5, log.Proc(), WS_VISIBLE | WS_CHILD, child));
  ASSERT_NE(child, HWND{});
  const std::vector<test::TReceived> parentNotices = log.Only({WM_PARENTNOTIFY});
  // One notice for each child window made. Had the grandchild's creation been passed on to the top
  // window as well, there would be three.
  ASSERT_EQ(parentNotices.size(), 2u);
  EXPECT_EQ(parentNotices[0].Window, parent.Get());
  EXPECT_EQ(parentNotices[0].WParam, WM_CREATE);
  EXPECT_EQ(static_cast<HWND>(parentNotices[0].LParam), child);
  EXPECT_EQ(GetParent(grandchild), child);
  // Only direct children are listed; the grandchild is not among them.
  EXPECT_EQ(ChildWindows(parent.Get()), std::vector<HWND>{child});
  EXPECT_TRUE(HasChildWindows(child));

  log.Clear();
  EXPECT_TRUE(DestroyWindow(child));
  const std::vector<test::TReceived> destroyed = log.Only({WM_DESTROY});
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].Window, child) << "the window hears it before its children";
  EXPECT_EQ(destroyed[1].Window, grandchild);
  EXPECT_FALSE(IsWindow(grandchild));
  EXPECT_FALSE(HasChildWindows(parent.Get()));

  const HWND next = CreateWindowEx(WindowAt(0, 0, 1, 1, {}));
  // A growing id means that a stale handle cannot come to name a newer window.
  EXPECT_GT(static_cast<uint64_t>(next), static_cast<uint64_t>(grandchild)) << "ids are never reused";
  DestroyWindow(next);
}

TEST(Windows, EveryCallOnADestroyedIdAnswersNothing) {
  const HWND gone = CreateWindowEx(WindowAt(0, 0, 50, 50, {}, WS_VISIBLE | WS_VSCROLL));
  DestroyWindow(gone);
  // Distinct values, so that a failing call that still wrote to its output would be noticed
  // further down.
  rtl::TRect rect{1, 2, 3, 4};
  rtl::TPoint point{5, 6};
  TScrollInfo info;
  info.fMask = SIF_ALL;
  EXPECT_FALSE(DestroyWindow(gone));
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(GetParent(gone), HWND{});
  EXPECT_EQ(GetWindowStyle(gone), 0u);
  EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
  EXPECT_FALSE(IsWindowVisible(gone));
  EXPECT_FALSE(SetWindowPos(gone, HWND_TOP, 0, 0, 10, 10, 0));
  EXPECT_FALSE(GetWindowRect(gone, rect));
  EXPECT_FALSE(ClientToScreen(gone, point));
  EXPECT_EQ(rect, (rtl::TRect{1, 2, 3, 4}));
  EXPECT_EQ(point, (rtl::TPoint{5, 6}));
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
  EXPECT_FALSE(InvalidateRect(gone, nullptr, true));
  EXPECT_EQ(GetDC(gone).Bitmap, nullptr);
  EXPECT_EQ(CaptureWindow(gone), nullptr);
  EXPECT_EQ(SetScrollInfo(gone, SB_VERT, info, true), 0);
  EXPECT_FALSE(GetScrollInfo(gone, SB_VERT, info));
  EXPECT_FALSE(SetWindowProc(gone, {}));
  EXPECT_FALSE(SetLayeredWindowAttributes(gone, 0, 0, LWA_ALPHA));
}

TEST(Windows, OnlyTheOwningThreadMayCallButAnyThreadMayPost) {
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 50, 50, {})));
  std::string message;
  bool posted = false;
  std::thread other([&] {
    try {
      ShowWindow(window.Get(), SW_HIDE);
    } catch (const rtl::EOSError& e) {
      message = e.what();
    }
    posted = PostMessage(window.Get(), WM_USER, 0, 0);
  });
  // The join must come before the results are read, as the other thread writes both variables.
  other.join();
  EXPECT_EQ(message, "Window call from a thread that does not own the window");
  EXPECT_TRUE(posted);
  // The refused call changed nothing: the window is still shown.
  EXPECT_TRUE(IsWindowVisible(window.Get()));
}

TEST(Windows, PlacesChildrenInTheParentsClientArea) {
  TWindowHolder parent(CreateWindowEx(WindowAt(100, 50, 300, 200, {}, WS_VISIBLE | WS_BORDER)));
  const HWND child = CreateWindowEx(WindowAt(10, 20, 30, 40, {}, WS_VISIBLE | WS_CHILD, parent.Get()));
  rtl::TRect rect;
  ASSERT_TRUE(GetWindowRect(child, rect));
  // Left is 100 + 1 + 10 = 111 and top 50 + 1 + 20 = 71; the sides of 30 and 40 then give 141 and
  // 111.
  EXPECT_EQ(rect, (rtl::TRect{111, 71, 141, 111})) << "inside the parent's 1-pixel border";
  ASSERT_TRUE(GetClientRect(parent.Get(), rect));
  EXPECT_EQ(rect, (rtl::TRect{0, 0, 298, 198}));
  rtl::TPoint point{0, 0};
  ClientToScreen(child, point);
  EXPECT_EQ(point, (rtl::TPoint{111, 71}));
  // The parent's client area starts at 101, 51, so 111, 71 comes back as the child's own position,
  // 10, 20.
  ScreenToClient(parent.Get(), point);
  EXPECT_EQ(point, (rtl::TPoint{10, 20}));

  // SWP_NOMOVE makes the 0, 0 ignored: the corner stays at 111, 71 and only the far edges follow
  // the new size.
  ASSERT_TRUE(SetWindowPos(child, HWND_TOP, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER));
  GetWindowRect(child, rect);
  EXPECT_EQ(rect, (rtl::TRect{111, 71, 161, 131}));
  ShowWindow(parent.Get(), SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child)) << "a hidden parent hides its children";
  // The child keeps its own style bit, so hiding the parent changes whether the child can be seen,
  // not what it was asked to be.
  EXPECT_TRUE(GetWindowStyle(child) & WS_VISIBLE);
}

TEST(Windows, SidesAreClampedAndBuffersBoundedBeforeAnythingChanges) {
  // -5 is raised to 0 and 40000 cut to 32767. With no width there are no pixels, so the height
  // alone does not exceed the buffer bound.
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, -5, 40000, {})));
  rtl::TRect rect;
  GetWindowRect(window.Get(), rect);
  EXPECT_EQ(rect, (rtl::TRect{0, 0, 0, 32767}));

  TWindowHolder sized(CreateWindowEx(WindowAt(0, 0, 10, 10, {})));
  // Each side is allowed by itself, but together they make over a billion pixels. The throw must
  // come before the rectangle or the buffer changes, which the next checks confirm.
  EXPECT_THROW(SetWindowPos(sized.Get(), HWND_TOP, 0, 0, 32767, 32767, SWP_NOMOVE), rtl::EOutOfMemory);
  GetWindowRect(sized.Get(), rect);
  EXPECT_EQ(rect, (rtl::TRect{0, 0, 10, 10}));
  EXPECT_EQ(GetDC(sized.Get()).Bitmap->Width(), 10);
  EXPECT_THROW(CreateWindowEx(WindowAt(0, 0, 32767, 32767, {})), rtl::EOutOfMemory);
}

TEST(Windows, SubclassingAnswersTheOldProcedure) {
  std::vector<std::string> calls;
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 10, 10, [&](HWND, uint32_t m, uintptr_t, intptr_t) {
    if (m == WM_USER) calls.push_back("list");
    return intptr_t{1};
  })));
  TWndProc previous;
  previous = SetWindowProc(window.Get(), [&](HWND h, uint32_t m, uintptr_t w, intptr_t l) {
    if (m == WM_USER) calls.push_back("hook");
    return CallWindowProc(previous, h, m, w, l);
  });
  // The hook runs first and passes the message on, and the 1 answered by the old procedure comes
  // back through it to the sender.
  EXPECT_EQ(SendMessage(window.Get(), WM_USER, 0, 0), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"hook", "list"}));
}

TEST(Windows, TheApplicationWindowIsHiddenAndLasts) {
  const HWND application = ApplicationWindow();
  EXPECT_NE(application, HWND{});
  // A second call answers the same window instead of making another.
  EXPECT_EQ(ApplicationWindow(), application);
  EXPECT_FALSE(IsWindowVisible(application));
  EXPECT_EQ(WindowBackend(), TBackendKind::Headless);
}

}  // namespace
}  // namespace vexo::win
