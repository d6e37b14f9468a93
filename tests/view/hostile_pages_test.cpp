// Pages as untrusted input gives them: lengths past any screen, opacities and radii out of range,
// pages without room. Parsing, layout, painting, hit tests, paging and PDF all end without raising;
// the sanitizer tree shows that no sum overflows on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/initialization.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// The declarations that each give a value past what a page can show, in the forms a page may
// write them.
std::vector<std::string> HostileValues() {
  return {"1e30px", "-1e30px", "3.4e38px", "-3.4e38px",
          "1e30%",  "-1e30%",  "1e30em",   "99999999999999999999px"};
}

// Pages that place a hostile value V where each fault was seen.
std::vector<std::string> PagesWith(const std::string& V) {
  return {
      "<div style='margin-left:" + V + ";margin-right:" + V + "'>x</div>",
      "<div style='margin:" + V + ";padding:" + V + "'>x</div>",
      "<div style='border:" + V + " solid;padding:" + V + ";width:" + V + ";height:" + V + "'>x</div>",
      "<p style='text-indent:" + V + "'>x y z</p>",
      "<p style='text-indent:" + V + ";text-align:justify;width:50px'>x y z w v u t s</p>",
      "<p style='font-size:" + V + "'>x</p>",
      "<p style='line-height:" + V + "'>x</p>",
      "<p style='letter-spacing:" + V + ";word-spacing:" + V + "'>x y</p>",
      "<div style='border:2px solid;border-radius:" + V + ";width:100px;height:100px'></div>",
      "<div style='border:2px dotted;border-radius:" + V + ";width:100px;height:100px'></div>",
      "<div style='position:absolute;left:" + V + ";right:" + V + ";top:" + V + ";bottom:" + V + "'>x</div>",
      "<div style='position:relative;left:" + V + ";top:" + V + "'>x</div>",
      "<div style='float:left;width:" + V + ";margin:" + V + "'>x</div><p>y</p>",
      "<div style='min-width:" + V + ";max-height:" + V + ";min-height:" + V + "'>x</div>",
      "<span style='margin:" + V + ";padding:" + V + ";border:" + V + " solid'>x</span>",
      "<div style='display:inline-block;margin:" + V + "'>x</div>",
      "<table style='border-spacing:" + V + "'><tr><td style='padding:" + V + "'>x</td></tr></table>",
      "<ul style='padding:" + V + "'><li style='margin:" + V + "'>x</li></ul>",
      "<div style='box-shadow:" + V + " " + V + " " + V + " red;width:10px;height:10px'></div>",
      "<div style='background:#0f0;width:" + V + ";height:" + V + "'></div>",
      "<style>@page{margin:" + V + "}</style><p>x</p>",
      "<style>@page{size:" + V + " " + V + "}</style><p>x</p>",
  };
}

// Opacities are numbers, not lengths.
std::vector<std::string> HostileOpacities() {
  return {"<div style='opacity:1e30;background:red;width:10px;height:10px'>x</div>",
          "<div style='opacity:-1e30;background:red;width:10px;height:10px'>x</div>",
          "<div style='opacity:3e38;border:2px solid;color:red'>x</div>"};
}

class HostilePages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeView(); }

  // Parsed, laid out at two widths, drawn, hit-tested and hovered over.
  static void OnScreen(const String& Html) {
    THtDocument doc(HtDefaultCanvasClass.load());
    doc.Parse(Html, heDefault, 0);
    for (const int32_t width : {300, 17}) {
      doc.CalcSize(width, 0);
      gfx::TBitmap32 target(40, 30);
      doc.Draw(&target, rtl::TRect{0, 0, 40, 30});
      for (const float at : {5.0f, 1e9f})
        doc.ElementsFromPoint(at, at);
      doc.GetElementAt(5, 5, u"", u"");
      doc.OnMouseMove(6, 6, rtl::TShiftState());
    }
  }

  // The page drawn 40 x 30 on white.
  static std::unique_ptr<gfx::TBitmap32> Drawn(const String& Html) {
    THtDocument doc(HtDefaultCanvasClass.load());
    doc.Parse(Html, heDefault, 0);
    doc.CalcSize(40, 0);
    auto target = std::make_unique<gfx::TBitmap32>(40, 30);
    gfx::Fill(*target, {0, 0, 40, 30}, 0xFFFFFFFF);
    doc.Draw(target.get(), rtl::TRect{0, 0, 40, 30});
    return target;
  }

  static uint32_t PixelAt(const String& Html, int32_t X, int32_t Y) { return Drawn(Html)->Pixel(X, Y); }

  // Paged into the recording canvas; the number of pages.
  static int32_t Paged(const String& Html) {
    THtDocument doc(&THtMetaCanvas::StaticClass());
    doc.Parse(Html, heDefault, 0);
    doc.GeneratePagesForPrint(0, 0, false, 0);
    return doc.Surface->G->GetPageCount();
  }
};

TEST_F(HostilePages, EveryStepEndsWithoutRaising) {
  for (const std::string& value : HostileValues())
    for (const std::string& page : PagesWith(value)) {
      SCOPED_TRACE(page);
      const String html = rtl::UTF8Decode(page);
      EXPECT_NO_THROW(OnScreen(html));
      EXPECT_NO_THROW(Paged(html));
    }
  for (const std::string& page : HostileOpacities()) {
    SCOPED_TRACE(page);
    EXPECT_NO_THROW(OnScreen(rtl::UTF8Decode(page)));
  }
}

TEST_F(HostilePages, OpacityOutOfRangePaintsClampedToZeroOrOne) {
  const struct {
    const char16_t* Opacity;
    uint32_t Pixel;
  } cases[] = {{u"1e30", 0xFFFF0000}, {u"7", 0xFFFF0000}, {u"-1e30", 0xFFFFFFFF}, {u"-0.5", 0xFFFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Opacity));
    EXPECT_EQ(PixelAt(u"<body style='margin:0'><div style='background:red;width:10px;height:10px;opacity:" +
                          String(c.Opacity) + u"'></div>",
                      5, 5),
              c.Pixel);
  }
}

// Custom properties that double at every step, chain past any sensible depth or nest fallbacks
// deeply are invalid past their limits: the page ends, drawn with the properties unset.
TEST_F(HostilePages, CustomPropertiesStayBounded) {
  std::string doubling = "--v0:xxxxxxxx;";
  for (int i = 1; i <= 40; ++i)
    doubling += "--v" + std::to_string(i) + ":var(--v" + std::to_string(i - 1) + ") var(--v" +
                std::to_string(i - 1) + ");";
  std::string chain;
  for (int i = 0; i < 5000; ++i)
    chain += "--c" + std::to_string(i) + ":var(--c" + std::to_string(i + 1) + ");";
  chain += "--c5000:red;";
  std::string nested;
  for (int i = 0; i < 10000; ++i)
    nested += "var(--n,";
  nested += "red" + std::string(10000, ')');
  for (const std::string& css :
       {"*{" + doubling + "} div{background:var(--v40)}", "div{" + chain + "background:var(--c0)}",
        "div{background:" + nested + "}"}) {
    SCOPED_TRACE(css.substr(0, 60));
    const String page = rtl::UTF8Decode("<body style='margin:0'><style>" + css +
                                        "</style><div style='width:10px;height:10px'><p>x</p></div>");
    EXPECT_NO_THROW(OnScreen(page));
    EXPECT_EQ(PixelAt(page, 5, 5), 0xFFFFFFFFu) << "the background is unset";
  }
}

// Boxes past the reach of the back-end's coordinates draw the part that shows, as smaller boxes do.
TEST_F(HostilePages, BoxesPastTheCanvasDrawTheirVisiblePart) {
  const struct {
    const char16_t* Box;
    int32_t X, Y;
    uint32_t Pixel;
  } cases[] = {
      {u"background:#0f0;width:9000000px;height:9000000px", 20, 15, 0xFF00FF00},
      {u"background:#0f0;width:1e30px;height:1e30px", 20, 15, 0xFF00FF00},
      {u"background:#0f0;width:20000000px;height:20000000px;margin:-10000000px", 20, 15, 0xFF00FF00},
      {u"background:#0f0;border-radius:8px;width:9000000px;height:9000000px", 20, 15, 0xFF00FF00},
      {u"background:#0f0;border-radius:8px;width:9000000px;height:9000000px", 0, 0, 0xFFFFFFFF},
      {u"border:4px solid red;width:9000000px;height:9000000px", 1, 20, 0xFFFF0000},
      {u"border:4px solid red;border-radius:2px;width:9000000px;height:9000000px", 20, 1, 0xFFFF0000},
      {u"border:4px solid red;border-left-color:blue;width:9000000px;height:9000000px", 1, 20, 0xFF0000FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Box));
    EXPECT_EQ(PixelAt(u"<body style='margin:0'><div style='" + String(c.Box) + u"'></div>", c.X, c.Y),
              c.Pixel);
  }
}

// A dotted side far longer than the canvas is still a row of dots where it shows.
TEST_F(HostilePages, DotsAlongASidePastTheCanvasStayDots) {
  for (const char16_t* width : {u"1000px", u"10000000px", u"1e30px"}) {
    SCOPED_TRACE(rtl::UTF8Encode(width));
    const std::unique_ptr<gfx::TBitmap32> drawn =
        Drawn(u"<body style='margin:0'><div style='border:2px dotted red;width:" + String(width) +
              u";height:" + String(width) + u"'></div>");
    int32_t dots = 0;
    bool inDot = false;
    for (int32_t x = 0; x < 40; ++x) {
      const bool red = drawn->Pixel(x, 0) == 0xFFFF0000;
      if (red && !inDot) ++dots;
      inDot = red;
    }
    // Square dots two pixels wide with gaps as wide: one every four pixels.
    EXPECT_GE(dots, 9);
  }
}

TEST_F(HostilePages, PdfOfHostilePagesIsWritten) {
  for (const char* page :
       {"<div style='margin:1e30px;padding:-1e30px'>x</div>", "<p style='font-size:1e30px'>x</p>",
        "<style>@page{margin:-1e30px}</style><p>x</p>",
        "<div style='opacity:1e30;background:red;width:10px;height:10px'>x</div>"}) {
    SCOPED_TRACE(page);
    rtl::TBytes pdf;
    EXPECT_NO_THROW(pdf = THtDocument::HTMLtoPDF(rtl::UTF8Decode(page), u""));
    EXPECT_FALSE(pdf.empty());
  }
}

TEST_F(HostilePages, APageSizeWithoutRoomLeavesTheDefaultPage) {
  const int32_t plain = Paged(u"<p>x</p>");
  EXPECT_EQ(plain, 1);
  for (const char16_t* size : {u"-10mm -10mm", u"-10mm", u"0 0", u"100mm -1mm", u"0mm 100mm"}) {
    SCOPED_TRACE(rtl::UTF8Encode(size));
    EXPECT_EQ(Paged(u"<style>@page{size:" + String(size) + u"}</style><p>x</p>"), plain);
  }
}

// A length past the 32-bit range counts as its end: nested boxes stand a few such ends away, never
// at 1e30, where adding a page height changes nothing.
TEST_F(HostilePages, EdgesPastTheWholePixelRangeStopAtItsEnd) {
  constexpr float kFar = 1e12f;
  for (const std::string& value : HostileValues())
    for (const char* box : {"div", "table"}) {
      const std::string page = std::string("<style>") + box + "{margin:" + value + ";padding:" + value +
                               "}</style><div><table><tr><td>x</td></tr></table></div>";
      SCOPED_TRACE(page);
      THtDocument doc(HtDefaultCanvasClass.load());
      doc.Parse(rtl::UTF8Decode(page), heDefault, 0);
      doc.CalcSize(300, 0);
      std::vector<TElement*> pending{&doc};
      while (!pending.empty()) {
        TElement& e = *pending.back();
        pending.pop_back();
        EXPECT_LE(std::abs(e.GetSurfaceTop()), kFar) << rtl::UTF8Encode(e.Tag());
        EXPECT_LE(std::abs(e.InnerRect().Top), kFar) << rtl::UTF8Encode(e.Tag());
        for (int32_t i = 0; i < e.Count(); ++i)
          pending.push_back(e.E_(i));
      }
    }
}

}  // namespace
}  // namespace vexo::tests
