// The print canvases of the GDI+, GDI and Direct2D back-ends: the page count put into recorded pages, the
// GDI+ canvas's vector check box and dashed boxes, printing as PDF jobs through the process-wide
// printer, pages' metafiles (one-page PDFs) and the display-list print canvases' refusal to write PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logging_canvas.h"
#include "paged_print_canvas.h"
#include "pdf_file.h"
#include "print_dialog_answer.h"
#include "run_tool.h"
#include "vexo/backends/d2d/print_canvas.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/canvas_gdiv.h"
#include "vexo/backends/gdi/print_canvas.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/print_canvas.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/meta_shape_recs.h"
#include "vexo/style/draw/meta_text_rec.h"
#include "vexo/style/draw/pen.h"
#include "vexo/vcl/metafile.h"
#include "vexo/vcl/printers.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// The texts of a page's text records, in order.
std::vector<std::string> PageTexts(THtMetaCanvas& Canvas, int32_t Index) {
  std::vector<std::string> texts;
  // The cast is unchecked, so the canvas must be one whose pages are THtPageMeta. Records of other
  // kinds are skipped, which leaves the texts in drawing order.
  const THtMetaList& list = *static_cast<THtPageMeta&>(Canvas.GetPage(Index)).Meta();
  for (int32_t r = 0; r < list.Count(); ++r)
    if (const auto* text = dynamic_cast<const THtMetaTextRec*>(&list.GetRec(r)))
      texts.push_back(rtl::UTF8Encode(text->Text));
  return texts;
}

// One print canvas under test: the suffix of its test names, the class object that creates its
// canvases, and the texts its page count must produce.
struct TPrintCanvasCase {
  const char* Name;
  const THtCanvasClass* Class;
  // What "n=$$|$#;" and "$$|$#/$$|$#" become on 3 pages.
  const char* Count;
  const char* Fraction;
};

// Makes the test names end in GDIPlus or GDI instead of an index. GoogleTest accepts only letters,
// digits and underscores here, so Name must keep to those.
std::string CaseName(const ::testing::TestParamInfo<TPrintCanvasCase>& Info) {
  return Info.param.Name;
}

// The GDI+ canvas pads the count to five characters, so 3 is followed by four spaces at each
// placeholder; the GDI canvas puts in the bare digits.
const TPrintCanvasCase kPrintCanvases[] = {
    {"GDIPlus", &THtCanvasGPMeta::StaticClass(), "n=3    ;", "3    /3    "},
    {"GDI", &THtMetaCanvasGDI::StaticClass(), "n=3;", "3/3"},
};

// --- The page count ------------------------------------------------------------------------------

class PrintCanvasPageCount : public ::testing::TestWithParam<TPrintCanvasCase> {};

// Checks the count on two documents of three pages, one with a single placeholder per text and one
// with two. The texts are read only after paging has ended, when the total is known.
TEST_P(PrintCanvasPageCount, EveryPlaceholderOfEveryPageBecomesTheCount) {
  const std::unique_ptr<THtMetaCanvas> canvas =
      PagedCanvas(*GetParam().Class, "ppp", [](int32_t) { return String(u"n=$$|$#;"); });
  THtFont* font = GetParam().Class->GetFont(u"Arial", 12, {}, 1);
  // A second record on the last page, with two placeholders in one run.
  const std::unique_ptr<THtMetaCanvas> fractions(
      static_cast<THtMetaCanvas*>(GetParam().Class->CreateFromCanvas(nullptr)));
  fractions->BeginPaging(210, 297, 96);
  for (int i = 0; i < 3; ++i) {
    // BeginPaging has already opened the first page, so a new one is asked for only from the
    // second round on; otherwise the count would not be 3.
    if (i > 0) fractions->NewPage(coDefault);
    fractions->DrawString(u"$$|$#/$$|$#", {0, 0, 100, 20}, *font, 1, -1, false, false);
  }
  fractions->EndPaging();
  for (int32_t page = 0; page < 3; ++page) {
    // Comparing whole vectors also proves that each page holds exactly one text record, so
    // replacing a placeholder neither splits nor adds records.
    EXPECT_EQ(PageTexts(*canvas, page), std::vector<std::string>{GetParam().Count});
    EXPECT_EQ(PageTexts(*fractions, page), std::vector<std::string>{GetParam().Fraction});
  }
}

INSTANTIATE_TEST_SUITE_P(Canvases, PrintCanvasPageCount, ::testing::ValuesIn(kPrintCanvases), CaseName);

// Five is a minimum width, not a limit: 1 gains four spaces, 12345 fits exactly and 123456 keeps
// all six digits.
TEST(PrintCanvasPageCount, PaddedToFiveCharactersAndLongerCountsWhole) {
  EXPECT_EQ(THtCanvasGPMeta::PaddedPageCount(1), u"1    ");
  EXPECT_EQ(THtCanvasGPMeta::PaddedPageCount(12345), u"12345");
  EXPECT_EQ(THtCanvasGPMeta::PaddedPageCount(123456), u"123456");
}

// --- The GDI+ print canvas's check box and boxes -------------------------------------------------

// The outlines a list records, with their pens: boxes by their corner and size, paths by their
// bounds. (A replay onto another back-end's canvas loses lines, whose paths carry no path data.)
std::vector<std::string> Outlines(const THtMetaList& List) {
  std::vector<std::string> outlines;
  for (int32_t r = 0; r < List.Count(); ++r) {
    const THtMetaCanvasRec& rec = List.GetRec(r);
    // Boxes print x, y, width and height, while paths below print left, top, right and bottom, so
    // the last two numbers mean different things in the two kinds of line.
    if (const auto* box = dynamic_cast<const THtMetaRectRec*>(&rec)) {
      outlines.push_back("Box " + drawtest::Hex(box->Pen->Color()) + " " +
                         drawtest::Numbers({box->Pen->Width()}) + " | " +
                         drawtest::Numbers({box->x, box->y, box->w, box->h}));
    } else if (const auto* path = dynamic_cast<const THtMetaPathRec*>(&rec)) {
      rtl::TRectF bounds;
      path->Path->GetBounds(bounds, nullptr);
      outlines.push_back("Path " + drawtest::Hex(path->Pen->Color()) + " " +
                         drawtest::Numbers({path->Pen->Width()}) + " | " +
                         drawtest::Numbers({bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}));
    } else {
      // Any other record leaves its class name in the result, so an unexpected record makes the
      // comparison fail instead of going unnoticed.
      outlines.push_back(rtl::UTF8Encode(rec.ClassName()));
    }
  }
  return outlines;
}

// Draws three check boxes and compares all the recorded outlines in order. The first flag decides
// on the tick: the two calls with true give a box and two strokes, the one with false a box alone.
TEST(GPPrintCanvas, CheckBoxesAreVectorOutlinesInTheirStateColours) {
  std::unique_ptr<THtMetaCanvas> canvas(
      static_cast<THtMetaCanvas*>(THtCanvasGPMeta::StaticClass().CreateFromCanvas(nullptr)));
  canvas->BeginPaging(210, 297, 96);
  canvas->DrawCheck({10, 20, 23, 33}, true, true, true, false);
  canvas->DrawCheck({40, 20, 53, 33}, false, false, true, true);
  canvas->DrawCheck({70, 20, 83, 33}, true, false, false, false);
  canvas->EndPaging();
  // The rectangle from 10,20 to 23,33 is 13 wide, and its box starts one unit further right, at
  // 11,20, with sides of 11. The third check box lies 60 to the right of the first, so its tick
  // moves from 13 to 73.
  const std::vector<std::string> expected = {
      "Box FF000050 1.0000 | 11.0000 20.0000 11.0000 11.0000",
      "Path FF000050 2.0000 | 13.0000 25.0000 15.0000 28.0000",
      "Path FF000050 2.0000 | 15.0000 22.0000 20.0000 28.0000",
      "Box FFAAAAAA 1.0000 | 41.0000 20.0000 11.0000 11.0000",
      "Box FF000000 1.0000 | 71.0000 20.0000 11.0000 11.0000",
      "Path FF000000 2.0000 | 73.0000 25.0000 75.0000 28.0000",
      "Path FF000000 2.0000 | 75.0000 22.0000 80.0000 28.0000",
  };
  EXPECT_EQ(Outlines(*static_cast<THtPageMeta&>(canvas->GetPage(0)).Meta()), expected);
}

// The gray levels of a page rasterised at 96 DPI; empty without the tools.
struct TGrayPage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Levels;
  // Levels holds the rows one after another, a byte per pixel. The index is not checked, so x and
  // y must lie within the page and Levels must not be empty.
  uint8_t At(int x, int y) const { return Levels[static_cast<size_t>(y * Width + x)]; }
};

// Has pdftoppm write a gray PGM file beside the PDF, reads it back and deletes it. A missing file,
// a bad header or a short read all end in empty Levels, which the caller has to test for.
TGrayPage Rasterised(const PdfFile& Pdf) {
  const fs::path out = Pdf.Path().string() + "-page";
  // With -singlefile the tool writes one page and adds no page number to the name, so the output
  // is exactly the given name plus .pgm.
  RunTool("pdftoppm -r 96 -gray -singlefile " + Pdf.Path().string() + " " + out.string());
  const fs::path file = out.string() + ".pgm";
  TGrayPage page;
  if (FILE* in = std::fopen(file.c_str(), "rb")) {
    int maxLevel = 0;
    // One whitespace byte separates the header from the pixels. It is taken by fgetc, because a
    // space in the fscanf format would also swallow leading pixel bytes that happen to look like
    // whitespace.
    if (std::fscanf(in, "P5 %d %d %d", &page.Width, &page.Height, &maxLevel) == 3 && std::fgetc(in) != EOF) {
      page.Levels.resize(static_cast<size_t>(page.Width) * static_cast<size_t>(page.Height));
      // A partly read page would pass for one with black areas, as resize filled the rest with
      // zeros, so it is dropped altogether.
      if (std::fread(page.Levels.data(), 1, page.Levels.size(), in) != page.Levels.size())
        page.Levels.clear();
    }
    std::fclose(in);
  }
  fs::remove(file);
  return page;
}

TEST(GPPrintCanvas, HugeDashedBoxesStayDashedOnPaper) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  std::unique_ptr<THtMetaCanvas> canvas(
      static_cast<THtMetaCanvas*>(THtCanvasGPMeta::StaticClass().CreateFromCanvas(nullptr)));
  // 400 mm at 96 DPI is about 1512 pixels, wide enough for a box that runs from 20 to 1220.
  canvas->BeginPaging(400, 100, 96);
  const std::unique_ptr<THtPen> pen(THtCanvasGPMeta::StaticClass().PenClass()->Create(0xFF000000, 2));
  pen->SetPenStyle(hpsDash);
  canvas->DrawRectangle(*pen, 20, 20, 1200, 20);
  canvas->EndPaging();
  rtl::TBytesStream stream;
  canvas->SavetoPDFStream(stream);
  // The temporary PdfFile lives until the end of this statement, so it is still there while the
  // tool reads its path.
  const TGrayPage page = Rasterised(PdfFile(stream.Bytes()));
  ASSERT_FALSE(page.Levels.empty());
  int inked = 0, gaps = 0;
  // Walks along the top edge, staying ten pixels clear of both vertical sides. A column counts as
  // inked if either of two rows is dark, so the line's exact pixel row matters less.
  for (int x = 30; x < 1210; ++x) {
    const bool ink = page.At(x, 20) < 128 || page.At(x, 21) < 128;
    inked += ink;
    gaps += !ink;
  }
  // A solid line would leave no gaps and a lost line no ink, so both counts have to be well above
  // zero.
  EXPECT_GT(inked, 200);
  EXPECT_GT(gaps, 200);
}

// --- Printing ------------------------------------------------------------------------------------

// A record whose replay raises, as a failing device would.
class TFailingRec : public THtMetaCanvasRec {
 public:
  void Draw(THtCanvas&) const override { throw rtl::Exception(u"device failed"); }
};

// Collects what Print hands to the process-wide printer, so tests can examine the jobs as PDF
// bytes. The printer is shared state: the handler is set before each test and removed after it.
class PrintCanvasPrinting : public ::testing::TestWithParam<TPrintCanvasCase> {
 protected:
  void SetUp() override {
    vcl::Printer().SetOnJob([this](const String& Title, const rtl::TBytes& Pdf) {
      Titles.push_back(rtl::UTF8Encode(Title));
      Jobs.push_back(Pdf);
    });
  }
  // The handler captures this fixture, and the printer outlives it, so leaving it installed would
  // let a later job write into a destroyed object.
  void TearDown() override { vcl::Printer().SetOnJob(nullptr); }

  // Makes one page per letter, p for portrait and l for landscape.
  std::unique_ptr<THtMetaCanvas> Pages(const std::string& Orientations) const {
    return PagedCanvas(*GetParam().Class, Orientations);
  }
  // Every job passes qpdf's check.
  void ExpectSoundJobs() const {
    for (const rtl::TBytes& job : Jobs)
      EXPECT_EQ(PdfFile(job).Check(), 0);
  }

  // Titles and Jobs grow together, so the same index in both refers to the same job.
  std::vector<std::string> Titles;
  std::vector<rtl::TBytes> Jobs;
};

TEST_P(PrintCanvasPrinting, APageRangeFromTheDialogPrintsExactlyThosePages) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const std::unique_ptr<THtMetaCanvas> canvas = Pages("ppppp");
  vcl::TPrintDialog dialog;
  int32_t shownMax = 0;
  // Answers the dialog with pages 2 to 3 and notes the highest page it was offered, which must be
  // the document's 5.
  AnswerPageRange(dialog, 2, 3, &shownMax);
  EXPECT_TRUE(canvas->Print(&dialog, u""));
  EXPECT_EQ(shownMax, 5);
  ASSERT_EQ(Jobs.size(), 1u);
  // An empty title reaches the printer as "Unnamed".
  EXPECT_EQ(Titles[0], "Unnamed");
  const PdfFile job(Jobs[0]);
  // Stops the test on a wrong count, since the text of both pages is read next.
  ASSERT_EQ(PdfPageCount(job.Info()), 2);
  EXPECT_NE(job.Text(1).find("Page2"), std::string::npos) << job.Text(1);
  EXPECT_NE(job.Text(2).find("Page3"), std::string::npos) << job.Text(2);
  for (const char* other : {"Page1", "Page4", "Page5"})
    EXPECT_EQ((job.Text(1) + job.Text(2)).find(other), std::string::npos) << other;
  ExpectSoundJobs();
}

// A change of orientation starts a new job, so "plp" gives three: the two portrait pages are not
// joined across the landscape one.
TEST_P(PrintCanvasPrinting, EachRunOfOneOrientationIsAJobOfItsPaperSize) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  EXPECT_TRUE(Pages("plp")->Print(nullptr, u"Report"));
  ASSERT_EQ(Jobs.size(), 3u);
  // A4 in points: 210 mm / 25.4 * 72 = 595.276 and 297 mm gives 841.89, swapped for landscape.
  const char* sizes[] = {"595.276 x 841.89 pts", "841.89 x 595.276 pts", "595.276 x 841.89 pts"};
  for (size_t i = 0; i < 3; ++i) {
    const PdfFile job(Jobs[i]);
    EXPECT_EQ(PdfPageCount(job.Info()), 1);
    EXPECT_NE(job.Info().find(sizes[i]), std::string::npos) << job.Info();
    // Page markers count through the document, not the job, so the second job's only page carries
    // the marker of page 2.
    EXPECT_NE(job.Text(1).find(rtl::UTF8Encode(PageMarker(static_cast<int32_t>(i) + 1))), std::string::npos);
    EXPECT_EQ(Titles[i], "Report");
  }
  ExpectSoundJobs();
}

TEST_P(PrintCanvasPrinting, CancelledNowhereToGoOrAnEmptyRangePrintNothing) {
  const std::unique_ptr<THtMetaCanvas> canvas = Pages("ppppp");
  vcl::TPrintDialog dialog;
  // Returning false stands for a cancelled dialog, and Print passes that on as false.
  dialog.OnExecute = [](vcl::TPrintDialog&) { return false; };
  EXPECT_FALSE(canvas->Print(&dialog, u""));

  // Pages 7 to 9 of a five-page document select nothing. That still counts as success: Print
  // returns true but delivers no job.
  AnswerPageRange(dialog, 7, 9);
  EXPECT_TRUE(canvas->Print(&dialog, u""));
  EXPECT_TRUE(Jobs.empty());

  // Without a job handler there is nowhere to print to, so Print returns false even though no
  // dialog was involved.
  vcl::Printer().SetOnJob(nullptr);
  EXPECT_FALSE(canvas->Print(nullptr, u""));
}

TEST_P(PrintCanvasPrinting, AFailingPageDeliversTheJobsBeforeItAndRaises) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const std::unique_ptr<THtMetaCanvas> canvas = Pages("ppl");
  // Page index 2 is the landscape page, which opens the second job. Adding the record does not
  // raise; the exception comes when Print replays the page, after the job with the two portrait
  // pages has been delivered.
  static_cast<THtPageMeta&>(canvas->GetPage(2)).Meta()->Add(std::make_unique<TFailingRec>());
  EXPECT_THROW(canvas->Print(nullptr, u""), rtl::Exception);
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(PdfPageCount(PdfFile(Jobs[0]).Info()), 2);
  ExpectSoundJobs();
}

INSTANTIATE_TEST_SUITE_P(Canvases, PrintCanvasPrinting, ::testing::ValuesIn(kPrintCanvases), CaseName);

// --- Pages' metafiles ----------------------------------------------------------------------------

class PrintCanvasMetafiles : public ::testing::TestWithParam<TPrintCanvasCase> {};

TEST_P(PrintCanvasMetafiles, APageMetafileIsAOnePagePdfOfThePage) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(*GetParam().Class, "pl");
  for (int32_t i = 0; i < 2; ++i) {
    THtPage& page = canvas->GetPage(i);
    const rtl::TBytes bytes = page.AsMetaFileBytes();
    // Guards the next line, which reads five bytes and would run past the end of a shorter vector.
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    const PdfFile pdf(bytes);
    EXPECT_EQ(PdfPageCount(pdf.Info()), 1);
    EXPECT_NE(pdf.Info().find(i == 0 ? "595.276 x 841.89 pts" : "841.89 x 595.276 pts"), std::string::npos)
        << pdf.Info();
    EXPECT_NE(pdf.Text(1).find(rtl::UTF8Encode(PageMarker(i + 1))), std::string::npos) << pdf.Text(1);
    EXPECT_EQ(pdf.Check(), 0);
  }
}

TEST_P(PrintCanvasMetafiles, APageKeepsOneMetafileOfItsPixelSize) {
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(*GetParam().Class, "pp");
  THtPage& page = canvas->GetPage(0);
  rtl::TObject* first = page.AsMetaFile();
  // The second call must return the same object: the page keeps the metafile, and callers get a
  // plain pointer they must not delete.
  EXPECT_EQ(page.AsMetaFile(), first);
  const auto* metafile = dynamic_cast<vcl::TMetafile*>(first);
  ASSERT_NE(metafile, nullptr);
  // 210 mm / 25.4 * 96 = 793.7 rounds to 794 pixels, and 297 mm gives 1122.5, rounded to 1123. The
  // MM sizes are in hundredths of a millimetre, hence 21000 and 29700.
  EXPECT_EQ(metafile->Width(), 794);
  EXPECT_EQ(metafile->Height(), 1123);
  EXPECT_EQ(metafile->MMWidth(), 21000);
  EXPECT_EQ(metafile->MMHeight(), 29700);
  EXPECT_EQ(page.AsMetaFileBytes(), metafile->Bytes());
  // Paging again frees the old pages with their metafiles (the sanitizer run sees leaks).
  canvas->BeginPaging(210, 297, 96);
  // The references and pointers taken above are dead by now, so the page is fetched again. Its
  // metafile is requested while paging is still open.
  canvas->GetPage(0).AsMetaFileBytes();
}

TEST(GPPrintCanvas, APageImageIsThePageAtItsOwnSize) {
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(THtCanvasGPMeta::StaticClass(), "p");
  // The requested 100 by 300 does not shape the result: the image keeps the page's 794 by 1123 and
  // shares the page's record list, as the pointer comparison shows.
  const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(100, 300);
  EXPECT_TRUE(image->IsMeta());
  EXPECT_EQ(image->Meta().Get(), static_cast<THtPageMeta&>(canvas->GetPage(0)).Meta().Get());
  EXPECT_EQ(image->Width, 794);
  EXPECT_EQ(image->Height, 1123);
}

// Replays a page into a smaller rectangle of a bitmap and probes single pixels: one in the fill,
// one on the line and two that must stay untouched.
TEST_P(PrintCanvasMetafiles, AMetafileDrawsThePageScaledIntoARectangle) {
  const THtCanvasClass& Class = *GetParam().Class;
  const std::unique_ptr<THtMetaCanvas> canvas(static_cast<THtMetaCanvas*>(Class.CreateFromCanvas(nullptr)));
  canvas->BeginPaging(210, 297, 96);
  const std::unique_ptr<THtBrush> brush(Class.BrushClass()->Create(0xFF0000FF));
  canvas->FillRectangle(*brush, 0, 0, 397, 1123);
  const std::unique_ptr<THtPen> pen(Class.PenClass()->Create(0xFFFF0000, 24));
  canvas->DrawLine(*pen, 500, 600, 700, 600);
  canvas->EndPaging();
  const auto& metafile = *static_cast<vcl::TMetafile*>(canvas->GetPage(0).AsMetaFile());
  gfx::TBitmap32 pixels(200, 300);
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(pixels);
  // The 794 units of page width shrink to 100, so the fill's edge at 397 lands on x = 50. The line
  // from 500 to 700 at height 600 lands on about 63 to 88 at height 75.9, three pixels thick,
  // which covers 75,75.
  metafile.Draw(*dc, {0, 0, 100, 142});
  EXPECT_EQ(pixels.Pixel(10, 10), 0xFF0000FFu) << "the left half, scaled by a half";
  EXPECT_EQ(pixels.Pixel(60, 10), 0u) << "the right half stays clear";
  // The shift keeps only alpha and red, so the green and blue parts of the line's pixel are not
  // tested.
  EXPECT_EQ(pixels.Pixel(75, 75) >> 16, 0xFFFFu) << "the line, drawn by its own back-end";
  EXPECT_EQ(pixels.Pixel(10, 150), 0u) << "nothing below the rectangle";

  vcl::TMetafile bytesOnly;
  // A metafile loaded from bytes has to give back those same bytes unchanged.
  bytesOnly.LoadFromBytes(metafile.Bytes());
  EXPECT_EQ(bytesOnly.Bytes(), metafile.Bytes());
  bytesOnly.Draw(*dc, {100, 0, 200, 142});
  EXPECT_EQ(pixels.Pixel(150, 10), 0u);
}

INSTANTIATE_TEST_SUITE_P(Canvases, PrintCanvasMetafiles, ::testing::ValuesIn(kPrintCanvases), CaseName);

// --- The display-list print canvases write no PDF ------------------------------------------------

TEST(GDIPrintCanvas, ClassesAnswerTheirPagesAndMeasuringCanvases) {
  // StaticClass returns one object per class, so comparing addresses compares classes.
  // PrintCanvasClass and RefCanvas lead to each other: from the drawing canvas to its print canvas
  // and back.
  EXPECT_EQ(THtCanvasGDI::StaticClass().PrintCanvasClass(), &THtMetaCanvasGDI::StaticClass());
  EXPECT_EQ(THtCanvasGDIV::StaticClass().PrintCanvasClass(), &THtMetaCanvasGDIV::StaticClass());
  EXPECT_EQ(THtMetaCanvasGDI::StaticClass().RefCanvas(), &THtCanvasGDI::StaticClass());
  EXPECT_EQ(THtMetaCanvasGDIV::StaticClass().RefCanvas(), &THtCanvasGDIV::StaticClass());
  EXPECT_EQ(THtMetaCanvasGDIV::StaticClass().PageClass(), &THtPageGDI::StaticClass());
  EXPECT_EQ(THtCanvasGPMeta::StaticClass().PageClass(), &THtPageGP::StaticClass());
  EXPECT_FALSE(THtMetaCanvasGDIV::StaticClass().CanSavetoPDF());
}

TEST(DisplayListPrintCanvases, PdfExportRaisesAndLeavesAnExistingFile) {
  // The file is filled before the export is tried, so an export that opened it for writing before
  // refusing would be noticed by its changed length.
  const fs::path file = fs::temp_directory_path() / "vexo-gdi-print-canvas.pdf";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fputs("kept", out);
    std::fclose(out);
  }
  // The casts give the braced list one element type; pointers to different class-object types
  // would not let the loop deduce it.
  for (const THtCanvasClass* Class : {static_cast<const THtCanvasClass*>(&THtMetaCanvasGDI::StaticClass()),
                                      static_cast<const THtCanvasClass*>(&THtMetaCanvasGDIV::StaticClass()),
                                      static_cast<const THtCanvasClass*>(&THtMetaCanvasDX::StaticClass())}) {
    const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(*Class, "p");
    rtl::TBytesStream stream;
    // The exception is caught by hand because its message is compared too. ADD_FAILURE reports a
    // call that returns normally.
    try {
      canvas->SavetoPDFStream(stream);
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(rtl::UTF8Encode(e.Message()), "PDF export not enabled in this build");
    }
    // The refusal must come before any output, so not even a PDF header may have reached the
    // stream.
    EXPECT_EQ(stream.Size(), 0);
    try {
      canvas->SavetoPDF(rtl::UTF8Decode(file.string()));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      // Saving to a file is refused with a message of its own that names the canvas class, unlike
      // the stream's general one.
      EXPECT_EQ(rtl::UTF8Encode(e.Message()),
                "PDF is not implemented for class " + rtl::UTF8Encode(Class->ClassName()));
    }
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  char kept[8] = {};
  ASSERT_NE(in, nullptr);
  // Up to eight bytes are requested and exactly four must arrive, so the file has been neither
  // emptied nor extended.
  EXPECT_EQ(std::fread(kept, 1, sizeof kept, in), 4u);
  std::fclose(in);
  fs::remove(file);
}

}  // namespace
}  // namespace vexo::tests
