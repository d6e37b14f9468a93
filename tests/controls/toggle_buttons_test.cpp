// HTML check boxes and radio buttons on a form: the glyph beside the caption's document at the
// control's scale, the caption restyled by the checked state, the pointer seen from the caption's
// corner, and a balloon of HTML hint text read when the pointer comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "standard_fixture.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/check_box.h"
#include "vexo/controls/standard/radio_button.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kButtonFace = 0xFFF0F0F0;

// The columns left of Right where the image differs from the button face: first and last.
std::pair<int32_t, int32_t> MarkedColumns(const gfx::TBitmap32& Image, int32_t Right) {
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t x = 0; x < Right; ++x)
    for (int32_t y = 0; y < Image.Height(); ++y)
      if (Image.Pixel(x, y) != kButtonFace) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

int32_t CountPixels(const gfx::TBitmap32& Image, uint32_t Color) {
  int32_t count = 0;
  for (int32_t y = 0; y < Image.Height(); ++y)
    for (int32_t x = 0; x < Image.Width(); ++x)
      count += Image.Pixel(x, y) == Color;
  return count;
}

class ToggleButtonsTest : public StandardControlsTest {};

// s = 1.5 rounds 15 × 1.5 = 22.5 to the even 22; the radio glyph keeps 16 pixels.
TEST_F(ToggleButtonsTest, TheCheckGlyphScalesWithTheDpiAndTheRadioGlyphDoesNot) {
  for (const int32_t dpi : {96, 144}) {
    auto& check = Make<THtCheckBox>(10, 10, 120, 40);
    auto& radio = Make<THtRadioButton>(10, 60, 120, 40);
    check.SetCaption(u"Check");
    radio.SetCaption(u"Radio");
    check.SetChecked(true);
    radio.SetChecked(true);
    if (dpi != 96) {
      check.ChangeScale(dpi, 96, true);
      radio.ChangeScale(dpi, 96, true);
    }
    const int32_t side = dpi == 96 ? 15 : 22;
    EXPECT_EQ(check.Scale(15), side) << dpi;
    EXPECT_EQ(radio.Scale(15), 15) << dpi;

    const auto [checkFirst, checkLast] = MarkedColumns(*Shot(check), check.Scale(16));
    EXPECT_GE(checkFirst, 0) << dpi;
    EXPECT_LT(checkLast, side) << dpi;
    EXPECT_GE(checkLast, side - 3) << dpi << ": the glyph fills its square";
    const auto [radioFirst, radioLast] = MarkedColumns(*Shot(radio), 16);
    EXPECT_GE(radioFirst, 0) << dpi;
    EXPECT_LT(radioLast, 16) << dpi;
    delete &check;
    delete &radio;
  }
  auto& check = Make<THtCheckBox>(10, 10, 120, 40);
  EXPECT_THROW(check.Scale(3e9f), rtl::ERangeError);
  EXPECT_THROW(check.Scale(-3e9f), rtl::ERangeError);
}

// A sheet that colours the checked caption red turns it red on a click and back on the next one;
// the radio button's caption follows its group.
TEST_F(ToggleButtonsTest, TheCheckedStateStylesTheCaption) {
  auto& check = Make<THtCheckBox>(10, 10, 150, 24);
  check.Styles().SetText(u".checkbox:checked { color: #ff0000 }");
  check.SetCaption(u"<b>Checked turns red</b>");
  EXPECT_EQ(CountPixels(*Shot(check), 0xFFFF0000), 0);
  Click(check, 5, 12);
  ASSERT_TRUE(check.Checked());
  EXPECT_GT(CountPixels(*Shot(check), 0xFFFF0000), 20);
  Click(check, 5, 12);
  EXPECT_EQ(CountPixels(*Shot(check), 0xFFFF0000), 0);

  auto& first = Make<THtRadioButton>(10, 40, 150, 24);
  auto& second = Make<THtRadioButton>(10, 70, 150, 24);
  for (THtRadioButton* radio : {&first, &second}) {
    radio->Styles().SetText(u".radio:checked { color: #0000ff }");
    radio->SetCaption(u"<b>Checked turns blue</b>");
  }
  first.SetChecked(true);
  second.SetChecked(true);
  EXPECT_EQ(CountPixels(*Shot(first), 0xFF0000FF), 0) << "unchecked by its sibling";
  EXPECT_GT(CountPixels(*Shot(second), 0xFF0000FF), 20);
}

// The check box shows its caption from Scale(16) on and passes points from there; the radio
// button passes them unchanged.
TEST_F(ToggleButtonsTest, ThePointerReachesTheCaptionAtItsOffset) {
  const String caption = u"<span id=a>aaaa</span><span id=b>bbbb</span>";
  auto& check = Make<THtCheckBox>(10, 10, 150, 30);
  auto& radio = Make<THtRadioButton>(10, 50, 150, 30);
  check.SetCaption(caption);
  radio.SetCaption(caption);
  check.Repaint();
  radio.Repaint();
  for (vcl::TButtonControl* control :
       {static_cast<vcl::TButtonControl*>(&check), static_cast<vcl::TButtonControl*>(&radio)}) {
    const bool isCheck = control == &check;
    THtDocument& doc = isCheck ? *check.Doc() : *radio.Doc();
    TElement* b = doc.GetElementbyId(u"b");
    ASSERT_NE(b, nullptr);
    const int32_t captionTop = (control->Height() - static_cast<int32_t>(doc.CalcHeight())) / 2;
    const int32_t bx = static_cast<int32_t>(b->AbsolutePosition().X) + 2;
    if (isCheck)
      MoveTo(*control, 16 + bx, captionTop + 4);
    else
      MoveTo(*control, bx, 4);
    EXPECT_EQ(doc.HoverElement() ? doc.HoverElement()->GetAttribute(u"id") : String(), u"b") << isCheck;
  }
}

// The balloon reads HTMLHint when the pointer comes, not when the text changes.
TEST_F(ToggleButtonsTest, TheHintTextIsTakenWhenThePointerComes) {
  auto& check = Make<THtCheckBox>(10, 10, 150, 24);
  check.SetCaption(u"hinted");
  check.HTMLHint().SetText(u"<b>first</b>");
  MoveTo(check, 30, 12);
  ASSERT_NE(check.BHint(), nullptr);
  EXPECT_TRUE(check.BHint()->Showing());
  EXPECT_EQ(check.BHint()->Description(), u"<b>first</b>\r\n");
  check.HTMLHint().SetText(u"second");
  EXPECT_EQ(check.BHint()->Description(), u"<b>first</b>\r\n");
  MoveTo(check, 300, 200);
  EXPECT_FALSE(check.BHint()->Showing());
  MoveTo(check, 30, 12);
  EXPECT_EQ(check.BHint()->Description(), u"second\r\n");
}

}  // namespace
}  // namespace vexo::tests
