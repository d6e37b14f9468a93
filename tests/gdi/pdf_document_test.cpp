/*
 * Writes PDF documents into a memory stream, saves the bytes to a temporary file and lets the
 * poppler tools report page sizes, extract the text and render a page. The rendered page is
 * compared with the same DrawPage drawing on a bitmap, so one drawing function has to give
 * matching results at 600 and at 96 units an inch. The last test covers the lower limit of the
 * resolution and the refusal of pages after Finish.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pixel_compare.h"
#include "run_tool.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/pdf_document.h"
#include "vexo/gdi/text.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gdi {
namespace {

namespace fs = std::filesystem;
using tests::RunTool;

// A4's sides in points of 1/72 inch.
constexpr double kA4Short = 595.28, kA4Long = 841.89;

// A folder of its own for the document and the pages poppler draws of it.
class PdfPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
  // The process id keeps test processes that run at the same time out of each other's folders.
  PdfPages() : fFolder(fs::temp_directory_path() / ("vexo-gdi-pdf-" + std::to_string(::getpid()))) {
    fs::create_directories(fFolder);
  }
  ~PdfPages() override { fs::remove_all(fFolder); }

  std::string Write(const rtl::TBytes& bytes) {
    const fs::path path = fFolder / "document.pdf";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a tool opens its path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  fs::path fFolder;
};

// The same drawing in 96-per-inch logical units on any context: a heading on an opaque band, a
// line of body text and a GDI+ ellipse on the context.
void DrawPage(TDC& dc) {
  dc.SetGraphicsMode(TGraphicsMode::Advanced);
  // On a 600-per-inch page this is 6.25, so a logical unit covers the same length on paper as on a
  // 96-per-inch context.
  const float scale = dc.GetDeviceCaps(TDeviceCap::LogPixelsX) / 96.0f;
  dc.SetWorldTransform({scale, 0, 0, scale, 0, 0});
  dc.SelectFont(CreateFontIndirect({.Height = -40, .Weight = 700, .FaceName = u"Arial"}));
  dc.SetBkMode(TBackgroundMode::Opaque);
  dc.SetBkColor(RGB(40, 90, 200));
  dc.SetTextColor(RGB(255, 255, 255));
  DrawText(dc, u"Quarterly figures", {60, 80, 700, 140}, {TDrawTextFlag::SingleLine});
  dc.SelectFont(CreateFontIndirect({.Height = -18, .FaceName = u"Liberation Serif"}));
  dc.SetBkMode(TBackgroundMode::Transparent);
  dc.SetTextColor(RGB(0, 0, 0));
  DrawText(dc, u"Every column adds up to the total below it.", {60, 200, 740, 240},
           {TDrawTextFlag::SingleLine});
  // Made after the transform is set, because the graphics takes the context's state at that
  // moment.
  gdip::TGraphics::FromHDC(dc)->FillEllipse(gdip::TSolidBrush(0xFF208040), 100, 300, 300, 150);
}

TEST_F(PdfPages, PortraitAndLandscapePagesDrawAsOnABitmap) {
  if (RunTool("command -v pdfinfo pdftoppm pdftotext").empty()) GTEST_SKIP() << "poppler-utils missing";
  rtl::TBytesStream stream;
  {
    TPdfDocument document(stream);
    TDC& portrait = document.BeginPage(kA4Short, kA4Long);
    EXPECT_EQ(portrait.GetDeviceCaps(TDeviceCap::LogPixelsX), 600);
    EXPECT_EQ(portrait.GetDeviceCaps(TDeviceCap::HorzRes), 4961);  // Round(595.28 x 600 / 72)
    // 841.89 x 600 / 72 is 7015.75, rounded up here; the landscape page has the same number as its
    // width.
    EXPECT_EQ(portrait.GetDeviceCaps(TDeviceCap::VertRes), 7016);
    EXPECT_FALSE(portrait.HasPixels());
    DrawPage(portrait);
    TDC& landscape = document.BeginPage(kA4Long, kA4Short);
    EXPECT_EQ(landscape.GetDeviceCaps(TDeviceCap::HorzRes), 7016);
    // No transform is set on this page, so these are units of 1/600 inch: the box is nearly five
    // inches wide.
    DrawText(landscape, u"Landscape", {100, 100, 3000, 400}, {TDrawTextFlag::SingleLine});
    document.Finish();
  }
  const std::string pdf = Write(stream.Bytes());
  const std::string info = RunTool("pdfinfo -f 1 -l 2 " + pdf);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  595.28 x 841.89 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  841.89 x 595.28 pts"), std::string::npos) << info;
  // Finding the words shows that the page holds real text and not just glyph shapes.
  const std::string text = RunTool("pdftotext -f 1 -l 2 " + pdf + " -");
  EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
  EXPECT_NE(text.find("Every column adds up"), std::string::npos) << text;
  EXPECT_NE(text.find("Landscape"), std::string::npos) << text;

  // At 96 dots an inch one pixel equals one logical unit of DrawPage. The singlefile option leaves
  // the page number out of the name, giving page.png.
  RunTool("pdftoppm -r 96 -f 1 -l 1 -png -singlefile " + pdf + " " + (fFolder / "page").string());
  const std::unique_ptr<gfx::TBitmap32> page = tests::ReadPng((fFolder / "page.png").string());
  ASSERT_TRUE(page);
  gfx::TBitmap32 blank(page->Width(), page->Height()), bitmap(page->Width(), page->Height());
  // Both bitmaps start white like the rendered paper; otherwise the untouched background would
  // count as a mismatch.
  for (gfx::TBitmap32* white : {&blank, &bitmap})
    gfx::Fill(*white, {0, 0, white->Width(), white->Height()}, 0xFFFFFFFF);
  DrawPage(*TDC::Bitmap(bitmap));
  // Up to one pixel in a hundred may differ, which leaves room for different smoothing of edges.
  EXPECT_LE(tests::MismatchedPixels(bitmap, *page), bitmap.Width() * bitmap.Height() / 100);
  EXPECT_GT(tests::MismatchedPixels(blank, *page), 30000) << "the page shows the drawing";
}

TEST_F(PdfPages, SmallLogPixelsAndFinishedDocuments) {
  rtl::TBytesStream stream;
  TPdfDocument document(stream);
  // A page of 72 points is one inch wide, so a resolution of 0 raised to 1 gives a single unit.
  EXPECT_EQ(document.BeginPage(72, 36, 0).GetDeviceCaps(TDeviceCap::HorzRes),
            1);  // at least one unit an inch
  document.Finish();
  EXPECT_GT(stream.Size(), 0);
  // Finish closes the document for good, and a further page is refused with an exception.
  EXPECT_THROW(document.BeginPage(72, 72), rtl::Exception);
}

}  // namespace
}  // namespace vexo::gdi
