// The text element of the SVG export canvas.
#include <string_view>

#include "vexo/backends/svg/svg_canvas.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"

namespace vexo {
namespace {

constexpr Char kNoBreakSpace = 0x00A0;

// Name as the text of a single-quoted CSS string. Face names come from the font files a document
// names, so a quote must not end the string and control characters are dropped.
String CSSQuoted(std::u16string_view Name) {
  String quoted;
  quoted.reserve(Name.size());
  for (const Char c : Name) {
    if (c < 0x20) continue;
    if (c == u'\\' || c == u'\'') quoted += u'\\';
    quoted += c;
  }
  return quoted;
}

// The style attribute's value, before it is encoded as an attribute value.
String FontStyle(const THtFont& Font) {
  String style =
      u"font-family: '" + CSSQuoted(Font.RealName) + u"'; font-size: " + HtSVGNumber(Font.Size) + u"pt;";
  if (Font.Style.Contains(hfsBold)) style += u"font-weight: bold;";
  if (Font.Style.Contains(hfsItalic)) style += u"font-style: italic;";
  const bool underline = Font.Style.Contains(hfsUnderline);
  const bool strikeOut = Font.Style.Contains(hfsStrikeOut);
  if (underline && strikeOut)
    style += u"text-decoration: underline line-through;";
  else if (underline)
    style += u"text-decoration: underline;";
  else if (strikeOut)
    style += u"text-decoration: line-through;";
  return style;
}

}  // namespace

void THtCanvasGDISVG::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                                 int32_t ALength, bool /*RTL*/, bool /*Ellipsis*/) {
  String text(HtTextRange(s, AFirstChar, ALength));
  for (Char& c : text)
    if (c == kNoBreakSpace) c = u' ';
  Body().S(u"<text x=\"").F(R.Left).S(u"\" y=\"").F(static_cast<double>(R.Top) + Font.Ascent);
  Buf->S(u"\" fill=\"").Color(Font.Color).S(u"\" style=\"").Encoded(FontStyle(Font), true).S(u"\">");
  Buf->Encoded(text, false).S(u"</text>\r\n");
}

}  // namespace vexo
