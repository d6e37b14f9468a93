// Paging: page sizes and margins from the @page rule, running elements in the margins, the page
// loop with its page numbers, fitting into one page, and the page geometry line layout reads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "logging_canvas.h"
#include "pixel_compare.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/meta_text_rec.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

// A document over the recording canvas, the way print documents are made.
std::unique_ptr<THtDocument> PrintDocument(const String& Html) {
  // Printing here needs the meta canvas: the pages it records are what PageTexts and PagePixels
  // read back through THtPageMeta.
  auto doc = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
  doc->Parse(Html, heDefault, 0);
  return doc;
}

// The text recorded on each page, each piece followed by a blank.
std::vector<std::string> PageTexts(THtDocument& Doc) {
  std::vector<std::string> pages;
  THtCanvas& canvas = *Doc.Surface->G;
  for (int32_t i = 0; i < canvas.GetPageCount(); ++i) {
    std::string text;
    // The cast to a reference throws std::bad_cast if the page is of another kind, so a wrong
    // canvas fails the test rather than yielding empty texts.
    const THtMetaList& list = *dynamic_cast<THtPageMeta&>(canvas.GetPage(i)).Meta();
    // Records of other kinds, such as fills or borders, are passed over, so a page that only
    // paints boxes gives an empty string. The blank added after each piece also lets a search for
    // "P 1 " miss "P 10 ".
    for (int32_t r = 0; r < list.Count(); ++r)
      if (const auto* rec = dynamic_cast<const THtMetaTextRec*>(&list.GetRec(r)))
        text += rtl::UTF8Encode(rec->Text) + " ";
    pages.push_back(text);
  }
  return pages;
}

// Count paragraphs "P 1" .. "P n", each Height pixels high.
String Paragraphs(int32_t Count, int32_t Height) {
  // Without margins paragraph n starts exactly (n - 1) * Height px into the flow, which the tests
  // use to work out the page it falls on.
  String html = u"<style>p{margin:0;height:" + rtl::IntToStr(Height) + u"px}</style>";
  for (int32_t i = 1; i <= Count; ++i)
    html += u"<p>P " + rtl::IntToStr(i) + u"</p>";
  return html;
}

// Count words that read left to right and right to left by turns.
String MixedWords(int32_t Count) {
  String words;
  // Even indexes give the left-to-right word, odd ones the Hebrew word. Each ends in a space, so
  // lines can break and justify between any two of them.
  for (int32_t i = 0; i < Count; ++i)
    words += i % 2 ? u"\u05e9\u05dc\u05d5\u05dd " : u"word ";
  return words;
}

TEST(PageSetup, SizeTextOfThePageRule) {
  // Lengths come out in whole millimetres, rounded to the nearest: 100px at 96 DPI is 100 * 25.4 /
  // 96 = 26.46, so 26, and 200px is 52.9, so 53. At 300 DPI the same text gives 8.47 and 16.9, so
  // 8 and 17. Landscape swaps the two sides. A size of 0 stands for "left as it was".
  const struct {
    const char16_t* Size;
    int32_t DPI;
    float WidthMM;
    float HeightMM;
    TCSSOrientation Orientation;
    bool Fit;
  } cases[] = {
      {u"A5 landscape", 96, 210, 148, coLandscape, false},
      {u"A4", 96, 210, 297, coPortrait, false},
      {u"200mm 100mm", 96, 200, 100, coPortrait, false},
      {u"100px 200px", 96, 26, 53, coPortrait, false},
      {u"100px 200px", 300, 8, 17, coPortrait, false},
      {u"100px 200px landscape", 96, 53, 26, coLandscape, false},
      // Paper names are case-sensitive; an unknown name leaves the size alone.
      {u"a4", 96, 0, 0, coPortrait, false},
      {u"Letterhead landscape", 96, 0, 0, coPortrait, false},
      {u"landscape", 96, 0, 0, coLandscape, false},
      {u"fit", 96, 0, 0, coPortrait, true},
      {u"A4 landscape fit", 96, 297, 210, coLandscape, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Size) + " at " + std::to_string(c.DPI));
    auto doc = PrintDocument(u"<style>@page{size:" + String(c.Size) + u"}</style><p>x</p>");
    // The DPI has to be set before GetPageBounds, which uses it to turn the rule's pixel lengths
    // into millimetres.
    doc->Surface->DPI = c.DPI;
    // Parse has already read the rule into these fields, so they are cleared to show what
    // GetPageBounds itself writes; a size text without a usable size must leave them at 0.
    doc->PageWidthMM = doc->PageHeightMM = 0;
    // No orientation and no paper name are passed, so the rule alone decides. The 4 is the root's
    // margin in millimetres on sides where the rule declares none.
    doc->GetPageBounds(coDefault, u"", 4);
    EXPECT_EQ(doc->PageWidthMM, c.WidthMM);
    EXPECT_EQ(doc->PageHeightMM, c.HeightMM);
    EXPECT_EQ(doc->Orientation, c.Orientation);
    EXPECT_EQ(doc->FitInOnePage, c.Fit);
  }
}

// Parse alone takes the orientation and the paper size from the rule but does not turn the page:
// A5 stays 148 by 210 here, while GetPageBounds makes it 210 by 148 for the same rule.
TEST(PageSetup, OrientationReadAfterParse) {
  auto doc = PrintDocument(u"<style>@page{size:A5 landscape}</style><p>x</p>");
  EXPECT_EQ(doc->Orientation, coLandscape);
  EXPECT_EQ(doc->PageWidthMM, 148);
  EXPECT_EQ(doc->PageHeightMM, 210);
  // The probe element leaves nothing behind.
  EXPECT_EQ(doc->LargestKey(), PrintDocument(u"<style></style><p>x</p>")->LargestKey());
  // The walk starts at the document and follows NextElement to the end, so a leftover probe is
  // found at whatever depth it was put.
  for (TElement* e = doc.get(); e; e = e->NextElement())
    EXPECT_NE(e->Tag(), u"@page");
}

TEST(PageSetup, CustomSizeAndOrientationWin) {
  auto doc = PrintDocument(u"<style>@page{size:A4 landscape}</style><p>x</p>");
  // The paper name passed in replaces the rule's A4, but coDefault leaves the orientation to the
  // rule, so A5's 148 by 210 is turned to 210 by 148.
  doc->GetPageBounds(coDefault, u"A5", 4);
  EXPECT_EQ(doc->Orientation, coLandscape) << "the rule's landscape still applies";
  EXPECT_EQ(doc->PageWidthMM, 210);
  EXPECT_EQ(doc->PageHeightMM, 148);
  // An orientation other than coDefault beats the rule's, and the page stands upright again.
  doc->GetPageBounds(coPortrait, u"A5", 4);
  EXPECT_EQ(doc->Orientation, coPortrait);
  EXPECT_EQ(doc->PageWidthMM, 148);
}

TEST(PageSetup, MarginsTheRuleDeclares) {
  // The sides run top, right, bottom, left. The default is 4 mm, which at 96 DPI is 4 * 96 / 25.4
  // = 15.118 px; PageMargins keeps whole pixels, so 15, while the root's style keeps the fraction.
  // Sides are filled in one by one: margin-top:1in changes the first to 96 and leaves the other
  // three at the default.
  const struct {
    const char16_t* Rule;
    std::array<int32_t, 4> PageMargins;
    std::array<float, 4> RootMargins;  // 4 mm where the rule declares none
  } cases[] = {
      {u"", {15, 15, 15, 15}, {15.1181f, 15.1181f, 15.1181f, 15.1181f}},
      {u"@page{margin:0}", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {u"@page{margin-top:1in}", {96, 15, 15, 15}, {96, 15.1181f, 15.1181f, 15.1181f}},
      {u"@page{margin:10px 20px}", {10, 20, 10, 20}, {10, 20, 10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Rule));
    auto doc = PrintDocument(u"<style>" + String(c.Rule) + u"</style><p>x</p>");
    // PageMargins is checked before GetPageBounds runs, so its values are those of GetPageMargins;
    // the root's own margins are checked after GetPageBounds.
    doc->GetPageMargins();
    EXPECT_EQ(doc->PageMargins, c.PageMargins);
    doc->GetPageBounds(coDefault, u"", 4);
    for (int32_t side = 0; side < 4; ++side)
      EXPECT_NEAR(doc->Style()->Margin[side].GetFPixels(), c.RootMargins[static_cast<size_t>(side)], 0.001);
  }
}

TEST(PageSetup, RunningHeadingTakesTheTopMargin) {
  auto doc = PrintDocument(
      u"<div style='position:running(heading);height:60px'>Head</div>"
      u"<div style='position:running(footing);height:30px'>Foot</div><p>Body</p>");
  // The arguments are the page width and height in millimetres, whether to fit all into one page,
  // and the pixels taken from the first page. Zero for the sizes leaves them to the rule or to A4.
  doc->GeneratePagesForPrint(0, 0, false, 0);
  // The 60 px heading replaces the default top margin and the 30 px footing the bottom one; the
  // sides keep their 15 px.
  EXPECT_EQ(doc->PageMargins, (std::array<int32_t, 4>{60, 15, 30, 15}));
  const std::vector<std::string> pages = PageTexts(*doc);
  // An assertion, not an expectation, because the lines below index the first page.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Head"), std::string::npos);
  EXPECT_NE(pages[0].find("Foot"), std::string::npos);
  EXPECT_NE(pages[0].find("Body"), std::string::npos);
}

// Ten paragraphs at four a page fill pages of 4, 4 and 2, since 4 * 280 = 1120 still fits into
// 1123. The footing is drawn again on each page with that page's number.
TEST(PageLoop, PagesCarryTheirOwnContentAndNumbers) {
  // A4 at 96 DPI is 1123 px high: four 280-px paragraphs a page.
  auto doc = PrintDocument(
      u"<style>@page{margin:0}</style>"
      u"<div style='position:running(footing)'><span class=n></span></div>"
      u"<style>.n:before{content:'Page ' counter(page) ' of ' counter(pagecount)}</style>" +
      Paragraphs(10, 280));
  doc->GeneratePagesForPrint(0, 0, false, 0);
  const std::vector<std::string> pages = PageTexts(*doc);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i]);
    EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1) + " of 3"), std::string::npos);
    // While a page is drawn the total is not known, and counter(pagecount) yields this
    // placeholder. By the end of paging the recorded text must hold the real count instead.
    EXPECT_EQ(pages[i].find("$$|$#"), std::string::npos);
  }
  // Each paragraph once, in order.
  std::string all;
  for (const std::string& page : pages)
    all += page + " ";
  // Each search starts at the previous paragraph's position, so one that is out of order is not
  // found; the second search, from just past the hit, catches a paragraph drawn on two pages.
  size_t at = 0;
  for (int32_t i = 1; i <= 10; ++i) {
    const std::string p = "P " + std::to_string(i) + " ";
    const size_t found = all.find(p, at);
    ASSERT_NE(found, std::string::npos) << p;
    EXPECT_EQ(all.find(p, found + 1), std::string::npos) << p << " repeated";
    at = found;
  }
  EXPECT_TRUE(doc->Paged);
  // Page counts from 0 and is left on the last page, so it is 2 after three pages.
  EXPECT_EQ(doc->Page, 2);
}

TEST(PageLoop, SizeFromArgumentsRuleOrA4) {
  // Sizes passed as arguments beat the rule's, but the rule's orientation still applies to them:
  // 100 by 200 with "A5 landscape" gives 200 by 100. With no size from either side the page is A4,
  // turned if the rule says landscape.
  const struct {
    const char16_t* Rule;
    float WidthMM, HeightMM;
    float ExpectWidthMM, ExpectHeightMM;
  } cases[] = {
      {u"", 0, 0, 210, 297},
      {u"@page{size:landscape}", 0, 0, 297, 210},
      {u"@page{size:A5}", 0, 0, 148, 210},
      {u"@page{size:A5}", 100, 200, 100, 200},
      {u"@page{size:A5 landscape}", 100, 200, 200, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Rule));
    auto doc = PrintDocument(u"<style>" + String(c.Rule) + u"</style><p>x</p>");
    doc->GeneratePagesForPrint(c.WidthMM, c.HeightMM, false, 0);
    EXPECT_EQ(doc->PageWidthMM, c.ExpectWidthMM);
    EXPECT_EQ(doc->PageHeightMM, c.ExpectHeightMM);
    // The recorded page carries its own size, which must agree with the document's after any
    // turning.
    const THtPage& page = doc->Surface->G->GetPage(0);
    EXPECT_EQ(page.WidthMM, c.ExpectWidthMM);
    EXPECT_EQ(page.HeightMM, c.ExpectHeightMM);
    EXPECT_EQ(doc->PageWidthPixels, static_cast<float>(HtMMToPixels(c.ExpectWidthMM, 96)));
  }
}

TEST(PageLoop, FitInOnePageShrinksByStepsToHalf) {
  // Each step multiplies the zoom by 0.95 until the content fits or the zoom has reached 0.5 or
  // less. The tallest box would still be about 9750 px high at 0.95^14, so there the lower limit
  // ends the shrinking, not the fit; 0.95^13 is 0.513, just above it.
  const struct {
    int32_t Height;
    float Zoom;
  } cases[] = {
      {500, 1},
      {1150, 0.95f * 0.95f},  // two steps: the root's margins count too
      {20000, 0.48767f},      // 0.95^14, the first zoom at or below 0.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Height);
    auto doc = PrintDocument(u"<div style='height:" + rtl::IntToStr(c.Height) + u"px'>x</div>");
    doc->GeneratePagesForPrint(0, 0, true, 0);
    EXPECT_NEAR(doc->ContentZoom, c.Zoom, 0.0001);
  }
}

// The fifth paragraph starts 1000 px into the flow, so its text is still on a 1123 px page
// although its box runs past the end. With 300 px taken off at most 823 px are left, and the
// paragraph has to go to the next page.
TEST(PageLoop, TopOffsetShortensTheFirstPage) {
  auto plain = PrintDocument(Paragraphs(8, 250));
  plain->GeneratePagesForPrint(0, 0, false, 0);
  auto offset = PrintDocument(Paragraphs(8, 250));
  offset->GeneratePagesForPrint(0, 0, false, 300);
  const std::vector<std::string> a = PageTexts(*plain);
  const std::vector<std::string> b = PageTexts(*offset);
  ASSERT_GE(a.size(), 1u);
  ASSERT_GE(b.size(), 1u);
  EXPECT_NE(a[0].find("P 5 "), std::string::npos);
  EXPECT_EQ(b[0].find("P 5 "), std::string::npos) << "page 0 lost 300 px at its bottom";
}

TEST(PageLoop, ABoxTallerThanEveryPageEnds) {
  auto doc = PrintDocument(u"<p>before</p><img style='display:block;width:10px;height:5000px'><p>after</p>");
  doc->GeneratePagesForPrint(0, 0, false, 0);
  // The box needs about five pages (5000 / 1123 = 4.45). The bound is loose on purpose of the
  // check: it tells an ending loop from one that keeps adding pages, not the exact count.
  EXPECT_LT(doc->Surface->G->GetPageCount(), 20);
}

// The root's background and border are drawn on every page, so they cannot tell a page of the
// document from the blank pages a root without room for its content would page into forever.
TEST(PageLoop, PagesHoldingOnlyTheRootsOwnBoxEndPaging) {
  constexpr float kPageMM = 50;  // 189 px square
  const String background = u"<style>html{background:#eee;border:2px solid}</style>";
  // Each document is paged with and without the painted root, and the plain run gives the expected
  // pages. Comparing page by page catches both a page too many and paging that stops before the
  // content is out.
  const struct {
    const char* Name;
    String Html;
  } documents[] = {
      {"paragraphs", Paragraphs(6, 80)},
      {"forced breaks",
       u"<p style='page-break-after:always'>a</p><p style='page-break-after:always'>b</p><p>c</p>"},
      {"a table split over pages",
       u"<table><tr><td style='height:150px'>r1</td></tr><tr><td style='height:150px'>r2</td></tr>"
       u"<tr><td style='height:150px'>r3</td></tr></table>"},
      {"a tall box", u"<p>a</p><div style='height:600px;background:red'></div><p>b</p>"},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.Name);
    auto plain = PrintDocument(d.Html);
    plain->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
    auto painted = PrintDocument(background + d.Html);
    painted->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
    // With a single page the comparison below would not exercise the decision to go on paging.
    EXPECT_GT(plain->Surface->G->GetPageCount(), 1);
    EXPECT_EQ(PageTexts(*painted), PageTexts(*plain));
  }
  // These roots leave no room for content on a page of any size, so paging cannot wait for the
  // content to be placed and has to end on its own.
  for (const char16_t* root :
       {u"margin:1e30px", u"padding:1e30px", u"margin:0 0 1e30px 0;padding-top:1e30px"}) {
    SCOPED_TRACE(rtl::UTF8Encode(root));
    auto doc = PrintDocument(u"<style>html,body{background:#fff;" + String(root) + u"}</style><p>x</p>");
    doc->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
    EXPECT_LE(doc->Surface->G->GetPageCount(), 3);
  }
}

// The body's box continues onto every page after its first, as the root's does: without content of
// its own a page does not keep paging going. Content far down the flow still gets its page: the break
// cuts a table's top margin as it cuts a block's.
TEST(PageLoop, PagesHoldingOnlyTheContinuingBodyEndPaging) {
  // MaxPages bounds the loop and Text proves that nothing was dropped to get there. A margin of
  // 1e30px could not be paged through, so the table can appear within three pages only because the
  // break cuts its margin.
  const struct {
    const char* Name;
    String Html;
    int32_t MaxPages;
    std::string Text;
  } documents[] = {
      {"a table pushed below the page",
       u"<p>a</p><table style='margin-top:1e30px'><tr><td>b<td>c<tr><td>d</table>", 3, "a b c d "},
      {"the same with a body background",
       u"<style>body{background:#eee}</style><table style='margin:1e30px'><tr><td>b</table>", 3, "b "},
      {"a table far down", u"<p>a</p><table style='margin-top:5000px'><tr><td>b</table><p>c</p>", 8,
       "a b c "},
      {"blocks far down", u"<p>a</p><div style='margin-top:5000px'>b</div><p style='margin-top:3000px'>c</p>",
       8, "a b c "},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.Name);
    auto doc = PrintDocument(d.Html);
    doc->GeneratePagesForPrint(0, 0, false, 0);
    EXPECT_LE(doc->Surface->G->GetPageCount(), d.MaxPages);
    std::string text;
    // The pages are joined without a separator because each piece already ends in a blank; the
    // result checks the order over all pages but not which page holds what.
    for (const std::string& page : PageTexts(*doc))
      text += page;
    EXPECT_EQ(text, d.Text);
  }
}

// Each page lays the document out from its own top: an absolutely positioned box below the page
// it is met on waits for the page it reaches, and is drawn there at its place.
TEST(PageLoop, AbsoluteBoxesBelowThePageGetThePageTheyReach) {
  constexpr float kPageMM = 100;  // 378 px square, without margins
  const String noMargins = u"<style>@page{margin:0}</style>";
  // Pages are 378 px high, so top:1000px lands on the third page, 1000 - 2 * 378 = 244 px down,
  // and top:500px on the second, 122 px down. Nested offsets add up: 500 + 500 puts the inner box
  // on the third page. Pages in between are made even if empty, but the box at 1e30px neither adds
  // pages nor appears.
  const struct {
    const char* Name;
    String Html;
    std::vector<std::string> Pages;
  } cases[] = {
      {"alone, three pages down", u"<div style='position:absolute;top:1000px'>x</div>", {"", "", "x "}},
      {"between paragraphs of the first page",
       u"<p>a</p><div style='position:absolute;top:500px'>b</div><p>c</p>",
       {"a c ", "b "}},
      {"inside a box that is put off too",
       u"<div style='position:absolute;top:500px'>b<div style='position:absolute;top:500px'>c</div></div>",
       {"", "b ", "c "}},
      {"placed from a positioned box on the first page",
       u"<div style='position:relative;height:50px'><div style='position:absolute;top:800px'>x</div></div>",
       {"", "", "x "}},
      {"on the first page it stays", u"<div style='position:absolute;top:100px'>x</div><p>a</p>", {"x a "}},
      {"a fixed box stays", u"<div style='position:fixed;top:100px'>f</div><p>a</p>", {"f a "}},
      {"in a running footing it stays in the margin",
       u"<style>@page{margin:0 0 40px}</style><div style='position:running(footing)'>"
       u"<div style='position:absolute;top:10px'>m</div></div><p>a</p>",
       {"a m "}},
      {"beyond any page paging may make",
       u"<p>a</p><div style='position:absolute;top:1e30px'>x</div>",
       {"a "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = PrintDocument(noMargins + c.Html);
    doc->EnablePrintedTextMap = true;
    doc->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
    EXPECT_EQ(PageTexts(*doc), c.Pages);
  }

  // Drawn where it reaches its page, and back where its layout put it afterwards.
  auto doc = PrintDocument(noMargins + u"<div style='position:absolute;top:1000px'>x</div>");
  doc->EnablePrintedTextMap = true;
  doc->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
  // One entry means that the text was drawn once, not on each page that the box was held over.
  ASSERT_EQ(doc->PrintedTextMap.size(), 1u);
  const THtTextRec& x = doc->PrintedTextMap.front();
  EXPECT_EQ(x.Page, 2);
  // The map holds page coordinates, so the top is near 244 and not 1000.
  EXPECT_NEAR(x.R.Top, 1000 - 2 * doc->PageHeightPixels, 5);
  const TElement& box = *doc->Body()->E_(0);
  // The box is moved for drawing, and that move must be undone: read after paging, its place in
  // the flow is 1000 px again.
  EXPECT_EQ(box.GetSurfaceTop() + box.BorderRect.Top, 1000);
}

// A page of a paged document played back onto a white square bitmap Size wide.
std::unique_ptr<gfx::TBitmap32> PagePixels(THtDocument& Doc, int32_t Page, int32_t Size) {
  auto target = std::make_unique<gfx::TBitmap32>(Size, Size);
  gfx::Fill(*target, {0, 0, Size, Size}, 0xFFFFFFFF);
  // CreateFromCanvas returns a raw pointer that is owned here from then on. The canvas is declared
  // after the bitmap it draws on and is therefore destroyed first.
  const std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(target.get()));
  canvas->AfterConstruction();
  // Playing a page has to happen between BeginScene and EndScene, and the bitmap is handed out
  // only after the scene has ended.
  canvas->BeginScene({0, 0, Size, Size}, {0, 0, Size, Size}, 0, 0, 1);
  dynamic_cast<THtPageMeta&>(Doc.Surface->G->GetPage(Page)).Meta()->Play(*canvas);
  canvas->EndScene();
  return target;
}

// A box kept back for a later page is drawn there under the clips and transforms of the boxes
// around it, as the same box drawn on screen at its place on that page. Pages draw a translucent
// box's parts one by one at its opacity, the screen as one group: there the box has no border that
// its background would show through.
TEST(PageLoop, ABoxKeptForALaterPageKeepsItsAncestorsClipsAndTransforms) {
  constexpr float kPageMM = 100;  // 378 px square, without margins
  constexpr int32_t kSize = 378;
  const String setup = u"<style>@page{margin:0}body{margin:0}</style>";
  const auto box = [](int32_t Top, bool Bordered) {
    return u"<div style='position:absolute;top:" + rtl::IntToStr(Top) +
           u"px;left:10px;width:300px;height:60px;background:#f00;" +
           (Bordered ? u"border:4px solid #00f" : u"") + u"'></div>";
  };
  // Before and After open and close the ancestors under test around the same box. The ancestors
  // are 2000 px high, so they reach over the third page, where the box at 1000 px is drawn.
  const struct {
    const char* Name;
    String Before, After;
    bool Bordered = true;
  } cases[] = {
      {"a box clipping its overflow",
       u"<div style='position:relative;overflow:hidden;width:100px;height:2000px'>", u"</div>"},
      {"one axis clipped", u"<div style='position:relative;overflow-x:hidden;width:100px;height:2000px'>",
       u"</div>"},
      {"a clip rectangle",
       u"<div style='position:absolute;clip:rect(0,150px,2000px,50px);width:400px;height:2000px'>",
       u"</div>"},
      {"a translation", u"<div style='position:relative;transform:translate(40px,10px);height:2000px'>",
       u"</div>"},
      {"translucent", u"<div style='position:relative;opacity:0.5;height:2000px'>", u"</div>", false},
      {"clipped inside a translation",
       u"<div style='position:relative;transform:translateX(30px);height:2000px'>"
       u"<div style='position:relative;overflow:hidden;width:120px;height:2000px'>",
       u"</div></div>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto paged = PrintDocument(setup + c.Before + box(1000, c.Bordered) + c.After);
    paged->GeneratePagesForPrint(kPageMM, kPageMM, false, 0);
    // PagePixels fetches the page with index 2, so the test has to stop here if there are fewer
    // than three.
    ASSERT_GE(paged->Surface->G->GetPageCount(), 3);
    const std::unique_ptr<gfx::TBitmap32> page = PagePixels(*paged, 2, kSize);

    // On screen the box stands where the third page shows it.
    const int32_t onPage = static_cast<int32_t>(std::lround(1000 - 2 * paged->PageHeightPixels));
    // The screen document draws through the same canvas class as PagePixels, so a difference comes
    // from paging and not from another way of rasterising.
    THtDocument screen(&THtCanvasGP::StaticClass());
    screen.Parse(setup + c.Before + box(onPage, c.Bordered) + c.After, heDefault, 0);
    screen.CalcSize(kSize, 0);
    gfx::TBitmap32 shown(kSize, kSize);
    gfx::Fill(shown, {0, 0, kSize, kSize}, 0xFFFFFFFF);
    screen.Draw(&shown, rtl::TRect{0, 0, kSize, kSize});

    // Two blank bitmaps would also match, so a point inside the box is checked first. At x = 60 it
    // lies within the clips and the shifted boxes of all the cases.
    EXPECT_NE(page->Pixel(60, onPage + 30), 0xFFFFFFFFu);
    // Compared both ways round, so the result does not depend on which bitmap is taken as the
    // reference.
    EXPECT_EQ(MismatchedPixels(*page, shown), 0);
    EXPECT_EQ(MismatchedPixels(shown, *page), 0);
  }
}

TEST(PageLoop, PagingTwiceAndARaisingNewPageHandler) {
  auto doc = PrintDocument(Paragraphs(10, 250));
  doc->GeneratePagesForPrint(0, 0, false, 0);
  const std::vector<std::string> first = PageTexts(*doc);
  // A second run on the same document must replace the recorded pages, not add to them, and must
  // lay out from a restored state.
  doc->GeneratePagesForPrint(0, 0, false, 0);
  EXPECT_EQ(PageTexts(*doc), first);

  // The handler lets page 0 through and throws on page 1, so the exception leaves from the middle
  // of the loop; it has to reach the caller.
  doc->OnNewPage = [](THtDocument*, int32_t Page) {
    if (Page == 1) throw std::runtime_error("stop");
  };
  EXPECT_THROW(doc->GeneratePagesForPrint(0, 0, false, 0), std::runtime_error);
}

TEST(PageLoop, ABlockAvoidingBreaksInsideMovesWholeOrIsBrokenWhenTallerThanAPage) {
  // A4 at 96 DPI is 1123 px high: eleven 100-px lines a page.
  const auto lines = [](int32_t Count, const String& Before, const String& After) {
    String html = u"<div style='page-break-inside:avoid;line-height:100px'>";
    for (int32_t i = 1; i <= Count; ++i)
      html += Before + u"L " + rtl::IntToStr(i) + After;
    return html + u"</div>";
  };
  const String setup = u"<style>@page{margin:0}body{margin:0}p{margin:0}</style>";
  // In the first case 800 + 5 * 100 = 1300 px exceed the page, but the five lines fit on a page of
  // their own, so the block moves. Thirty lines are 3000 px, more than any page holds, so avoiding
  // breaks cannot be honoured and the lines must be spread over several pages.
  const struct {
    const char* Name;
    String Html;
    int32_t Count;
    bool WholeOnOnePage;
  } cases[] = {
      {"fits a page: moves whole past the content above",
       u"<div style='height:800px'>above</div>" + lines(5, u"", u"<br>"), 5, true},
      {"taller than a page, first on it", lines(30, u"", u"<br>"), 30, false},
      {"taller than a page, below other content",
       u"<div style='height:300px'>above</div>" + lines(30, u"", u"<br>"), 30, false},
      {"taller than a page, of paragraphs", lines(30, u"<p>", u"</p>"), 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = PrintDocument(setup + c.Html);
    doc->GeneratePagesForPrint(0, 0, false, 0);
    const std::vector<std::string> pages = PageTexts(*doc);
    // Ends the test early if paging ran on; the longest case needs three or four pages.
    ASSERT_LT(pages.size(), 10u);
    // Every line on exactly one page, the pages in order.
    size_t lastPage = 0;
    for (int32_t i = 1; i <= c.Count; ++i) {
      const std::string label = "L " + std::to_string(i) + " ";
      size_t seen = 0;
      for (size_t page = 0; page < pages.size(); ++page) {
        // Counts each occurrence on each page, so both a lost line and one repeated after a break
        // show up in seen, while lastPage catches lines that go back to an earlier page.
        for (size_t at = pages[page].find(label); at != std::string::npos;
             at = pages[page].find(label, at + 1)) {
          ++seen;
          EXPECT_GE(page, lastPage) << label;
          lastPage = page;
        }
      }
      EXPECT_EQ(seen, 1u) << label;
    }
    // With L 1 and L 5 both on the second page, and the lines in page order as checked above, the
    // ones between are there too. Using at() makes a missing page throw instead of reading past
    // the end.
    if (c.WholeOnOnePage) {
      EXPECT_EQ(pages.at(0).find("L 1 "), std::string::npos);
      EXPECT_NE(pages.at(1).find("L 1 "), std::string::npos);
      EXPECT_NE(pages.at(1).find("L 5 "), std::string::npos);
    }
  }
}

TEST(PageGeometry, PageBottomPagedAndNot) {
  auto doc = PrintDocument(u"<p>x</p>");
  // The root's box is set by hand and no layout is run; CalcRects derives the content box from it,
  // so 1000 - inner is what the root's own edges take at the bottom.
  doc->OuterRect = {0, 0, 800, 1000};
  doc->CalcRects();
  const float inner = doc->InnerRect().Bottom;
  doc->FDocOffsetY = -200;
  EXPECT_EQ(doc->PageBottom(), inner + 200) << "unpaged: the content box";
  doc->Paged = true;
  doc->PageHeightPixels = 1123;
  doc->PageMargins = {40, 15, 60, 15};
  // Paged, the bottom comes from the page height instead of the box: 1123 + 200 for the offset -
  // 60 and 40 for the bottom and top margins = 1223, less the root's own bottom edges. The side
  // margins play no part.
  EXPECT_EQ(doc->PageBottom(), 1123 + 200 - 60 - 40 - (1000 - inner));
}

TEST(PageGeometry, LastPageHeightIsTheBodysLastLine) {
  auto doc = PrintDocument(
      u"<body style='margin:0'><div style='height:40px'></div><p style='margin:0;height:30px'>x</p>");
  EXPECT_EQ(doc->GetLastPageHeight(), 0) << "no lines before layout";
  doc->CalcSize(400, 0);
  // The empty 40 px box has no line of its own but pushes the paragraph down, so the body ends at
  // 40 + 30 = 70.
  EXPECT_EQ(doc->GetLastPageHeight(), 70);
}

// Between the pages of an unchanged tree the loop resets and prepares only what the last page
// touched; the pages must come out as when each page resets and prepares the whole tree.
TEST(PageLoop, PagesOfAnUnchangedTreeDrawAsWithWholeTreeResets) {
  const struct {
    const char* Name;
    String Html;
  } cases[] = {
      {"breaks in nested boxes and a paragraph across pages",
       u"<div style='border:1px solid'><p style='page-break-after:always'>a</p><div>"
       u"<p style='page-break-before:always'>b</p><p style='height:1500px'>tall</p></div>"
       u"<p style='position:relative;left:5px'>c</p></div><p>" +
           String(400, u'w') + u"</p><p style='page-break-before:always'>end</p>"},
      {"rows across pages, a control and a generated box",
       u"<style>td{height:300px}.g::before{content:'gen'}</style><table border=1><tr><td>1<tr><td>2"
       u"<tr><td>3<tr><td>4<tr><td>5</table><p class=g style='page-break-before:always'>x"
       u"<input value=field></p>"},
      {"a running footer restyled on each page",
       u"<div style='position:running(footing)'><span class=n></span></div>"
       u"<style>.n:before{content:counter(page)}</style>" +
           Paragraphs(6, 400)},
      {"page margins of the rule in the root's font size",
       u"<style>html{font-size:12px}@page{margin:3em 2em 4em}</style>" + Paragraphs(9, 400)},
      {"justified words of both directions around floats and block children",
       u"<div style='text-align:justify;line-height:300px'>" + MixedWords(50) +
           u"<span style='float:left;width:50px;height:200px'></span>" + MixedWords(50) + u"<p dir=rtl>" +
           MixedWords(50) + u"<img style='float:right;width:30px;height:30px'></p>" + MixedWords(50) +
           u"</div>"},
  };
  // FastWalks is the one difference between the two runs of a document and has to be set before
  // paging begins.
  const auto pages = [](const String& Html, bool Fast) {
    auto doc = PrintDocument(Html);
    doc->FastWalks = Fast;
    doc->GeneratePagesForPrint(0, 0, false, 0);
    std::vector<std::vector<std::string>> logs;
    THtCanvas& canvas = *doc->Surface->G;
    for (int32_t i = 0; i < canvas.GetPageCount(); ++i) {
      // Each page is replayed onto a logging canvas, so the comparison covers the drawing calls
      // and not just the texts that PageTexts would give.
      const std::unique_ptr<drawtest::TLogCanvas> replay = drawtest::NewLogCanvas();
      dynamic_cast<THtPageMeta&>(canvas.GetPage(i)).Meta()->Play(*replay);
      logs.push_back(replay->Log);
    }
    return logs;
  };
  for (const auto& c : cases) {
    const auto plain = pages(c.Html, false);
    // The shortcut works between pages, so a case that shrank to one or two pages would hardly
    // test it.
    EXPECT_GE(plain.size(), 3u) << c.Name;
    EXPECT_EQ(pages(c.Html, true), plain) << c.Name;
  }
}

TEST(PrintedTextMap, RecordsWhenEnabledAndAnswersByPage) {
  auto doc = PrintDocument(u"<p>one</p>");
  // The body's first child is the paragraph and its first child the text; the cast gives null if
  // the tree is built otherwise.
  auto* text = dynamic_cast<TTextElement*>(doc->Body()->E_(0)->E_(0));
  ASSERT_NE(text, nullptr);
  doc->AddTextMap(text, {10, 10, 20, 20});
  EXPECT_TRUE(doc->PrintedTextMap.empty()) << "off by default";
  doc->EnablePrintedTextMap = true;
  // AddTextMap files the entry under the document's current page, so Page is set first.
  doc->Page = 1;
  doc->AddTextMap(text, {10, 10, 20, 20});
  // The rectangle includes its left and top edges and excludes the right and bottom ones: 10 and
  // 19 hit, 20 and 9 miss. The same point on page 0 misses because the entry belongs to page 1.
  const struct {
    int32_t Page, X, Y;
    bool Hit;
  } cases[] = {{1, 10, 10, true},  {1, 19, 19, true}, {1, 20, 15, false},
               {1, 15, 20, false}, {1, 9, 15, false}, {0, 15, 15, false}};
  for (const auto& c : cases)
    EXPECT_EQ(doc->GetPrintedTextAt(c.Page, c.X, c.Y) == text, c.Hit) << c.Page << " " << c.X << "," << c.Y;

  // Paging fills it with the text drawn on each page.
  auto paged = PrintDocument(Paragraphs(6, 250));
  paged->EnablePrintedTextMap = true;
  paged->GeneratePagesForPrint(0, 0, false, 0);
  ASSERT_FALSE(paged->PrintedTextMap.empty());
  EXPECT_EQ(paged->PrintedTextMap.front().Page, 0);
  // Six paragraphs of 250 px are 1500 px, more than one A4 page and less than two, and the entries
  // are in page order, so the last one is on page 1.
  EXPECT_EQ(paged->PrintedTextMap.back().Page, 1);
}

}  // namespace
}  // namespace vexo::tests
