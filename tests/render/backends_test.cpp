// The render suite's pages drawn through every canvas class, each against the GDI+ canvas's drawing
// and against Chromium's screenshot, by the bounds of backend_pages.txt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "page_export.h"
#include "page_render.h"
#include "pdf_file.h"
#include "pixel_compare.h"
#include "run_tool.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/print_canvas.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/canvas_gdiv.h"
#include "vexo/backends/gdi/print_canvas.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/print_canvas.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/printers.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"
#include "window_fixture.h"

namespace vexo::tests::backends_test {
namespace {

const std::string kPages = vexo::tests::FixturesDir() + "/view/render/";

// The canvas classes a column of the table may name.
const THtCanvasClass* CanvasNamed(const std::string& Name) {
  static const std::map<std::string, const THtCanvasClass*> classes{{"gdi", &THtCanvasGDI::StaticClass()},
                                                                    {"gdiv", &THtCanvasGDIV::StaticClass()},
                                                                    {"d2d", &THtCanvasDX::StaticClass()}};
  const auto found = classes.find(Name);
  return found == classes.end() ? nullptr : found->second;
}

// The column whose pages are exported as SVG and drawn by rsvg-convert.
constexpr char kSVGColumn[] = "svg";

std::string Trimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Cells(const std::string& Line) {
  std::vector<std::string> cells;
  std::istringstream fields(Line);
  for (std::string cell; std::getline(fields, cell, '|');)
    cells.push_back(Trimmed(cell));
  return cells;
}

// One page through one canvas class.
struct TBackendPage {
  std::string Name;
  std::string Canvas;
  int32_t Width = 0;
  int32_t Height = 0;
  double ChromiumPercent = 0;  // the GDI+ canvas's threshold in pages.txt
  // A number: the bound against GDI+ (Chromium's is ChromiumPercent + it); "departure N NOTE": the
  // same with a note; "open NOTE": drawn and reported, skipped above the default bound; "waits for
  // ISSUE": not drawn.
  std::string Cell;
};

void PrintTo(const TBackendPage& Page, std::ostream* Out) {
  *Out << Page.Name << "/" << Page.Canvas;
}

std::vector<TBackendPage> ReadBackendPages() {
  std::map<std::string, TBackendPage> sizes;
  std::ifstream suite(VEXO_RENDER_PAGES);
  for (std::string line; std::getline(suite, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    std::istringstream fields(line);
    TBackendPage page;
    fields >> page.Name >> page.Width >> page.Height >> page.ChromiumPercent;
    sizes[page.Name] = page;
  }
  std::vector<TBackendPage> pages;
  std::vector<std::string> columns;
  std::ifstream table(VEXO_BACKEND_PAGES);
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    const std::vector<std::string> cells = Cells(line);
    if (columns.empty()) {
      columns = cells;
      continue;
    }
    for (size_t i = 1; i < cells.size() && i < columns.size(); ++i) {
      TBackendPage page = sizes[cells[0]];
      page.Name = cells[0];
      page.Canvas = columns[i];
      page.Cell = cells[i];
      pages.push_back(page);
    }
  }
  return pages;
}

constexpr double kDefaultBound = 1.0;

// The page exported through the SVG export canvas and drawn on white by rsvg-convert; null when
// it does not render.
std::unique_ptr<gfx::TBitmap32> ExportedPage(const TBackendPage& Page, const String& File) {
#ifdef VEXO_RSVG_CONVERT
  const std::filesystem::path out = std::filesystem::path(VEXO_RENDER_OUTPUT) / kSVGColumn;
  std::filesystem::create_directories(out);
  const std::string svg = (out / (Page.Name + ".svg")).string();
  svgexport::ExportPage(File, Page.Width, Page.Height, rtl::UTF8Decode(svg));
  RunTool(std::string(VEXO_RSVG_CONVERT) + " -b white -o " + svg + ".png " + svg);
  return ReadPng(svg + ".png");
#else
  (void)Page;
  (void)File;
  return nullptr;
#endif
}

// The column whose pages are also drawn on a window, where the scene takes the window's swap chain.
constexpr char kSwapChainColumn[] = "d2d";

// The page drawn through the Direct2D canvas on a headless window of its size, as presented.
std::unique_ptr<gfx::TBitmap32> WindowPage(const TBackendPage& Page, const String& File) {
  int32_t height = Page.Height;
  const std::unique_ptr<THtDocument> document =
      render::LayOutPage(File, Page.Width, height, &THtCanvasDX::StaticClass());
  const win::test::TWindowHolder window(
      win::CreateWindowEx(win::test::WindowAt(0, 0, Page.Width, height, {})));
  const win::TWindowBuffer buffer = win::GetDC(window.Get());
  document->Draw(buffer.Bitmap, rtl::TRect{0, 0, Page.Width, height});
  return win::CaptureWindow(window.Get());
}

// The page as the column draws it: through its canvas class, or exported as SVG and rendered.
std::unique_ptr<gfx::TBitmap32> DrawnPage(const TBackendPage& Page, const String& File) {
  if (Page.Canvas == kSVGColumn) return ExportedPage(Page, File);
  const THtCanvasClass* canvas = CanvasNamed(Page.Canvas);
  return canvas ? render::RenderPage(File, Page.Width, Page.Height, canvas) : nullptr;
}

class BackendPages : public ::testing::TestWithParam<TBackendPage> {};

TEST_P(BackendPages, MatchTheGDIPlusCanvasAndChromium) {
  const TBackendPage& page = GetParam();
  if (page.Cell.starts_with("waits for")) GTEST_SKIP() << page.Name << " " << page.Cell;
#ifndef VEXO_RSVG_CONVERT
  if (page.Canvas == kSVGColumn) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
#endif
  ASSERT_TRUE(page.Canvas == kSVGColumn || CanvasNamed(page.Canvas))
      << "no canvas class named " << page.Canvas;
  ASSERT_GT(page.Width, 0) << page.Name << " is not a page of pages.txt";
  const bool open = page.Cell.starts_with("open");
  double bound = kDefaultBound;
  if (!open) {
    std::istringstream cell(page.Cell.starts_with("departure") ? page.Cell.substr(9) : page.Cell);
    ASSERT_TRUE(cell >> bound) << "unreadable cell " << page.Cell;
  }
  const std::unique_ptr<gfx::TBitmap32> chromium = ReadPng(kPages + page.Name + ".png");
  ASSERT_TRUE(chromium);
  const String file = rtl::UTF8Decode(kPages + page.Name + ".html");
  const std::unique_ptr<gfx::TBitmap32> gdiplus =
      render::RenderPage(file, page.Width, page.Height, &THtCanvasGP::StaticClass());
  const std::unique_ptr<gfx::TBitmap32> ours = DrawnPage(page, file);
  ASSERT_TRUE(ours) << page.Name << "/" << page.Canvas << " was not drawn";
  if (page.Canvas == kSwapChainColumn) {
    const std::unique_ptr<gfx::TBitmap32> presented = WindowPage(page, file);
    ASSERT_TRUE(presented);
    EXPECT_EQ(DifferingPixels(*presented, *ours), 0) << "the window's swap chain shows the bitmap's pixels";
  }
  const double pixels = page.Width * page.Height;
  const double fromGDIPlus = 100.0 * MismatchedPixels(*ours, *gdiplus) / pixels;
  const double fromChromium = 100.0 * MismatchedPixels(*ours, *chromium) / pixels;
  std::printf("%s/%s: %.3f %% from GDI+, %.3f %% from Chromium\n", page.Name.c_str(), page.Canvas.c_str(),
              fromGDIPlus, fromChromium);
  const bool within = fromGDIPlus <= bound && fromChromium <= page.ChromiumPercent + bound;
  if (within) {
    EXPECT_FALSE(open) << page.Name << "/" << page.Canvas << " passes now: give it a bound";
    return;
  }
  const std::filesystem::path out = std::filesystem::path(VEXO_RENDER_OUTPUT) / page.Canvas;
  std::filesystem::create_directories(out);
  WritePng(*ours, (out / (page.Name + ".png")).string());
  WritePng(*MismatchImage(*ours, *gdiplus), (out / (page.Name + "-gdiplus-diff.png")).string());
  std::ostringstream message;
  message << page.Name << "/" << page.Canvas << ": " << fromGDIPlus << " % from GDI+ (bound " << bound
          << "), " << fromChromium << " % from Chromium (bound " << page.ChromiumPercent + bound << "); see "
          << out;
  if (open) GTEST_SKIP() << message.str() << " (" << page.Cell << ")";
  ADD_FAILURE() << message.str();
}

INSTANTIATE_TEST_SUITE_P(Pages, BackendPages, ::testing::ValuesIn(ReadBackendPages()),
                         [](const ::testing::TestParamInfo<TBackendPage>& Info) {
                           return Info.param.Name + "_" + Info.param.Canvas;
                         });

// --- The same drawing on paper -------------------------------------------------------------------

const std::string kPrintedPages = vexo::tests::FixturesDir() + "/print/";

// The first page of a PDF rasterised at 96 DPI; null when it cannot be.
std::unique_ptr<gfx::TBitmap32> Rasterised(const std::filesystem::path& Pdf) {
  const std::string png = Pdf.string() + "-page";
  RunTool("pdftoppm -r 96 -png -f 1 -l 1 -singlefile " + Pdf.string() + " " + png);
  std::unique_ptr<gfx::TBitmap32> page = ReadPng(png + ".png");
  std::filesystem::remove(png + ".png");
  return page;
}

// The page printed through a print canvas of Class: the one job, rasterised.
std::unique_ptr<gfx::TBitmap32> Printed(const std::string& Page, const THtCanvasClass& Class) {
  std::ifstream in(kPrintedPages + Page + ".html", std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  THtDocument doc(&Class);
  doc.Parse(rtl::UTF8Decode(html.str()), heDefault, 0);
  doc.GeneratePagesForPrint(0, 0, false, 0);
  std::vector<rtl::TBytes> jobs;
  vcl::Printer().SetOnJob([&jobs](const String&, const rtl::TBytes& Pdf) { jobs.push_back(Pdf); });
  const bool printed = doc.Surface->G->Print(nullptr, u"");
  vcl::Printer().SetOnJob(nullptr);
  if (!printed || jobs.size() != 1) return nullptr;
  return Rasterised(PdfFile(jobs[0]).Path());
}

// Pages printed through the GDI and Direct2D print canvases agree with the GDI+ print canvas's
// within 1 % of their pixels, and all three with Chromium's print of the page within 3 %.
TEST(PrintedBackendPages, MatchTheGDIPlusPrintCanvasAndChromium) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  for (const char* name : {"backends_page"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<gfx::TBitmap32> chromium = Rasterised(kPrintedPages + name + ".chromium.pdf");
    const std::unique_ptr<gfx::TBitmap32> gdiplus = Printed(name, THtCanvasGPMeta::StaticClass());
    const std::unique_ptr<gfx::TBitmap32> gdi = Printed(name, THtMetaCanvasGDI::StaticClass());
    const std::unique_ptr<gfx::TBitmap32> d2d = Printed(name, THtMetaCanvasDX::StaticClass());
    ASSERT_TRUE(chromium && gdiplus && gdi && d2d);
    const double pixels = gdiplus->Width() * gdiplus->Height();
    const auto percent = [pixels](const gfx::TBitmap32& A, const gfx::TBitmap32& B) {
      return 100.0 * MismatchedPixels(A, B) / pixels;
    };
    const double gdiFromGDIPlus = percent(*gdi, *gdiplus), d2dFromGDIPlus = percent(*d2d, *gdiplus);
    const double gdiplusFromChromium = percent(*gdiplus, *chromium);
    const double gdiFromChromium = percent(*gdi, *chromium), d2dFromChromium = percent(*d2d, *chromium);
    std::printf(
        "%s printed: from GDI+ gdi %.3f %%, d2d %.3f %%; from Chromium GDI+ %.3f %%, gdi %.3f %%, d2d %.3f "
        "%%\n",
        name, gdiFromGDIPlus, d2dFromGDIPlus, gdiplusFromChromium, gdiFromChromium, d2dFromChromium);
    EXPECT_LE(gdiFromGDIPlus, 1.0);
    EXPECT_LE(d2dFromGDIPlus, 1.0);
    EXPECT_LE(gdiplusFromChromium, 3.0);
    EXPECT_LE(gdiFromChromium, 3.0);
    EXPECT_LE(d2dFromChromium, 3.0);
  }
}

}  // namespace
}  // namespace vexo::tests::backends_test
