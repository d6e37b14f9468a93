// Presentational attributes: HTML's older attributes turned into declarations of the virtual style.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/node/styled_html_node.h"
#include "vexo/style/values/measure.h"

namespace vexo {

namespace {

// The pixel size of an HTML "size" value: '12pt' is 12, "1" to "7" the seven HTML sizes, "+n" three
// steps above "n" and at most the largest, anything else below 1 the smallest.
int32_t HTMLFontSizePixels(std::u16string_view Size) {
  static constexpr std::array<int32_t, 7> kHtmlSizes{10, 13, 16, 18, 24, 32, 48};
  // The last two characters are cut off as the unit, and the number before them is returned as it
  // stands, bypassing the table of seven sizes: "5pt" gives 5, while a plain "5" gives 24. Text
  // that is no number falls back to 10.
  if (Size.size() > 1 && Size.back() == u't') return rtl::StrToIntDef(Size.substr(0, Size.size() - 2), 10);
  int64_t n = rtl::StrToIntDef(Size, 10);
  // Adding in 64 bits keeps a huge "+n" from overflowing before the cap. "+2" becomes 5 and gives
  // 24 pixels; "+6" would be 9, is held at 7 and gives 48.
  if (!Size.empty() && Size.front() == u'+') n = std::min<int64_t>(n + 3, kHtmlSizes.size());
  if (n < 1) return kHtmlSizes.front();
  if (n <= static_cast<int64_t>(kHtmlSizes.size())) return kHtmlSizes[n - 1];
  // Numbers above seven are taken as pixels, so "20" gives 20.
  return static_cast<int32_t>(n);
}

// Value must not be empty, because its first character is read unchecked; ParseAttribute returns
// early on an empty one. Only that character decides, with 0x20 set so that "Right" and "right"
// agree. Anything unlisted aligns left.
THAlign HAlignOfAttribute(std::u16string_view Value) {
  switch (Value.front() | 0x20) {
    case u'c':
    case u'x':
      return thXCenter;
    case u'j':
      return thJustify;
    case u'r':
      return thRightJustify;
    default:
      return thLeftJustify;
  }
}

}  // namespace

// Stores the raw text first and then derives the style effects from it. ParseAttribute alone does
// not store the attribute under its name.
void TStyledHTMLNode::SetAttribute(const String& Name, const String& Value) {
  SetAttr(Name, Value);
  ParseAttribute(Name, Value);
}

// Values come straight from the markup, so one that fails the plainness test is dropped without
// notice. Callers that go to AddVirtualCSS2 directly pass fixed text, a formatted number or a
// value they have quoted.
void TStyledHTMLNode::AddPresentational(std::u16string_view CSSName, std::u16string_view CSSValue) {
  // No legal value of these attributes holds what would end the declaration.
  if (CSSValueIsPlain(CSSValue)) AddVirtualCSS2(CSSName, CSSValue);
}

// Parses Value into the chosen width or height field when the node already has a style, and
// otherwise into a local that serves only for the auto test. A value that comes out as auto adds
// no declaration.
void TStyledHTMLNode::ParseMeasureAttribute(TMeasure TBaseElementStyle::*Field, std::u16string_view CSSName,
                                            const String& Value) {
  TMeasure parsed;
  TMeasure& target = fStyle ? (*fStyle).*Field : parsed;
  target.Parse(Value);
  if (!target.GetAuto()) AddPresentational(CSSName, Value);
}

void TStyledHTMLNode::ParseAttribute(const String& Param, const String& Value) {
  const bool body = Tag() == u"body";
  if (Param == u"align") {
    // Leaving here on an empty value also protects HAlignOfAttribute, which reads the first
    // character. A table's align attribute is not turned into text alignment.
    if (Tag() == u"table" || Value.empty()) return;
    const THAlign align = HAlignOfAttribute(Value);
    if (fStyle) fStyle->HAlign = align;
    // Centring is written as "xcenter", a keyword separate from the CSS "center", while other
    // values go through as they were written.
    AddPresentational(u"text-align", align == thXCenter ? std::u16string_view(u"xcenter") : Value);
  } else if (Param == u"background") {
    if (!Value.empty()) AddVirtualCSS2(u"background-image", CSSQuotedURL(Value));
  } else if (Param == u"bgcolor") {
    if (!Value.empty()) AddPresentational(u"background-color", Value);
  } else if (Param == u"color") {
    if (!Value.empty()) AddPresentational(u"color", Value);
  } else if (Param == u"class") {
    if (Value.find(u' ') != String::npos) Flags.Include(efMultiClass);
    GetClassesHashes();
    StyleChanged();
  } else if (Param == u"contenteditable") {
    AddPresentational(u"contenteditable", Value);
  } else if (Param == u"dir") {
    if (!Value.empty()) AddPresentational(u"direction", rtl::LowerCase(Value));
  } else if (Param == u"family" || Param == u"face") {
    // Only the first name of a font list is used: "Arial, Helvetica" gives "Arial". Without a
    // comma, find returns npos and substr keeps the whole text.
    const String name = Value.substr(0, Value.find(u','));
    if (fStyle) fStyle->FontName = name;
    // Quotes and backslashes are escaped in the string; nothing else may end it.
    if (!CSSValueHoldsDeclarationEnd(name)) AddVirtualCSS2(u"font-family", CSSQuotedString(name));
  } else if (Param == u"height") {
    ParseMeasureAttribute(&TBaseElementStyle::Height, u"height", Value);
  } else if (Param == u"href") {
    SetContent(Value);
  } else if (Param == u"id") {
    SetId(Value);
  } else if (Param == u"leftmargin") {
    // The value is expected to be a bare number: "10" becomes "10px".
    if (body) AddPresentational(u"margin-left", Value + u"px");
  } else if (Param == u"marginwidth") {
    if (body) AddPresentational(u"margin-left", Value + u"px");
    if (body) AddPresentational(u"margin-right", Value + u"px");
  } else if (Param == u"marginheight") {
    if (body) AddPresentational(u"margin-top", Value + u"px");
    if (body) AddPresentational(u"margin-bottom", Value + u"px");
  } else if (Param == u"nowrap") {
    // The presence of the attribute is enough; its value is not looked at.
    AddVirtualCSS2(u"white-space", u"nowrap");
  } else if (Param == u"size") {
    if (Tag() != u"font") return;
    const int32_t pixels = HTMLFontSizePixels(Value);
    // Sizes of 1 pixel or less add no declaration: "1pt" is ignored, while "1" maps to 10 pixels
    // and is kept.
    if (pixels > 1) AddVirtualCSS2(u"font-size", rtl::IntToStr(pixels) + u"px");
  } else if (Param == u"style") {
    // The flag is cleared before the change is announced, so that the inline style no longer
    // counts as processed.
    Flags.Exclude(efSelfStyleProcessed);
    StyleChanged();
  } else if (Param == u"text") {
    if (body) AddPresentational(u"color", Value);
  } else if (Param == u"topmargin") {
    if (body) AddPresentational(u"margin-top", Value + u"px");
  } else if (Param == u"valign") {
    TVAlign align;
    // IsEnum2 serves here only as a filter for known keywords; the parsed enum value itself is not
    // used.
    if (IsEnum2(u"va", Value, align)) AddPresentational(u"vertical-align", rtl::LowerCase(Value));
  } else if (Param == u"width") {
    ParseMeasureAttribute(&TBaseElementStyle::Width, u"width", Value);
  } else if (Param == u"wrap") {
    if (Value == u"soft") AddVirtualCSS2(u"white-space", u"pre-wrap");
  }
}

}  // namespace vexo
