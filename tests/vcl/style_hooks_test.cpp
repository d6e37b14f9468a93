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
#include "vexo/vcl/style_hooks.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"

namespace vexo::vcl {
namespace {

class TStyle : public TCustomStyleServices {
 public:
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(clNone); }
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
  ASSERT_GE(TRecordingPopupHook::Drawn.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(TRecordingPopupHook::Drawn.end() - 3, TRecordingPopupHook::Drawn.end()),
            (std::vector<std::string>{"A hot submenu", "- separator", "B disabled"}));
}

}  // namespace
}  // namespace vexo::vcl
