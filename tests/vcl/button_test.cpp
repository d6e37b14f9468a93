// Buttons driven through injected input: what counts as a click, the toggles, owner drawing through
// CN_DRAWITEM with its states, and the classic look.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/vcl/buttons.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/form.h"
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
  // Copies of the structs, oldest first, so that a test can read the values once the message is
  // over. The tests look at back() for the state last drawn.
  std::vector<TDrawItemStruct> Drawn;
  // Read while the window is being created, so it has to be set before the button gets its handle.
  // Setting it later changes nothing until the window is made again.
  bool ByCreateParams = false;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TBase::CreateParams(Params);
    // The button type is a number held in the bits of BS_TYPEMASK, not a set of flags. The old
    // type is cleared first, since or-ing two types together could give a third.
    if (ByCreateParams) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
  // Takes CN_DRAWITEM without passing it on, so the base class gets no chance to draw. Other
  // messages go to the base unchanged, which keeps clicking, focus and checking as they are in the
  // plain control.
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
  // The pointer is parked far off first, so that a test starts with nothing under it, wherever the
  // test before left it.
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
  // Gives the button its parent, bounds and click handler, then pumps messages, so it has had its
  // first paint when this returns. A test that needs a special creation style has to set it before
  // this call. With Top = 10 the button covers (110, 110) to (185, 135) on the screen.
  template <class T>
  void Place(T& Button, int32_t Top = 10) {
    Button.SetParent(&Form);
    Button.SetBounds(10, Top, 75, 25);
    Button.OnClick = [this](rtl::TObject* Sender) { Clicks.push_back(Sender); };
    ProcessMessages();
  }
  // Pumps messages after the action, so that its effect on state and pixels can be checked on the
  // next line.
  void Input(const std::function<void()>& Action) {
    Action();
    ProcessMessages();
  }

  // A member, while the buttons are locals of the test bodies: a button is destroyed while its
  // parent still exists.
  TWinControl Form{nullptr};
  // Senders in the order of their clicks. The size tells how often a click came, the pointers from
  // which button.
  std::vector<rtl::TObject*> Clicks;
};

TEST_F(Buttons, AClickIsAPressAndReleaseOverTheButtonOrSpace) {
  TButton button(nullptr);
  Place(button);
  // The press is at x = 120, inside the button's 110 to 185. Letting go at 130 is still inside and
  // at 300 is outside, so the middle case shows that the press alone is no click.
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
    // The pointer moves with the mouse button held, so a release outside still has to reach the
    // button: Pressed() is expected to be false afterwards in that case too.
    Input([&] { win::headless::MoveMouse(c.ReleaseX, 120); });
    Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
    EXPECT_EQ(Clicks.size(), c.Clicks) << c.What;
    EXPECT_FALSE(button.Pressed()) << c.What;
  }
  // The last case left the button disabled, and a disabled one would not answer the space bar.
  button.SetEnabled(true);
  Clicks.clear();
  // Key input goes to the window with the focus, so the button needs it before the key is
  // injected.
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
  // A second parent inside the form. The radio button in it is checked before the clicks and has
  // to stay so, which shows that the group is the set of siblings and not the whole form.
  TWinControl group(nullptr);
  group.SetParent(&Form);
  elsewhere.SetParent(&group);
  elsewhere.SetChecked(true);
  // With the auto types the control changes its own check mark on a click; no handler in this test
  // does it.
  EXPECT_EQ(win::GetWindowStyle(check.Handle()) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_EQ(win::GetWindowStyle(first.Handle()) & BS_TYPEMASK, BS_AUTORADIOBUTTON);

  // Clicks 5 pixels inside the left edge: 100 for the form, 10 for the button, 5 more. The Y
  // values are 10 pixels below the tops given to Place: 120 for the check box at 10, 150 for the
  // first radio button at 40 and 180 for the second at 70.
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
  // Two clicks on the check box, one on the first radio button and two on the second. Clicking the
  // radio button already checked still counts, and losing the mark to a sibling raises no click on
  // the one that lost it.
  EXPECT_EQ(Clicks.size(), 5u);
}

TEST_F(Buttons, OwnerDrawnButtonsGetCnDrawItemWithTheirState) {
  // One button is owner drawn from its creation and the other is switched over while it lives.
  // Both ways have to lead to CN_DRAWITEM.
  TOwnerDrawn<TButton> styled(nullptr);
  styled.ByCreateParams = true;
  Place(styled, 10);
  TOwnerDrawn<TCheckBox> switched(nullptr);
  Place(switched, 50);
  EXPECT_TRUE(switched.Drawn.empty()) << "drawn in its classic look";
  // Changes the type of a window that already exists. The final 0 asks for no repaint, so the test
  // invalidates the button itself once its state is set.
  switched.Perform(BM_SETSTYLE, BS_OWNERDRAW, 0);
  switched.SetChecked(true);
  switched.SetEnabled(false);
  switched.Invalidate();
  ProcessMessages();
  ASSERT_FALSE(switched.Drawn.empty());
  // Compared as a whole and not bit by bit, so a stray focus or pressed bit would fail as well.
  EXPECT_EQ(switched.Drawn.back().itemState, ODS_CHECKED | ODS_DISABLED);

  ASSERT_FALSE(styled.Drawn.empty());
  // The latest drawing before any input reached this button, hence a state of 0. The rectangle is
  // in the button's own coordinates: it starts at (0, 0) although the button lies at (10, 10).
  const TDrawItemStruct first = styled.Drawn.back();
  EXPECT_EQ(first.CtlType, ODT_BUTTON);
  EXPECT_EQ(first.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(first.itemState, 0u);
  EXPECT_EQ(first.rcItem, (rtl::TRect{0, 0, 75, 25}));
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  // The press brings the focus along with the pressed state. After the release only the focus
  // remains.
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
  // The edge is light at the top left and dark at the bottom right, which makes the button look
  // raised. In 75 x 25 pixels the opposite corner is (74, 24).
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(0, 0), light);
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(74, 24), dark);
  bool captionInk = false;
  const auto shown = win::CaptureWindow(button.Handle());
  // Row 12 is the middle of 25 and columns 30 to 44 lie around the middle of 75. One pixel with
  // its blue byte below 0x80 counts as ink, so the check does not hang on the exact shape of the
  // letters.
  for (int32_t x = 30; x < 45; ++x)
    captionInk = captionInk || (shown->Pixel(x, 12) & 0xFF) < 0x80;
  EXPECT_TRUE(captionInk) << "the caption in the middle";
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  // Pressed, the corner that was light takes the shadow colour, and the button looks sunk.
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(0, 0), dark);
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  // The same pixel is read with and without the check: text colour for the mark, window colour for
  // the empty box. It lies at the left end of the control, in its middle row.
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
  // The kind is set before the glyph is painted because it brings a glyph of its own, which the
  // lines below replace.
  button.SetKind(bkCancel);
  EXPECT_EQ(button.Caption(), u"Cancel");
  // A 10 x 6 lime glyph with a red bottom-left pixel, which stays out.
  button.Glyph().SetSize(10, 6);
  button.Glyph().Canvas().Brush().SetColor(clLime);
  button.Glyph().Canvas().FillRect({0, 0, 10, 6});
  button.Glyph().Canvas().Brush().SetColor(0x0000FF);
  button.Glyph().Canvas().FillRect({0, 5, 1, 6});

  // A canvas of the test's own for measuring. It is bound to a bitmap of one pixel, as nothing is
  // drawn on it, and takes the button's font so that its widths match those of the button.
  TCanvas canvas;
  gfx::TBitmap32 scratch(1, 1);
  canvas.BindBitmap(scratch);
  canvas.Font().Assign(button.Font());
  const int32_t text = canvas.TextWidth(u"Cancel");
  // A margin of -1 centres glyph, spacing and caption as one block. With margin 5 the glyph covers
  // 5 to 15 and a spacing of 4 puts the caption at 19. A spacing of -1 centres the caption in the
  // 75 - 15 = 60 pixels right of the glyph.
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
    // The top is (25 - 6) / 2 = 9 in all three cases, since margin and spacing work only across
    // the button in this layout.
    EXPECT_EQ(glyph, (rtl::TRect{c.GlyphLeft, 9, c.GlyphLeft + 10, 15})) << c.Margin << " " << c.Spacing;
    EXPECT_EQ(caption.Left, c.CaptionLeft) << c.Margin << " " << c.Spacing;
  }
  ProcessMessages();
  const auto shown = win::CaptureWindow(button.Handle());
  // The last case is still in force, with the glyph at (5, 9). This pixel is column 1 of its top
  // row, and (5, 14) below is its bottom left one, the red that is not drawn.
  EXPECT_EQ(shown->Pixel(6, 9), 0xFF00FF00u) << "the glyph";
  EXPECT_EQ(shown->Pixel(5, 14), win::GetSysColorArgb(win::COLOR_BTNFACE))
      << "its transparent colour left out";
  Input([] { win::headless::MoveMouse(120, 120); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  // Pressed, the glyph moves by one pixel both ways and starts at (6, 10). The place above it,
  // lime before, shows the button's face again.
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(6, 10), 0xFF00FF00u) << "a pixel down while pressed";
  EXPECT_EQ(win::CaptureWindow(button.Handle())->Pixel(6, 9), win::GetSysColorArgb(win::COLOR_BTNFACE));
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  EXPECT_EQ(Clicks.size(), 1u);
}

// Only the arithmetic is checked, so the button needs no parent and nothing is shown. A glyph of
// 20 x 6 with two cells counts as 10 x 6 in the layout.
TEST_F(Buttons, ABitBtnPlacesItsGlyphCellAndCaptionByLayout) {
  TBitBtn button(nullptr);
  button.SetCaption(u"Go");
  button.Glyph().SetSize(20, 6);
  button.SetNumGlyphs(2);
  TCanvas canvas;
  gfx::TBitmap32 scratch(1, 1);
  canvas.BindBitmap(scratch);
  canvas.Font().Assign(button.Font());
  rtl::TRect text{0, 0, 0, 0};
  canvas.TextRect(text, u"Go", DT_CALCRECT | DT_SINGLELINE);
  const int32_t tw = text.Right, th = text.Bottom;
  // Between glyph and caption lie 4 pixels. Glyph right with margin 5: the cell ends at 75 - 5 =
  // 70 and starts at 60, so the caption ends at 56. Glyph bottom with margin 2: the cell starts at
  // 25 - 2 - 6 = 17 and the caption ends at 13. With margin -1 the block is centred along the axis
  // of the layout; 32 is (75 - 10) / 2.
  struct TCase {
    TButtonLayout Layout;
    int32_t Margin;
    rtl::TPoint Glyph, Caption;
  } const cases[] = {
      {blGlyphRight, 5, {60, 9}, {56 - tw, (25 - th) / 2}},
      {blGlyphRight, -1, {(75 - 14 - tw) / 2 + tw + 4, 9}, {(75 - 14 - tw) / 2, (25 - th) / 2}},
      {blGlyphTop, -1, {32, (25 - 10 - th) / 2}, {(75 - tw) / 2, (25 - 10 - th) / 2 + 10}},
      {blGlyphBottom, 2, {32, 17}, {(75 - tw) / 2, 13 - th}},
  };
  for (const TCase& c : cases) {
    button.SetLayout(c.Layout);
    button.SetMargin(c.Margin);
    rtl::TRect glyph, caption;
    button.GlyphAndCaptionRects(canvas, {0, 0, 75, 25}, glyph, caption);
    EXPECT_EQ(glyph, (rtl::TRect{c.Glyph.X, c.Glyph.Y, c.Glyph.X + 10, c.Glyph.Y + 6}))
        << int(c.Layout) << " " << c.Margin;
    EXPECT_EQ(caption, (rtl::TRect{c.Caption.X, c.Caption.Y, c.Caption.X + tw, c.Caption.Y + th}))
        << int(c.Layout) << " " << c.Margin;
  }
}

TEST_F(Buttons, ABitBtnDrawsTheGlyphCellOfItsState) {
  // Three 4 x 4 cells, lime, blue and red over a fuchsia ground that stays out.
  const TColor inks[] = {clLime, 0xFF0000, 0x0000FF};
  TBitBtn button(nullptr);
  Place(button);
  button.SetCaption(u"");
  button.Glyph().SetSize(12, 4);
  TCanvas& glyph = button.Glyph().Canvas();
  glyph.Brush().SetColor(0xFF00FF);
  glyph.FillRect({0, 0, 12, 4});
  for (int32_t i = 0; i < 3; ++i) {
    glyph.Brush().SetColor(inks[i]);
    // Fills only the upper three rows of the cell. The fourth stays fuchsia, and with it the
    // bottom left pixel that decides the transparent colour.
    glyph.FillRect({4 * i, 0, 4 * i + 4, 3});
  }
  // Gives the colour at the top left of the drawn cell: (75 - 4) / 2 = 35 and (25 - 4) / 2 = 10.
  // Three rows lower is the ground, which has to show the button's face. Shift is 1 while the
  // button is down, as its content moves with it.
  const auto shownAt = [&](int32_t Shift) {
    ProcessMessages();
    const auto shown = win::CaptureWindow(button.Handle());
    EXPECT_EQ(shown->Pixel(35 + Shift, 13 + Shift), win::GetSysColorArgb(win::COLOR_BTNFACE)) << "ground";
    return shown->Pixel(35 + Shift, 10 + Shift);
  };
  const uint32_t face = win::GetSysColorArgb(win::COLOR_BTNFACE);
  button.SetNumGlyphs(3);
  EXPECT_EQ(shownAt(0), ColorToArgb(clLime));
  // Column 39 is the first one right of a cell that starts at 35. The blue of the next cell would
  // show there if the drawing ran past one cell.
  EXPECT_NE(win::CaptureWindow(button.Handle())->Pixel(39, 10), ColorToArgb(0xFF0000)) << "one cell wide";
  // The middle of the button: 110 + 37 and 110 + 12.
  Input([] { win::headless::MoveMouse(147, 122); });
  Input([] { win::headless::Press(win::headless::TMouseButton::Left); });
  EXPECT_EQ(shownAt(1), ColorToArgb(0x0000FF)) << "down";
  Input([] { win::headless::Release(win::headless::TMouseButton::Left); });
  button.SetEnabled(false);
  EXPECT_EQ(shownAt(0), ColorToArgb(0xFF0000)) << "disabled";
  // With one glyph the whole 12 x 4 picture is the cell, and it starts at (75 - 12) / 2 = 31.
  // Column 35 then falls on the blue ink, which has to come out in the shadow colour.
  button.SetNumGlyphs(1);
  EXPECT_EQ(shownAt(0), ColorToArgb(clBtnShadow)) << "no disabled cell: the up one greyed";
  // If the two colours were the same, the check above would pass with no glyph drawn at all.
  EXPECT_NE(ColorToArgb(clBtnShadow), face);
}

TEST_F(Buttons, AStandardKindBringsItsCaptionGlyphAndModalResult) {
  struct TCase {
    TBitBtnKind Kind;
    const char16_t* Caption;
    TModalResult Result;
  } const cases[] = {{bkOK, u"OK", mrOk},           {bkCancel, u"Cancel", mrCancel},
                     {bkHelp, u"&Help", mrNone},    {bkClose, u"&Close", mrNone},
                     {bkRetry, u"&Retry", mrRetry}, {bkAll, u"&All", mrAll}};
  TBitBtn button(nullptr);
  // One button goes through all the kinds, so a kind also has to replace what the one before it
  // brought.
  for (const TCase& c : cases) {
    button.SetKind(c.Kind);
    EXPECT_EQ(button.Caption(), c.Caption);
    EXPECT_EQ(button.ModalResult(), c.Result) << button.Caption().size();
    EXPECT_EQ(button.Glyph().Width(), 13);
  }
  button.SetKind(bkOK);
  Place(button);
  const auto shown = win::CaptureWindow(button.Handle());
  TCanvas canvas;
  gfx::TBitmap32 scratch(1, 1);
  canvas.BindBitmap(scratch);
  canvas.Font().Assign(button.Font());
  rtl::TRect glyph, caption;
  // Works out where the glyph lies from the button's own font and client area, so the pixels below
  // are given relative to the glyph and do not depend on the width of the caption.
  button.GlyphAndCaptionRects(canvas, button.ClientRect(), glyph, caption);
  EXPECT_EQ(shown->Pixel(glyph.Left + 11, glyph.Top + 1), ColorToArgb(0x008000)) << "the tick";
  EXPECT_EQ(shown->Pixel(glyph.Left, glyph.Top + 12), win::GetSysColorArgb(win::COLOR_BTNFACE))
      << "its ground";
}

// Runs one step for each WM_USER it gets, posting the next while steps remain: input for a modal
// loop to take.
class TStepper : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::vector<std::function<void()>> Steps;
  // Posted and not sent, so the step waits in the queue until some message loop takes it. That is
  // how a step gets to run inside ShowModal, which does not return to the test before the form is
  // closed.
  void Start() { win::PostMessage(Handle(), win::WM_USER, 0, 0); }

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg != win::WM_USER || Steps.empty()) return TWinControl::WndProc(Message);
    // Copied and taken off the list before it runs. A step may pump messages or add further steps,
    // and neither must find this one still at the front or pull it away while it is running.
    const std::function<void()> step = Steps.front();
    Steps.erase(Steps.begin());
    step();
    // The next step is posted only when this one has returned, so the input it injected was queued
    // before the next message.
    if (!Steps.empty()) Start();
  }
};

// A form at (300, 100) whose buttons are clicked while it is shown modally.
class ModalForms : public Buttons {
 protected:
  void SetUp() override {
    Buttons::SetUp();
    Dialog.SetBounds(300, 100, 200, 100);
  }
  // Only queues the click. The position is worked out when the step runs, because the form may not
  // be shown yet at this point. The control is held by reference and has to live until then.
  void ClickOn(TControl& Control) {
    Stepper.Steps.push_back([&Control] {
      const rtl::TPoint at = Control.ClientToScreen({5, 5});
      win::headless::MoveMouse(at.X, at.Y);
      win::headless::Press(win::headless::TMouseButton::Left);
      win::headless::Release(win::headless::TMouseButton::Left);
    });
  }

  TForm Dialog{nullptr};
  TStepper Stepper{nullptr};
};

TEST_F(ModalForms, AButtonsModalResultEndsShowModalOnceOnCloseAllowsIt) {
  TBitBtn ok(nullptr);
  ok.SetParent(&Dialog);
  ok.SetKind(bkYes);
  int32_t closes = 0;
  // Refuses the first close with caNone. The modal loop has to go on then and take the second
  // click; ending after one click would leave closes at 1.
  Dialog.OnClose = [&](rtl::TObject*, TCloseAction& Action) {
    if (++closes == 1) Action = caNone;
  };
  ClickOn(ok);
  ClickOn(ok);
  // Has to come before ShowModal: after that call the test gets no turn until the form is closed.
  Stepper.Start();
  EXPECT_EQ(Dialog.ShowModal(), mrYes);
  EXPECT_EQ(closes, 2) << "the first close was refused";
  EXPECT_FALSE(Dialog.Visible());
  EXPECT_FALSE(Dialog.Modal());

  // Shows the same form again, so the result of the first run must not carry over. OnClose is
  // still set, but closes is already 2 and this close goes through at once.
  Stepper.Steps.push_back([this] { Dialog.Close(); });
  Stepper.Start();
  EXPECT_EQ(Dialog.ShowModal(), mrCancel) << "closing a modal form cancels it";
}

TEST_F(ModalForms, ACloseButtonClosesItsFormAfterOnClick) {
  TBitBtn close(nullptr);
  // Sets the bounds and the click handler with the first form as parent; the next line moves the
  // button over to the dialog.
  Place(close);
  close.SetParent(&Dialog);
  close.SetKind(bkClose);
  // Shown without a modal loop. The kind bkClose has mrNone as its result, so it is the button
  // itself that has to close the form.
  Dialog.Show();
  ProcessMessages();
  ClickOn(close);
  Stepper.Start();
  ProcessMessages();
  EXPECT_EQ(Clicks, std::vector<rtl::TObject*>{&close});
  EXPECT_FALSE(Dialog.Visible());
}

}  // namespace
}  // namespace vexo::vcl
