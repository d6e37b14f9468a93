// The Direct2D print canvas: measured as the screen canvas, printed through the GDI print procedure
// into PDF jobs, PDF export refused.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "paged_print_canvas.h"
#include "pdf_file.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/printers.h"
#include "vexo/view.h"

namespace vexo::d2dprint_test {
namespace {

namespace fs = std::filesystem;
using tests::PagedCanvas;
using tests::PdfFile;
using tests::PdfPageCount;

const THtMetaCanvasClass& DXPrint() {
  return THtMetaCanvasDX::StaticClass();
}

// --- The classes -------------------------------------------------------------------------------

TEST(D2DPrintCanvasClass, IsWiredToTheScreenCanvasAndItsPages) {
  const THtCanvasClass& screen = THtCanvasDX::StaticClass();
  EXPECT_EQ(screen.PrintCanvasClass(), &DXPrint());
  EXPECT_EQ(DXPrint().RefCanvas(), &screen);
  EXPECT_EQ(DXPrint().PageClass(), &THtPageDX::StaticClass());
  EXPECT_EQ(DXPrint().FontClass(), screen.FontClass());
  EXPECT_EQ(DXPrint().PathClass(), screen.PathClass());
  EXPECT_FALSE(DXPrint().CanSavetoPDF());
  THtCanvasFlags flags = screen.GetFlags();
  flags.Exclude(hcfSupportsTextLayouts);
  EXPECT_EQ(DXPrint().GetFlags(), flags);
  EXPECT_FALSE(DXPrint().GetFlags().Contains(hcfSupportsTextLayouts));
}

TEST(D2DPrintCanvasClass, MeasuresAsTheScreenCanvas) {
  THtFont* printFont = DXPrint().GetFont(u"Arial", 13, {hfsBold}, 1);
  THtFont* screenFont = THtCanvasDX::StaticClass().GetFont(u"Arial", 13, {hfsBold}, 1);
  const String text = u"Paged for print, measured as on screen";
  const float printed = DXPrint().MeasureString(text, *printFont, 1, 1, -1);
  EXPECT_GT(printed, 100);
  EXPECT_EQ(printed, THtCanvasDX::StaticClass().MeasureString(text, *screenFont, 1, 1, -1));
}

TEST(D2DPrintCanvas, RefusesPdfExportAndLeavesAnExistingFile) {
  const fs::path file = fs::temp_directory_path() / "vexo-d2d-print-canvas.pdf";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fputs("kept", out);
    std::fclose(out);
  }
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(DXPrint(), "p");
  rtl::TBytesStream stream;
  try {
    canvas->SavetoPDFStream(stream);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(rtl::UTF8Encode(e.Message()), "PDF export not enabled in this build");
  }
  EXPECT_EQ(stream.Size(), 0);
  try {
    canvas->SavetoPDF(rtl::UTF8Decode(file.string()));
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(rtl::UTF8Encode(e.Message()), "PDF is not implemented for class THtMetaCanvasDX");
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char kept[8] = {};
  EXPECT_EQ(std::fread(kept, 1, sizeof kept, in), 4u);
  EXPECT_EQ(std::string(kept), "kept");
  std::fclose(in);
  fs::remove(file);
}

// --- Printing ----------------------------------------------------------------------------------

class D2DPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Printer().SetOnJob([this](const String&, const rtl::TBytes& Pdf) { Jobs.push_back(Pdf); });
  }
  void TearDown() override { vcl::Printer().SetOnJob(nullptr); }

  std::vector<rtl::TBytes> Jobs;
};

// The count goes in bare, and each run of one orientation is a job of its paper.
TEST_F(D2DPrinting, PagesPrintAsOneJobPerOrientationRunWithTheCountInPlace) {
  if (!tests::HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const std::unique_ptr<THtMetaCanvas> canvas =
      PagedCanvas(DXPrint(), "plp", [](int32_t) { return String(u"p $$|$#"); });
  EXPECT_TRUE(canvas->Print(nullptr, u""));
  ASSERT_EQ(Jobs.size(), 3u);
  const char* sizes[] = {"595.276 x 841.89 pts", "841.89 x 595.276 pts", "595.276 x 841.89 pts"};
  for (size_t i = 0; i < Jobs.size(); ++i) {
    const PdfFile job(Jobs[i]);
    EXPECT_EQ(PdfPageCount(job.Info()), 1);
    EXPECT_NE(job.Info().find(sizes[i]), std::string::npos) << job.Info();
    // pdftotext reads the narrow word gap of the replayed text as none.
    std::string text = job.Text(1);
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    EXPECT_EQ(text, "p3");
  }
}

TEST_F(D2DPrinting, ACancelledDialogPrintsNothing) {
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(DXPrint(), "pp");
  vcl::TPrintDialog dialog;
  dialog.OnExecute = [](vcl::TPrintDialog&) { return false; };
  EXPECT_FALSE(canvas->Print(&dialog, u""));
  EXPECT_TRUE(Jobs.empty());
}

}  // namespace
}  // namespace vexo::d2dprint_test
