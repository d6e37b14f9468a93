// The markup popup menu: the page's items behind the host's, rebuilt at each opening, their clicks
// run through the script adapter, and nothing of the panel left in the host's menu once it goes.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "recording_adapter.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/popup_menu.h"

namespace vexo::tests {
namespace {

constexpr char16_t kMenuPage[] =
    u"<div>text<popup-menu><i caption=\"Copy\" name=\"mCopy\" onclick=\"form.DoCopy\"></i>"
    u"<i caption=\"Mail\" name=\"mMail\" onclick=\"form.DoMail\" imageindex=\"2\"></i></popup-menu></div>";

class PanelPopupMenuTest : public PanelTest {
 protected:
  // A panel bound to Menu, its page on the adapter.
  THtPanel& MenuPanel(vcl::TPopupMenu& Menu) {
    auto* panel = new THtPanel(&form);
    panel->SetPopupMenu(&Menu);
    panel->SetScriptAdapter(&adapter);
    panel->SetBevelOuter(vcl::bvNone);
    panel->SetBounds(0, 0, 300, 100);
    panel->Styles().SetText(kPlainStyles);
    panel->HTML().SetText(kMenuPage);
    panel->SetParent(&form);
    vcl::ProcessMessages();
    return *panel;
  }

  // Opens the menu on the page's text and closes it again.
  static void OpenOnText(THtPanel& Panel, vcl::TPopupMenu& Menu) {
    const rtl::TPoint at = Panel.ClientToScreen({5, 5});
    Menu.Popup(at.X, at.Y);
    Menu.CloseMenu();
  }

  static void AddHostItem(vcl::TPopupMenu& Menu, const String& Caption) {
    auto* item = new vcl::TMenuItem(Menu.Owner());
    item->SetCaption(Caption);
    Menu.Items().Add(item);
  }

  static std::vector<String> Captions(vcl::TPopupMenu& Menu) {
    std::vector<String> captions;
    for (int32_t i = 0; i < Menu.Items().Count(); ++i)
      captions.push_back(Menu.Items().Items(i)->Caption());
    return captions;
  }

  TRecordingAdapter adapter;
};

TEST_F(PanelPopupMenuTest, ThePagesItemsFollowTheHostsOnceAtEachOpening) {
  vcl::TPopupMenu menu(&form);
  AddHostItem(menu, u"Host1");
  AddHostItem(menu, u"Host2");
  THtPanel& panel = MenuPanel(menu);
  const std::vector<String> expected{u"Host1", u"Host2", u"-", u"Copy", u"Mail"};
  for (int opening = 0; opening < 2; ++opening) {
    OpenOnText(panel, menu);
    EXPECT_EQ(Captions(menu), expected) << "opening " << opening;
  }
  vcl::TMenuItem& items = menu.Items();
  EXPECT_EQ(items.Items(1)->Tag(), 0);
  EXPECT_EQ(items.Items(2)->Tag(), kHtPanelMenuItemTag);
  EXPECT_EQ(items.Items(3)->Name(), u"mCopy");
  EXPECT_EQ(items.Items(3)->Hint(), u"form.DoCopy");
  EXPECT_EQ(items.Items(3)->ImageIndex(), -1);
  EXPECT_EQ(items.Items(4)->ImageIndex(), 2);

  adapter.Calls.clear();
  items.Items(4)->Click();
  ASSERT_EQ(adapter.Calls.size(), 1u);
  EXPECT_EQ(adapter.Calls[0].What, u"Run");
  EXPECT_NE(adapter.Calls[0].Element, nullptr);
  EXPECT_EQ(adapter.Calls[0].Text, u"click");
  EXPECT_EQ(adapter.Calls[0].Extra, u"form.DoMail");

  // The page rebuilt while the menu is open: its origin went with the old page.
  panel.HTML().SetText(kMenuPage);
  adapter.Calls.clear();
  items.Items(3)->Click();
  EXPECT_TRUE(adapter.Calls.empty());
}

TEST_F(PanelPopupMenuTest, AMenuOfTheirOwnHasNoSeparator) {
  vcl::TPopupMenu menu(&form);
  THtPanel& panel = MenuPanel(menu);
  OpenOnText(panel, menu);
  EXPECT_EQ(Captions(menu), (std::vector<String>{u"Copy", u"Mail"}));
}

// Under ASan a handler that reached the freed panel fails here.
TEST_F(PanelPopupMenuTest, AFreedPanelLeavesTheHostsMenuAsItWas) {
  vcl::TPopupMenu menu(&form);
  AddHostItem(menu, u"Host");
  THtPanel* panel = &MenuPanel(menu);
  OpenOnText(*panel, menu);
  const rtl::TNotifyEvent pageItemClick = menu.Items().Items(2)->OnClick;
  const rtl::TNotifyEvent popup = menu.OnPopup;
  adapter.Calls.clear();
  delete panel;
  EXPECT_EQ(Captions(menu), std::vector<String>{u"Host"});
  EXPECT_FALSE(menu.OnPopup) << "the host's own handler (none) is back";
  pageItemClick(nullptr);
  popup(&menu);
  menu.Popup(0, 0);
  menu.CloseMenu();
  EXPECT_EQ(Captions(menu), std::vector<String>{u"Host"});
  for (const TRecordingAdapter::TCall& call : adapter.Calls)
    EXPECT_NE(call.What, u"Run");
}

}  // namespace
}  // namespace vexo::tests
