// Controls on their parents, their moves, focus, and the messages other threads post to them.
#include "vexo/vcl/control.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {
namespace {

// Records the messages it handles and the thread each arrived on.
class TRecordingControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // Filled in step with Threads: entry i of both belongs to the same message.
  std::vector<uint32_t> Messages;
  std::vector<std::thread::id> Threads;

 protected:
  void WndProc(TMessage& Message) override {
    Messages.push_back(Message.Msg);
    Threads.push_back(std::this_thread::get_id());
    // The inherited WndProc is not called, so the sum becomes the message's result; the Perform
    // check below reads it back.
    Message.Result = static_cast<intptr_t>(Message.WParam + Message.LParam);
  }
};

TEST(Control, ChildrenFollowTheirParentAndLeaveItWhenEitherGoes) {
  // Neither control has an owner, so parenting alone ties them and either can be freed first.
  auto panel = std::make_unique<TWinControl>(nullptr);
  auto child = std::make_unique<TControl>(nullptr);
  child->SetParent(panel.get());
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0), child.get());

  auto other = std::make_unique<TWinControl>(nullptr);
  // Setting a new parent also takes the child out of the old one's list.
  child->SetParent(other.get());
  EXPECT_EQ(panel->ControlCount(), 0);
  EXPECT_EQ(other->ControlCount(), 1);

  other.reset();
  EXPECT_EQ(child->Parent(), nullptr) << "a freed parent leaves no dangling parent behind";
  child->SetParent(panel.get());
  child.reset();
  EXPECT_EQ(panel->ControlCount(), 0);
}

TEST(Control, SetBoundsPlacesTheControlAndLogsEachMove) {
  TControl control(nullptr);
  control.SetBounds(10, 20, 30, 40);
  control.SetBounds(10, 20, 30, 40);
  // TRect holds edges, not sizes: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(control.BoundsRect(), (rtl::TRect{10, 20, 40, 60}));
  EXPECT_EQ(control.Width(), 30);
  EXPECT_EQ(control.Height(), 40);
  // The second call changes nothing and is still logged.
  EXPECT_EQ(control.MoveLog().size(), 2u);
  control.ClearMoveLog();
  EXPECT_TRUE(control.MoveLog().empty());
}

TEST(Control, FocusNeedsAVisibleEnabledChainOfParents) {
  TWinControl panel(nullptr);
  TWinControl edit(nullptr);
  edit.SetParent(&panel);
  edit.SetFocus();
  EXPECT_TRUE(edit.Focused());
  panel.SetFocus();
  EXPECT_FALSE(edit.Focused());

  panel.Hide();
  // The edit itself is visible and enabled here; its hidden parent is enough to refuse the focus.
  EXPECT_THROW(edit.SetFocus(), rtl::EInvalidOperation);
  panel.Show();
  edit.SetEnabled(false);
  EXPECT_THROW(edit.SetFocus(), rtl::EInvalidOperation);
  // A refused SetFocus raises without giving the edit the focus.
  EXPECT_TRUE(panel.Focused());
}

TEST(Control, PostedMessagesAndInvalidationsArriveOnTheThreadThatProcessesMessages) {
  TRecordingControl control(nullptr);
  std::thread worker([&] {
    control.PostMessage(WM_USER + 1, 0, 0);
    control.InvalidateAsync();
    control.PostMessage(WM_USER + 2, 0, 0);
  });
  // Joining first means everything has been posted before the checks, so they do not depend on
  // timing.
  worker.join();
  EXPECT_TRUE(control.Messages.empty()) << "nothing is delivered before the loop runs";
  EXPECT_EQ(control.InvalidateCount(), 0);

  // Counts the two posted messages and the invalidation, which does not pass through WndProc and
  // so is missing from Messages.
  EXPECT_EQ(ProcessMessages(), 3);
  EXPECT_EQ(control.Messages, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2}));
  for (const std::thread::id id : control.Threads)
    EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(control.InvalidateCount(), 1);
  // The first call emptied the queue.
  EXPECT_EQ(ProcessMessages(), 0);
  EXPECT_EQ(control.Perform(WM_USER, 2, 3), 5);
}

TEST(Control, MessagesForAFreedControlAreDropped) {
  TRecordingControl kept(nullptr);
  auto freed = std::make_unique<TRecordingControl>(nullptr);
  freed->PostMessage(WM_USER, 0, 0);
  freed->InvalidateAsync();
  kept.PostMessage(WM_USER, 0, 0);
  // Freed with two deliveries still queued. They must not reach the dead control, nor be counted
  // below, nor hold up the message for the other one.
  freed.reset();
  EXPECT_EQ(ProcessMessages(), 1);
  EXPECT_EQ(kept.Messages.size(), 1u);
}

}  // namespace
}  // namespace vexo::vcl
