// Paged tables through the page loop onto the recording canvas: the rows each page draws, read back
// from the text each page recorded, on 100 x 127 mm pages (480 pixels high) without margins. Rows
// are 20 pixels high with 20-pixel lines, so that page breaks can be counted by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "vexo/core/base/text_files.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/meta_text_rec.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {

// A row that counts its layouts, for the work done per page.
class TCountingRow : public TTableRow {
  VEXO_CLASS_META(TCountingRow, TElementClass)

 public:
  bool CalcLayout() override {
    // Counts the call before handing over to the base class, so a layout is counted whatever the
    // base returns.
    ++Layouts;
    return TTableRow::CalcLayout();
  }
  // One counter for the rows of all documents in the process, and nothing resets it. Only the
  // difference between two readings means anything.
  static inline int64_t Layouts = 0;
};

VEXO_IMPLEMENT_CLASS_OF(TCountingRow, TTableRow, TElementClass)

namespace {

// At 96 pixels per inch 100 mm is 377.95 pixels. PagingEndsWithEveryRowOnSomePage lays out its
// unpaged document at 378, so the two must change together.
constexpr float kPageWidthMM = 100;
constexpr float kPageHeightMM = 127;

// Goes in front of each body given to Pages. With no cell padding and a line as high as the row, a
// plain row takes exactly 20 pixels, so 480 / 20 = 24 of them fill a page.
const char16_t* const kStyle =
    u"<style>@page{margin:0} body{margin:0;font:12px 'Liberation Sans'} tr{height:20px}"
    u" td,th{padding:0;line-height:20px}</style>";

std::string Label(const char* Prefix, int32_t Index) {
  return Prefix + std::to_string(Index);
}

// Labels Prefix + From .. Prefix + To, each followed by a blank.
std::string Labels(const char* Prefix, int32_t From, int32_t To) {
  std::string labels;
  // Both ends are included, and From above To gives an empty string. The blank after the last
  // label matches the form PageWords returns, so the two compare directly.
  for (int32_t i = From; i <= To; ++i)
    labels += Label(Prefix, i) + " ";
  return labels;
}

// Rows labelled Prefix + From .. Prefix + To, with the given attributes.
String Rows(int32_t From, int32_t To, const char* Prefix = "r", const char* Attributes = "") {
  // Attributes goes in directly after "<tr", so it has to bring its own leading blank.
  std::string html;
  for (int32_t i = From; i <= To; ++i)
    html += std::string("<tr") + Attributes + "><td>" + Label(Prefix, i) + "</td></tr>";
  return rtl::UTF8Decode(html);
}

// One cell of Count lines labelled Prefix + 1 .. Prefix + Count, in a row of the given style.
String TallRow(const char* Prefix, int32_t Count, const char* Style = "") {
  // The inline height:auto overrides the 20 pixels from kStyle, so the row grows with its lines:
  // 12 lines make 240 pixels. Style comes after it and could set another height.
  std::string html = std::string("<tr style='height:auto;") + Style + "'><td>";
  for (int32_t i = 1; i <= Count; ++i)
    html += Label(Prefix, i) + (i < Count ? "<br>" : "");
  return rtl::UTF8Decode(html + "</td></tr>");
}

String Table(const String& Content, const char* Attributes = "") {
  // Without cell spacing rows adjoin, and row heights simply add up. Attributes needs a leading
  // blank here too.
  return u"<table cellspacing=0 cellpadding=0" + rtl::UTF8Decode(Attributes) + u">" + Content + u"</table>";
}

// The words each page recorded, each followed by a blank. A word may be recorded in pieces, each
// starting where the one before it ends on the same line.
std::vector<std::string> PageWords(THtDocument& Doc) {
  // Reads what paging left on the canvas, so the document must have been through
  // GeneratePagesForPrint first.
  std::vector<std::string> pages;
  THtCanvas& canvas = *Doc.Surface->G;
  for (int32_t i = 0; i < canvas.GetPageCount(); ++i) {
    std::string words;
    // Starts afresh on each page, so the first word of a page is never joined to the last one of
    // the page before.
    const THtMetaTextRec* previous = nullptr;
    const THtMetaList& list = *dynamic_cast<THtPageMeta&>(canvas.GetPage(i)).Meta();
    for (int32_t r = 0; r < list.Count(); ++r) {
      const auto* rec = dynamic_cast<const THtMetaTextRec*>(&list.GetRec(r));
      // Records other than text are passed over without touching previous, so a fill recorded
      // between two pieces of a word does not split it.
      if (!rec) continue;
      // The tops must be equal, while the left edge may lie up to 1 past the previous right edge.
      // A piece ending at 30 is continued by one starting at 31, but not by one starting at 32.
      const bool continues =
          previous && rec->R.Top == previous->R.Top && rec->R.Left <= previous->R.Right + 1;
      if (!words.empty() && !continues) words += ' ';
      words += rtl::UTF8Encode(rec->Text);
      previous = rec;
    }
    // Recorded text can hold blanks of its own. Splitting it again leaves exactly one blank after
    // each word, the form Labels builds.
    std::istringstream in(words);
    std::string page, word;
    while (in >> word)
      page += word + " ";
    // A page without text is kept as an empty string, so the index stays the page number and
    // expectations can name blank pages.
    pages.push_back(page);
  }
  return pages;
}

// Doc stays alive after Pages returns, so a test can go on to look at its flags and canvas. The
// next call to Pages replaces it.
class PagedTableTest : public ::testing::Test {
 protected:
  // Html paged; the words of each page.
  std::vector<std::string> Pages(const String& Html) {
    Doc = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
    Doc->Parse(Html, heDefault, 0);
    Doc->GeneratePagesForPrint(kPageWidthMM, kPageHeightMM, false, 0);
    return PageWords(*Doc);
  }
  std::unique_ptr<THtDocument> Doc;
};

TEST_F(PagedTableTest, RowsOfEachPage) {
  const std::string rows100 = Labels("r", 1, 100);
  // A repeated 20-pixel header leaves 460 of 480 pixels, 23 rows: r1 to r23, then r24 to r46. A
  // 40-pixel caption leaves 440 on the first page, 22 rows. A 100-pixel caption and a header leave
  // 360, 18 rows, and later pages are back at 23. The footer table takes 40 pixels from each page,
  // again leaving 22 rows.
  const struct {
    const char* Name;
    // Follows kStyle in the document, so a style element in it can override the @page rule there:
    // margins of 40 above and below leave 400 pixels, a header and 19 rows.
    String Body;
    // After 22 rows 40 pixels remain: a 45-pixel row does not fit and, being under 48, moves
    // whole. After 18 rows 120 remain, so 12 lines split 6 and 6. After 21 rows the next one
    // starts at 420, inside the lowest 80 pixels: with avoid it moves, without it 3 lines stay.
    // For the table begun at 440, the header and the 470-pixel row need 490, so one page stays
    // blank and the header is gone from then on.
    std::vector<std::string> Pages;
  } cases[] = {
      {"short rows repeat the header on every page",
       Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" + Rows(1, 100)),
       {"h1 " + Labels("r", 1, 23), "h1 " + Labels("r", 24, 46), "h1 " + Labels("r", 47, 69),
        "h1 " + Labels("r", 70, 92), "h1 " + Labels("r", 93, 100)}},
      {"page margins leave 400 pixels",
       u"<style>@page{margin:40px 0}</style>" +
           Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" + Rows(1, 40)),
       {"h1 " + Labels("r", 1, 19), "h1 " + Labels("r", 20, 38), "h1 " + Labels("r", 39, 40)}},
      {"a row under a tenth of the page that does not fit moves whole",
       Table(Rows(1, 22) + Rows(1, 1, "t", " style='height:45px'") + Rows(23, 24)),
       {Labels("r", 1, 22), "t1 r23 r24 "}},
      {"a tall row is cut at the page bottom and continues",
       Table(Rows(1, 18) + TallRow("c", 12) + Rows(19, 20)),
       {Labels("r", 1, 18) + Labels("c", 1, 6), Labels("c", 7, 12) + "r19 r20 "}},
      {"a row avoiding breaks in the lowest sixth of a page moves whole",
       Table(Rows(1, 21) + TallRow("v", 4, "page-break-inside:avoid") + Rows(22, 23)),
       {Labels("r", 1, 21), Labels("v", 1, 4) + "r22 r23 "}},
      {"the same row without avoid is cut",
       Table(Rows(1, 21) + TallRow("v", 4) + Rows(22, 23)),
       {Labels("r", 1, 21) + Labels("v", 1, 3), "v4 r22 r23 "}},
      {"an empty page takes its first row even when it does not fit",
       Table(Rows(1, 1, "big", " style='height:400px;page-break-inside:avoid'") + Rows(1, 3),
             " style='margin-top:100px'"),
       {"big1 ", Labels("r", 1, 3)}},
      {"a table begun on an earlier page stops repeating once nothing of it fits",
       u"<div style='height:440px'>x</div>" +
           Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" +
                 Rows(1, 1, "big", " style='height:470px;page-break-inside:avoid'") + Rows(1, 2)),
       {"x h1 ", "", "big1 ", "r1 r2 "}},
      {"the caption counts once",
       Table(u"<caption style='line-height:40px'>cap</caption>" + Rows(1, 30)),
       {"cap " + Labels("r", 1, 22), Labels("r", 23, 30)}},
      {"a caption of fixed height takes room only on the page that shows it",
       Table(u"<caption style='height:100px'>cap</caption><thead>" + Rows(1, 1, "h") + u"</thead>" +
             Rows(1, 60)),
       {"cap h1 " + Labels("r", 1, 18), "h1 " + Labels("r", 19, 41), "h1 " + Labels("r", 42, 60)}},
      {"a table in a running footer shows whole on every page",
       u"<div style='position:running(footing)'>" + Table(Rows(1, 2, "f")) + u"</div>" + Table(Rows(1, 60)),
       {Labels("r", 1, 22) + "f1 f2 ", Labels("r", 23, 44) + "f1 f2 ", Labels("r", 45, 60) + "f1 f2 "}},
      {"two header rows on later pages",
       Table(u"<thead>" + Rows(1, 2, "h") + u"</thead>" + Rows(1, 60)),
       {"h1 h2 " + Labels("r", 1, 22), "h1 h2 " + Labels("r", 23, 44), "h1 h2 " + Labels("r", 45, 60)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Pages(kStyle + c.Body), c.Pages);
    // Must come after Pages, which puts the document of this case into Doc.
    EXPECT_TRUE(Doc->Flags.Contains(efCompletelyDrawn)) << "paging ended before the document did";
  }
}

// The words of each page of the committed Chromium reference: pages end with a form feed.
std::vector<std::string> ChromiumPages(const std::string& Name) {
  // A file that cannot be opened yields no pages at all, which the caller checks for.
  std::ifstream in(vexo::tests::FixturesDir() + "/view/table/paged/" + Name + ".txt");
  std::vector<std::string> pages;
  std::string page;
  while (std::getline(in, page, '\f')) {
    std::istringstream words(page);
    std::string text, word;
    while (words >> word)
      text += word + " ";
    // Drops whatever holds no words, such as a line end after the last form feed. PageWords keeps
    // blank pages, so a blank page in the document under test makes the comparison fail.
    if (!text.empty()) pages.push_back(text);
  }
  return pages;
}

TEST_F(PagedTableTest, ShortRowsBreakWhereChromiumBreaks) {
  for (const char* name : {"one_header", "two_headers", "one_header_caption", "two_headers_caption"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> chromium = ChromiumPages(name);
    // Without this a missing reference would only show up as a difference in pages. It ends the
    // whole test, so the remaining names are not run.
    ASSERT_FALSE(chromium.empty());
    // The fixture is parsed as it stands, without kStyle, and so brings its own styles.
    const String html =
        FileToStr(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/table/paged/" + name + ".html"));
    Doc = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
    Doc->Parse(html, heDefault, 0);
    // The page size comes from the @page rule, as in Chromium.
    Doc->GeneratePagesForPrint(0, 0, false, 0);
    EXPECT_EQ(PageWords(*Doc), chromium);
  }
}

// These cases hold content that cannot fit on one page, so the test sets limits instead of exact
// pages: paging finishes, the page count stays bounded, and no row is lost.
TEST_F(PagedTableTest, PagingEndsWithEveryRowOnSomePage) {
  // Body rows r1 .. r30 and, where given, one more.
  const struct {
    const char* Name;
    String Body;
    // A word that must also turn up on some page; an empty string skips that check.
    const char* Extra;
  } cases[] = {
      {"a header row taller than a page",
       Table(u"<thead><tr style='height:600px'><th>h1</th></tr></thead>" + Rows(1, 30)), ""},
      {"a row avoiding breaks, taller than a page",
       Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" + Rows(1, 5) +
             Rows(1, 1, "big", " style='height:600px;page-break-inside:avoid'") + Rows(6, 30)),
       "big1"},
      {"a word wider and taller than a page",
       Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" + Rows(1, 5) +
             u"<tr style='height:auto'><td style='font-size:700px;line-height:normal'>W</td></tr>" +
             Rows(6, 30)),
       "W"},
      {"a caption taller than a page", Table(u"<caption style='height:500px'>cap</caption>" + Rows(1, 30)),
       ""},
      {"a caption taller than a page, with a header row",
       Table(u"<caption style='height:500px'>cap</caption><thead>" + Rows(1, 1, "h") + u"</thead>" +
             Rows(1, 30)),
       ""},
      {"a table in a table, both with header rows",
       Table(u"<thead><tr style='height:400px'><th>h1</th></tr></thead><tr><td>" +
             Table(u"<thead><tr style='height:100px'><th>g1</th></tr></thead>" + Rows(1, 30)) +
             u"</td></tr>"),
       ""},
      {"a word taller than a page in a table under a repeated header",
       Table(u"<thead>" + Rows(1, 1, "h") + u"</thead><tr><td>" +
             Table(Rows(1, 5) +
                   u"<tr style='height:auto'><td style='font-size:700px;line-height:normal'>W</td></tr>" +
                   Rows(6, 30)) +
             u"</td></tr>"),
       ""},
      {"a header row taller than a page after content",
       u"<div style='height:300px'>x</div>" +
           Table(u"<thead><tr style='height:600px'><th>h1</th></tr></thead>" + Rows(1, 30)),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> pages = Pages(kStyle + c.Body);
    for (auto& p : pages)
      fprintf(stderr, "  PAGE %s\n", p.c_str());
    EXPECT_TRUE(Doc->Flags.Contains(efCompletelyDrawn)) << "paging gave up before the document ended";
    // The unpaged document's height in pages, plus a page per row and two.
    auto unpaged = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
    // A second document, because Doc has already been paged and its height is wanted here without
    // page breaks.
    unpaged->Parse(kStyle + c.Body, heDefault, 0);
    unpaged->CalcSize(378, 0);
    int32_t rows = 0;
    // Walks the whole document, so the rows of a nested table are added to those of the table
    // around it.
    for (TElement* e = Doc.get(); e; e = e->NextElement())
      if (auto* table = dynamic_cast<TTableElement*>(e)) rows += table->RowCount();
    // A 600-pixel header row and 30 rows of 20 make 1200 pixels, 2.5 pages. With 31 rows counted
    // the limit is 35.5, so 36 pages would fail.
    EXPECT_LE(static_cast<float>(pages.size()),
              (unpaged->OuterRect.Bottom - unpaged->OuterRect.Top) / Doc->PageHeightPixels + rows + 2);
    // Each page gets a blank in front and already ends in one, so labels can be searched with a
    // blank on both sides and "r1" is not found inside "r10". Order and repetition are not
    // checked.
    std::string all;
    for (const std::string& page : pages)
      all += " " + page;
    for (int32_t i = 1; i <= 30; ++i)
      EXPECT_NE(all.find(" " + Label("r", i) + " "), std::string::npos) << Label("r", i);
    if (*c.Extra) {
      EXPECT_NE(all.find(std::string(" ") + c.Extra + " "), std::string::npos) << c.Extra;
    }
  }
}

TEST_F(PagedTableTest, BoxOnlyOnPagesWithRows) {
  // The second page holds nothing of the table: its header stopped repeating there.
  const std::vector<std::string> pages =
      Pages(kStyle + String(u"<div style='height:440px'>x</div>") +
            Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" +
                      Rows(1, 1, "big", " style='height:470px;page-break-inside:avoid'") + Rows(1, 2),
                  " style='background:red;border:2px solid blue'"));
  // Stops the test on a mismatch, since the indexes into records below rely on there being four
  // pages.
  ASSERT_EQ(pages, (std::vector<std::string>{"x h1 ", "", "big1 ", "r1 r2 "}));
  std::vector<int32_t> records;
  THtCanvas& canvas = *Doc->Surface->G;
  for (int32_t i = 0; i < canvas.GetPageCount(); ++i)
    records.push_back(dynamic_cast<THtPageMeta&>(canvas.GetPage(i)).Meta()->Count());
  // Every page fills its own background first; the table's box adds to the pages with its rows.
  EXPECT_EQ(records[1], 1);
  // The page's own fill and one text record for big1 would make two, so a higher count asks for
  // the table's box as well.
  EXPECT_GT(records[2], 2);
}

TEST_F(PagedTableTest, PagesLayOutOnlyTheirOwnRows) {
  // Holds one reading of the counter per new page and a last one after paging, so entry i + 1 less
  // entry i is the work spent on page i.
  std::vector<int64_t> layouts;
  Doc = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
  Doc->OnNewPage = [&](THtDocument*, int32_t) { layouts.push_back(TCountingRow::Layouts); };
  {
    // The registration is global and needed only while Parse creates the rows. The guard puts
    // TTableRow back on leaving the block, even by an exception, so later tests do not get
    // counting rows.
    HtRegisterElementClass(u"tr", &TCountingRow::StaticClass());
    const rtl::TScopeExit restore([] { HtRegisterElementClass(u"tr", &TTableRow::StaticClass()); });
    Doc->Parse(kStyle + Table(u"<thead>" + Rows(1, 1, "h") + u"</thead>" + Rows(1, 10000)), heDefault, 0);
  }
  Doc->GeneratePagesForPrint(kPageWidthMM, kPageHeightMM, false, 0);
  layouts.push_back(TCountingRow::Layouts);
  const std::vector<std::string> pages = PageWords(*Doc);
  // Also keeps layouts[i + 1] in range in the loop below.
  ASSERT_EQ(pages.size() + 1, layouts.size());
  // With 23 rows beside the header, 434 full pages hold 9982 rows, which leaves r9983 to r10000
  // for the last page.
  EXPECT_EQ(pages.back(), "h1 " + Labels("r", 9983, 10000));
  for (size_t i = 0; i < pages.size(); ++i) {
    // Each row holds one word and each word is followed by one blank, so the blanks count the
    // rows, header included. A full page has 24, which allows 26 layouts; laying out the whole
    // table for each page would go far beyond that.
    const auto rowsOnPage = static_cast<int64_t>(std::count(pages[i].begin(), pages[i].end(), ' '));
    EXPECT_LE(layouts[i + 1] - layouts[i], rowsOnPage + 2) << "page " << i + 1;
  }
}

}  // namespace
}  // namespace vexo::tests
