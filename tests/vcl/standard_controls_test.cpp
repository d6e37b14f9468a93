// The panel and the status bar: their geometry, colours and owner-drawn parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/vcl/dialogs.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/panel.h"
#include "vexo/vcl/status_bar.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"

namespace vexo::vcl {
namespace {

// A panel class of its own, as a bar of richer panels makes.
class TTaggedPanel : public TStatusPanel {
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

TEST(StatusBar, PanelsLieSideBySideAndOwnerDrawnOnesAreDrawnInTheirSpan) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 300, 100);
  TTaggedBar bar(nullptr);
  bar.SetParent(&form);
  EXPECT_EQ(bar.BoundsRect(), (rtl::TRect{0, 81, 300, 100})) << "at the parent's bottom";
  const int32_t widths[] = {40, 0, 70};
  for (const int32_t width : widths) {
    TStatusPanel* panel = bar.Panels().Add();
    panel->SetWidth(width);
    panel->SetStyle(psOwnerDraw);
    EXPECT_NE(dynamic_cast<TTaggedPanel*>(panel), nullptr) << "made through GetPanelClass";
  }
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
  for (const TBevelCut bevel : {bvRaised, bvLowered}) {
    panel.SetBevelOuter(bevel);
    ProcessMessages();
    const auto shown = win::CaptureWindow(panel.Handle());
    EXPECT_EQ(shown->Pixel(0, 0), bevel == bvRaised ? light : dark);
    EXPECT_EQ(shown->Pixel(19, 9), bevel == bvRaised ? dark : light);
    EXPECT_EQ(shown->Pixel(5, 5), win::GetSysColorArgb(win::COLOR_BTNFACE));
  }
}

TEST(Dialogs, ExecuteAnswersTheHost) {
  TReplaceDialog replace;
  EXPECT_TRUE(replace.Execute()) << "true without a host";
  EXPECT_EQ(replace.Options(), TFindOptions{frDown});
  replace.OnExecute = [](TFindDialog& Dialog) {
    Dialog.SetFindText(u"a");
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
