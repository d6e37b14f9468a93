// The HTML popup menu: items sized by their caption documents, every level owner-drawn, the menu's
// own colours in the classic look and the style's item text colours through the style hook.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "standard_fixture.h"
#include "vexo/controls/menus/popup_menu.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/screen.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view/document/document.h"
#include "vexo/win/input.h"

namespace vexo::tests {
namespace {

// A caption whose only ink is a 4-pixel rule in the text colour, 2 pixels down (the body's margin).
constexpr char16_t kInkRule[] = u"<div style=\"border-top: 4px solid; height: 4px\"></div>";

// Calls the popup menu's measuring and drawing directly on small bitmaps, and once opens the menu
// under a style of the test's own to read the pixels of its window. Expected sizes come from a
// separate document set up as a caption should be, and colours are read where a known caption puts
// its ink. The style services are shared by the whole process, so the styled test closes the menu
// and then removes them.
class PopupMenuTest : public StandardControlsTest {
 protected:
  // The menu owns every item, even one placed under another item; Parent only decides its level.
  vcl::TMenuItem& AddItem(vcl::TMenuItem& Parent, const String& Caption) {
    auto* item = new vcl::TMenuItem(&menu);
    item->SetCaption(Caption);
    Parent.Add(item);
    return *item;
  }
  // MeasureItem changes the size it is given, so a result of 100 by 17 means the item was left
  // alone. The one-pixel bitmap only gives the canvas something to bind to.
  static rtl::TPoint Measured(THtPopupMenu& Menu, vcl::TMenuItem& Item) {
    gfx::TBitmap32 scratch(1, 1);
    vcl::TCanvas canvas;
    canvas.BindBitmap(scratch);
    int32_t width = 100, height = 17;
    Menu.MeasureItem(&Item, canvas, width, height);
    return {width, height};
  }

  THtPopupMenu menu{&form};
};

TEST_F(PopupMenuTest, ItemsAreSizedByTheirCaptionsAtDefaultWidth) {
  const String wide = u"one and many more words that go on well past two hundred pixels";
  const std::vector<String> captions = {u"<b>Open</b> <i>file 17</i>", wide, u"first line<br>second line"};
  for (const String& caption : captions) {
    SCOPED_TRACE(rtl::UTF8Encode(caption));
    vcl::TMenuItem& item = AddItem(menu.Items(), caption);
    THtDocument doc;
    doc.Styles->Parse(u"body {white-space: nowrap; margin: 2px 2px}");
    // Eleven pixels at 96 per inch, scaled to the screen: at 120 per inch 13.75 is rounded to 14.
    doc.DefaultFontSize = static_cast<float>(rtl::Round(vcl::Screen().PixelsPerInch() * 11 / 96.0));
    doc.DefaultFontName = u"Tahoma";
    doc.Parse(caption);
    // The width of 200 does not limit the result: the body does not wrap, so CalcWidth can exceed
    // it for the long caption.
    doc.CalcSize(200, 0);
    EXPECT_EQ(Measured(menu, item), (rtl::TPoint{static_cast<int32_t>(rtl::Round(doc.CalcWidth())),
                                                 static_cast<int32_t>(rtl::Round(doc.CalcHeight()))}));
  }
  const int32_t oneLine = Measured(menu, *menu.Items().Items(0)).Y;
  EXPECT_EQ(Measured(menu, *menu.Items().Items(1)).Y, oneLine) << "a wide caption stays on one line";
  EXPECT_GT(Measured(menu, *menu.Items().Items(2)).Y, oneLine + 8) << "a break in the markup breaks";
  vcl::TMenuItem& separator = AddItem(menu.Items(), u"-");
  EXPECT_EQ(Measured(menu, separator), (rtl::TPoint{100, 17})) << "a separator keeps its size";
}

// Items added under an item of the menu, and a submenu built apart and then added, are owner-drawn.
TEST_F(PopupMenuTest, EveryLevelIsOwnerDrawn) {
  vcl::TMenuItem& top = AddItem(menu.Items(), u"top");
  vcl::TMenuItem& child = AddItem(top, u"child");
  auto* apart = new vcl::TMenuItem(&menu);
  auto* inner = new vcl::TMenuItem(&menu);
  // The inner item is added while its parent is still outside the menu, so adding the parent must
  // set the handlers for everything below it too.
  apart->Add(inner);
  top.Add(apart);
  for (const vcl::TMenuItem* item : {&top, &child, apart, inner}) {
    EXPECT_TRUE(item->OnMeasureItem);
    EXPECT_TRUE(item->OnDrawItem);
  }
}

TEST_F(PopupMenuTest, ClassicItemsTakeTheMenusColours) {
  vcl::TMenuItem& item = AddItem(menu.Items(), kInkRule);
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    gfx::TBitmap32 target(120, 20);
    vcl::TCanvas canvas;
    canvas.BindBitmap(target);
    // The item covers rows 5 to 14. Its margin fills rows 5 and 6 and the 4-pixel rule rows 7 to
    // 10, so row 4 is outside, row 6 shows the background and row 8 the text colour.
    menu.DrawItem(&item, canvas, {0, 5, 120, 15}, selected);
    EXPECT_EQ(target.Pixel(10, 4), 0u) << "nothing outside the item";
    EXPECT_EQ(target.Pixel(10, 6), vcl::ColorToArgb(selected ? vcl::clMenuHighlight : vcl::clWindow));
    EXPECT_EQ(target.Pixel(10, 8), vcl::ColorToArgb(selected ? vcl::clHighlightText : vcl::clMenuText));
  }
  EXPECT_FALSE(menu.Themed());
}

class TMenuTextStyle final : public vcl::TCustomStyleServices {
 public:
  static constexpr vcl::TColor kNormal = 0x000080, kHot = 0x008000, kDisabled = 0x808080;
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(vcl::clNone); }
  // Any font other than the two named gives kNormal, so an item in a wrong state shows a wrong
  // colour.
  vcl::TColor GetStyleFontColor(vcl::TStyleFont Font) const override {
    return Font == vcl::sfPopupMenuItemTextHot        ? kHot
           : Font == vcl::sfPopupMenuItemTextDisabled ? kDisabled
                                                      : kNormal;
  }
};

// Under a style, the hook gives each item the style's text colour for its state.
TEST_F(PopupMenuTest, StyledItemsTakeTheStylesTextColours) {
  // Equal captions give equal heights, so the height of one is enough to find the others.
  for (const char16_t* caption : {kInkRule, kInkRule, kInkRule})
    AddItem(menu.Items(), caption);
  menu.Items().Items(2)->SetEnabled(false);
  const int32_t row = Measured(menu, *menu.Items().Items(0)).Y;
  vcl::SetStyleServices(std::make_shared<TMenuTextStyle>());
  // Runs on every way out of the test; the menu is closed first, while the style it was opened
  // under is still set.
  const rtl::TScopeExit restored([this] {
    menu.CloseMenu();
    vcl::SetStyleServices(nullptr);
  });
  menu.Popup(300, 200);
  // The key moves the selection to the first item, which makes it the hot one; the messages must
  // be processed before the window is captured.
  win::headless::KeyDown(win::VK_DOWN);
  vcl::ProcessMessages();
  EXPECT_TRUE(menu.Themed());
  const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(menu.WindowHandle());
  // Row 3 of an item lies in its rule, which covers rows 2 to 5. With items 12 pixels high, the
  // three are read at rows 3, 15 and 27.
  EXPECT_EQ(shot->Pixel(10, 3), vcl::ColorToArgb(TMenuTextStyle::kHot));
  EXPECT_EQ(shot->Pixel(10, row + 3), vcl::ColorToArgb(TMenuTextStyle::kNormal));
  EXPECT_EQ(shot->Pixel(10, 2 * row + 3), vcl::ColorToArgb(TMenuTextStyle::kDisabled));
}

}  // namespace
}  // namespace vexo::tests
