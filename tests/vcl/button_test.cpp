// Buttons driven through injected input: what counts as a click, the toggles, owner drawing through
// CN_DRAWITEM with its states, and the classic look.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/vcl/buttons.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Records what CN_DRAWITEM brought, and draws nothing of its own.
template <class TBase>
class TOwnerDrawn : public TBase {
 public:
  using TBase::TBase;
  std::vector<TDrawItemStruct> Drawn;
  bool ByCreateParams = false;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TBase::CreateParams(Params);
    if (ByCreateParams) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CN_DRAWITEM) {
      auto* item = reinterpret_cast<TDrawItemStruct*>(Message.LParam);
      EXPECT_NE(item->Canvas->Target(), nullptr) << "bound to the paint";
      Drawn.push_back(*item);
      return;
    }
    TBase::WndProc(Message);
  }
};

// A shown form at (100, 100) holding a button at (10, 10), 75 x 25.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 200, 150);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    ProcessMessages();
  }
  void TearDown() override {
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  template <class T>
  void Place(T& Button, int32_t Top = 10) {
    Button.SetParent(&Form);
    Button.SetBounds(10, Top, 75, 25);
    Button.OnClick = [this](rtl::TObject* Sender) { Clicks.push_back(Sender); };
    ProcessMessages();
  }
  void Input(const std::function<void()>& Action) {
    Action();
    ProcessMessages();
  }

  TWinControl Form{nullptr};
  std::vector<rtl::TObject*> Clicks;
};

TEST_F(Buttons, AClickIsAPressAndReleaseOverTheButtonOrSpace) {
  TButton button(nullptr);
  Place(button);
  struct TCase {
    const char* What;
    int32_t ReleaseX;
    bool Enabled;
    size_t Clicks;
  } const cases[] = {
      {"released over it", 130, true, 1},
      {"released outside", 300, true, 0},
      {"disabled", 130, false, 0},
  };
  for (const TCase& c : cases) {
    Clicks.clear();
    button.SetEnabled(c.Enabled);
    Input([] { win::headless::MoveMouse(120, 120); });
    Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
    EXPECT_EQ(button.Pressed(), c.Enabled) << c.What;
    Input([&] { win::headless::MoveMouse(c.ReleaseX, 120); });
    Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
    EXPECT_EQ(Clicks.size(), c.Clicks) << c.What;
    EXPECT_FALSE(button.Pressed()) << c.What;
  }
  button.SetEnabled(true);
  Clicks.clear();
  button.SetFocus();
  Input([] { win::headless::KeyDown(win::VK_SPACE); });
  EXPECT_TRUE(button.Pressed());
  EXPECT_TRUE(Clicks.empty()) << "on the release";
  Input([] { win::headless::KeyUp(win::VK_SPACE); });
  EXPECT_EQ(Clicks, (std::vector<rtl::TObject*>{&button}));
}

TEST_F(Buttons, CheckBoxesToggleAndARadioButtonUnchecksItsSiblings) {
  TCheckBox check(nullptr);
  TRadioButton first(nullptr), second(nullptr), elsewhere(nullptr);
  Place(check, 10);
  Place(first, 40);
  Place(second, 70);
  TWinControl group(nullptr);
  group.SetParent(&Form);
  elsewhere.SetParent(&group);
  elsewhere.SetChecked(true);
  EXPECT_EQ(win::GetWindowStyle(check.Handle()) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_EQ(win::GetWindowStyle(first.Handle()) & BS_TYPEMASK, BS_AUTORADIOBUTTON);

  const auto clickAt = [&](int32_t Y) {
    Input([&] { win::headless::MoveMouse(115, Y); });
    Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
    Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  };
  clickAt(120);
  EXPECT_TRUE(check.Checked());
  clickAt(120);
  EXPECT_FALSE(check.Checked());
  clickAt(150);
  EXPECT_TRUE(first.Checked());
  clickAt(180);
  EXPECT_FALSE(first.Checked());
  EXPECT_TRUE(second.Checked());
  EXPECT_TRUE(elsewhere.Checked()) << "another parent, another group";
  clickAt(180);
  EXPECT_TRUE(second.Checked()) << "a radio button does not uncheck itself";
  EXPECT_EQ(Clicks.size(), 5u);
}

TEST_F(Buttons, OwnerDrawnButtonsGetCnDrawItemWithTheirState) {
  TOwnerDrawn<TButton> styled(nullptr);
  styled.ByCreateParams = true;
  Place(styled, 10);
  TOwnerDrawn<TCheckBox> switched(nullptr);
  Place(switched, 50);
  EXPECT_TRUE(switched.Drawn.empty()) << "drawn in its classic look";
  switched.Perform(BM_SETSTYLE, BS_OWNERDRAW, 0);
  switched.SetChecked(true);
  switched.SetEnabled(false);
  switched.Invalidate();
  ProcessMessages();
  ASSERT_FALSE(switched.Drawn.empty());
  EXPECT_EQ(switched.Drawn.back().itemState, ODS_CHECKED | ODS_DISABLED);

  ASSERT_FALSE(styled.Drawn.empty());
  const TDrawItemStruct first = styled.Drawn.back();
  EXPECT_EQ(first.CtlType, ODT_BUTTON);
  EXPECT_EQ(first.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(first.itemState, 0u);
  EXPECT_EQ(first.rcItem, (rtl::TRect{0, 0, 75, 25}));
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  EXPECT_EQ(styled.Drawn.back().itemState, ODS_SELECTED | ODS_FOCUS) << "pressed and focused";
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  EXPECT_EQ(styled.Drawn.back().itemState, ODS_FOCUS);
}

TEST_F(Buttons, TheClassicLookSinksWhilePressedAndMarksACheckedBox) {
  TButton button(nullptr);
  Place(button, 10);
  button.SetCaption(u"OK");
  TCheckBox check(nullptr);
  Place(check, 50);
  check.SetChecked(true);
  ProcessMessages();
  const uint32_t light = win::GetSysColorArgb(win::COLOR_BTNHIGHLIGHT);
  const uint32_t dark = win::GetSysColorArgb(win::COLOR_BTNSHADOW);
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(0, 0), light);
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(74, 24), dark);
  bool captionInk = false;
  const auto shown = win::CaptureWindow(button.Handle());
  for (int32_t x = 30; x < 45; ++x)
    captionInk = captionInk || (shown->Pixel(x, 12) & 0xFF) < 0x80;
  EXPECT_TRUE(captionInk) << "the caption in the middle";
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(0, 0), dark);
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  const auto box = win::CaptureWindow(check.Handle());
  EXPECT_EQ(box->Pixel(6, 12), win::GetSysColorArgb(win::COLOR_WINDOWTEXT)) << "the mark";
  check.SetChecked(false);
  ProcessMessages();
  EXPECT_EQ(win::CaptureWindow(check.Handle())->Pixel(6, 12), win::GetSysColorArgb(win::COLOR_WINDOW));
}

TEST_F(Buttons, ABitBtnDrawsItsGlyphLeftOfItsCaptionByMarginAndSpacing) {
  TBitBtn button(nullptr);
  Place(button);
  EXPECT_EQ(win::GetWindowStyle(button.Handle()) & BS_TYPEMASK, BS_OWNERDRAW);
  button.SetKind(bkCancel);
  EXPECT_EQ(button.Caption(), u"Cancel");
  // A 10 x 6 lime glyph with a red bottom-left pixel, which stays out.
  button.Glyph().SetSize(10, 6);
  button.Glyph().Canvas().Brush().SetColor(clLime);
  button.Glyph().Canvas().FillRect({0, 0, 10, 6});
  button.Glyph().Canvas().Brush().SetColor(0x0000FF);
  button.Glyph().Canvas().FillRect({0, 5, 1, 6});

  TCanvas canvas;
  gfx::TBitmap32 scratch(1, 1);
  canvas.BindBitmap(scratch);
  canvas.Font().Assign(button.Font());
  const int32_t text = canvas.TextWidth(u"Cancel");
  struct TCase {
    int32_t Margin, Spacing;
    int32_t GlyphLeft, CaptionLeft;
  } const cases[] = {
      {-1, 4, (75 - 10 - 4 - text) / 2, (75 - 10 - 4 - text) / 2 + 14},
      {5, 4, 5, 19},
      {5, -1, 5, 15 + (60 - text) / 2},
  };
  for (const TCase& c : cases) {
    button.SetMargin(c.Margin);
    button.SetSpacing(c.Spacing);
    rtl::TRect glyph, caption;
    button.GlyphAndCaptionRects(canvas, {0, 0, 75, 25}, glyph, caption);
    EXPECT_EQ(glyph, (rtl::TRect{c.GlyphLeft, 9, c.GlyphLeft + 10, 15})) << c.Margin << " " << c.Spacing;
    EXPECT_EQ(caption.Left, c.CaptionLeft) << c.Margin << " " << c.Spacing;
  }
  ProcessMessages();
  const auto shown = win::CaptureWindow(button.Handle());
  EXPECT_EQ(shown->Pixel(6, 9), 0xFF00FF00u) << "the glyph";
  EXPECT_EQ(shown->Pixel(5, 14), win::GetSysColorArgb(win::COLOR_BTNFACE))
      << "its transparent colour left out";
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(6, 10), 0xFF00FF00u) << "a pixel down while pressed";
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(6, 9), win::GetSysColorArgb(win::COLOR_BTNFACE));
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  EXPECT_EQ(Clicks.size(), 1u);
}

}  // namespace
}  // namespace vexo::vcl
