// Whole pages drawn as vexo-render draws them, against headless Chromium's screenshots of the same
// pages (tools/chromium_shot.sh, committed beside the pages), and the vexo-render program itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "page_render.h"
#include "pixel_compare.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

const std::string kPages = vexo::tests::FixturesDir() + "/view/render/";

// A line of pages.txt.
struct TRenderPage {
  std::string Name;
  int32_t Width = 0;
  int32_t Height = 0;
  double Percent = 0;
  // "pending" (the work the note names has not landed: not drawn), "open" (drawn, and a known
  // difference the note names may keep it above its threshold: reported skipped then),
  // "departure" (a required difference the note names sets the threshold), or empty.
  std::string Status;
  std::string Note;
};

void PrintTo(const TRenderPage& Page, std::ostream* Out) {
  *Out << Page.Name;
}

std::vector<TRenderPage> ReadPages() {
  std::vector<TRenderPage> pages;
  std::ifstream list(VEXO_RENDER_PAGES);
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    std::istringstream fields(line);
    TRenderPage page;
    fields >> page.Name >> page.Width >> page.Height >> page.Percent >> page.Status;
    std::getline(fields >> std::ws, page.Note);
    pages.push_back(page);
  }
  return pages;
}

class RenderPages : public ::testing::TestWithParam<TRenderPage> {};

TEST_P(RenderPages, MatchChromium) {
  const TRenderPage& page = GetParam();
  if (page.Status == "pending") GTEST_SKIP() << page.Name << " waits for " << page.Note;
  const std::unique_ptr<gfx::TBitmap32> reference = ReadPng(kPages + page.Name + ".png");
  ASSERT_TRUE(reference);
  ASSERT_EQ(reference->Width(), page.Width);
  ASSERT_EQ(reference->Height(), page.Height);

  const std::unique_ptr<gfx::TBitmap32> ours =
      render::RenderPage(rtl::UTF8Decode(kPages + page.Name + ".html"), page.Width, page.Height);
  const double percent = 100.0 * MismatchedPixels(*ours, *reference) / (page.Width * page.Height);
  std::printf("%s: %.3f %% of the pixels differ\n", page.Name.c_str(), percent);
  if (percent <= page.Percent) {
    EXPECT_NE(page.Status, "open") << page.Name << " passes now: drop its open mark";
    return;
  }
  const std::filesystem::path out(VEXO_RENDER_OUTPUT);
  std::filesystem::create_directories(out);
  WritePng(*ours, (out / (page.Name + ".png")).string());
  WritePng(*MismatchImage(*ours, *reference), (out / (page.Name + "-diff.png")).string());
  std::ostringstream message;
  message << page.Name << ": " << percent << " % of the pixels differ, above " << page.Percent
          << " %; ours and the differences are in " << out;
  if (page.Status == "open") GTEST_SKIP() << message.str() << " (open: " << page.Note << ")";
  ADD_FAILURE() << message.str();
}

INSTANTIATE_TEST_SUITE_P(Pages, RenderPages, ::testing::ValuesIn(ReadPages()),
                         [](const ::testing::TestParamInfo<TRenderPage>& Info) { return Info.param.Name; });

// The page drawn over a grey target, through the off-screen buffer or straight onto the target.
std::unique_ptr<gfx::TBitmap32> DrawOverGrey(const String& Html, bool Buffered) {
  THtDocument doc(HtDefaultCanvasClass.load());
  doc.SetInnerHTML(Html);
  doc.DoubleBuffered = Buffered;
  doc.CalcSize(200, 0);
  auto target = std::make_unique<gfx::TBitmap32>(240, 160);
  gfx::Fill(*target, {0, 0, 240, 160}, 0xFF808080);
  doc.Draw(target.get(), rtl::TRect{20, 10, 220, 150});
  return target;
}

TEST(RenderPaths, BufferedAndDirectPaintsGiveTheSamePixels) {
  InitializeView();
  // Pages without a background of their own, so the grey shows through.
  for (const String& page :
       {String(u"<div style=\"margin: 10px; height: 40px; background: #4a90d9\"></div>"),
        String(
            u"<p style=\"font-family: 'Liberation Sans'\">Text over the target, wrapping at the edge of the "
            u"view.</p>")}) {
    const std::unique_ptr<gfx::TBitmap32> direct = DrawOverGrey(page, false);
    const std::unique_ptr<gfx::TBitmap32> buffered = DrawOverGrey(page, true);
    int32_t differing = 0;
    for (int32_t y = 0; y < direct->Height(); ++y)
      for (int32_t x = 0; x < direct->Width(); ++x)
        differing += direct->Pixel(x, y) != buffered->Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << rtl::UTF8Encode(page);
    EXPECT_EQ(buffered->Pixel(5, 5), 0xFF808080u) << "the target outside the view stays";
    EXPECT_EQ(buffered->Pixel(30, 145), 0xFF808080u) << "the target shows beneath the page";
  }
}

// A translucent box paints with everything inside it as one picture laid on what lies below at its
// opacity: the positioned red square over the blue one in flow hides it, on either path.
TEST(RenderPaths, ATranslucentBoxPaintsItsOverlappingChildrenAsOnePicture) {
  InitializeView();
  const String page =
      u"<body style=\"margin: 10px\"><div style=\"position: relative; opacity: 0.5; width: 60px; "
      u"height: 60px; padding: 40px 0 0 40px\"><div style=\"position: absolute; left: 30px; top: 30px; "
      u"width: 40px; height: 40px; background: #f00\"></div><div style=\"width: 40px; height: 40px; "
      u"background: #00f\"></div></div>";
  for (const bool buffered : {false, true}) {
    SCOPED_TRACE(buffered ? "buffered" : "direct");
    const std::unique_ptr<gfx::TBitmap32> target = DrawOverGrey(page, buffered);
    // The view starts at (20, 10) of the target, the box at (10, 10) of the view; the red square
    // covers (30..70, 30..70) of the box, the blue one (40..80, 40..80).
    const auto at = [&](int32_t X, int32_t Y) { return target->Pixel(30 + X, 20 + Y); };
    EXPECT_EQ(at(35, 35), 0xFFC04040u) << "red at half opacity over the grey";
    EXPECT_EQ(at(75, 75), 0xFF4040C0u) << "blue at half opacity over the grey";
    EXPECT_EQ(at(55, 55), at(35, 35)) << "the blue square does not show through the red one";
  }
}

// The ink in rows Top to Bottom of Bitmap.
int32_t InkInRows(const gfx::TBitmap32& Bitmap, int32_t Top, int32_t Bottom) {
  int32_t ink = 0;
  for (int32_t y = Top; y < Bottom; ++y)
    for (int32_t x = 0; x < Bitmap.Width(); ++x)
      ink += Bitmap.Pixel(x, y) != 0xFFFFFFFF ? 1 : 0;
  return ink;
}

// A page scrolled past its first screen: blocks, a line and the lines of a long paragraph far down
// still paint, culled by where the scroll puts them, not where they lie in the document.
TEST(RenderPaths, AScrolledPagePaintsWhatTheScrollBringsIntoView) {
  InitializeView();
  String words;
  for (int32_t i = 0; i < 400; ++i)
    words += u"words ";
  THtDocument doc(HtDefaultCanvasClass.load());
  doc.SetInnerHTML(
      u"<body style=\"margin: 0; font: 16px 'Liberation Sans'; line-height: 20px\">"
      u"<div style=\"height: 1200px\"></div><div style=\"height: 50px; background: #ff0000\"></div>"
      u"<p style=\"margin: 0\">A short line</p><p style=\"margin: 0\">" +
      words + u"</p>");
  doc.CalcSize(200, 0);
  auto target = std::make_unique<gfx::TBitmap32>(200, 300);
  gfx::Fill(*target, {0, 0, 200, 300}, 0xFFFFFFFF);
  const rtl::TRect view{0, 0, 200, 300};
  doc.Draw(target.get(), view, view, 0, -1000);
  EXPECT_EQ(target->Pixel(100, 225), 0xFFFF0000u) << "the block at 1200 shows at 200";
  EXPECT_GT(InkInRows(*target, 250, 270), 100) << "the short paragraph's line at 1250";
  EXPECT_GT(InkInRows(*target, 270, 300), 200) << "the long paragraph's lines from 1270";
}

// A page of boxes, borders and backgrounds looks the same through the GDI canvas as through the
// default one.
TEST(RenderBackends, BoxesThroughTheGDICanvasMatchTheDefaultCanvas) {
  const String page = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/render/boxes.html");
  const std::unique_ptr<gfx::TBitmap32> reference = render::RenderPage(page, 300, 400);
  const std::unique_ptr<gfx::TBitmap32> ours =
      render::RenderPage(page, 300, 400, &THtCanvasGDI::StaticClass());
  EXPECT_LE(MismatchedPixels(*ours, *reference), 300 * 400 / 50);
  EXPECT_EQ(ours->Pixel(100, 40), 0xFF3060A0u) << "the first box's background";
}

#ifdef VEXO_RENDER_PROGRAM
// The program's exit code for Arguments, its output thrown away.
int RunRender(const std::string& Arguments) {
  const int status =
      std::system((std::string(VEXO_RENDER_PROGRAM) + " " + Arguments + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VexoRender, WritesThePageAtTheGivenWidth) {
  const std::filesystem::path out = std::filesystem::path(VEXO_RENDER_OUTPUT) / "demo.png";
  std::filesystem::create_directories(out.parent_path());
  std::filesystem::remove(out);
  const std::string demo = vexo::tests::FixturesDir() + "/render/demo.html";
  ASSERT_EQ(RunRender(demo + " " + out.string() + " --width 320"), 0);
  const std::unique_ptr<gfx::TBitmap32> png = ReadPng(out.string());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width(), 320);
  EXPECT_GT(png->Height(), 100) << "the page's own height";

  ASSERT_EQ(RunRender(demo + " " + out.string() + " --width 300 --height 50"), 0);
  EXPECT_EQ(ReadPng(out.string())->Height(), 50);

  ASSERT_EQ(RunRender(demo + " " + out.string() + " --width 300 --height 50 --backend gdi"), 0);
  EXPECT_EQ(ReadPng(out.string())->Width(), 300);
}

TEST(VexoRender, BadArgumentsAndUnreadablePagesExitWithTwo) {
  const std::string out = (std::filesystem::path(VEXO_RENDER_OUTPUT) / "bad.png").string();
  const std::string demo = vexo::tests::FixturesDir() + "/render/demo.html";
  for (const std::string& arguments :
       {std::string(), demo, demo + " " + out + " --width", demo + " " + out + " --width 0",
        demo + " " + out + " --width x1", demo + " " + out + " --depth 3", demo + " " + out + " extra",
        demo + " " + out + " --backend", demo + " " + out + " --backend d3d",
        std::string("/no/such/page.html ") + out})
    EXPECT_EQ(RunRender(arguments), 2) << arguments;
  EXPECT_FALSE(std::filesystem::exists(out));
}
#endif

}  // namespace
}  // namespace vexo::tests
