/*
 * Builds the HTML and CSS texts of a colour palette, and of the small edit part that goes with it,
 * out of constant colour tables and rule strings. RowHTML turns one table row into a line of
 * swatches, and the Build functions join those lines with titles, the "Auto" entry and the "Other
 * colors..." entry. The three accessors at the end hold each finished text in a function-local
 * static, so it is built at the first call and handed out by reference from then on.
 */
#include "controls/combo/palette_text.h"

#include <array>

namespace vexo::detail {
namespace {

// An array row given fewer colours than this still compiles and is filled up with null pointers,
// which RowHTML would then append as text, so each row must list all ten.
constexpr size_t kRowLength = 10;
using TPaletteRow = std::array<const char16_t*, kRowLength>;

constexpr std::array<TPaletteRow, 6> kThemeRows{{
    {u"#FFFFFF", u"#000000", u"#EEECE1", u"#1F497D", u"#4F81BD", u"#C0504D", u"#9BBB59", u"#8064A2",
     u"#4BACC6", u"#F79646"},
    {u"#F2F2F2", u"#7F7F7F", u"#DDD9C3", u"#C6D9F0", u"#DBE5F1", u"#F2DCDB", u"#EBF1DD", u"#E5E0EC",
     u"#DBEEF3", u"#FDEADA"},
    {u"#D8D8D8", u"#595959", u"#C4BD97", u"#8DB3E2", u"#B8CCE4", u"#E5B9B7", u"#D7E3BC", u"#CCC1D9",
     u"#B7DDE8", u"#FBD5B5"},
    {u"#BFBFBF", u"#3F3F3F", u"#938953", u"#548DD4", u"#95B3D7", u"#D99694", u"#C3D69B", u"#B2A2C7",
     u"#92CDDC", u"#FAC08F"},
    {u"#A5A5A5", u"#262626", u"#494429", u"#17365D", u"#366092", u"#953734", u"#76923C", u"#5F497A",
     u"#31859B", u"#E36C09"},
    {u"#7F7F7F", u"#0C0C0C", u"#1D1B10", u"#0F243E", u"#244061", u"#632423", u"#4F6128", u"#3F3151",
     u"#205867", u"#974806"},
}};

constexpr TPaletteRow kStandardRow{u"#C00000", u"#FF0000", u"#FFC000", u"#FFFF00", u"#92D050",
                                   u"#00B050", u"#00B0F0", u"#0070C0", u"#002060", u"#7030C0"};

constexpr char16_t kSwatchRule[] =
    u".colors div {float: left; border: solid silver 1px; width: 12px; height: 12px; margin: 0px 2px;}";
constexpr char16_t kEditSwatchRule[] =
    u".colors div {float: left; border: solid silver 1px; width: 12px; height: 12px; margin: -2px 2px 0px "
    u"2px;}";
constexpr char16_t kAutoRule[] =
    u".auto {color: navy; font-size: 13px; font-family: 'Arial'; padding: 3px 3px}";

// All swatches get the same id "c", so the id tells a swatch from "auto" and "other" but not from
// its neighbours; that takes the inline background colour.
String RowHTML(const TPaletteRow& Row) {
  String html = u"<div class=\"colors colors2\">";
  for (const char16_t* color : Row)
    html += String(u"<div id=\"c\" style=\"background-color: ") + color + u"\"></div>";
  return html + u"</div>";
}

// Order matters here: ".colors div" and ".colors2 div" weigh the same in CSS, so the later one
// wins. A palette swatch thus keeps the 2px side margins of the first rule and takes the -1px top
// and bottom margins of the third.
String BuildPaletteCSS() {
  // The hover rule's misspelt width is skipped by CSS, as it always was.
  const std::array<const char16_t*, 7> rules{
      kSwatchRule,
      u".colors div:hover {z-index: 2; border-color: orange; aborder-width: 2px; box-shadow: 0px 0px 2px "
      u"orange; }",
      u".colors2 div {margin-top: -1px; margin-bottom: -1px}",
      u".colors2 {clear: both}",
      u".title {clear: both; background: #dde7ee; color: navy; font-size: 13px; font-family: 'Arial'; "
      u"padding: "
      u"2px 3px; margin: 2px 0px}",
      kAutoRule,
      u".auto:hover {background: linear-gradient(to bottom, #fff6d4, #ffe08c)}",
  };
  String css;
  for (size_t i = 0; i < rules.size(); ++i)
    css += (i == 0 ? String() : String(u" ")) + rules[i] + u"\r\n";
  return css;
}

// The inline 14px size of the "Auto" swatch beats the 12px of the style rule.
String BuildPaletteHTML() {
  String html =
      u"<div class=\"colors auto\" id=\"auto\"><div style=\"width: 14px; height: 14px; background-color: "
      u"black\"></div>Auto</div><div class=\"title\">Theme colors</div>";
  for (const TPaletteRow& row : kThemeRows)
    html += RowHTML(row);
  html += u"<div class=\"title\">Standard colors</div>" + RowHTML(kStandardRow);
  return html +
         u"<br><div class=\"auto colors2\" id=\"other\" style=\"border: solid 1px #eee; border-radius: "
         u"3px\">Other colors...</div>";
}

// Neither rule in the style block contains "background-color", so the first one in the text is the
// swatch's lime. A rule added here with that property would come before it and break the promise
// made in the header.
String BuildColorEditHTML() {
  return String(u"<style>") + kEditSwatchRule + kAutoRule +
         u"</style><div class=\"colors auto\"><div style=\"width: 14px; height: 13px; background-color: "
         u"lime; "
         u"margin-right: 5px;\"></div>Color</div>";
}

}  // namespace

const String& PaletteCSS() {
  static const String css = BuildPaletteCSS();
  return css;
}

const String& PaletteHTML() {
  static const String html = BuildPaletteHTML();
  return html;
}

const String& ColorEditHTML() {
  static const String html = BuildColorEditHTML();
  return html;
}

}  // namespace vexo::detail
