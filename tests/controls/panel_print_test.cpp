// Printing a panel's page as PDF jobs through the process-wide printer, read back by poppler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "pdf_file.h"
#include "print_dialog_answer.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/printers.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// Two A5 pages: the break is the page's own, the size its own @page rule.
constexpr char16_t kTwoPages[] =
    u"<style>@page { size: A5 }</style><p>First page</p><p class=secret>Hidden words</p>"
    u"<p style=\"page-break-before: always\">Second page</p>";

// Each job's PDF collected; the printer's settings put back after each test.
class PanelPrintTest : public PanelTest {
 protected:
  // The callback takes each finished job as PDF bytes, so the tests can read the output without a
  // printer.
  PanelPrintTest() {
    vcl::Printer().SetOnJob([this](const String&, const rtl::TBytes& Pdf) { Jobs.push_back(Pdf); });
  }
  // The printer is process-wide and outlives the fixture, while the callback holds this: left in
  // place, the next job would write into a destroyed vector. The file name is cleared so that it
  // does not redirect a later test's job.
  ~PanelPrintTest() override {
    vcl::Printer().SetOnJob(nullptr);
    vcl::Printer().SetFileName(u"");
  }
  THtPanel& PrintedPanel() {
    THtPanel& panel = MakePanel(400, 300, hsbNone, kTwoPages);
    // The rule is added to the panel's Styles and not to the page, so the words can be missing
    // from the PDF only if the print takes over the panel's styles.
    panel.Styles().Add(u".secret { display: none }");
    return panel;
  }
  std::vector<rtl::TBytes> Jobs;
};

TEST_F(PanelPrintTest, PrintsThePagesWithThePanelsStyles) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  THtPanel& panel = PrintedPanel();
  panel.Print(nullptr);
  ASSERT_EQ(Jobs.size(), 1u);
  const PdfFile pdf(Jobs[0]);
  const std::string info = pdf.Info();
  EXPECT_EQ(PdfPageCount(info), 2);
  // A5 is 148 x 210 mm; at 72 points to 25.4 mm that makes 419.528 x 595.276.
  EXPECT_NE(info.find("419.528 x 595.276 pts"), std::string::npos) << info;
  EXPECT_NE(pdf.Text(1).find("First page"), std::string::npos);
  EXPECT_EQ(pdf.Text(1).find("Hidden words"), std::string::npos) << "the panel's Styles hide it";
  EXPECT_NE(pdf.Text(2).find("Second page"), std::string::npos);
}

TEST_F(PanelPrintTest, TheDialogsRangeLimitsThePages) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  THtPanel& panel = PrintedPanel();
  vcl::TPrintDialog dialog;
  int32_t shownMax = 0;
  // Answers with the range 2 to 2 and stores the highest page the dialog offered. That this is 2
  // means the pages were laid out and counted before the dialog opened.
  AnswerPageRange(dialog, 2, 2, &shownMax);
  panel.Print(&dialog);
  EXPECT_EQ(shownMax, 2);
  ASSERT_EQ(Jobs.size(), 1u);
  const PdfFile pdf(Jobs[0]);
  EXPECT_EQ(PdfPageCount(pdf.Info()), 1);
  // Page 1 of the PDF is page 2 of the document, since only the chosen range is written.
  EXPECT_NE(pdf.Text(1).find("Second page"), std::string::npos);

  // The first job is dropped, so that an empty list proves the cancelled dialog started none.
  Jobs.clear();
  dialog.OnExecute = [](vcl::TPrintDialog&) { return false; };
  panel.Print(&dialog);
  EXPECT_TRUE(Jobs.empty()) << "cancelled";
}

// The page is written out in the default encoding for the print and keeps its own, its tree and
// its selection.
TEST_F(PanelPrintTest, ThePageKeepsItsEncodingTreeAndSelection) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  THtPanel& panel = MakePanel(400, 300);
  panel.LoadFromString(u"<p>caf\u00E9 cr\u00E8me</p>", heUTF8, 0);
  panel.SetEnableSelection(true);
  THtDocument& doc = *panel.Doc();
  ASSERT_EQ(doc.Encoding, heUTF8);
  // Passed by reference: it goes in as the position to search from and comes back as the position
  // of the match, which the selection below uses.
  int32_t pos = 1;
  TElement* text = doc.FindText(u"cr\u00E8me", pos, &doc, true, false);
  ASSERT_NE(text, nullptr);
  doc.Selection->SetStartElement(text);
  doc.Selection->SetEndElement(text);
  doc.Selection->StartPos = pos;
  // The word has five letters, so the end lies just past the last one.
  doc.Selection->EndPos = pos + 5;
  // Taken before the print, to show afterwards that the tree was not altered.
  const String html = doc.GetOuterHTML();
  panel.Print(nullptr);
  EXPECT_EQ(panel.Doc(), &doc);
  EXPECT_EQ(doc.Encoding, heUTF8);
  EXPECT_EQ(doc.GetOuterHTML(), html);
  EXPECT_EQ(doc.GetSelectedText(), u"cr\u00E8me");
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_NE(PdfFile(Jobs[0]).Text(1).find("caf\xC3\xA9 cr\xC3\xA8me"), std::string::npos)
      << PdfFile(Jobs[0]).Text(1);
}

// The print reads the style sheets the page on screen may read, and no other.
TEST_F(PanelPrintTest, ThePrintReadsExactlyTheLocalFilesThePageMay) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  const fs::path top = fs::temp_directory_path() / ("vexo-print-root-" + std::to_string(::getpid()));
  const fs::path site = top / "site";
  fs::create_directories(site);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // panel reads it.
  std::ofstream(site / "style.css") << ".secret { display: none }";
  std::ofstream(top / "leak.css") << ".shown { display: none }";
  THtPanel& panel = MakePanel(400, 300);
  // The root is the inner folder and is set before the page loads; ../leak.css then leads to the
  // folder above it.
  panel.SetLocalFileRoot(rtl::UTF8Decode(site.string()));
  panel.LoadFromString(
      u"<link rel=stylesheet href=style.css><link rel=stylesheet href=../leak.css>"
      u"<p class=secret>Hidden words</p><p class=shown>Shown words</p>",
      heDefault, 0);
  panel.Print(nullptr);
  // The folder is removed only after the print, which reads the style sheets itself.
  fs::remove_all(top);
  ASSERT_EQ(Jobs.size(), 1u);
  const std::string text = PdfFile(Jobs[0]).Text(1);
  EXPECT_EQ(text.find("Hidden words"), std::string::npos) << "the sheet inside the root applies";
  EXPECT_NE(text.find("Shown words"), std::string::npos) << "the sheet outside it is not read";
}

TEST_F(PanelPrintTest, WithoutADocumentNothingPrints) {
  // The form is only the owner here: without a parent the panel builds no document, and Print
  // returns without starting a job.
  THtPanel panel(&form);
  ASSERT_EQ(panel.Doc(), nullptr);
  panel.Print(nullptr);
  EXPECT_TRUE(Jobs.empty());
}

// The error reaches the caller; the print document goes with it (ASan).
TEST_F(PanelPrintTest, AFileThePrinterCannotWriteRaises) {
  THtPanel& panel = PrintedPanel();
  // Without the callback the job goes to the named file, so the missing folder can make it fail.
  vcl::Printer().SetOnJob(nullptr);
  const fs::path missing =
      fs::temp_directory_path() / ("vexo-no-folder-" + std::to_string(::getpid())) / "job.pdf";
  vcl::Printer().SetFileName(rtl::UTF8Decode(missing.string()));
  EXPECT_THROW(panel.Print(nullptr), rtl::EFCreateError);
  // The print must not create the missing folder on its way to the error.
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  EXPECT_NE(panel.Doc()->GetInnerText().find(u"Second page"), String::npos);
}

}  // namespace
}  // namespace vexo::tests
