// The HTML combo box: its items from the drop-down document's height at 96 and 144 DPI, the edit
// part's height, the list's width, the document drawn over the open list, clicks that close it or
// not, the first item shown on every drop-down, and a combo freed with its list open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combo_fixture.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

String BlockOf(int32_t Height) {
  return u"<style>body {margin: 0}</style><div style=\"height: " + rtl::UTF8Decode(std::to_string(Height)) +
         u"px; background: #0000ff\"></div>";
}

class ComboBoxTest : public ComboTest {
 protected:
  TOpenComboBox& MakeCombo(int32_t DPI = 96) {
    auto* combo = new TOpenComboBox(&form);
    combo->Font().SetName(u"Arial");
    combo->SetBounds(10, 10, 120, 24);
    combo->CurrentDPI = DPI;
    combo->SetParent(&form);
    return *combo;
  }
};

// A document taller than one item may be is spread over two equal items.
TEST_F(ComboBoxTest, TheDocumentsHeightMakesOneItemOrTwo) {
  const struct {
    int32_t DPI, DocHeight, Items, ItemHeight;
  } cases[] = {{96, 300, 2, 150},  {96, 211, 2, 106},  {96, 210, 1, 210}, {96, 200, 1, 200},
               {144, 200, 2, 150}, {144, 140, 1, 210}, {144, 141, 2, 106}};
  for (const auto& c : cases) {
    TOpenComboBox& combo = MakeCombo(c.DPI);
    for (const char16_t* item : {u"a", u"b", u"c"})
      combo.Items().Add(item);
    combo.HTML().SetText(BlockOf(c.DocHeight));
    ASSERT_EQ(combo.Items().Count(), c.Items) << c.DPI << " " << c.DocHeight;
    for (int32_t i = 0; i < c.Items; ++i) {
      int32_t height = 14;
      combo.MeasureItem(i, height);
      EXPECT_EQ(height, c.ItemHeight) << c.DPI << " " << c.DocHeight;
    }
  }
}

// A move to a screen of another DPI builds both documents again at the new DPI.
TEST_F(ComboBoxTest, ADpiChangeBuildsTheDocumentsAgain) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(BlockOf(200));
  ASSERT_EQ(combo.Items().Count(), 1);
  combo.ChangeScale(3, 2, true);
  EXPECT_EQ(combo.CurrentDPI, 144);
  EXPECT_EQ(combo.Items().Count(), 2);
  int32_t height = 0;
  combo.MeasureItem(1, height);
  EXPECT_EQ(height, 150);
  EXPECT_EQ(combo.Doc()->Surface->ScaleFactor(), 1.5f);
  EXPECT_EQ(combo.ComboDoc()->Surface->DPI, 144);
  combo.ChangeScale(3, 2, false);
  EXPECT_EQ(combo.CurrentDPI, 144) << "only a DPI change counts";
}

TEST_F(ComboBoxTest, TheEditPartFollowsTheFontHeightAndTheDPI) {
  const struct {
    int32_t FontHeight, DPI, Edit, ControlHeight;
  } cases[] = {{-11, 96, 15, 21}, {12, 96, 14, 20}, {12, 144, 14, 26}, {-11, 144, 15, 26}};
  for (const auto& c : cases) {
    auto* combo = new TOpenComboBox(&form);
    combo->Font().SetHeight(c.FontHeight);
    combo->CurrentDPI = c.DPI;
    combo->SetParent(&form);
    int32_t edit = 0;
    combo->MeasureItem(-1, edit);
    EXPECT_EQ(edit, c.Edit) << c.FontHeight << " " << c.DPI;
    EXPECT_EQ(combo->Height(), c.ControlHeight) << c.FontHeight << " " << c.DPI;
  }
}

// The list is at least as wide as the control; the sizes at 96 scale once more for the layout.
TEST_F(ComboBoxTest, TheListWidthIsTheControlsOrTheDropDownWidth) {
  const struct {
    int32_t DPI, DropDownWidth, Width, ListWidth;
  } cases[] = {{96, 0, 120, 120}, {96, 250, 120, 250}, {144, 0, 180, 180}, {144, 200, 180, 300}};
  for (const auto& c : cases) {
    auto* combo = new TOpenComboBox(&form);
    combo->SetBounds(10, 10, 120, 24);
    combo->SetDropDownWidth(c.DropDownWidth);
    combo->CurrentDPI = c.DPI;
    combo->SetParent(&form);
    combo->HTML().SetText(u"<div style=\"height: 10px\"></div>");
    EXPECT_EQ(combo->Width(), c.Width) << c.DPI << " " << c.DropDownWidth;
    EXPECT_EQ(combo->DropDownWidth(), c.ListWidth) << c.DPI << " " << c.DropDownWidth;
    EXPECT_EQ(combo->Perform(vcl::CB_GETDROPPEDWIDTH, 0, 0), c.ListWidth);
  }
}

TEST_F(ComboBoxTest, SizesBeyond32BitsRaiseARangeError) {
  auto* combo = new TOpenComboBox(&form);
  combo->SetBounds(10, 10, 120, 24);
  combo->CurrentDPI = 2000000000;
  EXPECT_THROW(combo->SetParent(&form), rtl::ERangeError);
}

// What the open list shows is the document drawn off-screen at the list's width.
TEST_F(ComboBoxTest, TheOpenListShowsTheWholeDocumentOverBothItems) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(
      u"<style>body {margin: 0}</style><div style=\"height: 150px; background: #ff0000\"></div>"
      u"<div style=\"height: 150px; background: #00ff00\">text <b>bold</b></div>");
  Open(combo);
  vcl::ProcessMessages();
  rtl::TRect client;
  win::GetClientRect(combo.ListHandle(), client);
  ASSERT_EQ(client.Bottom, 300);
  const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(combo.ListHandle());
  ASSERT_TRUE(shot);
  rtl::TRect window;
  win::GetWindowRect(combo.ListHandle(), window);
  rtl::TPoint origin{0, 0};
  win::ClientToScreen(combo.ListHandle(), origin);
  const int32_t dx = origin.X - window.Left, dy = origin.Y - window.Top;

  THtDocument expected(HtDefaultCanvasClass.load());
  expected.DefaultBackgroundColor = 0xFFFFFFFF;
  expected.Parse(combo.HTML().Text(), heDefault, 0);
  expected.CalcSize(combo.DropDownWidth(), 0);
  gfx::TBitmap32 drawn(client.Right, 300);
  expected.Draw(&drawn, {0, 0, client.Right, 300}, {0, 0, client.Right, 300}, 0, 0);
  int32_t differing = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < client.Right; ++x)
      differing += shot->Pixel(x + dx, y + dy) != drawn.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// A click in the lower item selects it, and a combo made in code has none: the next list still
// opens on the item that shows the document.
TEST_F(ComboBoxTest, EveryDropDownShowsTheDocument) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(BlockOf(300));
  int32_t changes = 0;
  combo.OnChange = [&changes](rtl::TObject*) { ++changes; };
  for (const int32_t selected : {-1, 1}) {
    combo.SetItemIndex(selected);
    Open(combo);
    EXPECT_EQ(combo.ItemIndex(), 0);
    vcl::ProcessMessages();
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(combo.ListHandle());
    EXPECT_EQ(shot->Pixel(20, 250), 0xFF0000FFu) << "the lower item shows the document's lower half";
    combo.SetDroppedDown(false);
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, OnlyAClickOnAnElementWithAnIdClosesTheList) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(
      u"<style>body {margin: 0} div {height: 40px}</style><div class=\"plain\">no id</div>"
      u"<div class=\"pick\" id=\"pick\">with <b>an id</b></div>");
  int32_t changes = 0;
  combo.OnChange = [&changes](rtl::TObject*) { ++changes; };
  Open(combo);
  ClickList(combo, *FindClass(combo, u"plain"));
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(combo.Selected(), nullptr);
  SendToList(combo, win::WM_LBUTTONDBLCLK, *FindClass(combo, u"plain"));
  EXPECT_TRUE(combo.DroppedDown()) << "a double click is a click too";

  ClickList(combo, *FindClass(combo, u"pick"));
  EXPECT_FALSE(combo.DroppedDown());
  ASSERT_NE(combo.Selected(), nullptr) << "the text's parent is the element clicked";
  EXPECT_EQ(combo.Selected()->GetId(), u"pick");
  EXPECT_EQ(changes, 1);

  Open(combo);
  EXPECT_EQ(combo.Selected(), nullptr) << "forgotten when the list drops down";
  Click(form, 300, 250);
  EXPECT_FALSE(combo.DroppedDown()) << "a click away from the list closes it";
}

TEST_F(ComboBoxTest, TheSelectedElementGoesWithItsDocument) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(u"<div id=\"pick\" style=\"height: 40px\">pick</div>");
  Open(combo);
  ClickList(combo, *Find(combo, [](TElement& E) { return E.GetId() == u"pick"; }));
  ASSERT_NE(combo.Selected(), nullptr);
  combo.HTML().SetText(u"<div>another</div>");
  EXPECT_EQ(combo.Selected(), nullptr);
}

// The list's procedure holds the combo: freed with the list open, nothing reaches it afterwards.
TEST_F(ComboBoxTest, AComboFreedWithItsListOpenHearsNothingMore) {
  TOpenComboBox& combo = MakeCombo();
  combo.HTML().SetText(u"<div id=\"pick\" style=\"height: 40px\">pick</div>");
  Open(combo);
  const win::HWND list = combo.ListHandle();
  const rtl::TPoint at = *Find(combo, [](TElement& E) { return E.GetId() == u"pick"; });
  delete &combo;
  win::SendMessage(list, win::WM_MOUSEMOVE, 0, static_cast<intptr_t>(win::MakeLong(at.X, at.Y)));
  win::SendMessage(list, win::WM_LBUTTONUP, 0, static_cast<intptr_t>(win::MakeLong(at.X, at.Y)));
  Click(form, 300, 250);
  EXPECT_FALSE(win::IsWindow(list) && win::IsWindowVisible(list));
}

// The list window is put back where its right edge meets the combo's whenever it passes the screen.
TEST_F(ComboBoxTest, AListPastTheScreensRightEdgeMeetsTheCombosRightEdge) {
  win::headless::SetScreenSize(800, 600);
  form.SetBounds(800 - 150, 100, 150, 200);
  auto* combo = new TOpenComboBox(&form);
  combo->SetBounds(10, 10, 120, 24);
  combo->SetDropDownWidth(250);
  combo->SetParent(&form);
  combo->HTML().SetText(BlockOf(100));
  Open(*combo);
  rtl::TRect list, edit;
  win::GetWindowRect(combo->ListHandle(), list);
  win::GetWindowRect(combo->Handle(), edit);
  EXPECT_LE(list.Right, 800);
  win::SetWindowPos(combo->ListHandle(), win::HWND_TOP, 700, list.Top, 250, list.Bottom - list.Top,
                    win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  win::RedrawWindow(combo->ListHandle(), nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW);
  win::GetWindowRect(combo->ListHandle(), list);
  EXPECT_EQ(list.Right, edit.Right);
  EXPECT_EQ(list.Right - list.Left, 250);
  win::headless::SetScreenSize(1920, 1080);
}

}  // namespace
}  // namespace vexo::tests
