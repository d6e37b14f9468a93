// The HTML category buttons: each state combination gives its class list, read back through rules
// that colour each class; a template that cannot be filled is refused.
#include <gtest/gtest.h>

#include "standard_fixture.h"
#include "vexo/controls/standard/category_buttons.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/canvas.h"

namespace vexo::tests {
namespace {

// The using declaration makes DrawButton callable from the tests, so one button can be drawn in a
// chosen state without any mouse or focus input.
class TOpenCategoryButtons : public THtCategoryButtons {
 public:
  using THtCategoryButtons::DrawButton;
  using THtCategoryButtons::THtCategoryButtons;
};

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kMagenta = 0xFFFF00FF;
constexpr uint32_t kCyan = 0xFF00FFFF;

// One border side per state; the whole class attribute picks the background. With no state the
// class keeps the blank after "htcategory", so the rule for the bare word never matches.
constexpr char16_t kStateRules[] =
    u"body {margin: 0}\n"
    u"div {border: 3px solid transparent; height: 20px}\n"
    u".htcategory.selected {border-left-color: #ff0000}\n"
    u".htcategory.hot {border-top-color: #00ff00}\n"
    u".htcategory.focused {border-right-color: #0000ff}\n"
    u".htcategory.down {border-bottom-color: #ff00ff}\n"
    u"div[class=\"htcategory\"] {background: #ffff00}\n"
    u"div[class=\"htcategory selected hot\"] {background: #00ffff}\n";

class CategoryButtonsTest : public StandardControlsTest {
 protected:
  CategoryButtonsTest() {
    rtl::TStringList rules;
    rules.SetText(kStateRules);
    buttons.SetStyles(rules);
    button = buttons.AddCategory()->Add();
  }
  // Draws the button alone into a fresh bitmap, where a pixel no rule paints reads as 0. The
  // bitmap is declared before the canvas bound to it and so outlives it.
  std::unique_ptr<gfx::TBitmap32> Drawn(vcl::TButtonDrawState State) {
    auto target = std::make_unique<gfx::TBitmap32>(100, 30);
    vcl::TCanvas canvas;
    canvas.BindBitmap(*target);
    buttons.DrawButton(button, canvas, {0, 0, 100, 30}, State);
    return target;
  }

  TOpenCategoryButtons buttons{&form};
  vcl::TButtonItem* button = nullptr;
};

TEST_F(CategoryButtonsTest, EachStateAddsItsClass) {
  using vcl::bdsDown, vcl::bdsFocused, vcl::bdsHot, vcl::bdsSelected;
  // A 0 means that side stays unpainted. Cyan needs the exact attribute "htcategory selected hot",
  // which fixes the order of the classes and the single blanks between them. With all four states
  // the attribute is longer, so the background is 0 again.
  const struct {
    vcl::TButtonDrawState State;
    uint32_t Left, Top, Right, Bottom, Background;
  } cases[] = {
      {{}, 0, 0, 0, 0, 0},
      {{bdsSelected}, kRed, 0, 0, 0, 0},
      {{bdsHot}, 0, kGreen, 0, 0, 0},
      {{bdsSelected, bdsHot}, kRed, kGreen, 0, 0, kCyan},
      {{bdsFocused, bdsDown}, 0, 0, kBlue, kMagenta, 0},
      {{bdsSelected, bdsHot, bdsFocused, bdsDown}, kRed, kGreen, kBlue, kMagenta, 0},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<gfx::TBitmap32> shot = Drawn(c.State);
    SCOPED_TRACE(testing::Message() << "state bits " << int(c.State.Contains(bdsSelected))
                                    << int(c.State.Contains(bdsHot)) << int(c.State.Contains(bdsFocused))
                                    << int(c.State.Contains(bdsDown)));
    // The borders are 3 pixels wide round a content height of 20, so the bottom border covers rows
    // 23 to 25 and row 12 is in the content. Column 98 lies in the right border, columns 97 to 99.
    EXPECT_EQ(shot->Pixel(1, 12), c.Left);
    EXPECT_EQ(shot->Pixel(50, 1), c.Top);
    EXPECT_EQ(shot->Pixel(98, 12), c.Right);
    EXPECT_EQ(shot->Pixel(50, 24), c.Bottom);
    EXPECT_EQ(shot->Pixel(50, 12), c.Background);
  }
}

// The template takes two strings, the first of them inside the class attribute. "%d" cannot take a
// string, so SetTemplate throws and must leave the stored template unchanged. The test checks this
// both by reading the template back and by drawing with it.
TEST_F(CategoryButtonsTest, ATemplateThatCannotBeFilledIsRefused) {
  EXPECT_EQ(buttons.Template().Strings(0), u"<div class=\"htcategory %s\">%s</div>");
  rtl::TStringList bad;
  bad.SetText(u"<div class=\"%d\">%s</div>");
  EXPECT_THROW(buttons.SetTemplate(bad), rtl::EConvertError);
  EXPECT_EQ(buttons.Template().Strings(0), u"<div class=\"htcategory %s\">%s</div>");
  EXPECT_EQ(Drawn({vcl::bdsSelected})->Pixel(1, 12), kRed) << "the old template still draws";
  rtl::TStringList plain;
  // This template can be filled and is accepted, but it has neither the div nor the "htcategory"
  // class that the rules select.
  plain.SetText(u"<p class=\"%s\">%s</p>");
  buttons.SetTemplate(plain);
  EXPECT_EQ(Drawn({vcl::bdsSelected})->Pixel(1, 12), 0u) << "no div, no rule";
}

}  // namespace
}  // namespace vexo::tests
