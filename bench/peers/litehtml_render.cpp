// Draws a page through litehtml into an 800x600 PNG, as the CSS suite draws ours: litehtml's side of
// the suite's figures (tools/css_suite_litehtml.sh runs it over the sample).
//   litehtml_render PAGE OUT.png
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "litehtml_cairo_container.h"
#include "litehtml_page_container.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The CSS 2.1 sample user-agent sheet, the sheet litehtml's hosts give it, with the suite's two
// deliberate choices last: no body margin, no top margin on body's first paragraph.
const char* const kUserAgentSheet = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre { display: block }
li { display: list-item }
head, style, script, title, meta, link { display: none }
table { display: table; border-spacing: 2px }
tr { display: table-row }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
col { display: table-column }
colgroup { display: table-column-group }
td, th { display: table-cell; padding: 1px }
caption { display: table-caption; text-align: center }
th { font-weight: bold; text-align: center }
body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .75em 0 }
h3 { font-size: 1.17em; margin: .83em 0 }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1.12em 0 }
h5 { font-size: .83em; margin: 1.5em 0 }
h6 { font-size: .75em; margin: 1.67em 0 }
h1, h2, h3, h4, h5, h6, b, strong { font-weight: bold }
blockquote { margin-left: 40px; margin-right: 40px }
i, cite, em, var, address { font-style: italic }
pre, tt, code, kbd, samp { font-family: monospace }
pre { white-space: pre }
button, textarea, input, select, img { display: inline-block }
big { font-size: 1.17em }
small, sub, sup { font-size: .83em }
sub { vertical-align: sub }
sup { vertical-align: super }
thead, tbody, tfoot { vertical-align: middle }
td, th, tr { vertical-align: inherit }
s, strike, del { text-decoration: line-through }
hr { border: 1px inset }
ol, ul, dir, menu, dd { margin-left: 40px }
ol { list-style-type: decimal }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0 }
u, ins { text-decoration: underline }
center { text-align: center }
a:link, a:visited { text-decoration: underline; color: #0000ee }
body { margin: 0 }
body > p:first-child { margin-top: 0 }
)css";

// The Cairo container reading the page's linked and imported sheets from the page's folder, with the
// default family a browser has (fontconfig gives both sides the same face for it).
class PageContainer final : public BenchLitehtmlCairoContainer {
 public:
  PageContainer(cairo_t* Cr, std::filesystem::path Folder)
      : BenchLitehtmlCairoContainer(Cr, kWidth, kHeight), fFolder(std::move(Folder)) {}
  const litehtml::tchar_t* get_default_font_name() const override { return "Times New Roman"; }
  void import_css(litehtml::tstring& Text, const litehtml::tstring& Url,
                  litehtml::tstring& BaseUrl) override {
    BenchImportCss(fFolder, Text, Url, BaseUrl);
  }

 private:
  std::filesystem::path fFolder;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PAGE OUT.png\n", argv[0]);
    return 2;
  }
  const std::filesystem::path page = std::filesystem::absolute(argv[1]);
  const std::string html = BenchFileText(page);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  {
    PageContainer container(cr, page.parent_path());
    litehtml::context context;
    context.load_master_stylesheet(kUserAgentSheet);
    const litehtml::document::ptr document =
        litehtml::document::createFromUTF8(html.c_str(), &container, &context);
    document->render(kWidth);
    const litehtml::position clip(0, 0, kWidth, kHeight);
    document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
  }
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(surface, argv[2]);
  cairo_surface_destroy(surface);
  return written == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
