// Menus: the item tree with its change notices, and the open pop-up driven by the mouse and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"

namespace vexo::vcl {
namespace {

// Counts the changes it hears of.
class TCountingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  // The pointers serve for comparison only: the menu outlives items that the test frees, so they
  // must not be followed later.
  std::vector<std::pair<TMenuItem*, bool>> Changes;

 protected:
  void MenuChanged(rtl::TObject* Sender, TMenuItem* Source, bool Rebuild) override {
    // Logged before the inherited handling, which must still run for the menu to act on the
    // change.
    Changes.emplace_back(Source, Rebuild);
    TPopupMenu::MenuChanged(Sender, Source, Rebuild);
  }
};

// Adding reports the parent that gained the item, with Rebuild true; a changed caption reports the
// item itself, with Rebuild false. Two Adds and two property changes make the four notices.
TEST(Menus, EveryChangeOfTheTreeIsToldToTheMenu) {
  TComponent form(nullptr);
  TCountingMenu menu(&form);
  auto* file = new TMenuItem(&form);
  auto* open = new TMenuItem(&form);
  menu.Items().Add(file);
  file->Add(open);
  open->SetCaption(u"Open");
  open->SetEnabled(false);
  // An ASSERT, since the next lines index the vector and must not run on a shorter one.
  ASSERT_EQ(menu.Changes.size(), 4u);
  EXPECT_EQ(menu.Changes[1], (std::pair<TMenuItem*, bool>{file, true}));
  EXPECT_EQ(menu.Changes[2], (std::pair<TMenuItem*, bool>{open, false}));

  auto* other = new TMenuItem(&form);
  menu.Items().Insert(0, other);
  // `open` still sits in `file`, so Add has to take it out there first; otherwise two parents
  // would list it.
  other->Add(open);  // moves
  EXPECT_EQ(file->Count(), 0);
  EXPECT_EQ(open->Parent(), other);
  EXPECT_THROW(open->Add(other), rtl::EInvalidOperation) << "no item holds its own ancestor";
  menu.Items().Delete(0);  // frees `other` and `open` with it, which their owner forgets
  EXPECT_EQ(menu.Items().Count(), 1);
  // The form owned the menu and three items; two of these went with Delete, leaving the menu and
  // `file`.
  EXPECT_EQ(form.ComponentCount(), 2);
  // The form frees the menu and the item; each leaves the other's lists first (ASan).
}

// A shown menu of four items: "A", a separator, a disabled "B", and "C".
class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer's place outlasts a test, so it is parked off the screen, where it cannot make an
    // item hot as the menu opens.
    win::headless::MoveMouse(-1000, -1000);
    for (const char16_t* caption : {u"A", u"-", u"B", u"C"}) {
      // Owned by the menu, so no test deletes these items. The handler copies the caption pointer,
      // which stays valid because it points to a string literal.
      auto* item = new TMenuItem(&Menu);
      item->SetCaption(caption);
      item->OnClick = [this, caption](rtl::TObject*) { Clicked.push_back(caption); };
      Menu.Items().Add(item);
    }
    // Index 2 is "B", as the separator takes index 1 like an ordinary item.
    Menu.Items().Items(2)->SetEnabled(false);
    // Openings go into the same list as clicks, so that one comparison checks both and their
    // order.
    Menu.OnPopup = [this](rtl::TObject*) { Clicked.push_back(u"popup"); };
  }
  // The menu's window goes before the test ends, its deferred free with it.
  void TearDown() override {
    Menu.CloseMenu();
    ProcessMessages();
  }
  // Takes screen coordinates. The message loop runs after the release, so the menu has handled the
  // click, and freed a closed window, before the caller looks.
  void Click(int32_t X, int32_t Y) {
    win::headless::MoveMouse(X, Y);
    win::headless::Press(win::headless::TMouseButton::Left);
    win::headless::Release(win::headless::TMouseButton::Left);
    ProcessMessages();
  }
  // Letters are given as their upper-case character, such as 'S', which equals their virtual key
  // code.
  void Key(int32_t VirtualKey) {
    win::headless::KeyDown(VirtualKey);
    win::headless::KeyUp(VirtualKey);
    ProcessMessages();
  }

  TPopupMenu Menu{nullptr};
  std::vector<std::u16string> Clicked;
};

TEST_F(MenuWindow, OpensTopMostWithItemsOfTheFontsHeightAndSeparatorsOf8) {
  Menu.Popup(300, 200);
  // Kept for the end of the test, when the second Popup has replaced this window.
  const win::HWND window = Menu.WindowHandle();
  ASSERT_NE(window, win::HWND{});
  EXPECT_TRUE(win::IsWindowVisible(window));
  EXPECT_TRUE(win::headless::IsTopMost(window));
  EXPECT_EQ(win::GetCapture(), window) << "the menu holds the pointer";
  rtl::TRect client;
  win::GetClientRect(window, client);
  EXPECT_EQ(client.Bottom, 3 * 19 + 8) << "11-pixel font + 8 for each item";
  EXPECT_EQ(Clicked, std::vector<std::u16string>{u"popup"});

  // The client area is 65 high, so from 1070 it would reach 1135; the menu must shift up to stay
  // within 1080.
  Menu.Popup(1900, 1070);  // opened again near the screen's corner
  rtl::TRect placed;
  win::GetWindowRect(Menu.WindowHandle(), placed);
  EXPECT_LE(placed.Bottom, 1080);
  EXPECT_LE(placed.Right, 1920);
  // Hidden or already gone both pass, because no messages have run since the second Popup and the
  // free may still be pending.
  EXPECT_FALSE(win::IsWindow(window) && win::IsWindowVisible(window)) << "one menu open at a time";
}

TEST_F(MenuWindow, AReleaseOnAnEnabledItemClosesThenClicks) {
  Menu.Popup(300, 200);
  // Becomes the screen position of the client area's corner, since Click wants screen coordinates.
  // From there "A" covers 0 to 19, the separator 19 to 27, "B" 27 to 46 and "C" 46 to 65.
  rtl::TPoint origin{0, 0};
  win::ClientToScreen(Menu.WindowHandle(), origin);
  Click(origin.X + 5, origin.Y + 19 + 8 + 5);  // the disabled "B"
  Click(origin.X + 5, origin.Y + 19 + 2);      // the separator
  EXPECT_NE(Menu.WindowHandle(), win::HWND{}) << "still open";
  // Saved before the click, because the menu drops its handle on closing and the checks below
  // still need the window.
  const win::HWND window = Menu.WindowHandle();
  // Drops the "popup" entry, leaving only what the last click adds.
  Clicked.clear();
  Menu.Items().Items(3)->OnClick = [&](rtl::TObject*) {
    EXPECT_FALSE(win::IsWindowVisible(window)) << "closed before the click runs";
    Clicked.push_back(u"C");
  };
  Click(origin.X + 5, origin.Y + 2 * 19 + 8 + 5);
  EXPECT_EQ(Clicked, std::vector<std::u16string>{u"C"});
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{});
  EXPECT_EQ(win::GetCapture(), win::HWND{});
  EXPECT_FALSE(win::IsWindow(window)) << "freed once the click's message returned";
}

TEST_F(MenuWindow, APressOutsideOrEscapeCloses) {
  Menu.Popup(300, 200);
  // Far outside the menu at 300, 200; the press reaches it only because it has captured the
  // pointer.
  Click(10, 10);
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{});
  Menu.Popup(300, 200);
  Key(win::VK_ESCAPE);
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{});
  // Two openings and no item names: closing in either way chooses nothing.
  EXPECT_EQ(Clicked, (std::vector<std::u16string>{u"popup", u"popup"}));
}

TEST_F(MenuWindow, KeysMoveOverTheEnabledItemsAndEnterClicks) {
  Menu.Popup(300, 200);
  Key(win::VK_DOWN);  // A
  Key(win::VK_DOWN);  // C: the separator and the disabled B are passed over
  Key(win::VK_RETURN);
  EXPECT_EQ(Clicked, (std::vector<std::u16string>{u"popup", u"C"}));
  Menu.Popup(300, 200);
  // The hot item of the former opening must not carry over: with "C" still hot, two steps up would
  // go to "A" and wrap to "C" again.
  Key(win::VK_UP);  // C, from the end
  Key(win::VK_UP);  // A
  Key(win::VK_RETURN);
  EXPECT_EQ(Clicked.back(), u"A");
}

TEST_F(MenuWindow, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
  Menu.SetOwnerDraw(true);
  std::vector<std::string> drawn;
  for (int32_t i = 0; i < Menu.Items().Count(); ++i) {
    TMenuItem* item = Menu.Items().Items(i);
    // Applies to the separator as well, whose usual height of 8 gives way to 10, so four items
    // make 40.
    item->OnMeasureItem = [](rtl::TObject*, TCanvas&, int32_t& W, int32_t& H) {
      W = 150;
      H = 10;
    };
    item->OnDrawItem = [&drawn](rtl::TObject* Sender, TCanvas& Canvas, const rtl::TRect& R, bool Selected) {
      drawn.push_back(std::to_string(R.Top) + "-" + std::to_string(R.Bottom) + (Selected ? " hot" : ""));
      EXPECT_NE(Canvas.Target(), nullptr);
    };
  }
  Menu.Popup(300, 200);
  rtl::TRect client;
  win::GetClientRect(Menu.WindowHandle(), client);
  EXPECT_EQ(client, (rtl::TRect{0, 0, 150, 40}));
  // Makes "A" hot and repaints; the last item is then drawn without the " hot" mark, and "A" with
  // it.
  Key(win::VK_DOWN);
  EXPECT_EQ(drawn.back(), "30-40") << "the last item drawn last";
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "0-10 hot"), drawn.end());
  // Closed here and not left to TearDown, because the draw handlers refer to the local `drawn`,
  // which is gone by the time TearDown runs messages.
  Menu.CloseMenu();
}

// "A" holds the submenu "A1", "A2"; "C" is plain.
TEST_F(MenuWindow, SubmenusOpenOnHoverOrRightAndCloseOnLeftOrEscape) {
  TMenuItem& a = *Menu.Items().Items(0);
  for (const char16_t* caption : {u"A1", u"A2"}) {
    auto* item = new TMenuItem(&Menu);
    item->SetCaption(caption);
    item->OnClick = [this, caption](rtl::TObject*) { Clicked.push_back(caption); };
    a.Add(item);
  }
  Menu.Popup(300, 200);
  const win::HWND root = Menu.WindowHandle();
  rtl::TRect outer;
  win::GetWindowRect(root, outer);
  // Finds the open submenu through the pointer capture, which the innermost level holds. Gives an
  // empty handle when the root has the capture or no visible window does.
  const auto inner = [&] {
    const win::HWND capture = win::GetCapture();
    return capture != root && win::IsWindow(capture) && win::IsWindowVisible(capture) ? capture : win::HWND{};
  };
  win::headless::MoveMouse(outer.Left + 5, outer.Top + 5);  // over "A"
  ProcessMessages();
  ASSERT_NE(inner(), win::HWND{}) << "the submenu holds the pointer";
  rtl::TRect sub;
  win::GetWindowRect(inner(), sub);
  EXPECT_EQ(sub.Left, outer.Right) << "right of the menu";
  EXPECT_EQ(sub.Top, outer.Top) << "level with its item";

  // 2 * 19 + 8 + 5 is 51, inside the 46 to 65 that "C" covers.
  win::headless::MoveMouse(outer.Left + 5, outer.Top + 2 * 19 + 8 + 5);  // over "C" of the outer level
  ProcessMessages();
  EXPECT_EQ(inner(), win::HWND{}) << "another item of the outer level closes it";
  // The hover left "C" hot, so one step up passes over "B" and the separator to "A".
  Key(win::VK_UP);  // A
  Key(win::VK_RIGHT);
  ASSERT_NE(inner(), win::HWND{});
  Key(win::VK_LEFT);
  EXPECT_EQ(inner(), win::HWND{});
  EXPECT_EQ(win::GetCapture(), root) << "the outer level holds the pointer again";
  Key(win::VK_RIGHT);
  Key(win::VK_ESCAPE);
  EXPECT_EQ(inner(), win::HWND{});
  EXPECT_EQ(Menu.WindowHandle(), root) << "Escape closes one level";

  // "A" is still hot after Escape, so Right opens its submenu again.
  Key(win::VK_RIGHT);
  win::GetWindowRect(inner(), sub);
  Clicked.clear();
  // The submenu has rows of 19 too, so 24 below its top falls in the second one.
  Click(sub.Left + 5, sub.Top + 19 + 5);  // "A2"
  EXPECT_EQ(Clicked, std::vector<std::u16string>{u"A2"});
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{}) << "every level closed";
  EXPECT_EQ(win::GetCapture(), win::HWND{});
}

TEST_F(MenuWindow, ItemsShowTheirImageOrBitmapLeftOfTheCaption) {
  // Has no owner; the test deletes it at the end to see the menu forget it.
  auto* images = new TImageList(8, 8);
  gfx::TBitmap32 lime(8, 8);
  gfx::Fill(lime, {0, 0, 8, 8}, 0xFF00FF00);
  images->Add(lime);
  Menu.SetImages(images);
  Menu.Items().Items(0)->SetImageIndex(0);
  TBitmap& glyph = Menu.Items().Items(3)->Bitmap();  // "C"
  glyph.SetSize(6, 6);
  gfx::Fill(glyph.Bitmap32(), {0, 0, 6, 6}, 0xFFFF0000);
  // The bottom left pixel sets the transparent colour. The 6 by 6 bitmap is centred in a room of
  // 20 by 19, from 7 across and 6 down, so this pixel would land at 7, 11, where the menu's own
  // colour is expected below.
  gfx::Fill(glyph.Bitmap32(), {0, 5, 1, 6}, 0xFF0000FF);  // its transparent colour
  Menu.Popup(300, 200);
  ProcessMessages();
  const auto shown = win::CaptureWindow(Menu.WindowHandle());
  rtl::TPoint client{0, 0};
  win::ClientToScreen(Menu.WindowHandle(), client);
  rtl::TRect frame;
  win::GetWindowRect(Menu.WindowHandle(), frame);
  // The capture covers the whole window with its frame, so client positions are moved by the
  // frame's thickness.
  const int32_t dx = client.X - frame.Left, dy = client.Y - frame.Top;
  EXPECT_EQ(shown->Pixel(dx + 10, dy + 9), 0xFF00FF00u) << "A's image, centred in the room";
  const int32_t c = 2 * 19 + 8;  // "C"'s top
  EXPECT_EQ(shown->Pixel(dx + 10, dy + c + 9), 0xFFFF0000u) << "C's bitmap";
  EXPECT_EQ(shown->Pixel(dx + 7, dy + c + 11), win::GetSysColorArgb(win::COLOR_MENU))
      << "its corner left out";
  // Closed first, so that nothing paints from the image list once it is deleted.
  Menu.CloseMenu();
  delete images;
  EXPECT_EQ(Menu.Images(), nullptr);
}

TEST_F(MenuWindow, AReleaseOffTheItemsKeepsThePointer) {
  Menu.Popup(300, 200);
  rtl::TPoint origin{0, 0};
  win::ClientToScreen(Menu.WindowHandle(), origin);
  Click(origin.X + 5, origin.Y + 19 + 8 + 5);  // the disabled "B"
  EXPECT_EQ(win::GetCapture(), Menu.WindowHandle());
  Click(10, 10);
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{}) << "so a press outside still closes it";
}

TEST_F(MenuWindow, AcceleratorsChooseTheOnlyItemTheyMarkAndStepAmongSeveral) {
  Menu.Items().Items(0)->SetCaption(u"&Apple");
  Menu.Items().Items(2)->SetCaption(u"&Cut");  // disabled: passed over
  Menu.Items().Items(3)->SetCaption(u"&Copy");
  auto* paste = new TMenuItem(&Menu);
  // The single & marks the "s", while && stands for a plain ampersand and marks nothing.
  paste->SetCaption(u"Pa&ste && go");
  paste->OnClick = [this](rtl::TObject*) { Clicked.push_back(u"paste"); };
  Menu.Items().Add(paste);
  EXPECT_EQ(paste->Accelerator(), u'S');

  Menu.Popup(300, 200);
  Key('S');
  EXPECT_EQ(Menu.WindowHandle(), win::HWND{}) << "the only one: chosen";
  Menu.Popup(300, 200);
  // Alt is held down around the letter: the accelerator has to work with it as well as alone.
  win::headless::KeyDown(win::VK_MENU);
  Key('A');
  win::headless::KeyUp(win::VK_MENU);
  Menu.Popup(300, 200);
  Key('X');
  EXPECT_NE(Menu.WindowHandle(), win::HWND{}) << "no item marks X";
  // Now two enabled items mark C, so the key only moves the hot item and Return has to choose. The
  // handler logs "C", the caption it captured in SetUp, not "&Copy".
  Menu.Items().Items(2)->SetEnabled(true);
  Key('C');  // Cut and Copy: Cut becomes hot, then Copy
  Key('C');
  EXPECT_NE(Menu.WindowHandle(), win::HWND{});
  Key(win::VK_RETURN);
  EXPECT_EQ(Clicked, (std::vector<std::u16string>{u"popup", u"paste", u"popup", u"A", u"popup", u"C"}));
}

TEST_F(MenuWindow, RadioItemsCheckOneOfTheirGroupAndAutoCheckTogglesOnAClick) {
  TMenuItem& a = *Menu.Items().Items(0);
  TMenuItem& b = *Menu.Items().Items(2);
  TMenuItem& c = *Menu.Items().Items(3);
  for (TMenuItem* item : {&a, &b, &c})
    item->SetRadioItem(true);
  // "A" and "B" stay together in the default group, while "C" stands alone in group 1.
  c.SetGroupIndex(1);
  a.SetChecked(true);
  c.SetChecked(true);
  // Checked last, so it must clear "A" but leave "C".
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked()) << "the same group";
  EXPECT_TRUE(c.Checked()) << "another group";

  a.SetRadioItem(false);
  a.SetAutoCheck(true);
  a.Click();
  EXPECT_TRUE(a.Checked());
  EXPECT_TRUE(b.Checked()) << "a check item leaves the radio items alone";
  a.Click();
  EXPECT_FALSE(a.Checked());
  c.SetAutoCheck(true);
  c.Click();
  EXPECT_TRUE(c.Checked()) << "a radio item stays checked";

  // Sets up one row of each look for the capture: a ticked item, an unchecked one and a checked
  // radio item.
  a.SetChecked(true);
  b.SetChecked(false);
  Menu.Popup(300, 200);
  ProcessMessages();
  const auto shown = win::CaptureWindow(Menu.WindowHandle());
  rtl::TPoint client{0, 0};
  win::ClientToScreen(Menu.WindowHandle(), client);
  rtl::TRect frame;
  win::GetWindowRect(Menu.WindowHandle(), frame);
  const int32_t dx = client.X - frame.Left, dy = client.Y - frame.Top;
  const uint32_t menu = win::GetSysColorArgb(win::COLOR_MENU);
  // Counts the pixels that differ from the menu's background in the 20 columns left of the
  // captions, over one row's height. A caption starting further left would spoil the zero expected
  // for "B".
  const auto inked = [&](int32_t Top) {
    int32_t count = 0;
    for (int32_t y = Top; y < Top + 19; ++y)
      for (int32_t x = 0; x < 20; ++x)
        count += shown->Pixel(dx + x, dy + y) != menu;
    return count;
  };
  EXPECT_GT(inked(0), 0) << "A's tick";
  EXPECT_EQ(inked(19 + 8), 0) << "B unchecked";
  EXPECT_GT(inked(2 * 19 + 8), 0) << "C's dot";
}

}  // namespace
}  // namespace vexo::vcl
