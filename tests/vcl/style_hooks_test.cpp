// Style hooks: which hook serves which control class, that they run only while a style other than
// the system's is active, and pop-up menu items drawn through the hook of the menu's class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/popup_style_hook.h"
#include "vexo/vcl/speed_button.h"
#include "vexo/vcl/style_hooks.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {
namespace {

// Checks that the hook registered for a control class serves that class and its descendants, and
// only while a style is set through SetStyleServices. The hooks are made by factories, so the
// tests hold no pointer to them and read static members instead. Drawing is followed by classes
// that log each request and pass it on to their base. A test sets its style, pumps messages so
// that painting happens and reads the log; the fixture then undoes style and registrations. The
// last tests call the element functions directly, without a window.
class TStyle : public TCustomStyleServices {
 public:
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(clNone); }
};

// Records the tool buttons it draws, then draws them as the base does.
class TToolButtonStyle : public TStyle {
 public:
  using TCustomStyleServices::DrawElement;
  mutable std::vector<TThemedToolBar> Drawn;
  void DrawElement(gfx::TBitmap32& Bitmap, TThemedToolBar Element, const rtl::TRect& R) const override {
    Drawn.push_back(Element);
    TCustomStyleServices::DrawElement(Bitmap, Element, R);
  }
};

class TPlainControl : public TCustomControl {
  VEXO_CLASS(TPlainControl)

 public:
  using TCustomControl::TCustomControl;
};
VEXO_IMPLEMENT_CLASS(TPlainControl, TCustomControl)

class TDerivedControl : public TPlainControl {
  VEXO_CLASS(TDerivedControl)

 public:
  using TPlainControl::TPlainControl;
};
VEXO_IMPLEMENT_CLASS(TDerivedControl, TPlainControl)

// Counts the WM_USER + 7 it sees.
class TCountingHook : public TStyleHook {
 public:
  using TStyleHook::TStyleHook;
  static inline int Seen = 0;
  // Other messages pass uncounted, so those the window gets while it is made do not disturb the
  // result.
  bool HandleMessage(TMessage& Message) override {
    if (Message.Msg == win::WM_USER + 7) ++Seen;
    return false;
  }
};

// Records the items the popup hook draws.
class TRecordingPopupHook : public TSysPopupStyleHook {
 public:
  using TSysPopupStyleHook::TSysPopupStyleHook;
  static inline std::vector<std::string> Drawn;

  void DrawItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect, const String& ItemText,
                TSysPopupItemState State, TSysPopupItemStyle Style) override {
    // Narrows each character to a char, which holds for the plain ASCII captions used here. The
    // suffixes follow in a fixed order, so a hot item with a submenu gives "A hot submenu".
    std::string text(ItemText.begin(), ItemText.end());
    if (State.Contains(isHot)) text += " hot";
    if (State.Contains(isDisabled)) text += " disabled";
    if (Style == isSeparator) text += " separator";
    if (Style == isDropDown) text += " submenu";
    EXPECT_EQ(MenuItem(Index)->Caption(), ItemText);
    Drawn.push_back(text);
    TSysPopupStyleHook::DrawItem(Canvas, Index, ItemRect, ItemText, State, Style);
  }
};

// Each test's hooks and style go at its end.
class StyleHooks : public ::testing::Test {
 protected:
  void TearDown() override {
    SetStyleServices(nullptr);
    // Also runs after tests that never registered these classes or have already unregistered them,
    // so unregistering an unknown class has to be harmless.
    UnRegisterStyleHook(&TPlainControl::StaticClass());
    UnRegisterStyleHook(&TPopupMenu::StaticClass());
    ProcessMessages();
  }
  std::shared_ptr<TStyle> Style = std::make_shared<TStyle>();
};

TEST_F(StyleHooks, AHookServesItsClassAndDescendantsOnlyWhileAStyleIsActive) {
  RegisterStyleHook(&TPlainControl::StaticClass(),
                    [](TWinControl* Control) { return std::make_unique<TCountingHook>(Control); });
  EXPECT_TRUE(StyleHookFactoryOf(&TDerivedControl::StaticClass()));
  EXPECT_FALSE(StyleHookFactoryOf(&TCustomControl::StaticClass()));

  TDerivedControl control(nullptr);
  // The first call makes the window while the system style is active, so the later ones show that
  // an existing window takes up the hook and drops it again. SendMessage returns after handling,
  // so the count is complete.
  const auto seen = [&] {
    TCountingHook::Seen = 0;
    win::SendMessage(control.Handle(), win::WM_USER + 7, 0, 0);
    return TCountingHook::Seen;
  };
  EXPECT_EQ(seen(), 0) << "the system style: no hook";
  SetStyleServices(Style);
  EXPECT_EQ(seen(), 1);
  UnRegisterStyleHook(&TPlainControl::StaticClass());
  SetStyleServices(nullptr);
  EXPECT_EQ(seen(), 0);
}

TEST_F(StyleHooks, PopupMenuItemsAreDrawnThroughTheHookOfTheMenusClass) {
  RegisterStyleHook(&TPopupMenu::StaticClass(),
                    [](TWinControl* Control) { return std::make_unique<TRecordingPopupHook>(Control); });
  TPopupMenu menu(nullptr);
  for (const char16_t* caption : {u"A", u"-", u"B"}) {
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    menu.Items().Add(item);
  }
  menu.Items().Items(2)->SetEnabled(false);
  menu.Items().Items(0)->Add(new TMenuItem(&menu));
  // Declared after the menu, so it closes the menu before the menu is destroyed, also when the
  // ASSERT below returns early.
  const rtl::TScopeExit close([&] { menu.CloseMenu(); });
  TRecordingPopupHook::Drawn.clear();
  menu.Popup(300, 200);
  ProcessMessages();
  EXPECT_TRUE(TRecordingPopupHook::Drawn.empty()) << "the system style draws the classic look";
  menu.CloseMenu();
  SetStyleServices(Style);
  menu.Popup(300, 200);
  win::headless::KeyDown(win::VK_DOWN);
  ProcessMessages();
  // The menu may be painted more than once, before and after the key, so only the last three
  // entries are compared; this check keeps end() - 3 inside the vector.
  ASSERT_GE(TRecordingPopupHook::Drawn.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(TRecordingPopupHook::Drawn.end() - 3, TRecordingPopupHook::Drawn.end()),
            (std::vector<std::string>{"A hot submenu", "- separator", "B disabled"}));
}

TEST_F(StyleHooks, SpeedButtonsPaintThroughTheStylesToolButtonAFlatOneOnlyWhileHotOrDown) {
  TPlainControl host(nullptr);
  host.SetBounds(0, 0, 100, 40);
  TSpeedButton plain(nullptr), flat(nullptr);
  plain.SetParent(&host);
  flat.SetParent(&host);
  flat.SetBounds(40, 0, 23, 22);
  flat.SetFlat(true);
  // A speed button stays down only with a group index other than zero, which SetDown below depends
  // on.
  flat.SetGroupIndex(1);
  win::ShowWindow(host.Handle(), win::SW_SHOWNOACTIVATE);
  ProcessMessages();
  const auto style = std::make_shared<TToolButtonStyle>();
  // Clears the log, repaints the whole host and returns a copy, so a later call cannot change an
  // earlier answer.
  const auto painted = [&] {
    style->Drawn.clear();
    win::InvalidateRect(host.Handle(), nullptr, false);
    ProcessMessages();
    return style->Drawn;
  };
  EXPECT_TRUE(painted().empty()) << "the system style draws the classic edges";
  SetStyleServices(style);
  EXPECT_EQ(painted(), std::vector<TThemedToolBar>{ttbButtonNormal});
  flat.SetDown(true);
  EXPECT_EQ(painted(), (std::vector<TThemedToolBar>{ttbButtonNormal, ttbButtonChecked}));
  const auto shown = win::CaptureWindow(host.Handle());
  // The plain button is raised: (0, 0) is on its light edge and (0, 21) on its shadow. The flat
  // one spans columns 40 to 62 and is down, so the two colours are swapped.
  EXPECT_NE(shown->Pixel(0, 0), shown->Pixel(0, 21));
  EXPECT_EQ(shown->Pixel(40, 0), shown->Pixel(0, 21)) << "the down one sunk: shadow at its top";
  EXPECT_EQ(shown->Pixel(62, 21), shown->Pixel(0, 0));
}

TEST(StyleElements, ToolButtonStatesGoStrongestFirst) {
  struct TCase {
    bool Checked, Pressed, Hot, Disabled;
    TThemedToolBar Element;
  };
  // From the third row on the flags pile up: checked with hot has an element of its own, pressed
  // beats both, and disabled beats all three.
  for (const TCase& c :
       {TCase{false, false, false, false, ttbButtonNormal}, TCase{false, false, true, false, ttbButtonHot},
        TCase{true, false, false, false, ttbButtonChecked},
        TCase{true, false, true, false, ttbButtonCheckedHot},
        TCase{true, true, true, false, ttbButtonPressed}, TCase{true, true, true, true, ttbButtonDisabled}})
    EXPECT_EQ(ThemedToolButtonOf(c.Checked, c.Pressed, c.Hot, c.Disabled), c.Element)
        << c.Checked << c.Pressed << c.Hot << c.Disabled;
  TStyle style;
  const rtl::TRect r{0, 0, 23, 22};
  // A hot button's content loses 1 pixel on each side; a checked one's is that rectangle moved 1
  // right and down, from {1, 1, 22, 21} to {2, 2, 23, 22}.
  EXPECT_EQ(style.GetElementContentRect(ttbButtonHot, r), (rtl::TRect{1, 1, 22, 21}));
  EXPECT_EQ(style.GetElementContentRect(ttbButtonChecked, r), (rtl::TRect{2, 2, 23, 22}));
}

TEST(StyleElements, TheBalloonStemPointsFromTheStripsEdgeAndFillsWithTheTooltipBackground) {
  TStyle style;
  gfx::TBitmap32 background(4, 4);
  style.DrawElement(background, tttBackground, {0, 0, 4, 4});
  gfx::TBitmap32 frame(4, 4);
  style.DrawElement(frame, tttFrame, {0, 0, 4, 4});
  const uint32_t info = background.Pixel(1, 1);
  const uint32_t black = frame.Pixel(0, 0);
  EXPECT_EQ(frame.Pixel(1, 1), 0u) << "the frame leaves the inside";
  EXPECT_NE(info, black);

  for (const bool up : {true, false}) {
    gfx::TBitmap32 stem(20, 11);
    style.DrawElement(stem, up ? tttBalloonStemUp : tttBalloonStemDown, {0, 0, 20, 11});
    // Counts rows from the tip, which is row 0 for the upward stem and row 10 for the downward
    // one. The left edge moves out a column per row: 9 at the tip, 9 - 4 = 5 four rows on.
    const auto row = [&](int32_t Steps) { return up ? Steps : 10 - Steps; };
    EXPECT_EQ(stem.Pixel(9, row(0)), black) << up;
    EXPECT_EQ(stem.Pixel(10, row(0)), black) << up;
    EXPECT_EQ(stem.Pixel(8, row(0)), 0u) << up;
    EXPECT_EQ(stem.Pixel(5, row(4)), black) << up;
    EXPECT_EQ(stem.Pixel(10, row(4)), info) << up;
    EXPECT_EQ(stem.Pixel(10, row(6)), 0u) << "the rest of the strip stays the window's" << up;
  }
}

}  // namespace
}  // namespace vexo::vcl
