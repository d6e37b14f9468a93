// vexo-view's links on its own page: in-page anchors scroll, local HTML pages inside the page's
// folder open, and nothing else is followed; a click's page loads after the release.
#include <gtest/gtest.h>

#include "fixtures_dir.h"
#include "link_follower.h"
#include "panel_fixture.h"
#include "vexo/view/element/element.h"
#include "vexo/win/headless.h"

namespace vexo::tests {
namespace {

const String kViewPage = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/controls/view.html");

TEST_F(PanelTest, VexoViewFollowsOnlyAnchorsAndLocalPages) {
  THtPanel& panel = MakePanel(400, 300, hsbAuto);
  const struct {
    const char16_t* Href;
    TLinkFollowed Followed;
  } rows[] = {
      {u"#end", TLinkFollowed::InPage},
      {u"#missing", TLinkFollowed::NotOpened},
      {u"https://example.com/page.html", TLinkFollowed::NotOpened},
      {u"//example.com/page.html", TLinkFollowed::NotOpened},
      {u"../../CMakeLists.txt", TLinkFollowed::NotOpened},  // outside the folder
      {u"../controls/view.css", TLinkFollowed::NotOpened},  // no such page
      {u"view_next.html", TLinkFollowed::LocalPage},
  };
  for (const auto& row : rows) {
    panel.LoadFromFile(kViewPage);
    TElement* end = panel.Doc()->GetElementbyId(u"end");
    EXPECT_EQ(FollowLink(panel, row.Href), row.Followed) << rtl::UTF8Encode(row.Href);
    if (row.Followed == TLinkFollowed::InPage) {
      EXPECT_GT(panel.OffsetY, 0);
      EXPECT_EQ(end->AbsolutePosition().Y, 10) << "10 pixels below the view's top";
    }
    const bool moved = row.Followed == TLinkFollowed::LocalPage;
    EXPECT_EQ(panel.Doc()->GetElementbyId(u"next") && panel.Doc()->GetElementbyId(u"next")->Tag() == u"p",
              moved);
  }
}

// From OnUrlClick the page is loaded once the release has been handled.
TEST_F(PanelTest, AClickedLocalLinkLoadsAfterTheRelease) {
  THtPanel& panel = MakePanel(400, 300, hsbAuto);
  panel.LoadFromFile(kViewPage);
  TElement* link = panel.Doc()->GetElementbyId(u"next");
  panel.OnUrlClick = [&](TElement* Link) {
    EXPECT_EQ(FollowLink(panel, Link->GetAttribute(u"href")), TLinkFollowed::LocalPage);
  };
  panel.ScrollIntoTop(link);
  vcl::ProcessMessages();
  const rtl::TPoint at =
      panel.ClientToScreen({link->AbsolutePosition().X + 5, link->AbsolutePosition().Y + 5});
  win::headless::MoveMouse(at.X, at.Y);
  win::headless::Press(win::headless::TMouseButton::Left);
  win::headless::Release(win::headless::TMouseButton::Left);
  vcl::ProcessMessages();
  ASSERT_NE(panel.Doc()->GetElementbyId(u"next"), nullptr);
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"next")->Tag(), u"p");
  EXPECT_EQ(panel.OffsetY, 0);
}

}  // namespace
}  // namespace vexo::tests
