// The windows of windowed controls: when they are made, made again and destroyed, and how aligned
// children are placed in them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/vcl/messages.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/messages.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Counts the WM_SIZE its windows receive.
class TSizedControl : public TWinControl {
 public:
  using TWinControl::RecreateWnd;
  using TWinControl::TWinControl;
  // Counted over all the windows the control has had: 1 after the first, 2 once it is made again.
  int32_t Sizes = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == win::WM_SIZE) ++Sizes;
    TWinControl::WndProc(Message);
  }
};

TEST(WindowLife, ChildrenGetWindowsWhenTheirParentHasOne) {
  TWinControl form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* edit = new TWinControl(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 20, 50, 30);
  edit->SetTabStop(true);
  EXPECT_FALSE(edit->HandleAllocated()) << "no window before the parent has one";

  // Asking for the form's handle makes its window and those of the children it already has.
  const win::HWND top = form.Handle();
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_EQ(win::GetParent(edit->Handle()), top);
  EXPECT_EQ(win::GetWindowStyle(edit->Handle()),
            win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_TABSTOP | win::WS_VISIBLE);
  EXPECT_EQ(win::GetWindowStyle(top) & win::WS_CHILD, 0u);
  // The form has no parent, so its bounds are screen coordinates: the child starts at 100 + 10 =
  // 110 and 100 + 20 = 120, and its size of 50 by 30 gives the far corner.
  rtl::TRect placed;
  win::GetWindowRect(edit->Handle(), placed);
  EXPECT_EQ(placed, (rtl::TRect{110, 120, 160, 150}))
      << "a top-level window stands at its bounds on the screen";

  // Made at once under a parent with a window, hidden while not visible.
  auto* hidden = new TWinControl(&form);
  hidden->Hide();
  hidden->SetParent(&form);
  ASSERT_TRUE(hidden->HandleAllocated());
  EXPECT_FALSE(win::IsWindowVisible(hidden->Handle()));
  hidden->Show();
  // Looks at the style bit, the window's own state, whereas IsWindowVisible also depends on the
  // windows above it.
  EXPECT_EQ(win::GetWindowStyle(hidden->Handle()) & win::WS_VISIBLE, win::WS_VISIBLE);
}

TEST(WindowLife, AskingAChildsHandleMakesItsParentsFirst) {
  TWinControl form(nullptr);
  TWinControl panel(nullptr);
  panel.SetParent(&form);
  TWinControl button(nullptr);
  button.SetParent(&panel);
  // Only the innermost control is asked; the windows of the form and the panel have to come first,
  // since a child window needs its parent's.
  const win::HWND handle = button.Handle();
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(win::GetParent(handle), panel.Handle());
  EXPECT_EQ(win::GetParent(panel.Handle()), form.Handle());
}

TEST(WindowLife, RecreateWndKeepsBoundsChildrenAndVisibility) {
  TWinControl form(nullptr);
  TSizedControl panel(nullptr);
  panel.SetParent(&form);
  panel.SetBounds(5, 6, 70, 80);
  TWinControl inner(nullptr);
  inner.SetParent(&panel);
  inner.Hide();
  form.HandleNeeded();
  EXPECT_EQ(panel.Sizes, 1) << "a new window gets one WM_SIZE";

  const win::HWND old = panel.Handle(), oldInner = inner.Handle();
  panel.RecreateWnd();
  EXPECT_FALSE(win::IsWindow(old));
  EXPECT_FALSE(win::IsWindow(oldInner));
  ASSERT_TRUE(inner.HandleAllocated());
  EXPECT_NE(panel.Handle(), old);
  EXPECT_EQ(win::GetParent(inner.Handle()), panel.Handle());
  EXPECT_FALSE(win::IsWindowVisible(inner.Handle()));
  rtl::TRect client;
  win::GetClientRect(panel.Handle(), client);
  EXPECT_EQ(client, (rtl::TRect{0, 0, 70, 80}));
  EXPECT_EQ(panel.BoundsRect(), (rtl::TRect{5, 6, 75, 86}));
  EXPECT_EQ(panel.Sizes, 2);
  EXPECT_EQ(panel.RecreateCount(), 1);
}

TEST(WindowLife, LeavingTheParentDestroysTheWindowAndANewParentMakesOne) {
  TWinControl first(nullptr), second(nullptr);
  TWinControl child(nullptr);
  child.SetParent(&first);
  first.HandleNeeded();
  const win::HWND old = child.Handle();

  child.SetParent(nullptr);
  EXPECT_FALSE(child.HandleAllocated());
  EXPECT_FALSE(win::IsWindow(old));

  // The new parent has its window already, so setting it makes the child's window at once, without
  // anyone asking for a handle.
  second.HandleNeeded();
  child.SetParent(&second);
  ASSERT_TRUE(child.HandleAllocated());
  EXPECT_EQ(win::GetParent(child.Handle()), second.Handle());
}

TEST(WindowLife, AFreedControlsWindowAndItsQueuedMessagesGo) {
  ProcessMessages();  // what earlier tests left
  TWinControl form(nullptr);
  form.HandleNeeded();
  auto* child = new TSizedControl(&form);
  child->SetParent(&form);
  const win::HWND handle = child->Handle();
  // Posted, not sent: both messages still wait in the queue when the control is deleted. The count
  // of 0 below is exact, which is why the queue was emptied at the start.
  win::PostMessage(handle, win::WM_SIZE, 0, 0);
  win::PostMessage(handle, WM_USER, 0, 0);
  // Freed ahead of its owner, so the child has to take itself out of the form, which goes on
  // living.
  delete child;
  EXPECT_FALSE(win::IsWindow(handle));
  EXPECT_EQ(ProcessMessages(), 0) << "nothing reaches the freed control";
  EXPECT_EQ(form.ControlCount(), 0);
}

// Answers a client rectangle shrunk by a margin, as a panel with a frame does.
class TFramedPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;

 protected:
  void AdjustClientRect(rtl::TRect& Rect) override {
    Rect = {Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
  }
};

// In the adjusted rectangle {2, 2, 202, 102} the top child takes rows 2 to 22 and the bottom one
// 92 to 102, both over the full width. Left and right take 30 columns each between them, and
// alClient gets the remaining {32, 22, 172, 92}.
TEST(WindowLife, AlignedChildrenFillTheAdjustedClientRectInAlignOrder) {
  TFramedPanel panel(nullptr);
  panel.SetBounds(0, 0, 204, 104);
  struct Case {
    TAlign Align;
    rtl::TRect Expected;
  };
  // Listed in child order; alClient first to show that it takes what the others leave.
  const Case cases[] = {
      {alClient, {32, 22, 172, 92}}, {alLeft, {2, 22, 32, 92}},     {alTop, {2, 2, 202, 22}},
      {alRight, {172, 22, 202, 92}}, {alBottom, {2, 92, 202, 102}},
  };
  // Declared after the panel, so the children are destroyed before their parent.
  std::vector<std::unique_ptr<TControl>> children;
  for (const Case& c : cases) {
    auto child = std::make_unique<TControl>(nullptr);
    // Alignment keeps one dimension: the height of 20 or 10 at the top and bottom, the width of 30
    // at the left and right. The other is stretched.
    child->SetBounds(0, 0, 30, c.Align == alBottom ? 10 : 20);
    child->SetParent(&panel);
    child->SetAlign(c.Align);
    children.push_back(std::move(child));
  }
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->BoundsRect(), cases[i].Expected) << "child " << i;

  panel.HandleNeeded();
  // With 100 more columns the client child's right edge becomes 304 - 2 - 30 = 272. Hiding the top
  // child then frees its 20 rows, and the client child's top goes from 22 to 2.
  panel.SetBounds(0, 0, 304, 104);
  EXPECT_EQ(children[0]->BoundsRect(), (rtl::TRect{32, 22, 272, 92})) << "a resize places them again";
  children[2]->Hide();
  EXPECT_EQ(children[0]->BoundsRect(), (rtl::TRect{32, 2, 272, 92})) << "so does a child's hiding";
}

}  // namespace
}  // namespace vexo::vcl
