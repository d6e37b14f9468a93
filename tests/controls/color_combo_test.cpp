// The colour palette combo: its texts, a swatch, "Auto" and "Other colors..." picked from the open
// list, the edit part's swatch recoloured, and the hover drawn straight into the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "combo_fixture.h"
#include "vexo/core/base/colors.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

// The search resumes one unit after each hit, so overlapping matches would be counted as well.
size_t Occurrences(const String& Text, const String& Part) {
  size_t count = 0;
  for (size_t at = Text.find(Part); at != String::npos; at = Text.find(Part, at + 1))
    ++count;
  return count;
}

class ColorComboTest : public ComboTest {
 protected:
  // The font name goes into the generated styles, so it is fixed here to match the 'Arial' in the
  // expected texts. The combo keeps its own default size, which the first test checks.
  THtColorCombo& MakeCombo() {
    auto* combo = new THtColorCombo(&form);
    combo->Font().SetName(u"Arial");
    combo->SetBounds(10, 10, combo->Width(), combo->Height());
    combo->SetParent(&form);
    combo->OnChange = [this](rtl::TObject*) { ++changes; };
    return *combo;
  }
  // The point is an argument, so the caller has worked it out before this call opens the list. A
  // missing point fails here instead of being dereferenced; the ASSERT also requires the function
  // to return void.
  void Pick(THtColorCombo& Combo, const std::optional<rtl::TPoint>& At) {
    Open(Combo);
    ASSERT_TRUE(At);
    ClickList(Combo, *At);
  }
  int32_t changes = 0;
};

// The long list text is checked by its start, its end, the seam between the two palettes and two
// counts, not as a whole. The trailing line break comes from reading a string list as text.
TEST_F(ColorComboTest, ThePaletteAndTheSwatchTexts) {
  THtColorCombo& combo = MakeCombo();
  EXPECT_EQ(combo.Width(), 60);
  EXPECT_EQ(combo.DropDownWidth(), 190);
  EXPECT_FALSE(combo.TabStop());
  const String html = combo.HTML().Text();
  EXPECT_TRUE(html.starts_with(
      u"<style>.colors div {float: left; border: solid silver 1px; width: 12px; height: 12px; margin: 0px "
      u"2px;}\r\n"
      u" .colors div:hover {z-index: 2; border-color: orange; aborder-width: 2px; box-shadow: 0px 0px 2px "
      u"orange; "
      u"}\r\n .colors2 div {margin-top: -1px; margin-bottom: -1px}\r\n .colors2 {clear: both}\r\n .title "
      u"{clear: "
      u"both; background: #dde7ee; color: navy; font-size: 13px; font-family: 'Arial'; padding: 2px 3px; "
      u"margin: "
      u"2px 0px}\r\n .auto {color: navy; font-size: 13px; font-family: 'Arial'; padding: 3px 3px}\r\n "
      u".auto:hover {background: linear-gradient(to bottom, #fff6d4, #ffe08c)}\r\n</style>"
      u"<div class=\"colors auto\" id=\"auto\"><div style=\"width: 14px; height: 14px; background-color: "
      u"black\"></div>Auto</div><div class=\"title\">Theme colors</div><div class=\"colors colors2\"><div "
      u"id=\"c\" style=\"background-color: #FFFFFF\"></div><div id=\"c\" style=\"background-color: "
      u"#000000\">"))
      << rtl::UTF8Encode(html);
  // Only palette swatches have the id "c", so the black square of "Auto" is not among the 70.
  EXPECT_EQ(Occurrences(html, u"<div id=\"c\" style=\"background-color: #"), 70u);
  EXPECT_EQ(Occurrences(html, u"<div class=\"colors colors2\">"), 7u);
  EXPECT_NE(html.find(u"#205867\"></div><div id=\"c\" style=\"background-color: #974806\"></div></div><div "
                      u"class=\"title\">Standard colors</div><div class=\"colors colors2\"><div id=\"c\" "
                      u"style=\"background-color: #C00000\">"),
            String::npos);
  EXPECT_TRUE(
      html.ends_with(u"#7030C0\"></div></div><br><div class=\"auto colors2\" id=\"other\" "
                     u"style=\"border: solid 1px #eee; border-radius: 3px\">Other colors...</div>\r\n"));
  // Before any colour is chosen the swatch is lime. Its background-color declaration is the part
  // that setting a colour rewrites.
  EXPECT_EQ(
      combo.ComboHTML().Text(),
      u"<style>.colors div {float: left; border: solid silver 1px; width: 12px; height: 12px; margin: -2px "
      u"2px 0px 2px;}.auto {color: navy; font-size: 13px; font-family: 'Arial'; padding: 3px "
      u"3px}</style><div "
      u"class=\"colors auto\"><div style=\"width: 14px; height: 13px; background-color: lime; margin-right: "
      u"5px;\"></div>Color</div>\r\n");
}

// A title keeps the list open; a swatch closes it and its colour becomes the edit part's.
TEST_F(ColorComboTest, ASwatchSetsTheColourAndATitleKeepsTheListOpen) {
  THtColorCombo& combo = MakeCombo();
  Pick(combo, FindClass(combo, u"title"));
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(combo.SelectedColor(), 0u);

  // The list is still open after the click on the title, so this clicks in it directly instead of
  // going through Pick, which would open it again.
  ClickList(combo, *FindSwatch(combo, 0xFFC0504D));
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.SelectedColor(), 0xFFC0504Du);
  EXPECT_EQ(combo.Selected(), nullptr) << "the choice is taken";
  EXPECT_EQ(changes, 1);
  // The rewritten declaration has no blank after its colon, unlike the initial text, so this finds
  // only a replaced one.
  EXPECT_NE(combo.ComboHTML().Text().find(u"background-color:#C0504D; margin-right"), String::npos);
  // The edit part shows the swatch in the new colour.
  const std::unique_ptr<gfx::TBitmap32> shot = Shot(combo);
  // The swatch is 14 x 13, or 182 pixels. Asking for more than 50 leaves room for borders and
  // clipping.
  EXPECT_GT(CountPixels(*shot, {0, 0, shot->Width(), shot->Height()}, 0xFFC0504D), 50);

  Pick(combo, FindSwatch(combo, 0xFF00B050));
  EXPECT_EQ(combo.SelectedColor(), 0xFF00B050u) << "a lower swatch, in the second item";
}

// The edit part's document covers its own rectangle only: the frame and the drop-down button
// stay as a plain combo box draws them.
TEST_F(ColorComboTest, TheEditPartLeavesTheFrameAndTheButton) {
  // A plain combo of the same size serves as the reference, so the test holds no frame or button
  // colours of its own. The points are the frame's corner and two places near the right edge,
  // where the button is.
  THtColorCombo& combo = MakeCombo();
  auto& plain = Make<vcl::TComboBox>(10, 60, combo.Width(), combo.Height());
  const std::unique_ptr<gfx::TBitmap32> ours = Shot(combo), theirs = Shot(plain);
  for (const rtl::TPoint at :
       {rtl::TPoint{0, 0}, {combo.Width() - 5, 3}, {combo.Width() - 10, combo.Height() / 2}})
    EXPECT_EQ(ours->Pixel(at.X, at.Y), theirs->Pixel(at.X, at.Y)) << at.X << " " << at.Y;
}

TEST_F(ColorComboTest, AutoIsOpaqueBlack) {
  THtColorCombo& combo = MakeCombo();
  // Starting from another colour shows that picking "Auto" really changes it. The result has full
  // alpha and so differs from 0, the value before any choice, while the HTML text carries only the
  // six colour digits.
  combo.SetSelectedColor(0xFF123456);
  Pick(combo, Find(combo, [](TElement& E) { return E.GetId() == u"auto"; }));
  EXPECT_EQ(combo.SelectedColor(), 0xFF000000u);
  EXPECT_NE(combo.ComboHTML().Text().find(u"background-color:#000000;"), String::npos);
}

TEST_F(ColorComboTest, OtherColorsAsksTheHostsDialog) {
  THtColorCombo& combo = MakeCombo();
  combo.SetSelectedColor(0xFF102030);
  // In the first pass the dialog is cancelled after its colour was changed, and the combo must
  // keep its own. The second pass therefore starts from the same colour and is offered the same
  // value.
  const struct {
    bool Chosen;
    uint32_t Result;
  } cases[] = {{false, 0xFF102030}, {true, 0xFFFF8000}};
  for (const auto& c : cases) {
    uint32_t offered = 0;
    combo.ColorDialog().OnExecute = [&](vcl::TColorDialog& Dialog) {
      // The dialog's colours have red in the lowest byte: 0xFF102030 is offered as 0x00302010.
      // Coming back, 0x000080FF means red FF, green 80, blue 00, which with full alpha is
      // 0xFFFF8000.
      offered = static_cast<uint32_t>(Dialog.Color());
      Dialog.SetColor(0x000080FF);
      return c.Chosen;
    };
    Pick(combo, Find(combo, [](TElement& E) { return E.GetId() == u"other"; }));
    EXPECT_EQ(offered, 0x00302010u) << "the dialog starts at the current colour";
    EXPECT_EQ(combo.SelectedColor(), c.Result) << c.Chosen;
    EXPECT_EQ(combo.Selected(), nullptr);
  }
}

// The edit part is built again through the combo's slot, so descendants hear of it.
class TCountingColorCombo : public THtColorCombo {
 public:
  using THtColorCombo::THtColorCombo;
  int32_t Builds = 0;

 protected:
  // Counts the call and then passes it on, so the edit part is still built as usual.
  void ComboHTMLChange(rtl::TObject* Sender) override {
    ++Builds;
    THtColorCombo::ComboHTMLChange(Sender);
  }
};

// One change of colour must cause exactly one build, and setting the current colour again must
// cause none.
TEST_F(ColorComboTest, TheSameColourBuildsNothing) {
  auto* combo = new TCountingColorCombo(&form);
  combo->SetParent(&form);
  combo->SetSelectedColor(0xFF336699);
  EXPECT_EQ(combo->Builds, 1);
  combo->SetSelectedColor(0xFF336699);
  EXPECT_EQ(combo->Builds, 1);
  combo->SetSelectedColor(0xFF996633);
  EXPECT_EQ(combo->Builds, 2);
}

// A last declaration has no ";": it ends at its quote or brace, and no markup after it goes.
TEST_F(ColorComboTest, TheFirstBackgroundColourDeclarationIsReplaced) {
  THtColorCombo& combo = MakeCombo();
  // The replacement brings its own ";". In the first row it is added before the closing quote, and
  // in the fourth it takes the place of the old one instead of doubling it. Without a declaration,
  // or with the bare word and no colon, the text stays, apart from the line break that reading it
  // adds.
  const struct {
    const char16_t *Before, *After;
  } cases[] = {
      {u"<i style=\"color: red; background-color: lime\">x</i><b style=\"color: blue;\">y</b>",
       u"<i style=\"color: red; background-color:#0000FF;\">x</i><b style=\"color: blue;\">y</b>\r\n"},
      {u"<i style='background-color: lime'>x</i>", u"<i style='background-color:#0000FF;'>x</i>\r\n"},
      {u"<style>i {background-color: lime}</style><i>x</i>",
       u"<style>i {background-color:#0000FF;}</style><i>x</i>\r\n"},
      {u"<i style=\"background-color: lime; color: red\">x</i>",
       u"<i style=\"background-color:#0000FF; color: red\">x</i>\r\n"},
      {u"<i>no colour</i>", u"<i>no colour</i>\r\n"},
      {u"background-color", u"background-color\r\n"},
  };
  for (const auto& c : cases) {
    // Setting the colour it already has would do nothing, so each row first goes back to 0. The
    // row's text is set after that, or this reset would already have rewritten it.
    combo.SetSelectedColor(0);
    combo.ComboHTML().SetText(c.Before);
    combo.SetSelectedColor(0xFF0000FF);
    EXPECT_EQ(combo.ComboHTML().Text(), c.After) << rtl::UTF8Encode(c.Before);
    EXPECT_EQ(combo.SelectedColor(), 0xFF0000FFu);
  }
}

// The pointer over a swatch gives it an orange border, drawn by the document into the open list.
TEST_F(ColorComboTest, TheHoveredSwatchIsDrawnIntoTheList) {
  THtColorCombo& combo = MakeCombo();
  Open(combo);
  vcl::ProcessMessages();
  const rtl::TPoint swatch = *FindSwatch(combo, 0xFF4F81BD);
  // Counts pixels close to orange, FFA500: red above E0, green between 80 and C0, blue below 40.
  // The margins admit blended edge pixels, and the zero count before the hover shows that nothing
  // else in the list falls into this range.
  const auto orange = [&combo] {
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(combo.ListHandle());
    int32_t count = 0;
    for (int32_t y = 0; y < shot->Height(); ++y)
      for (int32_t x = 0; x < shot->Width(); ++x) {
        const uint32_t p = shot->Pixel(x, y);
        count +=
            (p >> 16 & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0x80 && (p >> 8 & 0xFF) < 0xC0 && (p & 0xFF) < 0x40;
      }
    return count;
  };
  EXPECT_EQ(orange(), 0);
  // Taken before the moves: a higher count afterwards shows that the hover was presented on the
  // list's window.
  const int32_t presents = static_cast<int32_t>(win::headless::PresentCount(combo.ListHandle()));
  SendToList(combo, win::WM_MOUSEMOVE, swatch);
  SendToList(combo, win::WM_MOUSEMOVE, swatch);
  vcl::ProcessMessages();
  EXPECT_GT(orange(), 10);
  EXPECT_GT(static_cast<int32_t>(win::headless::PresentCount(combo.ListHandle())), presents);
  EXPECT_TRUE(combo.DroppedDown());
}

// Each hover repaints only the part of the list its swatches cover: a mark left in the list's
// pixels away from them stays, and the rest shows what the whole document drawn afresh shows.
TEST_F(ColorComboTest, AHoverRepaintsOnlyThePartOfTheListItChanged) {
  THtColorCombo& combo = MakeCombo();
  Open(combo);
  vcl::ProcessMessages();
  const win::HWND list = combo.ListHandle();
  rtl::TRect client;
  win::GetClientRect(list, client);
  // Three pixels in from the bottom right corner of the client area, away from the swatches that
  // are hovered.
  const rtl::TPoint mark{client.Right - 3, client.Bottom - 3};
  constexpr uint32_t kMark = 0xFF123456;
  {
    // The mark goes straight into the window's own pixels, unknown to the document, so any repaint
    // that covers this place would wipe it out. The block gives the buffer back before the hovers
    // draw.
    const win::TWindowBuffer buffer = win::GetDC(list);
    ASSERT_TRUE(buffer.Bitmap);
    gfx::Fill(*buffer.Bitmap, {mark.X, mark.Y, mark.X + 1, mark.Y + 1}, kMark);
    win::ReleaseDC(list, buffer);
  }
  // Each move after the first both leaves one swatch and enters another, so the repainted part has
  // to cover the old border as well as the new one.
  for (const uint32_t color : {0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59})
    SendToList(combo, win::WM_MOUSEMOVE, *FindSwatch(combo, color));
  vcl::ProcessMessages();

  const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(list);
  ASSERT_TRUE(shot);
  rtl::TRect window;
  win::GetWindowRect(list, window);
  rtl::TPoint origin{0, 0};
  win::ClientToScreen(list, origin);
  // The capture covers the whole window while the mark and the document are in client coordinates,
  // so the frame's width and height have to be added to each position read from it.
  const int32_t dx = origin.X - window.Left, dy = origin.Y - window.Top;
  EXPECT_EQ(shot->Pixel(mark.X + dx, mark.Y + dy), kMark);

  THtDocument& doc = *combo.Doc();
  const auto height = static_cast<int32_t>(std::lround(doc.CalcHeight()));
  // The same document, with its last hover still in effect, is drawn whole into a separate bitmap
  // as the reference for the partly repainted list.
  gfx::TBitmap32 fresh(client.Right, height);
  doc.Draw(&fresh, {0, 0, client.Right, height}, {0, 0, client.Right, height}, 0, 0);
  // The document must not keep a pointer to the local bitmap, which is gone when the test ends.
  doc.DestCanvas = nullptr;
  int32_t differing = 0;
  // The bitmap has only the document's rows and the list may show fewer, so the smaller height
  // bounds the comparison. The marked pixel is left out because it differs on purpose.
  for (int32_t y = 0; y < std::min(height, client.Bottom); ++y)
    for (int32_t x = 0; x < client.Right; ++x)
      differing += (x != mark.X || y != mark.Y) && shot->Pixel(x + dx, y + dy) != fresh.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vexo::tests
