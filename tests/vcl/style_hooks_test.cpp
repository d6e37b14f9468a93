// Style hooks: which hook serves which control class, that they run only while a non-system style
// is active, the styled vertical scroll bar's parts, and pop-up menu items drawn through the hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/style_hooks.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"
#include "vexo/win/scroll_bars.h"

namespace vexo::vcl {
namespace {

// Records the scroll-bar parts it is asked to draw.
class TRecordingStyle : public TCustomStyleServices {
 public:
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(clNone); }
  void DrawElement(gfx::TBitmap32& Bitmap, TThemedScrollBar Element, const rtl::TRect& R) const override {
    Parts.push_back({Element, {0, 0, Bitmap.Width(), Bitmap.Height()}});
  }
  TColor GetStyleFontColor(TStyleFont Font) const override {
    return Font == sfPopupMenuItemTextHot ? clLime : clBlack;
  }
  mutable std::vector<std::pair<TThemedScrollBar, rtl::TRect>> Parts;
};

class TPlainControl : public TCustomControl {
  VEXO_CLASS(TPlainControl)

 public:
  using TCustomControl::TCustomControl;
  std::vector<uint32_t> Seen;

 protected:
  void WndProc(TMessage& Message) override {
    Seen.push_back(Message.Msg);
    TCustomControl::WndProc(Message);
  }
};
VEXO_IMPLEMENT_CLASS(TPlainControl, TCustomControl)

class TDerivedControl : public TPlainControl {
  VEXO_CLASS(TDerivedControl)

 public:
  using TPlainControl::TPlainControl;
};
VEXO_IMPLEMENT_CLASS(TDerivedControl, TPlainControl)

// Takes WM_USER + 7.
class TTakingHook : public TStyleHook {
  VEXO_CLASS_META(TTakingHook, TStyleHookClass)

 public:
  using TStyleHook::TStyleHook;
  bool HandleMessage(TMessage& Message) override { return Message.Msg == win::WM_USER + 7; }
};
VEXO_IMPLEMENT_CLASS_OF(TTakingHook, TStyleHook, TStyleHookClass)

// A scrolling hook that keeps what it saw of the bar.
class TRecordingScrollHook : public TScrollingStyleHook {
  VEXO_CLASS_META(TRecordingScrollHook, TStyleHookClass)

 public:
  using TScrollingStyleHook::TScrollingStyleHook;
  static inline std::vector<rtl::TRect> Drawn;

 protected:
  void DrawVertScroll(TCanvas& Canvas) override {
    Drawn = {VertScrollRect(), VertUpButtonRect(), VertSliderRect(), VertDownButtonRect()};
    TScrollingStyleHook::DrawVertScroll(Canvas);
  }
};
VEXO_IMPLEMENT_CLASS_OF(TRecordingScrollHook, TScrollingStyleHook, TStyleHookClass)

// Records the items the popup hook draws.
class TRecordingPopupHook : public TSysPopupStyleHook {
  VEXO_CLASS_META(TRecordingPopupHook, TStyleHookClass)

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
VEXO_IMPLEMENT_CLASS_OF(TRecordingPopupHook, TSysPopupStyleHook, TStyleHookClass)

// Each test registers its hooks and activates the recording style; both go at its end.
class StyleHooks : public ::testing::Test {
 protected:
  void TearDown() override {
    SetStyleServices(nullptr);
    TStyleManager::UnRegisterStyleHook(&TPlainControl::StaticClass(), TTakingHook::StaticClass());
    TStyleManager::UnRegisterStyleHook(&TPlainControl::StaticClass(), TRecordingScrollHook::StaticClass());
    TStyleManager::UnRegisterStyleHook(&TPopupMenu::StaticClass(), TRecordingPopupHook::StaticClass());
    ProcessMessages();
  }
  std::shared_ptr<TRecordingStyle> Style = std::make_shared<TRecordingStyle>();
};

TEST_F(StyleHooks, AHookServesItsClassAndDescendantsOnlyWhileAStyleHandlesMessages) {
  TStyleManager::RegisterStyleHook(&TPlainControl::StaticClass(), TTakingHook::StaticClass());
  EXPECT_EQ(TStyleManager::StyleHookClassOf(&TDerivedControl::StaticClass()), &TTakingHook::StaticClass());
  EXPECT_EQ(TStyleManager::StyleHookClassOf(&TCustomControl::StaticClass()), nullptr);

  TDerivedControl control(nullptr);
  const auto send = [&] {
    control.Seen.clear();
    win::SendMessage(control.Handle(), win::WM_USER + 7, 0, 0);
    return std::count(control.Seen.begin(), control.Seen.end(), win::WM_USER + 7);
  };
  EXPECT_EQ(send(), 1) << "the system style: no hook";
  SetStyleServices(Style);
  EXPECT_EQ(send(), 0) << "the hook took it";
  control.Perform(win::WM_USER + 7, 0, 0);
  EXPECT_EQ(control.Seen.size(), 1u) << "Perform is not a window message";
  TStyleManager::UnRegisterStyleHook(&TPlainControl::StaticClass(), TTakingHook::StaticClass());
  EXPECT_EQ(send(), 1);
}

TEST_F(StyleHooks, TheScrollingHookDrawsTheVerticalBarsPartsInTheStyle) {
  TStyleManager::RegisterStyleHook(&TPlainControl::StaticClass(), TRecordingScrollHook::StaticClass());
  SetStyleServices(Style);
  class TScrolled : public TPlainControl {
   public:
    using TPlainControl::TPlainControl;

   protected:
    void CreateParams(TCreateParams& Params) override {
      TPlainControl::CreateParams(Params);
      Params.Style |= win::WS_VSCROLL;
    }
  } control(nullptr);
  control.SetBounds(100, 100, 120, 200);
  win::ShowWindow(control.Handle(), win::SW_SHOWNOACTIVATE);
  win::TScrollInfo info;
  info.fMask = win::SIF_ALL;
  info.nMax = 399;
  info.nPage = 200;
  win::SetScrollInfo(control.Handle(), win::SB_VERT, info, true);
  ProcessMessages();
  win::TScrollBarParts parts;
  ASSERT_TRUE(win::GetScrollBarParts(control.Handle(), win::SB_VERT, parts));
  EXPECT_EQ(TRecordingScrollHook::Drawn,
            (std::vector<rtl::TRect>{parts.Bar, parts.FirstArrow, parts.Thumb, parts.SecondArrow}));
  ASSERT_EQ(Style->Parts.size(), 4u);
  EXPECT_EQ(Style->Parts[0].first, tsUpperTrackVertNormal);
  EXPECT_EQ(Style->Parts[1].first, tsThumbBtnVertNormal);
  EXPECT_EQ(Style->Parts[1].second.Bottom, parts.Thumb.Bottom - parts.Thumb.Top)
      << "drawn at the thumb's size";
  EXPECT_EQ(Style->Parts[2].first, tsArrowBtnUpNormal);
  EXPECT_EQ(Style->Parts[3].first, tsArrowBtnDownNormal);
}

TEST_F(StyleHooks, PopupMenuItemsAreDrawnThroughTheHookOfTheMenusClass) {
  TStyleManager::RegisterStyleHook(&TPopupMenu::StaticClass(), TRecordingPopupHook::StaticClass());
  TPopupMenu menu(nullptr);
  for (const char16_t* caption : {u"A", u"-", u"B"}) {
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    menu.Items().Add(item);
  }
  menu.Items().Items(2)->SetEnabled(false);
  menu.Items().Items(0)->Add(new TMenuItem(&menu));
  const rtl::TScopeExit close([&] { menu.CloseMenu(); });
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
