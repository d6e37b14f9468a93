// The print preview page: the pages of a print document shown as images, one or several to a sheet,
// or in one scrolling row.
#include <algorithm>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// Filled by Format with width, height and the two margins, so a literal percent sign has to be
// doubled. The pagex rule takes the same width and height in swapped places, which is what turns a
// page.
constexpr std::u16string_view kPageStyle =
    u"<style> .page {width: %0:dpx; height: %1:dpx; margin: %2:dpx %3:dpx; transition: width 0.3s linear; "
    u"transition: height 0.3s linear;} .pagex {width: %1:dpx; height: %0:dpx; margin: %2:dpx %3:dpx; "
    u"transition: width 0.3s linear; transition: height 0.3s linear;}.pageimage {width: 100%%; display: "
    u"block;  } td {vertical-align: top}  .title {text-align: center; color: #fe9; font-size: 18px; "
    u"font-family: Arial; padding-top: 5px;}  </style><div class=\"title\" id=\"title\"></div>";
constexpr std::u16string_view kOnePage =
    u"<div class=\"page\"><div class=\"pagenum\">%d</div><img id=\"page%d\" class=\"pageimage\" "
    u"src=\"%d\"></div>";
constexpr std::u16string_view kColumnStyle =
    u"<style>body {background: white !important; width: 100%%; height: 100%%; padding: 0px 0px !important;} "
    u"table {border-collapse: collapse}   .scroller {position: absolute; left: 50px; right: 50px; top: 0px; "
    u"overflow-x: hidden; margin: 0px 0px 0px 0px; }.scrollcontainer { background-color: #fff; transition: "
    u"left 0.2s; position: relative; }.scrollpage {position: relative; border-right: solid silver 1px; "
    u"margin: 10 10 10 10; text-align: center; vertical-align: middle;   }.pageimage {width: %0:dpx; height: "
    u"%1:dpx; display: block; transition: width 0.3s linear; transition: height 0.3s linear; }.button "
    u"{display: block; width: 30px; height: 30px; position: fixed; text-align: center; font-size: 24px; "
    u"font-weight: bold; vertical-align: middle; padding-top: 1px; color: #aaa; text-decoration: none; "
    u"opacity: 0.8; border: solid #aaa 1px; border-radius: 50%%; padding: 0 0 0 0; z-index: "
    u"100;}.button:hover {opacity:1; color: #aaf; border-color: aaf;} .button:active {color: blue}</style>";
// Added to the output as it stands, not through Format, so its percent signs are single, unlike
// those in kColumnStyle.
constexpr std::u16string_view kColumnHead =
    u"<a id=\"left\" class=\"button\" style=\"top: 50%; left: 8px;  padding-left:-2px; "
    u"\">&#9668;&nbsp;</a><a id=\"right\" class=\"button\" style=\"right: 8px; top: 50%; "
    u"\">&nbsp;&#9658;</a><div class=\"scroller\"><div id=\"container\" "
    u"class=\"scrollcontainer\"><table><tr>";
constexpr std::u16string_view kColumnPage =
    u"<td><div class=\"scrollpage\"><div class=\"pagenum\">%d</div><img id=\"page%d\" class=\"pageimage\" "
    u"src=\"%d\"></div></td>";
constexpr std::u16string_view kColumnTail = u"</tr></table></div></div>";
constexpr std::u16string_view kCellBorder = u"solid #ea5 1px";

// Null stands for no document, no surface, no canvas or no pages alike, so a caller holding a
// canvas may read page 0 without asking for the count.
const THtCanvas* PagesOf(const THtDocument* PrintDoc) {
  const THtCanvas* pages = PrintDoc && PrintDoc->Surface ? PrintDoc->Surface->G.get() : nullptr;
  return pages && pages->GetPageCount() > 0 ? pages : nullptr;
}

// The share of a sheet one of Count cells takes, as CSS.
String Share(int32_t Count) {
  // Every count other than 1 and 2 gets a third, so a grid can have at most three rows or columns.
  return Count == 1 ? u"100%" : Count == 2 ? u"50%" : u"33.3%";
}

// Sheets of Rows x Columns pages, in row order; the last sheet's cells past the pages stay empty.
String Sheets(int32_t PageCount, int32_t Rows, int32_t Columns) {
  const int32_t perSheet = Rows * Columns;
  String html;
  // The last sheet may be partly filled: 7 pages at 2 x 2 make two sheets, as 1 * 4 < 7 but 2 * 4
  // is not, and the second has one empty cell.
  for (int32_t sheet = 0; sheet * perSheet < PageCount; ++sheet) {
    const String number = rtl::IntToStr(sheet + 1);
    html += u"<div id=\"page" + number + u"\" class=\"page\"><div class=\"pagenum\">" + number + u"</div>";
    html += u"<table style=\"width: 100%; height: 100%; border-collapse: collapse\">";
    for (int32_t row = 0; row < Rows; ++row) {
      html += u"<tr style=\"height: " + Share(Rows) + u"\">";
      for (int32_t column = 0; column < Columns; ++column) {
        String style = u"width: " + Share(Columns) + u";";
        // Lines are drawn only between cells: the last column has no right border and the last row
        // no bottom one, so the sheet gets no outer frame.
        if (column + 1 < Columns) style += u" border-right: " + String(kCellBorder) + u";";
        if (row + 1 < Rows) style += u" border-bottom: " + String(kCellBorder) + u";";
        html += u"<td style=\"" + style + u"\">";
        // On the second sheet of a 2 x 2 layout, row 1, column 0 is 1 * 4 + 1 * 2 + 0 = 6. This
        // 0-based index becomes the image source, while the sheet's id and printed number count
        // from 1.
        const int32_t page = sheet * perSheet + row * Columns + column;
        if (page < PageCount) html += u"<img class=\"pageimage\" src=\"" + rtl::IntToStr(page) + u"\">";
        html += u"</td>";
      }
      html += u"</tr>";
    }
    html += u"</table></div>";
  }
  return html;
}

}  // namespace

// Empty when there is nothing to show. The first page alone sets the size of the whole preview,
// and Zoom is a percentage: a page 800 pixels wide at 50 is shown 400 wide.
String THtDocument::GeneratePrintPreviewTemplate(const THtDocument* PrintDoc, int32_t Zoom, int32_t HPages,
                                                 int32_t VPages, bool ColumnView) {
  const THtCanvas* pages = PagesOf(PrintDoc);
  if (!pages) return String();
  int32_t w = pages->GetPage(0).WidthPx;
  int32_t h = pages->GetPage(0).HeightPx;
  // A sum that serves as the layout's key, not the number of pages on a sheet: 1 + 1 = 2 is one
  // page, 1 + 2 = 3 two pages, 2 + 2 = 4 four pages and 2 + 3 = 5 six pages.
  const int32_t perSheet = HPages + VPages;
  // Sheets of two and six pages lie across the direction of the first page, so their sides are
  // exchanged before scaling.
  if (perSheet == 3 || perSheet == 5) std::swap(w, h);
  const double z = Zoom / 100.0;
  const int64_t width = rtl::SaturatedRound(w * z), height = rtl::SaturatedRound(h * z);
  if (ColumnView) return rtl::Format(kColumnStyle, {width, height}) + GenerateColumnPreview(PrintDoc);

  const int32_t margin = Zoom > 20 ? 15 : 12;
  String html = rtl::Format(kPageStyle, {width, height, margin, margin});
  const int32_t count = pages->GetPageCount();
  switch (perSheet) {
    case 2:
      for (int32_t i = 0; i < count; ++i) {
        // The caption and the id use the 1-based number, the source the 0-based index. The search
        // below includes both quotation marks, so it hits only the class of the outer div, not
        // pagenum, pageimage or an id such as page1.
        String page = rtl::Format(kOnePage, {i + 1, i + 1, i});
        // A page turned by a new page's orientation shows turned.
        if (pages->GetPage(i).WidthMM != PrintDoc->PageWidthMM)
          page.replace(page.find(u"\"page\""), 6, u"\"pagex\"");
        html += page;
      }
      break;
    case 3:
      // Two pages stand one above the other when VPages is 2, otherwise side by side.
      html += VPages == 2 ? Sheets(count, 2, 1) : Sheets(count, 1, 2);
      break;
    case 4:
      html += Sheets(count, 2, 2);
      break;
    case 5:
      // Six pages go in two rows of three when HPages is 3, otherwise in three rows of two.
      html += HPages == 3 ? Sheets(count, 2, 3) : Sheets(count, 3, 2);
      break;
    // Any other sum yields the style and the empty title block without pages.
    default:
      break;
  }
  return html;
}

String THtDocument::GenerateColumnPreview(const THtDocument* PrintDoc) {
  const THtCanvas* pages = PagesOf(PrintDoc);
  String html(kColumnHead);
  // The null test sits in the loop condition, so a document without pages still gets a complete,
  // empty row with its buttons.
  for (int32_t i = 0; pages && i < pages->GetPageCount(); ++i)
    html += rtl::Format(kColumnPage, {i + 1, i + 1, i});
  return html + String(kColumnTail);
}

}  // namespace vexo
