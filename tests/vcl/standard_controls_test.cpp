// The panel, the status bar and the label: their geometry, colours, text and owner-drawn parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/vcl/label.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/panel.h"
#include "vexo/vcl/status_bar.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"

namespace vexo::vcl {
namespace {

// A panel class of its own, as a bar of richer panels makes.
class TTaggedPanel : public TStatusPanel {
  // The metaclass is TStatusPanelClass, so the address of StaticClass() fits the pointer type that
  // GetPanelClass returns.
  VEXO_CLASS_META(TTaggedPanel, TStatusPanelClass)

 public:
  using TStatusPanel::TStatusPanel;
};
VEXO_IMPLEMENT_CLASS_OF(TTaggedPanel, TStatusPanel, TStatusPanelClass)

class TTaggedBar : public TStatusBar {
 public:
  using TStatusBar::TStatusBar;

 protected:
  const TStatusPanelClass* GetPanelClass() const override { return &TTaggedPanel::StaticClass(); }
};

// The numbers follow from a bar 19 high in a parent 300 by 100: its top is 100 - 19 = 81, and its
// panels start at 0 and run on by their widths.
TEST(StatusBar, PanelsLieSideBySideAndOwnerDrawnOnesAreDrawnInTheirSpan) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 300, 100);
  TTaggedBar bar(nullptr);
  bar.SetParent(&form);
  EXPECT_EQ(bar.BoundsRect(), (rtl::TRect{0, 81, 300, 100})) << "at the parent's bottom";
  // The zero width makes an empty middle panel: the edges lie at 0, 40, 40 and 110, so the third
  // panel starts where the first ends.
  const int32_t widths[] = {40, 0, 70};
  for (const int32_t width : widths) {
    TStatusPanel* panel = bar.Panels().Add();
    panel->SetWidth(width);
    panel->SetStyle(psOwnerDraw);
    EXPECT_NE(dynamic_cast<TTaggedPanel*>(panel), nullptr) << "made through GetPanelClass";
  }
  // With the middle panel back to text, only panels 0 and 2 should reach OnDrawPanel, which is why
  // two entries are expected below.
  bar.Panels().Items(1)->SetStyle(psText);
  EXPECT_EQ(bar.PanelRect(0), (rtl::TRect{0, 0, 40, 19}));
  EXPECT_EQ(bar.PanelRect(1), (rtl::TRect{40, 0, 40, 19}));
  EXPECT_EQ(bar.PanelRect(2), (rtl::TRect{40, 0, 110, 19}));

  std::vector<std::pair<TStatusPanel*, rtl::TRect>> drawn;
  bar.OnDrawPanel = [&](TStatusBar* Bar, TStatusPanel* Panel, const rtl::TRect& Rect) {
    EXPECT_EQ(Bar, &bar);
    drawn.emplace_back(Panel, Rect);
  };
  form.HandleNeeded();
  win::ShowWindow(form.Handle(), win::SW_SHOWNOACTIVATE);
  ProcessMessages();
  // Stops the test when the count differs, since the next lines index both entries.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], (std::pair{bar.Panels().Items(0), rtl::TRect{0, 0, 40, 19}}));
  EXPECT_EQ(drawn[1], (std::pair{bar.Panels().Items(2), rtl::TRect{40, 0, 110, 19}}));
}

TEST(Panel, PaintsItsColourInsideARaisedOrLoweredBevel) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 100, 60);
  TPanel panel(nullptr);
  EXPECT_EQ(panel.BoundsRect(), (rtl::TRect{0, 0, 185, 41}));
  EXPECT_EQ(panel.Color(), clBtnFace);
  panel.SetBounds(0, 0, 20, 10);
  panel.SetParent(&form);
  form.HandleNeeded();
  win::ShowWindow(form.Handle(), win::SW_SHOWNOACTIVATE);
  const uint32_t light = win::GetSysColorArgb(win::COLOR_BTNHIGHLIGHT);
  const uint32_t dark = win::GetSysColorArgb(win::COLOR_BTNSHADOW);
  // On the second pass the window is already painted, so the setter itself has to bring about the
  // repaint that ProcessMessages delivers.
  for (const TBevelCut bevel : {bvRaised, bvLowered}) {
    panel.SetBevelOuter(bevel);
    ProcessMessages();
    const auto shown = win::CaptureWindow(panel.Handle());
    // In a panel 20 by 10, (0, 0) is the top left corner and (19, 9) the bottom right one.
    // Lowering swaps light and dark there, while the inside at (5, 5) keeps the face colour.
    EXPECT_EQ(shown->Pixel(0, 0), bevel == bvRaised ? light : dark);
    EXPECT_EQ(shown->Pixel(19, 9), bevel == bvRaised ? dark : light);
    EXPECT_EQ(shown->Pixel(5, 5), win::GetSysColorArgb(win::COLOR_BTNFACE));
  }
}

// Whether a dark pixel lies in the columns [Left, Right) of row Y.
bool InkInRow(const gfx::TBitmap32& Bitmap, int32_t Y, int32_t Left, int32_t Right) {
  // Tests only the lowest byte of the ARGB pixel, the blue one, which is enough for dark text on a
  // light ground. An empty range gives false.
  for (int32_t x = Left; x < Right; ++x)
    if ((Bitmap.Pixel(x, Y) & 0xFF) < 0x80) return true;
  return false;
}

TEST(Panel, CentresItsCaption) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 200, 60);
  TPanel panel(nullptr);
  panel.SetParent(&form);
  panel.SetCaption(u"Mid");
  form.HandleNeeded();
  win::ShowWindow(form.Handle(), win::SW_SHOWNOACTIVATE);
  ProcessMessages();
  const auto shown = win::CaptureWindow(panel.Handle());
  // The panel keeps its default 185 by 41, so its centre is near column 92 of row 20. The
  // outermost two columns on each side stay out because of the bevel, and the gaps between the
  // ranges leave room for the caption's width.
  EXPECT_TRUE(InkInRow(*shown, 20, 80, 105));
  EXPECT_FALSE(InkInRow(*shown, 20, 2, 70));
  EXPECT_FALSE(InkInRow(*shown, 20, 115, 183));
}

// Records the formats its text was laid out with.
class TLoggedLabel : public TLabel {
 public:
  using TLabel::TLabel;
  std::vector<uint32_t> Formats;

 protected:
  void DoDrawText(rtl::TRect& Rect, uint32_t Flags) override {
    Formats.push_back(Flags);
    TLabel::DoDrawText(Rect, Flags);
  }
};

TEST(Label, AutoSizeTakesTheSizeOfTheTextThroughDoDrawText) {
  gfx::TBitmap32 scratch(1, 1);
  TCanvas measure;
  measure.BindBitmap(scratch);
  TLoggedLabel label(nullptr);
  // With the label's own font the expected sizes come from the same metrics, whatever font is in
  // use.
  measure.Font().Assign(label.Font());
  EXPECT_EQ(label.BoundsRect(), (rtl::TRect{0, 0, 65, 17}));
  label.SetCaption(u"Name and more");
  EXPECT_EQ(label.Width(), measure.TextWidth(u"Name and more"));
  EXPECT_EQ(label.Height(), measure.TextHeight(u"N"));
  ASSERT_FALSE(label.Formats.empty());
  EXPECT_EQ(label.Formats.back(), DT_CALCRECT);

  // Room for "Name and" only, so wrapping puts "more" on a second line: the width stays, and the
  // height becomes two lines instead of the 10 set here.
  label.SetBounds(0, 0, measure.TextWidth(u"Name and"), 10);
  label.SetWordWrap(true);
  EXPECT_EQ(label.Formats.back(), DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(label.Width(), measure.TextWidth(u"Name and")) << "wrapped at the width it had";
  EXPECT_EQ(label.Height(), 2 * measure.TextHeight(u"N"));
  label.SetCaption(u"");
  EXPECT_EQ(label.Height(), measure.TextHeight(u" ")) << "an empty caption is measured as a blank";

  label.SetAutoSize(false);
  label.SetBounds(0, 0, 30, 30);
  label.SetCaption(u"A much longer caption");
  EXPECT_EQ(label.BoundsRect(), (rtl::TRect{0, 0, 30, 30}));
}

TEST(Label, PaintsItsColourUnlessTransparentThenItsText) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 100, 40);
  // White sets the form apart from the label's button-face colour, so the label's top right pixel,
  // read from the form's window, tells whether its background was painted.
  form.SetColor(clWhite);
  TLabel label(nullptr);
  label.SetParent(&form);
  label.SetCaption(u"Text");
  form.HandleNeeded();
  win::ShowWindow(form.Handle(), win::SW_SHOWNOACTIVATE);
  ProcessMessages();
  auto shown = win::CaptureWindow(form.Handle());
  EXPECT_EQ(shown->Pixel(label.Width() - 1, 0), win::GetSysColorArgb(win::COLOR_BTNFACE));
  EXPECT_TRUE(InkInRow(*shown, label.Height() / 2, 0, label.Width()));
  label.SetTransparent(true);
  ProcessMessages();
  shown = win::CaptureWindow(form.Handle());
  EXPECT_EQ(shown->Pixel(label.Width() - 1, 0), 0xFFFFFFFFu);
  EXPECT_TRUE(InkInRow(*shown, label.Height() / 2, 0, label.Width()));
}

TEST(Dialogs, ExecuteAnswersTheHost) {
  TReplaceDialog replace;
  EXPECT_TRUE(replace.Execute()) << "true without a host";
  EXPECT_EQ(replace.Options(), TFindOptions{frDown});
  replace.OnExecute = [](TFindDialog& Dialog) {
    Dialog.SetFindText(u"a");
    // Adding to the present set keeps frDown. What the handler changes must stay in the dialog
    // even though it answers false.
    Dialog.SetOptions(Dialog.Options() + TFindOptions{frMatchCase});
    return false;
  };
  EXPECT_FALSE(replace.Execute());
  EXPECT_EQ(replace.FindText(), u"a");
  EXPECT_TRUE(replace.Options().Contains(frMatchCase));
  TColorDialog color;
  color.OnExecute = [](TColorDialog& Dialog) {
    Dialog.SetColor(0x123456);
    return true;
  };
  EXPECT_TRUE(color.Execute());
  EXPECT_EQ(color.Color(), 0x123456);
}

}  // namespace
}  // namespace vexo::vcl
