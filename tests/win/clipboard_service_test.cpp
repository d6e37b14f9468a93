/*
 * Tests the clipboard calls against a store the whole process shares, so the fixture empties it
 * before a test starts. Opening is tied to a thread: the data calls need the clipboard open on the
 * thread that makes them, while asking whether a format is available does not. To show who holds
 * it, tests run a call on a second thread and look for success or rtl::EOSError. The last test
 * switches the backend and checks that stored data outlives the switch.
 */
#include "vexo/win/clipboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <stdexcept>

#include "clipboard_holder.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/win/backend.h"

namespace vexo::win {
namespace {

rtl::TBytes ServiceBytes(std::string_view text) {
  return rtl::TBytes(text.begin(), text.end());
}

// Runs `action` on a thread of its own and waits for it.
template <typename Action>
auto ServiceOnOtherThread(Action action) {
  // get() rethrows on the calling thread what the action threw, so EXPECT_THROW can wrap the whole
  // call.
  return std::async(std::launch::async, action).get();
}

class ClipboardService : public ::testing::Test {
 protected:
  void SetUp() override {
    TClipboardSession session;
    EmptyClipboard();
    session.Close();
  }
};

TEST_F(ClipboardService, OneThreadAtATimeHoldsItOpen) {
  {
    tests::TClipboardHeldElsewhere holder;
    try {
      OpenClipboard();
      FAIL() << "opened while another thread holds the clipboard";
    } catch (const rtl::EOSError& error) {
      EXPECT_NE(error.ErrorCode(), 0);
      EXPECT_FALSE(error.Message().empty());
    }
    // Availability needs no opening, so it works meanwhile.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  }
  OpenClipboard();
  OpenClipboard();  // again on the same thread
  // Still held here, so the other thread fails. The single CloseClipboard that follows undoes both
  // opens, since the other thread then gets in: opens by one thread are not counted.
  EXPECT_THROW(ServiceOnOtherThread([] { OpenClipboard(); }), rtl::EOSError);
  CloseClipboard();
  EXPECT_NO_THROW(ServiceOnOtherThread([] {
    OpenClipboard();
    CloseClipboard();
  }));
}

TEST_F(ClipboardService, DataCallsNeedTheClipboardOpenOnTheCallingThread) {
  EXPECT_THROW(CloseClipboard(), rtl::EOSError);
  EXPECT_THROW(EmptyClipboard(), rtl::EOSError);
  EXPECT_THROW(GetClipboardData(CF_TEXT), rtl::EOSError);
  EXPECT_THROW(SetClipboardData(CF_TEXT, ServiceBytes("x")), rtl::EOSError);
  // An opening by another thread does not count for this one.
  tests::TClipboardHeldElsewhere holder;
  EXPECT_THROW(GetClipboardData(CF_TEXT), rtl::EOSError);
}

TEST_F(ClipboardService, StoresReplacesAndEmptiesBlocks) {
  OpenClipboard();
  SetClipboardData(CF_TEXT, ServiceBytes("one"));
  SetClipboardData(CF_DIB, ServiceBytes("dib"));
  SetClipboardData(CF_TEXT, ServiceBytes("two"));
  ASSERT_TRUE(GetClipboardData(CF_TEXT));
  EXPECT_EQ(*GetClipboardData(CF_TEXT), ServiceBytes("two"));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  const TClipboardData held = GetClipboardData(CF_DIB);
  EmptyClipboard();
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  EXPECT_EQ(*held, ServiceBytes("dib"));  // a block read earlier stays valid
  SetClipboardData(CF_UNICODETEXT, ServiceBytes("u"));
  CloseClipboard();

  // The store is the process's: another thread sees it.
  EXPECT_TRUE(ServiceOnOtherThread([] { return IsClipboardFormatAvailable(CF_UNICODETEXT); }));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardService, RegisteredFormatIdsAreStablePerName) {
  const TClipboardFormat html = RegisterClipboardFormat(u"HTML Format");
  const TClipboardFormat png = RegisterClipboardFormat(u"PNG");
  EXPECT_GE(html, kFirstRegisteredFormat);
  EXPECT_GE(png, kFirstRegisteredFormat);
  EXPECT_NE(html, png);
  EXPECT_EQ(RegisterClipboardFormat(u"HTML Format"), html);
  EXPECT_EQ(ServiceOnOtherThread([] { return RegisterClipboardFormat(u"PNG"); }), png);
  EXPECT_NE(RegisterClipboardFormat(u"png"), png);
  EXPECT_THROW(RegisterClipboardFormat(u""), rtl::EOSError);
}

TEST_F(ClipboardService, BlocksComeZeroedAndFailuresRaise) {
  EXPECT_EQ(AllocClipboardBlock(3), rtl::TBytes(3, 0));
  EXPECT_THROW(AllocClipboardBlock(SIZE_MAX), rtl::EOSError);
}

TEST_F(ClipboardService, SessionClosesWhenLeftByAnException) {
  EXPECT_THROW(
      {
        TClipboardSession session;
        throw std::runtime_error("failure while open");
      },
      std::runtime_error);
  // The other thread gets in because unwinding destroyed the session, without a call of Close.
  EXPECT_NO_THROW(ServiceOnOtherThread([] {
    TClipboardSession session;
    session.Close();
  }));
}

TEST_F(ClipboardService, StaysHeadlessWhenTheChosenDisplayIsMissing) {
  std::atomic<int> notices = 0;
  // The listener captures a local by reference, so it has to be removed before the test returns.
  const uint64_t listener = AddBackendListener([&](const TBackendChoice&) { ++notices; });
  OpenClipboard();
  SetClipboardData(CF_TEXT, ServiceBytes("kept"));
  CloseClipboard();

  SelectBackend(TBackendKind::X11, "/nonexistent/socket:7");
  EXPECT_EQ(SelectedBackend().Kind, TBackendKind::X11);
  OpenClipboard();
  const TClipboardData kept = GetClipboardData(CF_TEXT);
  CloseClipboard();
  SelectBackend(TBackendKind::Headless);
  RemoveBackendListener(listener);
  SelectBackend(TBackendKind::Headless);

  // The two notices are the switches to X11 and back to headless; the last SelectBackend comes
  // after the listener is gone and adds none. The checks wait until here because a failed
  // ASSERT_TRUE leaves the test at once, and X11 would stay selected.
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, ServiceBytes("kept"));
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace vexo::win
