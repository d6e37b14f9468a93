// The print preview page for the layouts of one to six pages a sheet and the scrolling row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "file_fixture.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// Three A4 pages, 794 x 1123 pixels each: four 280-pixel paragraphs a page.
std::unique_ptr<THtDocument> ThreePages() {
  auto doc = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
  String html = u"<style>@page{margin:0}p{margin:0;height:280px}</style>";
  // Four paragraphs take 1120 of a page's 1123 pixels and a fifth would need 1400, so ten fall
  // into pages of 4, 4 and 2.
  for (int32_t i = 0; i < 10; ++i)
    html += u"<p>x</p>";
  doc->Parse(html, heDefault, 0);
  // Paging has to come before any preview: a document without pages gives an empty template.
  doc->GeneratePagesForPrint(0, 0, false, 0);
  return doc;
}

// Zoom is a percentage of the page size: at 50, 794 x 1123 becomes 397 x 562, with 561.5 rounded
// up.
std::string Preview(const THtDocument* Doc, int32_t Zoom, int32_t HPages, int32_t VPages,
                    bool Column = false) {
  return rtl::UTF8Encode(THtDocument::GeneratePrintPreviewTemplate(Doc, Zoom, HPages, VPages, Column));
}

TEST(PrintPreview, OnePageASheet) {
  const auto doc = ThreePages();
  ASSERT_EQ(doc->Surface->G->GetPageCount(), 3);
  const std::string html = Preview(doc.get(), 50, 1, 1);
  // rfind from position 0 can match only at the very start, so this checks the beginning of the
  // page without searching the rest.
  EXPECT_EQ(
      html.rfind(
          "<style> .page {width: 397px; height: 562px; margin: 15px 15px; transition: width 0.3s linear; "
          "transition: height 0.3s linear;} .pagex {width: 562px; height: 397px; margin: 15px 15px; "
          "transition: "
          "width 0.3s linear; transition: height 0.3s linear;}.pageimage {width: 100%; display: block;  } td "
          "{vertical-align: top}  .title {text-align: center; color: #fe9; font-size: 18px; font-family: "
          "Arial; "
          "padding-top: 5px;}  </style><div class=\"title\" id=\"title\"></div>",
          0),
      0u);
  // The number shown and the id count from 1, but src counts from 0: page 2 has src "1".
  EXPECT_NE(
      html.find("<div class=\"page\"><div class=\"pagenum\">2</div><img id=\"page2\" class=\"pageimage\" "
                "src=\"1\"></div>"),
      std::string::npos);
  EXPECT_EQ(Occurrences(html, "class=\"pageimage\" src="), 3u);
  // The style block names .pagex in any case, so the count looks for the closing quote and bracket
  // of an element that uses the class.
  EXPECT_EQ(Occurrences(html, "pagex\">"), 0u) << "no page is turned";
}

TEST(PrintPreview, SeveralPagesASheet) {
  const auto doc = ThreePages();
  const struct {
    int32_t HPages, VPages;
    const char* Size;  // the page style's width and height
    // The three pages divided by the cells of a sheet, rounded up: 1 x 2 needs 2 sheets, 2 x 2
    // needs 1.
    size_t Sheets;
    // A piece of markup that shows how the sheet is divided, such as 50% for two cells across or
    // 33.3% for three.
    const char* Cell;
  } cases[] = {
      {1, 2, "width: 562px; height: 397px", 2, "width: 100%; border-bottom: solid #ea5 1px;"},
      {2, 1, "width: 562px; height: 397px", 2, "width: 50%; border-right: solid #ea5 1px;"},
      {2, 2, "width: 397px; height: 562px", 1,
       "<tr style=\"height: 50%\"><td style=\"width: 50%; border-right"},
      {3, 2, "width: 562px; height: 397px", 1, "<td style=\"width: 33.3%; border-right: solid #ea5 1px;"},
      {2, 3, "width: 562px; height: 397px", 1, "<tr style=\"height: 33.3%\">"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.HPages) + " x " + std::to_string(c.VPages));
    const std::string html = Preview(doc.get(), 50, c.HPages, c.VPages);
    EXPECT_NE(html.find(c.Size), std::string::npos);
    // Matches sheets, not pages: the page class and number belong to the sheet, however many
    // images it holds.
    EXPECT_EQ(Occurrences(html, "class=\"page\"><div class=\"pagenum\">"), c.Sheets);
    EXPECT_NE(html.find("<div id=\"page1\" class=\"page\"><div class=\"pagenum\">1</div>"),
              std::string::npos);
    EXPECT_NE(html.find(c.Cell), std::string::npos);
    // Every page once, and none past the last.
    for (const char* src : {"src=\"0\"", "src=\"1\"", "src=\"2\""})
      EXPECT_EQ(Occurrences(html, src), 1u) << src;
    // Spare cells stay without an image: 3 x 2 has six cells for three pages.
    EXPECT_EQ(html.find("src=\"3\""), std::string::npos);
  }
}

TEST(PrintPreview, ColumnViewAndNoPages) {
  const auto doc = ThreePages();
  // The last argument asks for the scrolling view, where one table row holds the pages.
  const std::string at50 = Preview(doc.get(), 50, 1, 1, true);
  EXPECT_EQ(at50.rfind("<style>body {background: white !important; width: 100%; height: 100%;", 0), 0u);
  EXPECT_NE(at50.find(".pageimage {width: 397px; height: 562px; display: block;"), std::string::npos);
  EXPECT_NE(at50.find("border-color: aaf;"), std::string::npos);
  EXPECT_NE(at50.find("margin: 10 10 10 10;"), std::string::npos);
  EXPECT_NE(at50.find("<td><div class=\"scrollpage\"><div class=\"pagenum\">3</div><img id=\"page3\" "
                      "class=\"pageimage\" src=\"2\"></div></td></tr></table></div></div>"),
            std::string::npos);
  // At 20 the sizes are 158.8 and 224.6, rounded to 159 and 225.
  EXPECT_NE(Preview(doc.get(), 20, 1, 1, true).find(".pageimage {width: 159px; height: 225px;"),
            std::string::npos);
  // The sheet's margin shrinks more slowly than the page: 15 pixels at 50, still 12 at 20.
  EXPECT_NE(Preview(doc.get(), 20, 1, 1).find("margin: 12px 12px"), std::string::npos);

  EXPECT_EQ(Preview(nullptr, 50, 1, 1), "");
  // Never paged, so it gives the same empty string as a null document.
  THtDocument unpaged;
  EXPECT_EQ(Preview(&unpaged, 50, 1, 1), "");
}

}  // namespace
}  // namespace vexo::tests
