// Category buttons: where categories and buttons lie, the states they are drawn in, and clicks and
// keys through injected input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/vcl/category_buttons.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Records each button drawn with its state, as text.
class TRecordingButtons : public TCategoryButtons {
 public:
  using TCategoryButtons::TCategoryButtons;
  // Grows with each paint until a test clears it, so the tests clear it just before the step they
  // look at.
  std::vector<std::string> Drawn;

 protected:
  void DrawButton(TButtonItem* Button, TCanvas& Canvas, const rtl::TRect& Rect,
                  TButtonDrawState State) override {
    // Narrows the characters one by one, which is enough for the plain ASCII captions used here.
    std::string text(Button->Caption().begin(), Button->Caption().end());
    // The words are added in this order whatever the order in the set, so the expected texts have
    // one fixed form, such as "a2 selected hot focused".
    for (auto [item, word] : {std::pair{bdsSelected, " selected"},
                              {bdsHot, " hot"},
                              {bdsFocused, " focused"},
                              {bdsDown, " down"}})
      if (State.Contains(item)) text += word;
    Drawn.push_back(text);
    // Recording does not replace the drawing: the base still paints, so its own code runs in these
    // tests as well.
    TCategoryButtons::DrawButton(Button, Canvas, Rect, State);
  }
};

// A shown form at (100, 100) holding the buttons at (0, 0): category "A" with "a1" and "a2",
// category "B" with "b1".
class CategoryButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 300, 300);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    Buttons.SetParent(&Form);
    for (const char16_t* name : {u"A", u"B"})
      Buttons.AddCategory()->SetCaption(name);
    // The number is the index of the category, so both categories have to exist before this loop
    // runs.
    for (auto [category, caption] : {std::pair{0, u"a1"}, {0, u"a2"}, {1, u"b1"}}) {
      TButtonItem* item = Buttons.Categories(category)->Add();
      item->SetCaption(caption);
      // Both this handler and OnButtonClicked below write to Events, each with its own wording, so
      // a test can check which of them is called first.
      item->OnClick = [this](rtl::TObject* Sender) {
        const String& caption = static_cast<TButtonItem*>(Sender)->Caption();
        Events.push_back("click " + std::string(caption.begin(), caption.end()));
      };
    }
    Buttons.OnButtonClicked = [this](rtl::TObject*, TButtonItem* Item) {
      Events.push_back("clicked " + std::string(Item->Caption().begin(), Item->Caption().end()));
    };
    ProcessMessages();
  }
  void TearDown() override {
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  // The button by its place. The tests compare these pointers with what the control reports.
  TButtonItem* Item(int32_t Category, int32_t Index) { return Buttons.Categories(Category)->Items(Index); }

  TWinControl Form{nullptr};
  TRecordingButtons Buttons{nullptr};
  std::vector<std::string> Events;
};

TEST_F(CategoryButtons, CategoriesStackTheirBarAndButtons) {
  // The height of a category bar: the font's height and 6 more. Taken from the font, it keeps the
  // expected places right whatever the default font is.
  const int32_t bar = Buttons.Font().Height() + 6;
  EXPECT_EQ(Buttons.ButtonHeight(), 24);
  EXPECT_EQ(Buttons.CategoryRect(*Buttons.Categories(0)), (rtl::TRect{0, 0, 185, bar}));
  // Places add up from the top: a bar, two buttons of 24, the second bar at bar + 48, and "b1"
  // from 2 * bar + 48 to 2 * bar + 72.
  EXPECT_EQ(Buttons.ButtonRect(*Item(0, 1)), (rtl::TRect{0, bar + 24, 185, bar + 48}));
  EXPECT_EQ(Buttons.CategoryRect(*Buttons.Categories(1)), (rtl::TRect{0, bar + 48, 185, 2 * bar + 48}));
  EXPECT_EQ(Buttons.ButtonRect(*Item(1, 0)), (rtl::TRect{0, 2 * bar + 48, 185, 2 * bar + 72}));
  EXPECT_EQ(Buttons.ButtonAt({5, bar + 30}), Item(0, 1));
  EXPECT_EQ(Buttons.ButtonAt({5, 2}), nullptr) << "a category bar";
  // The bottom edge is not part of the button, so the first row below "b1" already finds nothing.
  EXPECT_EQ(Buttons.ButtonAt({5, 2 * bar + 72}), nullptr) << "below the buttons";
  Buttons.SetButtonHeight(30);
  // Three buttons of 30 give the 90. The new height moves those in the category above as well.
  EXPECT_EQ(Buttons.ButtonRect(*Item(1, 0)).Bottom, 2 * bar + 90);
}

TEST_F(CategoryButtons, AClickSelectsTheButtonAndTellsOfIt) {
  const int32_t bar = Buttons.Font().Height() + 6;
  // Screen coordinates: 100 for the form, the bar, and 30 more, which is 6 pixels into the second
  // button.
  win::headless::MoveMouse(110, 100 + bar + 30);  // over a2
  ProcessMessages();
  EXPECT_EQ(Buttons.HotButton(), Item(0, 1));
  Buttons.Drawn.clear();
  win::headless::Press(win::headless::TMouseButton::Left);
  ProcessMessages();
  // Buttons are drawn from top to bottom, so index 1 is "a2". It is neither selected nor focused
  // yet: the selection comes with the release.
  EXPECT_EQ(Buttons.Drawn[1], "a2 hot down");
  Buttons.Drawn.clear();
  win::headless::Release(win::headless::TMouseButton::Left);
  ProcessMessages();
  EXPECT_EQ(Buttons.SelectedItem(), Item(0, 1));
  // The control's own event comes before that of the button.
  EXPECT_EQ(Events, (std::vector<std::string>{"clicked a2", "click a2"}));
  EXPECT_EQ(Buttons.Drawn, (std::vector<std::string>{"a1", "a2 selected hot focused", "b1"}));

  win::headless::MoveMouse(-1000, -1000);
  ProcessMessages();
  EXPECT_EQ(Buttons.HotButton(), nullptr) << "left";
  Events.clear();
  // The selection moves from "a2" past the bar of "B" to "b1". It raises no click: the exact
  // comparison after the return key would show one.
  win::headless::KeyDown(win::VK_DOWN);
  ProcessMessages();
  EXPECT_EQ(Buttons.SelectedItem(), Item(1, 0)) << "across the category";
  win::headless::KeyDown(win::VK_RETURN);
  ProcessMessages();
  EXPECT_EQ(Events, (std::vector<std::string>{"clicked b1", "click b1"}));

  // Deletes the button that is selected right now, so the control would be left with a pointer to
  // a freed object if it did not drop it. The messages pumped afterwards let it paint without the
  // button.
  Buttons.Categories(1)->Delete(0);
  EXPECT_EQ(Buttons.SelectedItem(), nullptr) << "a deleted button is forgotten";
  ProcessMessages();
}

TEST_F(CategoryButtons, AFreedImageListIsForgotten) {
  // On the heap, so that the test can free it while the control still uses it. It holds no
  // pictures; index 0 only makes the first button ask for one.
  auto* images = new TImageList(8, 8);
  Buttons.SetImages(images);
  Item(0, 0)->SetImageIndex(0);
  delete images;
  EXPECT_EQ(Buttons.Images(), nullptr);
  // The paint would reach into the freed list if the control still held it.
  Buttons.Invalidate();
  ProcessMessages();
}

}  // namespace
}  // namespace vexo::vcl
