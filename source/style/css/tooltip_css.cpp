/*
 * Supplies the stylesheet that turns a data-hint attribute into a hover tooltip, and adds it to
 * the shared HTML 4 default sheet. HtTooltipCSS holds the text and hands out a reference to one
 * string; InitializeHints passes that string to the sheet's parser under the default sheet's lock.
 * The tooltip needs no markup of its own: the :after box is the bubble, with its text taken from
 * the attribute, and the :before box is the arrow, while hint-- classes pick side, colour and
 * behaviour.
 */
#include "vexo/style/css/tooltip_css.h"

#include <mutex>

#include "core/unit_init.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {

// Rules of equal specificity override earlier ones, so the order of the groups matters: base
// bubble and arrow, placement per side, colour variants, then the modifiers.
const String& HtTooltipCSS() {
  // An arrow is an empty box with 6px borders, 12px square, where one coloured side makes the
  // triangle. For .hint--top, bottom: 100% with a -12px margin drops that box by its own height,
  // so its coloured top border hangs from the bubble's lower edge. Hovering moves both boxes by
  // the same 8px, so they stay joined: change one transform and the other must follow. Colour
  // variants recolour the bubble by coming later at equal specificity, but their arrows win by two
  // classes, as in .hint--error.hint--top:before. A new colour needs one bubble rule and four
  // arrow rules.
  static const String css =
      uR"css([data-hint] { position: relative; display: inline-block; }
[data-hint]:before, [data-hint]:after { position: absolute; transform: translate3d(0, 0, 0); opacity: 0; z-index: 1000000; transition: 0.3s ease; transition-delay: 0ms; }
[data-hint]:hover:before, [data-hint]:hover:after, [data-hint]:focus:before, [data-hint]:focus:after { opacity: 1; text-decoration: none !important; }
[data-hint]:hover:before, [data-hint]:hover:after { transition-delay: 100ms; }
[data-hint]:before { content: ''; position: absolute; background: transparent; border: 6px solid transparent; z-index: 1000001; }
[data-hint]:after { content: attr(data-hint); text-decoration: none; background: #383838; color: white; padding: 6px 8px; font-size: 12px; line-height: 12px; white-space: nowrap; }
.hint--top:before { border-top-color: #383838; }
.hint--bottom:before { border-bottom-color: #383838; }
.hint--left:before { border-left-color: #383838; }
.hint--right:before { border-right-color: #383838; }
.hint--top:before { margin-bottom: -12px; }
.hint--top:after { margin-left: -18px; }
.hint--top:before, .hint--top:after { bottom: 100%; left: 50%; }
.hint--top:hover:before, .hint--top:hover:after, .hint--top:focus:before, .hint--top:focus:after { transform: translateY(-8px); }
.hint--bottom:before { margin-top: -12px; }
.hint--bottom:after { margin-left: -18px; }
.hint--bottom:before, .hint--bottom:after { top: 100%; left: 50%; }
.hint--bottom:hover:before, .hint--bottom:hover:after, .hint--bottom:focus:before, .hint--bottom:focus:after { transform: translateY(8px); }
.hint--right:before { margin-left: -12px; margin-bottom: -6px; }
.hint--right:after { margin-bottom: -14px; }
.hint--right:before, .hint--right:after { left: 100%; bottom: 50%; }
.hint--right:hover:before, .hint--right:hover:after, .hint--right:focus:before, .hint--right:focus:after { transform: translateX(8px); }
.hint--left:before { margin-right: -12px; margin-bottom: -6px; }
.hint--left:after { margin-bottom: -14px; }
.hint--left:before, .hint--left:after { right: 100%; bottom: 50%; }
.hint--left:hover:before, .hint--left:hover:after, .hint--left:focus:before, .hint--left:focus:after { transform: translateX(-8px); }
.hint--error:after { background-color: #b34e4d; text-shadow: 0 -1px 0px #592726; }
.hint--error.hint--top:before { border-top-color: #b34e4d; }
.hint--error.hint--bottom:before { border-bottom-color: #b34e4d; }
.hint--error.hint--left:before { border-left-color: #b34e4d; }
.hint--error.hint--right:before { border-right-color: #b34e4d; }
.hint--warning:after { background-color: #c09854; text-shadow: 0 -1px 0px #6c5328; }
.hint--warning.hint--top:before { border-top-color: #c09854; }
.hint--warning.hint--bottom:before { border-bottom-color: #c09854; }
.hint--warning.hint--left:before { border-left-color: #c09854; }
.hint--warning.hint--right:before { border-right-color: #c09854; }
.hint--info:after { background-color: #3986ac; text-shadow: 0 -1px 0px #193b4d; }
.hint--info.hint--top:before { border-top-color: #3986ac; }
.hint--info.hint--bottom:before { border-bottom-color: #3986ac; }
.hint--info.hint--left:before { border-left-color: #3986ac; }
.hint--info.hint--right:before { border-right-color: #3986ac; }
.hint--success:after { background-color: #458746; text-shadow: 0 -1px 0px #1a321a; }
.hint--success.hint--top:before { border-top-color: #458746; }
.hint--success.hint--bottom:before { border-bottom-color: #458746; }
.hint--success.hint--left:before { border-left-color: #458746; }
.hint--success.hint--right:before { border-right-color: #458746; }
.hint--always:after, .hint--always:before { opacity: 1; visibility: visible; }
.hint--always.hint--top:before, .hint--always.hint--top:after { transform: translateY(-8px); }
.hint--always.hint--bottom:before, .hint--always.hint--bottom:after { transform: translateY(8px); }
.hint--always.hint--left:before, .hint--always.hint--left:after { transform: translateX(-8px); }
.hint--always.hint--right:before, .hint--always.hint--right:after { transform: translateX(8px); }
.hint--rounded:after { border-radius: 4px; }
.hint--no-animate:before, .hint--no-animate:after { transition-duration: 0ms; }
.hint--bounce:before, .hint--bounce:after { visibility: visible; transition: opacity 0.3s ease, transform 0.3s cubic-bezier(0.71, 1.7, 0.77, 1.24); }
)css";
  // The string is built once, on the first call, and lives until the program ends, so callers may
  // keep the reference.
  return css;
}

// Inside the default sheet's lock, so that no caller sees the sheet before the rules are in.
void detail::InitializeHints() {
  // Held until the function returns, so it covers both fetching the sheet and parsing into it.
  std::lock_guard lock(DefaultStyleSheetLock());
  // Nothing here records that the rules went in: each call parses the whole text again.
  HTML4StyleSheet()->Parse(HtTooltipCSS(), kCSSWeightBySpecificity, false);
}

}  // namespace vexo
