// Forms on the screen, the application with its loop, timers and deferred frees, and scaling to a
// new DPI.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/vcl/application.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/screen.h"
#include "vexo/vcl/timer.h"
#include "vexo/win/headless.h"
#include "vexo/win/system.h"
#include "vexo/win/timers.h"

namespace vexo::vcl {
namespace {

TEST(Forms, ShownFormsGetTheirWindowWithTheirLook) {
  TForm form(nullptr);
  form.SetBounds(10, 20, 300, 200);
  form.SetCaption(u"Title");
  form.SetFormStyle(fsStayOnTop);
  form.SetAlphaBlend(true);
  // These values are set while there is no window, so they have to be kept and applied when Show
  // creates it.
  form.SetAlphaBlendValue(128);
  EXPECT_FALSE(form.HandleAllocated()) << "a form's window waits for its showing";

  form.Show();
  ASSERT_TRUE(form.HandleAllocated());
  EXPECT_TRUE(win::IsWindowVisible(form.Handle()));
  EXPECT_TRUE(win::headless::IsTopMost(form.Handle()));
  EXPECT_EQ(win::headless::Alpha(form.Handle()), 128);
  EXPECT_EQ(win::headless::Focus(), form.Handle()) << "Show activates";

  form.SetBorderStyle(bsNone);  // made again, as shown as before
  EXPECT_TRUE(win::IsWindowVisible(form.Handle()));
  // The handle is read anew after the change, because one kept from before would name the
  // destroyed window.
  EXPECT_EQ(win::GetWindowStyle(form.Handle()) & win::WS_POPUP, win::WS_POPUP);
  EXPECT_EQ(win::headless::Alpha(form.Handle()), 128);

  TForm quiet(nullptr);
  quiet.ShowNoActivate();
  EXPECT_TRUE(win::IsWindowVisible(quiet.Handle()));
  EXPECT_NE(win::headless::Focus(), quiet.Handle());
}

TEST(Forms, CloseDoesWhatOnCloseChooses) {
  // On the heap and without an owner, because the caFree step at the end makes the form delete
  // itself.
  auto* form = new TForm(nullptr);
  form->Show();
  TCloseAction choice = caNone;
  form->OnClose = [&](rtl::TObject*, TCloseAction& Action) {
    // The handler receives caHide as the default and may replace it. It reads choice by reference,
    // so the assignments below steer the later closes.
    EXPECT_EQ(Action, caHide);
    Action = choice;
  };
  form->Close();
  EXPECT_TRUE(form->Visible());
  choice = caHide;
  // The window message takes the same path as Close(), including OnClose.
  win::SendMessage(form->Handle(), win::WM_CLOSE, 0, 0);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->HandleAllocated()) << "hidden, not destroyed";

  choice = caFree;
  // The child is both owned by and parented to the form, so it goes when the form does. Until then
  // ControlCount() can still be read, which shows that Close() did not delete at once.
  auto* child = new TWinControl(form);
  child->SetParent(form);
  form->Close();
  EXPECT_EQ(form->ControlCount(), 1) << "freed only once the message in hand returns";
  ProcessMessages();
  // The form is gone: nothing of it may be touched (ASan).
}

// Counts the watched components that were freed.
class TFreeWatch : public TComponent {
 public:
  TFreeWatch() : TComponent(nullptr) {}
  int Freed = 0;

 protected:
  // Other operations also arrive here, so the removal is picked out. A component reports to the
  // watch once FreeNotification has been called for it.
  void Notification(TComponent*, TOperation Operation) override {
    if (Operation == opRemove) ++Freed;
  }
};

TEST(Forms, ReleaseControlFreesLaterUnlessTheOwnerFreedTheControlFirst) {
  TFreeWatch watch;
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* early = new TWinControl(owner.get());
  auto* late = new TWinControl(nullptr);
  watch.FreeNotification(early);
  watch.FreeNotification(late);
  ReleaseControl(early);
  ReleaseControl(late);
  ReleaseControl(late);  // once is enough
  // The owner deletes its control while a release is still queued, so the count is 1. The pump
  // must then drop that stale entry and free the other control once, though it was queued twice,
  // which gives 2.
  owner.reset();
  EXPECT_EQ(watch.Freed, 1);
  ProcessMessages();
  EXPECT_EQ(watch.Freed, 2) << "the early one is not freed twice (ASan)";
}

TEST(Forms, TheApplicationsFirstFormIsTheMainFormAndClosingItEndsRun) {
  // Creation order decides: the first form owned by the application becomes the main form, and the
  // second does not displace it.
  auto* main = new TForm(&Application());
  auto* second = new TForm(&Application());
  EXPECT_EQ(Application().MainForm(), main);
  EXPECT_EQ(Application().Handle(), win::ApplicationWindow());

  TTimer timer(nullptr);
  timer.SetInterval(50);
  int ticks = 0;
  // Each tick moves the virtual clock on to the next one.
  timer.OnTimer = [&](rtl::TObject*) {
    // Ticks one and two make the next one due; the third closes the main form, which makes Run
    // return.
    if (++ticks == 3)
      main->Close();
    else
      win::headless::AdvanceTime(50);
  };
  // The first tick must be due before Run starts, because the virtual clock moves on just from
  // inside the ticks and the loop would otherwise wait with nothing to wake it.
  win::headless::AdvanceTime(50);
  Application().Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(Application().Terminated());
  delete main;
  // The second form still exists here, yet it is not promoted to main form.
  EXPECT_EQ(Application().MainForm(), nullptr);
  delete second;
}

TEST(Timers, RunEveryIntervalAndRestartWhenEnabledAgain) {
  TTimer timer(nullptr);
  // Ticks come without any SetEnabled call, so a new timer starts out enabled.
  timer.SetInterval(100);
  int ticks = 0;
  timer.OnTimer = [&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, &timer);
    ++ticks;
  };
  for (int i = 0; i < 2; ++i) {
    win::headless::AdvanceTime(100);
    ProcessMessages();
  }
  EXPECT_EQ(ticks, 2);

  win::headless::AdvanceTime(40);
  // Enabling a running timer is not a no-op. 40 + 60 = 100 ms would have completed the old
  // interval, but the new one has 60 behind it and needs the 40 that follow.
  timer.SetEnabled(true);
  win::headless::AdvanceTime(60);
  ProcessMessages();
  EXPECT_EQ(ticks, 2) << "enabling again starts the interval afresh";
  win::headless::AdvanceTime(40);
  ProcessMessages();
  EXPECT_EQ(ticks, 3);

  timer.SetEnabled(false);
  win::headless::AdvanceTime(500);
  ProcessMessages();
  EXPECT_EQ(ticks, 3);

  auto freed = std::make_unique<TTimer>(nullptr);
  freed->SetInterval(10);
  freed->OnTimer = [&](rtl::TObject*) { ++ticks; };
  // Two intervals pass without a pump, so a tick is due but undelivered when the timer is freed.
  win::headless::AdvanceTime(20);
  freed.reset();
  ProcessMessages();
  EXPECT_EQ(ticks, 3) << "a freed timer's due ticks are dropped";
}

TEST(Scaling, ADpiChangeScalesBoundsAndFontsOfEveryControl) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  TWinControl panel(nullptr);
  panel.SetParent(&form);
  // Going from 96 to 144 DPI multiplies by 1.5. Position and size are scaled, not the edges: left
  // 15, top 22.5 to 23, width 151.5 to 152, height 75, hence right 15 + 152 = 167 and bottom 23 +
  // 75 = 98.
  panel.SetBounds(10, 15, 101, 50);
  panel.Font().SetHeight(13);
  TControl label(nullptr);
  label.SetParent(&panel);
  label.SetBounds(3, 4, 30, 17);
  form.Show();

  // The message carries the new window rectangle, and the form takes it as it is. Its corner at
  // (5, 5) proves this, since scaling the old (0, 0) would leave it in place.
  rtl::TRect suggested{5, 5, 605, 455};
  win::SendMessage(form.Handle(), win::WM_DPICHANGED, win::MakeLong(144, 144),
                   reinterpret_cast<intptr_t>(&suggested));
  EXPECT_EQ(form.BoundsRect(), suggested);
  EXPECT_EQ(form.CurrentPPI(), 144);
  EXPECT_EQ(panel.BoundsRect(), (rtl::TRect{15, 23, 167, 98}))
      << "MulDiv rounds each value half away from zero";
  // 13 * 1.5 = 19.5, rounded to 20.
  EXPECT_EQ(panel.Font().Height(), 20);
  EXPECT_EQ(panel.Font().PixelsPerInch(), 144);
  // The label is reached through the panel. Left 4.5 becomes 5, top 6, width 45, and height 25.5
  // becomes 26, so the right edge is 50 and the bottom 32.
  EXPECT_EQ(label.BoundsRect(), (rtl::TRect{5, 6, 50, 32}));
  EXPECT_EQ(label.Font().PixelsPerInch(), 144);
  EXPECT_EQ(label.Font().Height(), 17) << "11 pixels of 8 points at 96 DPI, scaled";

  // A plain scaling by 1/2 takes the height from 20 to 10; the false says that this is no DPI
  // change.
  panel.ChangeScale(1, 2, false);
  EXPECT_EQ(panel.Font().PixelsPerInch(), 144) << "only a DPI change sets PixelsPerInch";
  EXPECT_EQ(panel.Font().Height(), 10);
}

TEST(Screen, ScreenAndMouseAnswerTheWindowLayers) {
  win::headless::MoveMouse(33, 44);
  // The position is read straight from the window layer, so no message has to be processed first.
  EXPECT_EQ(Mouse().CursorPos(), (rtl::TPoint{33, 44}));
  EXPECT_EQ(Screen().Width(), win::GetSystemMetrics(win::SM_CXSCREEN));
  // The headless screen reserves no strip for a taskbar, so the work area is the whole screen.
  EXPECT_EQ(Screen().WorkAreaRect(), (rtl::TRect{0, 0, Screen().Width(), Screen().Height()}));
  EXPECT_EQ(Screen().PixelsPerInch(), win::GetSystemDpi());
}

}  // namespace
}  // namespace vexo::vcl
