/*
 * Holds the CSS text of the built-in style sheet and keeps one parsed copy of it for the whole
 * process. The first call of HTML4StyleSheet parses the text, and later calls return the same
 * pointer until FinalizeStyleSheets deletes the sheet. Both take the same lock before they touch
 * that pointer, so threads that race for the first call still get one sheet. The sheet stays owned
 * here: callers must not delete it, and must be done with it before the finalization runs.
 */
#include "vexo/style/css/css_default_sheet.h"

#include <memory>
#include <mutex>
#include <utility>

#include "core/unit_init.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {

namespace {

// Plain pointers without destructors: the finalization runs after the program's static objects
// are gone.
TCSSStyleSheet* gDefaultStyleSheet = nullptr;

}  // namespace

namespace detail {

// Made by its first use, so it exists before any caller, also one that runs at load time; never
// freed, so that the finalization can still take it.
rtl::TCriticalSection& DefaultStyleSheetLock() {
  // C++ lets one thread initialize a local static while the others wait, so the lock needs no lock
  // of its own.
  static auto* const lock = new rtl::TCriticalSection;
  return *lock;
}

void FinalizeStyleSheets() {
  std::lock_guard lock(DefaultStyleSheetLock());
  // The pointer is cleared as the sheet is taken, so a second finalization deletes null, which
  // does nothing. A later HTML4StyleSheet call would parse a new sheet, which then needs a
  // finalization of its own.
  delete std::exchange(gDefaultStyleSheet, nullptr);
}

}  // namespace detail

TCSSStyleSheet* HTML4StyleSheet() {
  std::lock_guard lock(detail::DefaultStyleSheetLock());
  if (!gDefaultStyleSheet) {
    // Held by a unique_ptr while it is parsed: should Parse throw, the half-read sheet is freed,
    // the shared pointer stays null and the next call starts over.
    auto sheet = std::make_unique<TCSSStyleSheet>();
    sheet->SelectorCounter = 0;
    sheet->Parse(HtDefaultCSS(), 0, false);
    // Stored only after Parse has returned, so the pointer never leads to a partly filled sheet.
    gDefaultStyleSheet = sheet.release();
  }
  // The lock guards the pointer, not the sheet: it is released on return, while callers go on
  // using the sheet they all share.
  return gDefaultStyleSheet;
}

// Declarations stay as they have always been written, unitless numbers and "disk" included:
// documents are laid out against them. "_body" matches no element; "xbody" is a nested body.
const String& HtDefaultCSS() {
  // The order of the rules matters, since of two equally specific ones the later wins.
  // "blockquote" gets its side margins after the shared "margin: 1em 0", which would set them back
  // to 0 if it came last; "fieldset" replaces that same margin further down. More specific rules
  // win wherever they stand: "ul ul ul" beats "ul ul", and "input[type=hidden]" beats the plain
  // "input" rule.
  static const String css =
      uR"css(:link { color: blue; text-decoration: underline }
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, datapacket { display: block }
li { display: list-item }
bdi, [dir] { unicode-bidi: isolate }
bdo { unicode-bidi: bidi-override }
bdo[dir] { unicode-bidi: isolate-override }
body { line-height: normal }
head, style, datalist, meta, link { display: none }
table { display: table; text-indent: 0; border-spacing: 2px; box-sizing: border-box; line-height: normal }
tr { display: table-row }
thead { display: table-row-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
col { display: table-column }
colgroup { display: table-column-group }
td, th { display: table-cell; }
caption { display: block }
th { font-weight: bold; text-align: center }
caption { text-align: center }
_body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .75em 0 }
h3 { font-size: 1.17em; margin: .83em 0 }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1em 0 }
blockquote { margin-left: 40px; margin-right: 40px; }
blockquote[type=cite] { padding-left: 16px; padding-right: 16px; border-left: solid blue thin; margin-left: 0; margin-right: 0; }
td > p:first-child, th > p:first-child { margin-top: 0px }
td > p:last-child, th > p:last-child { margin-bottom: 0px }
h5 { font-size: .83em; margin: 1.5em 0 }
h6 { font-size: .75em; margin: 1.67em 0 }
h1, h2, h3, h4, h5, h6, b, strong { font-weight: bold }
i, cite, em, var, address { font-style: italic }
pre, tt, code, kbd, samp { font-family: monospace }
pre { white-space: pre }
textarea, input, select { display: inline; padding: 1 2 1 2; }
input[type=submit] { padding: 3px 3px; }
input[type=hidden] { display: none }
input[type=radio] { appearance: radio }
big { font-size: 1.17em }
small, sub, sup { font-size: .83em }
sub { vertical-align: sub }
sup { vertical-align: super }
thead, tbody, tfoot,table { vertical-align: middle }
td, th, tr { vertical-align: inherit }
s, strike, del { text-decoration: line-through }
hr { border-top: 1px solid gray; border-bottom: 0.5px solid silver; padding-bottom: -1px; margin-top: 8px; margin-bottom: 8px; }
ol, ul, dir, menu, dd { padding-left: 40px }
ol { list-style-type: decimal }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0 }
ul { list-style-type: disk }
ul ul { list-style-type: circle }
ul ul ul { list-style-type: square }
ol[type=a] { list-style-type: lower-alpha }
u, ins { text-decoration: underline }
option { display: none }
center { text-align: center }
img, image, iframe, svg { display: inline-block }
fieldset { margin: 10px 2px 5px 2px; padding: 0.55em 0.625em 0.75em; border: solid #aaa 1; border-radius: 5; position: relative; }
legend { display: inline-block; position: absolute }
control, video { display: inline-block }
xbody { display: block; }
foreignobject { display: block; white-space: normal }
desc, title { display: none }
table[align=left] { float: left }
table[align=right] { float: right }
img[align=left] { float: left }
img[align=right] { float: right }
nobr { white-space: nowrap }
mark { background: yellow; color: black }
body > p:first-child { margin-top: 0px }
button { display: inline-block; background: linear-gradient(to bottom, #eee, #ccd); border-radius: 3px; padding: 3 6 4 6; margin: 2 5; border: solid silver 1px; }
button:hover { background: linear-gradient(to bottom, #e0eff0, #b0cfef); color: 303030; }
button:active { background: linear-gradient(to bottom, #b0cfef, #e0eff0); }
metadata, defs { display: none }
xtemplate { word-break: break-all; }
table, tr, td, th, thead, tbody, tfoot, colgroup, col { border-color: #818181; }
)css";
  return css;
}

}  // namespace vexo
