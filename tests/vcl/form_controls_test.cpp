// Edit boxes and date pickers in the headless back-end: heights that follow the font, what typing,
// picking and leaving raise, and the focus handing OnExit to the control it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "vexo/rtl/dateutils.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/edit.h"
#include "vexo/vcl/headless.h"

namespace vexo::vcl {
namespace {

TEST(FormControls, HeightFollowsTheFont) {
  TWinControl host(nullptr);
  auto* edit = new TEdit(&host);
  edit->SetParent(&host);
  EXPECT_EQ(edit->Font().PixelsPerInch(), 96);
  EXPECT_EQ(edit->Height(), edit->Font().Height() + 8);
  edit->SetBounds(10, 20, 200, 30);
  edit->Font().SetSize(12);
  EXPECT_EQ(edit->Font().Height(), 16);
  EXPECT_EQ(edit->BoundsRect(), (rtl::TRect{10, 20, 210, 44}));
  // An exact pixel height stays exact until a size in points replaces it.
  edit->Font().SetHeight(17);
  EXPECT_EQ(edit->Font().Height(), 17);
  EXPECT_EQ(edit->Font().Size(), 13);
  EXPECT_EQ(edit->Height(), 17 + 8);
  edit->Font().SetSize(12);
  EXPECT_EQ(edit->Font().Height(), 16);
  TDateTimePicker picker(nullptr);
  picker.Font().SetSize(24);
  EXPECT_EQ(picker.Height(), 32 + 8);
}

TEST(FormControls, TypingPickingAndLeavingRaiseTheirEvents) {
  TEdit edit(nullptr);
  std::vector<String> texts;
  int exits = 0;
  edit.OnChange = [&](rtl::TObject*) { texts.push_back(edit.Text()); };
  edit.OnExit = [&](rtl::TObject*) { ++exits; };
  edit.SetText(u"by program");
  EXPECT_TRUE(texts.empty());
  edit.SetMaxLength(3);
  headless::EnterText(edit, u"typed");
  EXPECT_EQ(texts, std::vector<String>{u"typ"});
  edit.SetPasswordChar(u'*');
  EXPECT_EQ(edit.DisplayText(), u"***");

  TDateTimePicker picker(nullptr);
  int picks = 0;
  picker.OnChange = [&](rtl::TObject*) { ++picks; };
  headless::EnterDate(picker, rtl::EncodeDate(2024, 3, 4) + 0.5);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(picker.Date(), rtl::EncodeDate(2024, 3, 4));

  // Focus moving to another control leaves the first.
  edit.SetFocus();
  picker.SetFocus();
  EXPECT_EQ(exits, 1);
  headless::LeaveFocus(edit);
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(picker.Focused());
}

}  // namespace
}  // namespace vexo::vcl
