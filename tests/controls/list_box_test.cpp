// An HTML list box on a form: items measured and drawn from their documents at the box's scale,
// the "selected" class following the selection, links clicked and hinted per item, and no
// document kept that no item shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standard_fixture.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/vcl/hints.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kBoxWhite = 0xFFFFFFFF;

class ListBoxTest : public StandardControlsTest {
 protected:
  THtListBox& MakeBox(const std::vector<String>& Items, int32_t Height = 200) {
    auto& box = Make<THtListBox>(10, 10, 200, Height);
    box.SetColor(0x00FFFFFF);
    box.Styles().SetText(u"body { margin: 0 }");
    for (const String& item : Items)
      box.Items().Add(item);
    box.Repaint();
    return box;
  }
  // The box's client pixels.
  static std::unique_ptr<gfx::TBitmap32> Client(THtListBox& Box) {
    vcl::ProcessMessages();
    return win::CaptureWindow(Box.Handle());
  }
};

TEST_F(ListBoxTest, ItemsAreAsHighAsTheirDocumentsAtTheBoxsScale) {
  const std::vector<String> items = {u"<div style=\"height:40px\"></div>",
                                     u"<div style=\"height:25px\"></div>"};
  for (const bool scaled : {false, true}) {
    THtListBox& box = MakeBox(items);
    if (scaled) box.ChangeScale(3, 2, true);
    const int32_t first = box.ItemRect(0).Bottom - box.ItemRect(0).Top;
    const int32_t second = box.ItemRect(1).Bottom - box.ItemRect(1).Top;
    EXPECT_EQ(first, scaled ? 61 : 41);
    EXPECT_EQ(second, scaled ? 39 : 26) << "Round(37.5) halves to even, then one more";
    delete &box;
  }
}

// The box adds placement only: an item shows its document as drawn off-screen by hand.
TEST_F(ListBoxTest, AnItemShowsItsDocument) {
  const String item = u"<b>Item 2</b> <i>of 2</i> <span style=\"color:#c00000\">red</span>";
  THtListBox& box = MakeBox({u"first", item});
  const rtl::TRect r = box.ItemRect(1);
  THtDocument doc;
  doc.DefaultFontSize = 8 * 96.0f / 72;
  doc.DefaultBackgroundColor = 0xFFFFFFFF;
  doc.Styles->Parse(u"body { margin: 0 }");
  doc.Parse(item);
  gfx::TBitmap32 expected(r.Right - r.Left, r.Bottom - r.Top);
  doc.Draw(&expected, {0, 0, expected.Width(), expected.Height()});
  const std::unique_ptr<gfx::TBitmap32> shot = Client(box);
  gfx::TBitmap32 shown(expected.Width(), expected.Height());
  gfx::CopyRect(shown, {0, 0, shown.Width(), shown.Height()}, *shot, r);
  EXPECT_EQ(PixelDifferences(shown, expected), "");
  EXPECT_GT(CountPixels(shown, {0, 0, shown.Width(), shown.Height()}, kBoxWhite), 0);
  EXPECT_LT(CountPixels(shown, {0, 0, shown.Width(), shown.Height()}, kBoxWhite),
            shown.Width() * shown.Height())
      << "the text shows";
}

// A click and a programmatic selection both move the class; a rule for it styles the item.
TEST_F(ListBoxTest, TheSelectedClassFollowsTheSelection) {
  THtListBox& box = MakeBox({u"<p style=\"margin:0\">one</p>", u"<p style=\"margin:0\">two</p>",
                             u"<p style=\"margin:0\">three</p>"});
  box.Styles().Add(u".selected p { background: #00ff00 }");
  box.SetSelectedBGColor(vcl::clDefault);
  box.SetSelectedTextColor(vcl::clDefault);
  box.Repaint();
  const auto selectedItems = [&box] {
    std::vector<int32_t> found;
    for (int32_t i = 0; i < box.Items().Count(); ++i)
      if (box.GetDoc(i)->HasClass(u"selected")) found.push_back(i);
    return found;
  };
  EXPECT_EQ(selectedItems(), std::vector<int32_t>{});
  const rtl::TRect second = box.ItemRect(1);
  Click(box, 20, (second.Top + second.Bottom) / 2);
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(selectedItems(), std::vector<int32_t>{1});
  std::unique_ptr<gfx::TBitmap32> shot = Client(box);
  EXPECT_GT(CountPixels(*shot, box.ItemRect(1), 0xFF00FF00), 50);
  EXPECT_EQ(CountPixels(*shot, box.ItemRect(0), 0xFF00FF00), 0);

  box.SetItemIndex(2);
  EXPECT_EQ(selectedItems(), std::vector<int32_t>{2});
  shot = Client(box);
  EXPECT_EQ(CountPixels(*shot, box.ItemRect(1), 0xFF00FF00), 0);
  EXPECT_GT(CountPixels(*shot, box.ItemRect(2), 0xFF00FF00), 50);
}

TEST_F(ListBoxTest, ALinkInAnItemIsClickedWithItsElement) {
  THtListBox& box = MakeBox({u"<p style=\"margin:0\">first</p>", u"<a href=\"#two\">second link</a>"});
  std::vector<std::string> clicked;
  box.OnUrlClick = [&](rtl::TObject* Sender) {
    auto* a = dynamic_cast<TElement*>(Sender);
    ASSERT_NE(a, nullptr);
    clicked.push_back(rtl::UTF8Encode(a->Tag() + u" " + a->GetAttribute(u"href")));
  };
  const rtl::TRect second = box.ItemRect(1);
  Click(box, second.Left + 5, (second.Top + second.Bottom) / 2);
  EXPECT_EQ(clicked, std::vector<std::string>{"a #two"});
  const rtl::TRect first = box.ItemRect(0);
  Click(box, first.Left + 5, (first.Top + first.Bottom) / 2);
  EXPECT_EQ(clicked.size(), 1u);
}

// Without Active every measure and draw builds and frees its document; the items still show.
TEST_F(ListBoxTest, AnInactiveBoxKeepsNoDocument) {
  const String blue = u"<div style=\"height:10px;background:#0000ff\"></div>";
  THtListBox& box = MakeBox({blue, blue});
  EXPECT_EQ(box.CachedDocs(), 2u);
  box.SetActive(false);
  EXPECT_EQ(box.CachedDocs(), 0u);
  const std::unique_ptr<gfx::TBitmap32> shot = Client(box);
  EXPECT_EQ(box.CachedDocs(), 0u);
  EXPECT_EQ(box.Items().Objects(0), nullptr);
  EXPECT_EQ(CountPixels(*shot, box.ItemRect(1), 0xFF0000FF), 10 * box.ClientWidth());
  const TItemDoc temporary = box.GetDoc(0);
  ASSERT_NE(temporary, nullptr);
  EXPECT_TRUE(temporary.get_deleter().Owned);
}

// Below the last item the box shows its colour; an empty box is all colour.
TEST_F(ListBoxTest, TheAreaBelowTheItemsIsTheBoxsColour) {
  THtListBox& box = MakeBox({u"<div style=\"height:30px;background:#ff0000\"></div>"}, 100);
  box.SetColor(0x00FFFF00);
  std::unique_ptr<gfx::TBitmap32> shot = Client(box);
  const rtl::TRect item = box.ItemRect(0);
  const rtl::TRect below{0, item.Bottom, box.ClientWidth(), box.ClientHeight()};
  EXPECT_EQ(CountPixels(*shot, below, 0xFF00FFFF), (below.Right - below.Left) * (below.Bottom - below.Top));
  EXPECT_GT(CountPixels(*shot, item, 0xFFFF0000), 30 * 150);
  box.Clear();
  shot = Client(box);
  EXPECT_EQ(CountPixels(*shot, box.ClientRect(), 0xFF00FFFF), box.ClientWidth() * box.ClientHeight());
}

// A host's change of Items drops the object slots; the documents they held go with them, the one
// under the pointer too.
TEST_F(ListBoxTest, DocumentsNoItemHoldsAreFreed) {
  THtListBox& box = MakeBox({u"one", u"two", u"three"});
  ASSERT_EQ(box.CachedDocs(), 3u);
  const rtl::TRect second = box.ItemRect(1);
  MoveTo(box, 20, (second.Top + second.Bottom) / 2);
  box.Items().SetText(box.Items().Text());
  EXPECT_EQ(box.CachedDocs(), 0u);
  MoveTo(box, 20, box.ItemRect(0).Top + 2);  // the forgotten document is not told
  box.Repaint();
  EXPECT_EQ(box.CachedDocs(), 3u);
  box.DeleteString(0);
  EXPECT_EQ(box.CachedDocs(), 2u);
  box.Items().Delete(0);
  EXPECT_EQ(box.CachedDocs(), 1u);
  box.Styles().SetText(u"p { color: red }");
  EXPECT_EQ(box.CachedDocs(), 0u);
}

// A titled link shows the balloon below the link's middle, at least 100 pixels from the left.
TEST_F(ListBoxTest, ALinksTitleShowsBelowIt) {
  THtListBox& box = MakeBox(
      {u"<p style=\"margin:0\">first</p>",
       u"<a href=\"#x\" title=\"Where\" style=\"display:inline-block;width:40px;height:20px\">x</a>"});
  const rtl::TRect second = box.ItemRect(1);
  MoveTo(box, 5, second.Top + 5);
  ASSERT_TRUE(box.HtHint->Showing());
  EXPECT_EQ(box.HtHint->Description(), u"Where");
  const rtl::TRect shown = box.HtHint->HintWindow()->BoundsRect();
  const rtl::TPoint linkBottom = box.ClientToScreen({0, second.Top + 20});
  EXPECT_EQ(shown.Top, linkBottom.Y);
  EXPECT_NEAR((shown.Left + shown.Right) / 2, 100, 1) << "the link's middle is left of 100";
  MoveTo(box, 150, second.Top + 5);
  EXPECT_FALSE(box.HtHint->Showing());
}

}  // namespace
}  // namespace vexo::tests
