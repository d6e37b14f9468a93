// HTML written as PDF through the default back-end's print canvas, read back by poppler and qpdf;
// printing as PDF jobs through the process-wide printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "fixtures_dir.h"
#include "pdf_file.h"
#include "print_dialog_answer.h"
#include "run_tool.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/print_canvas.h"
#include "vexo/rtl/base64.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/printers.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// The report fixture with its images inlined: the document has no folder to read them from.
String ReportHtml() {
  // The image bytes are read once and put in at each IMAGE mark below.
  const std::string image = ReadFile(fs::path(vexo::tests::FixturesDir()) / "view/render/checker.png");
  std::string html = ReadFile(fs::path(vexo::tests::FixturesDir()) / "print/report.html");
  // Each search starts at the front again, so the loop ends only if the text put in never spells
  // IMAGE in capitals: the prefix is lower case, and the encoded fixture image must not contain
  // the word.
  for (size_t at; (at = html.find("IMAGE")) != std::string::npos;)
    html.replace(at, 5, "data:image/png;base64," + rtl::Base64Encode(image, false));
  return rtl::UTF8Decode(html);
}

TEST(PdfOutput, ReportReadsBackWithPagesNumbersLinksAndImage) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  // The frame's page comes through the global URL reader: the PDF's document has no host.
  const TGetUrlEvent saved = HtGlobal()->GetOnGetUrl();
  // URLs other than frame.html get an empty string, so a stray request puts no text into the PDF.
  HtGlobal()->SetOnGetUrl([](THtDocument*, const String& Url, TElement*) {
    return Url == u"frame.html" ? String(u"<p>Framed text</p>") : String();
  });
  // The reader is shared by the whole process, so it must go back even when an ASSERT leaves the
  // test early.
  const rtl::TScopeExit restore([&saved] { HtGlobal()->SetOnGetUrl(saved); });
  const PdfFile pdf(THtDocument::HTMLtoPDF(ReportHtml(), u""));
  const std::string info = pdf.Info();
  const int pages = PdfPageCount(info);
  // An ASSERT, because the count is used below as the number of the last page and in each page's
  // footer text.
  ASSERT_GE(pages, 2) << info;
  // A4 in points: 210 / 25.4 * 72 = 595.276 and 297 / 25.4 * 72 = 841.89.
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(pdf.Text(1).find("Quarterly report"), std::string::npos);
  EXPECT_NE(pdf.Text(1).find("Framed text"), std::string::npos) << pdf.Text(1);
  EXPECT_NE(pdf.Text(pages).find("Closing remarks"), std::string::npos);
  for (int i = 1; i <= pages; ++i) {
    const std::string text = pdf.Text(i);
    // The total must be known when a page's number is written: with 3 pages, page 2 reads "Page 2
    // of 3".
    EXPECT_NE(text.find("Page " + std::to_string(i) + " of " + std::to_string(pages)), std::string::npos)
        << text;
    EXPECT_EQ(text.find("$$|$#"), std::string::npos) << text;
  }
  // Starts at -1, so the check fails if no exit status is ever stored.
  int status = -1;
  RunTool("qpdf --check " + pdf.Path().string(), &status);
  EXPECT_EQ(status, 0);
  const std::string json = RunTool("qpdf --json " + pdf.Path().string());
  EXPECT_NE(json.find("https://example.org/"), std::string::npos);
  EXPECT_NE(json.find("mailto:desk@example.org"), std::string::npos);
  EXPECT_NE(json.find("closing"), std::string::npos) << "the named destination";
  EXPECT_GE(Occurrences(json, "\"/Image\""), 2u) << "the background and the image element";
  // The whole dump is searched, so neither scheme may turn up in a link or anywhere else in it.
  EXPECT_EQ(json.find("file:"), std::string::npos);
  EXPECT_EQ(json.find("javascript:"), std::string::npos);
}

// The words of a text, blanks and line ends aside.
std::vector<std::string> Words(const std::string& Text) {
  std::vector<std::string> words;
  std::istringstream in(Text);
  // Extraction with >> skips blanks, line ends and the form feeds pdftotext puts between pages, so
  // texts broken into lines and pages at other places still compare equal.
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// Chromium printed these pages once (tools/chromium_pdf.sh); its page count and text are committed.
TEST(PdfOutput, PlainPagesAgreeWithChromium) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  for (const char* name : {"plain_long", "plain_headings"}) {
    SCOPED_TRACE(name);
    const fs::path base = fs::path(vexo::tests::FixturesDir()) / "view/print" / name;
    const PdfFile pdf(THtDocument::HTMLtoPDF(rtl::UTF8Decode(ReadFile(base.string() + ".html")), u""));
    const int ours = PdfPageCount(pdf.Info());
    // std::stoi stops at the first character that is no digit, so a line end after the number does
    // no harm.
    const int chromium = std::stoi(ReadFile(base.string() + ".chromium-pages"));
    // The page count may differ by one, while the words below must agree exactly and in order.
    EXPECT_LE(std::abs(ours - chromium), 1) << ours << " pages against " << chromium;
    EXPECT_EQ(Words(RunTool("pdftotext " + pdf.Path().string() + " -")),
              Words(ReadFile(base.string() + ".chromium.txt")));
  }
}

// A font may draw "ffi" as one glyph, and right-to-left text is drawn in reverse; text taken out
// of the PDF must still give the single letters in reading order.
TEST(PdfOutput, TextKeepsItsCharactersThroughLigaturesAndRightToLeft) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const PdfFile pdf(
      THtDocument::HTMLtoPDF(u"<p>office affine</p><p dir=rtl>\u05E9\u05DC\u05D5\u05DD</p>", u""));
  std::string text = pdf.Text(1);
  EXPECT_NE(text.find("office affine"), std::string::npos) << text;
  // Gaps that the extraction leaves between the Hebrew letters are dropped, so the search depends
  // on the letters and their order alone.
  std::erase(text, ' ');
  EXPECT_NE(text.find("\u05E9\u05DC\u05D5\u05DD"), std::string::npos) << text;
  int status = -1;
  RunTool("qpdf --check " + pdf.Path().string(), &status);
  EXPECT_EQ(status, 0);
}

TEST(PdfOutput, PageSizesFollowTheRuleAndEachPagesOrientation) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  const PdfFile pdf(THtDocument::HTMLtoPDF(u"<p>x</p>", u"@page{size:A5 landscape}"));
  // A5 on its side: 210 mm is 595.276 points and 148 mm is 419.528, so the width comes first and
  // is the larger.
  EXPECT_NE(pdf.Info().find("595.276 x 419.528 pts"), std::string::npos) << pdf.Info();
}

TEST(PdfOutput, WithoutADefaultCanvasClassRaises) {
  // The exchange takes the class away and hands back the old one in a single step; the scope exit
  // restores it for the tests that follow.
  const THtCanvasClass* saved = HtDefaultCanvasClass.exchange(nullptr);
  const rtl::TScopeExit restore([saved] { HtDefaultCanvasClass = saved; });
  // Caught by hand rather than with EXPECT_THROW, because the message is compared too.
  try {
    THtDocument::HTMLtoPDF(u"<p>x</p>", u"");
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(rtl::UTF8Encode(e.Message()),
              "VCL default canvas class is null: add htcanvasgdip to uses list");
  }
}

TEST(PdfOutput, FileReplacedOnlyWhenWrittenWhole) {
  const TTempFolder folder;
  const fs::path& dir = folder.Path();
  const fs::path file = dir / "out.pdf";
  THtDocument::HTMLtoPDFFile(u"<p>first</p>", rtl::UTF8Decode(file.string()));
  const std::string first = ReadFile(file);
  EXPECT_EQ(first.substr(0, 5), "%PDF-");
  // The folder "missing" does not exist, so the file cannot be created; the PDF saved before, at
  // its own path, must keep its bytes.
  EXPECT_THROW(THtDocument::HTMLtoPDFFile(u"<p>x</p>", rtl::UTF8Decode((dir / "missing/out.pdf").string())),
               rtl::EFCreateError);
  EXPECT_EQ(ReadFile(file), first);
}

// Printing through the process-wide printer, its settings put back after each test.
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler holds this fixture's address and the printer outlives the test, so TearDown has
    // to remove it. Titles and Jobs grow together: the same index means the same job.
    vcl::Printer().SetOnJob([this](const String& Title, const rtl::TBytes& Pdf) {
      Titles.push_back(rtl::UTF8Encode(Title));
      Jobs.push_back(Pdf);
    });
  }
  void TearDown() override {
    vcl::Printer().SetOnJob(nullptr);
    vcl::Printer().SetFileName(u"");
  }
  // A print canvas with a page per letter of Orientations: "p" portrait, "l" landscape.
  static std::unique_ptr<THtCanvas> Pages(const std::string& Orientations) {
    std::unique_ptr<THtCanvas> canvas(THtCanvasGPMeta::StaticClass().CreateFromCanvas(nullptr));
    canvas->BeginPaging(210, 297, 96);
    for (size_t i = 0; i < Orientations.size(); ++i) {
      const TCSSOrientation orientation = Orientations[i] == 'l' ? coLandscape : coPortrait;
      // BeginPaging already provides a portrait first page, so a leading "p" adds nothing: "ppppp"
      // calls NewPage four times and has five pages.
      if (i == 0 && orientation == coPortrait) continue;
      canvas->NewPage(orientation);
    }
    canvas->EndPaging();
    return canvas;
  }
  int JobPages(size_t Job) {
    // at() throws for a job that was never sent, which fails the test instead of reading past the
    // end.
    const PdfFile pdf(Jobs.at(Job));
    return PdfPageCount(pdf.Info());
  }
  std::vector<std::string> Titles;
  std::vector<rtl::TBytes> Jobs;
};

TEST_F(Printing, PageRangeMakesOneJob) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::unique_ptr<THtCanvas> canvas = Pages("ppppp");
  vcl::TPrintDialog dialog;
  int32_t shownMax = 0;
  // Answers the dialog with pages 2 to 3 and stores the highest page it offered in shownMax.
  AnswerPageRange(dialog, 2, 3, &shownMax);
  EXPECT_TRUE(canvas->Print(&dialog, u"Report"));
  EXPECT_EQ(shownMax, 5);
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Titles[0], "Report");
  // Both ends of the range count: 2 to 3 is two pages out of five.
  EXPECT_EQ(JobPages(0), 2);
}

TEST_F(Printing, EachRunOfOneOrientationIsAJob) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  // Splits where the orientation changes: "pp", "l", "pp" give jobs of 2, 1 and 2 pages. The two
  // portrait runs are not joined.
  const std::unique_ptr<THtCanvas> canvas = Pages("pplpp");
  // A null dialog asks nothing and prints all five pages.
  EXPECT_TRUE(canvas->Print(nullptr, u""));
  ASSERT_EQ(Jobs.size(), 3u);
  EXPECT_EQ(JobPages(0), 2);
  EXPECT_EQ(JobPages(1), 1);
  EXPECT_EQ(JobPages(2), 2);
  EXPECT_NE(PdfFile(Jobs[1]).Info().find("841.89 x 595.276 pts"), std::string::npos);
}

TEST_F(Printing, JobsWrittenToNumberedFiles) {
  const TTempFolder folder;
  const fs::path& dir = folder.Path();
  // SetUp installed a handler; it is removed so that the jobs go to the named file.
  vcl::Printer().SetOnJob(nullptr);
  vcl::Printer().SetFileName(rtl::UTF8Decode((dir / "job.pdf").string()));
  // Three runs of one page each: the first job keeps the name, the later ones get -2 and -3 before
  // the extension.
  EXPECT_TRUE(Pages("plp")->Print(nullptr, u""));
  for (const char* name : {"job.pdf", "job-2.pdf", "job-3.pdf"})
    EXPECT_EQ(ReadFile(dir / name).substr(0, 5), "%PDF-") << name;
  EXPECT_FALSE(fs::exists(dir / "job-4.pdf"));
}

TEST_F(Printing, CancelledOrNowhereToGoPrintsNothing) {
  const std::unique_ptr<THtCanvas> canvas = Pages("ppppp");
  vcl::TPrintDialog dialog;
  dialog.OnExecute = [](vcl::TPrintDialog&) { return false; };
  EXPECT_FALSE(canvas->Print(&dialog, u""));
  EXPECT_TRUE(Jobs.empty());

  // With no handler and no file name a job has no destination, and Print answers false as it does
  // for a cancelled dialog.
  vcl::Printer().SetOnJob(nullptr);
  EXPECT_FALSE(canvas->Print(nullptr, u""));

  // A range past the pages sends nothing but is no failure.
  SetUp();
  // Pages 7 to 9 of five select nothing. The new answer takes the place of the cancelling one set
  // above.
  AnswerPageRange(dialog, 7, 9);
  EXPECT_TRUE(canvas->Print(&dialog, u""));
  EXPECT_TRUE(Jobs.empty());
}

TEST_F(Printing, DocumentPrintPagesFirstAndTitlesUnnamed) {
  THtDocument doc(THtCanvasGP::StaticClass().PrintCanvasClass());
  doc.Parse(u"<p>x</p>");
  // The test never pages the document itself; Print does it, which Paged shows afterwards.
  doc.Print(nullptr);
  EXPECT_TRUE(doc.Paged);
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Titles[0], "Unnamed");
  EXPECT_EQ(std::string(Jobs[0].begin(), Jobs[0].begin() + 5), "%PDF-");
}

}  // namespace
}  // namespace vexo::tests
