// The panel's geometry by hand-computed tables: scroll offsets and their clamps, the bars' ranges
// at 96 and 192 DPI, the second layout a bar brings, AutoHeight, zoom and DPI.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// A 200 x 100 panel with both bars over a 600 x 300 block: the bars take 17 pixels each.
TEST_F(PanelTest, ScrollingClampsToTheDocumentAndTheBarsFollow) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(600, 300));
  ASSERT_EQ(panel.ClientWidth(), 183);
  ASSERT_EQ(panel.ClientHeight(), 83);
  const struct {
    int32_t DX, DY;
    int32_t X, Y;
  } steps[] = {
      {0, 50, 0, 50},   {0, 1000, 0, 217},  // 300 - 83
      {0, -1000, 0, 0}, {1000, 0, 417, 0},  // 600 - 183
      {-5, 7, 412, 7},  {-9999, -9999, 0, 0},
  };
  for (const auto& s : steps) {
    panel.Scroll(s.DX, s.DY, false);
    EXPECT_EQ(panel.OffsetX, s.X) << s.DX << "," << s.DY;
    EXPECT_EQ(panel.OffsetY, s.Y) << s.DX << "," << s.DY;
    EXPECT_EQ(Bar(panel, win::SB_HORZ).nPos, s.X);
    EXPECT_EQ(Bar(panel, win::SB_VERT).nPos, s.Y);
    EXPECT_FLOAT_EQ(panel.Doc()->FDocOffsetY, -static_cast<float>(s.Y)) << "queries see the new view at once";
  }
}

TEST_F(PanelTest, ADocumentThatFitsSnapsBackToTheTop) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(600, 300));
  panel.SetPreservePositionOnHTMLChange(true);
  panel.Scroll(40, 150, true);
  ASSERT_EQ(panel.OffsetY, 150);
  panel.HTML().SetText(BlockPage(600, 120));  // kept over the rebuild, then beyond the end: clamped
  EXPECT_EQ(panel.OffsetY, 120 - 83);
  EXPECT_EQ(panel.OffsetX, 40);
  panel.HTML().SetText(BlockPage(50, 50));
  EXPECT_EQ(panel.OffsetY, 0);
  EXPECT_EQ(panel.OffsetX, 0);
  panel.Scroll(0, 10, true);
  EXPECT_EQ(panel.OffsetY, 0) << "nothing to scroll";
}

// The ranges are device pixels at every DPI; the page is the client size. A document one pixel
// taller than the client keeps its bar; one exactly as tall has none.
TEST_F(PanelTest, BarRangesAt96And192Dpi) {
  const struct {
    int32_t DPI;
    int32_t VMax, HMax;
  } cases[] = {{96, 300, 600}, {192, 600, 1200}};
  for (const auto& c : cases) {
    auto* panel = new THtPanel(&form);
    panel->CurrentDPI = c.DPI;
    panel->SetVScrollBar(hsbAuto);
    panel->SetHScrollBar(hsbAuto);
    panel->SetBounds(0, 0, 200, 100);
    panel->Styles().SetText(kPlainStyles);
    panel->HTML().SetText(BlockPage(600, 300));
    panel->SetParent(&form);
    EXPECT_EQ(panel->ScaleFactor(), c.DPI / 96.0);
    const win::TScrollInfo v = Bar(*panel, win::SB_VERT);
    const win::TScrollInfo h = Bar(*panel, win::SB_HORZ);
    EXPECT_EQ(v.nMax, c.VMax) << c.DPI;
    EXPECT_EQ(v.nPage, 83u);
    EXPECT_EQ(h.nMax, c.HMax) << c.DPI;
    EXPECT_EQ(h.nPage, 183u);
    panel->Scroll(5000, 0, true);
    EXPECT_EQ(panel->OffsetX, c.HMax - 183) << "the whole width can be reached";
    delete panel;
  }
  THtPanel& exact = MakePanel(200, 100, hsbAuto, BlockPage(10, 100));
  EXPECT_EQ(exact.ClientWidth(), 200) << "no bar";
  exact.HTML().SetText(BlockPage(10, 101));
  EXPECT_EQ(exact.ClientWidth(), 183);
  EXPECT_EQ(exact.ClientHeight(), 100) << "the document is as wide as the client: no horizontal bar";
}

TEST_F(PanelTest, ABarThatAppearsLaysTheDocumentOutAgainAtTheNarrowerWidth) {
  const String page = u"<div id=d style=\"height:300px\"></div>";
  THtPanel& panel = MakePanel(200, 100, hsbAuto, u"<div id=d style=\"height:50px\"></div>");
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"d")->CalcWidth(), 200);
  panel.HTML().SetText(page);
  EXPECT_EQ(panel.ClientWidth(), 183);
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"d")->CalcWidth(), 183);
  panel.SetBounds(0, 0, 150, 100);
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"d")->CalcWidth(), 133) << "a resize lays out again";
}

TEST_F(PanelTest, AutoHeightFollowsTheContentInDevicePixels) {
  const struct {
    int32_t DPI;
    int32_t Height;
  } cases[] = {{96, 250}, {192, 500}};
  for (const auto& c : cases) {
    auto* panel = new THtPanel(&form);
    panel->SetBevelOuter(vcl::bvNone);
    panel->CurrentDPI = c.DPI;
    panel->SetBounds(0, 0, 200, 100);
    panel->Styles().SetText(kPlainStyles);
    panel->HTML().SetText(BlockPage(50, 250));
    panel->SetAutoHeight(true);
    panel->SetParent(&form);
    EXPECT_EQ(panel->Height(), c.Height) << c.DPI;
    panel->HTML().SetText(BlockPage(50, 40));
    EXPECT_EQ(panel->Height(), c.Height * 40 / 250) << c.DPI;
    delete panel;
  }
}

// The view's middle stays: h = InnerHeight before the change, OffsetY = Round((h / 2 + OffsetY) x
// new / old - h / 2), never below 0; OffsetX likewise with InnerWidth.
TEST_F(PanelTest, ZoomKeepsTheMiddleOfTheView) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, BlockPage(100, 2000));
  panel.Scroll(0, 400, true);
  const struct {
    int32_t Scale;
    int32_t X, Y;
  } steps[] = {
      {200, 100, 850},  // h 100, w 200: (50 + 400) x 2 - 50; (100 + 0) x 2 - 100
      {50, 0, 194},     // h 50, w 100: (25 + 850) / 4 - 25 = 193.75; (50 + 100) / 4 - 50 < 0
      {50, 0, 194},     // the same factor changes nothing
  };
  for (const auto& s : steps) {
    panel.SetScale(s.Scale);
    EXPECT_EQ(panel.GetScale(), s.Scale);
    EXPECT_EQ(panel.OffsetX, s.X) << s.Scale;
    EXPECT_EQ(panel.OffsetY, s.Y) << s.Scale;
  }
  EXPECT_FLOAT_EQ(panel.Doc()->Surface->ScaleFactor(), 0.5f);
  panel.HTML().SetText(BlockPage(100, 2000));
  EXPECT_EQ(panel.GetScale(), 50) << "the zoom survives a rebuild";
}

TEST_F(PanelTest, ADpiChangeKeepsTheZoomPercentage) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, BlockPage(100, 2000));
  panel.SetScale(150);
  panel.SetDPI(144);
  EXPECT_EQ(panel.CurrentDPI, 144);
  EXPECT_EQ(panel.Doc()->Surface->DPI, 144);
  EXPECT_EQ(panel.GetScale(), 150);
  EXPECT_FLOAT_EQ(panel.Doc()->Surface->ScaleFactor(), 2.25f);
  panel.ChangeScale(192, 144, true);
  EXPECT_EQ(panel.CurrentDPI, 192);
  EXPECT_EQ(panel.GetScale(), 150);
  EXPECT_FLOAT_EQ(panel.Doc()->Surface->ScaleFactor(), 3.0f);
  EXPECT_EQ(panel.Width(), 267) << "the bounds follow too, 266.67 rounded";
}

// Layout gets the client size at 96 DPI, rounded halves to even.
TEST_F(PanelTest, GeometryQueriesConvertBetweenDeviceAndDocumentPixels) {
  const struct {
    int32_t DPI, W, H;
    int32_t DPIWidth, DPIHeight, Inner;
  } cases[] = {
      {96, 200, 100, 200, 100, 200},
      {120, 201, 101, 161, 81, 161},  // 160.8, 80.8
      {192, 185, 101, 92, 50, 92},    // 92.5 and 50.5 to even
  };
  for (const auto& c : cases) {
    auto* panel = new THtPanel(&form);
    panel->SetBevelOuter(vcl::bvNone);
    panel->CurrentDPI = c.DPI;
    panel->SetBounds(0, 0, c.W, c.H);
    panel->HTML().SetText(BlockPage(10, 10));
    panel->SetParent(&form);
    EXPECT_EQ(panel->DPIClientWidth(), c.DPIWidth) << c.DPI;
    EXPECT_EQ(panel->DPIClientHeight(), c.DPIHeight) << c.DPI;
    EXPECT_EQ(panel->InnerWidth(), c.Inner) << c.DPI;
    EXPECT_EQ(panel->Doc()->ClientWidth, c.DPIWidth) << "layout at 96 DPI";
    const rtl::TPoint screen = panel->ClientToScreen({30, 15});
    EXPECT_EQ(panel->Screen2Doc(screen.X, screen.Y),
              (rtl::TPoint{static_cast<int32_t>(rtl::Round(30 * 96.0 / c.DPI)),
                           static_cast<int32_t>(rtl::Round(15 * 96.0 / c.DPI))}));
    delete panel;
  }
}

}  // namespace
}  // namespace vexo::tests
