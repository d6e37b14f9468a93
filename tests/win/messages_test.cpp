/*
 * Checks the message queue from posting to delivery: filters, paint order, dropping on
 * destruction, the size limit, quitting, queued work, timers and posts from several threads.
 * Windows made by QuietWindow write what they receive to a TMessageLog, which is declared before
 * them so that it outlives them. A test posts or invalidates, takes messages out by draining,
 * peeking or getting, then compares what arrived. Time moves only when a test advances the
 * headless clock.
 */
#include "vexo/win/messages.h"

#include <gtest/gtest.h>

#include <thread>

#include "vexo/rtl/threads.h"
#include "vexo/win/headless.h"
#include "vexo/win/timers.h"
#include "window_fixture.h"

namespace vexo::win {
namespace {

using test::DrainMessages;
using test::TMessageLog;
using test::TWindowHolder;
using test::WindowAt;

// A window that paints nothing and is valid, so that only posted messages wait.
HWND QuietWindow(TMessageLog& log, uint32_t style = WS_VISIBLE, HWND parent = {}) {
  const HWND hwnd = CreateWindowEx(WindowAt(0, 0, 20, 20, log.Proc(), style, parent));
  TPaintStruct paint;
  BeginPaint(hwnd, paint);
  EndPaint(hwnd, paint);
  return hwnd;
}

TEST(Messages, PeekByWindowAndRangeTakesOnlyMatchingMessagesInOrder) {
  TMessageLog log;
  TWindowHolder a(QuietWindow(log));
  TWindowHolder b(QuietWindow(log));
  PostMessage(a.Get(), WM_MOUSEMOVE, 0, 1);
  PostMessage(b.Get(), WM_MOUSEMOVE, 0, 2);
  PostMessage(a.Get(), WM_USER, 0, 3);
  PostMessage(a.Get(), WM_MOUSEMOVE, 0, 4);
  PostMessage(a.Get(), WM_MOUSEWHEEL, 0, 5);

  // The panel drops its own pending moves and keeps the last one's point.
  TMsg msg;
  std::vector<intptr_t> dropped;
  // The lParam values tell the posts apart: 2 went to the other window, and 3 and 5 fall outside a
  // range whose two ends are both WM_MOUSEMOVE, so 1 and 4 come out.
  while (PeekMessage(msg, a.Get(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
    dropped.push_back(msg.lParam);
  EXPECT_EQ(dropped, (std::vector<intptr_t>{1, 4}));
  ASSERT_TRUE(PeekMessage(msg, HWND{}, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.lParam, 2) << "PM_NOREMOVE leaves the message first";
  std::vector<intptr_t> rest;
  while (PeekMessage(msg, HWND{}, 0, 0, PM_REMOVE))
    rest.push_back(msg.lParam);
  EXPECT_EQ(rest, (std::vector<intptr_t>{2, 3, 5}));
}

TEST(Messages, PaintComesWhenTheQueueIsEmptyTopLevelsFirst) {
  TMessageLog log;
  TWindowHolder first(QuietWindow(log));
  const HWND child = QuietWindow(log, WS_VISIBLE | WS_CHILD, first.Get());
  TWindowHolder second(QuietWindow(log));
  // The child is invalidated before the second window and the WM_USER is posted last, so plain
  // order of arrival would fail the checks below.
  InvalidateRect(child, nullptr, false);
  InvalidateRect(second.Get(), nullptr, false);
  PostMessage(first.Get(), WM_USER, 0, 0);
  log.Clear();
  DrainMessages();
  const std::vector<test::TReceived> got = log.Only({WM_USER, WM_PAINT});
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Message, WM_USER);
  EXPECT_EQ(got[1].Window, second.Get()) << "top-level windows paint before children";
  EXPECT_EQ(got[2].Window, child);
}

TEST(Messages, WhatWaitsForADestroyedWindowOrReceiverIsDropped) {
  TMessageLog log;
  const HWND gone = QuietWindow(log);
  TWindowHolder kept(QuietWindow(log));
  PostMessage(gone, WM_USER, 0, 0);
  PostMessage(kept.Get(), WM_USER + 1, 0, 0);
  DestroyWindow(gone);
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));

  int delivered = 0;
  const TTargetId target = RegisterTarget([&](uint32_t, uintptr_t, intptr_t) { ++delivered; });
  EXPECT_TRUE(PostTargetMessage(target, WM_USER, 0, 0));
  // The post above was accepted, yet the callback must not run: the target goes away before the
  // drain that would have delivered it.
  UnregisterTarget(target);
  EXPECT_FALSE(PostTargetMessage(target, WM_USER, 0, 0));

  log.Clear();
  DrainMessages();
  EXPECT_EQ(log.Messages({WM_USER, WM_USER + 1}), std::vector<uint32_t>{WM_USER + 1});
  EXPECT_EQ(delivered, 0);
}

TEST(Messages, TheQueueHoldsTenThousand) {
  TMessageLog log;
  TWindowHolder window(QuietWindow(log));
  for (int i = 0; i < 10000; ++i)
    ASSERT_TRUE(PostMessage(window.Get(), WM_USER, 0, i));
  // The 10001st post is refused instead of pushing out an older one: the drain still counts 10000,
  // and after it there is room again.
  EXPECT_FALSE(PostMessage(window.Get(), WM_USER, 0, 10000));
  EXPECT_EQ(DrainMessages(), 10000);
  EXPECT_TRUE(PostMessage(window.Get(), WM_USER, 0, 0));
  DrainMessages();
}

TEST(Messages, QuitEndsTheLoopAfterWhatWasPosted) {
  TMessageLog log;
  TWindowHolder window(QuietWindow(log));
  PostMessage(window.Get(), WM_USER, 0, 0);
  PostQuitMessage(7);
  TMsg msg;
  ASSERT_TRUE(GetMessage(msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, WM_USER);
  // The quit waits until the posted message is taken. GetMessage then answers false but still
  // fills msg, with the exit code in wParam.
  EXPECT_FALSE(GetMessage(msg, HWND{}, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST(Messages, TheLoopRunsWorkQueuedForTheMainThread) {
  ASSERT_TRUE(rtl::IsMainThread());
  TMessageLog log;
  TWindowHolder window(QuietWindow(log));
  bool ran = false;
  std::thread worker([&] {
    rtl::TThread::Queue(nullptr, [&] {
      ran = true;
      PostMessage(window.Get(), WM_USER, 0, 0);
    });
  });
  // Joining first makes sure the work is queued before the loop looks. That work posts the awaited
  // message, so GetMessage has to run it to have something to return.
  worker.join();
  TMsg msg;
  ASSERT_TRUE(GetMessage(msg, HWND{}, 0, 0));
  EXPECT_TRUE(ran);
  EXPECT_EQ(msg.message, WM_USER);
}

TEST(Messages, TimersFireOncePerDueTimeHoweverLate) {
  TMessageLog log;
  TWindowHolder window(QuietWindow(log));
  const uint64_t start = GetTickCount64();
  EXPECT_GE(start, 10'000'000u);
  EXPECT_EQ(SetTimer(window.Get(), 3, 100), 3u);
  log.Clear();
  headless::AdvanceTime(99);
  EXPECT_EQ(GetTickCount64(), start + 99);
  DrainMessages();
  EXPECT_TRUE(log.Only({WM_TIMER}).empty());
  // The clock is now 99 + 1000 = 1099 ms past the start, beyond the due times 100 to 1000, and
  // these collapse into a single WM_TIMER.
  headless::AdvanceTime(1000);
  DrainMessages();
  ASSERT_EQ(log.Only({WM_TIMER}).size(), 1u) << "ten periods late, one message";
  EXPECT_EQ(log.Only({WM_TIMER})[0].WParam, 3u);
  EXPECT_TRUE(KillTimer(window.Get(), 3));
  headless::AdvanceTime(1000);
  DrainMessages();
  EXPECT_EQ(log.Only({WM_TIMER}).size(), 1u);
}

TEST(WinThreads, PostsFromFourThreadsArriveEachInOrder) {
  TMessageLog log;
  TWindowHolder window(QuietWindow(log));
  constexpr int kPerThread = 2000;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&, t] {
      // wParam names the poster and lParam numbers its posts. A refused post is tried again before
      // the next number, so a full queue can delay a number but not lose it.
      for (int i = 0; i < kPerThread; ++i)
        while (!PostMessage(window.Get(), WM_USER, static_cast<uintptr_t>(t), i))
          std::this_thread::yield();
    });
  std::vector<intptr_t> next(4, 0);
  int received = 0;
  TMsg msg;
  // The count is tested first, because GetMessage would wait for a message that does not come once
  // all 8000 are in.
  while (received < 4 * kPerThread && GetMessage(msg, HWND{}, 0, 0)) {
    if (msg.message != WM_USER) continue;
    // Threads may interleave freely, but the numbers of each must run 0, 1, 2 and so on without a
    // gap.
    EXPECT_EQ(msg.lParam, next[msg.wParam]++);
    ++received;
  }
  for (std::thread& poster : posters)
    poster.join();
  EXPECT_EQ(received, 4 * kPerThread);
}

}  // namespace
}  // namespace vexo::win
