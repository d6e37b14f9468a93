// Presentational attributes and class operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "style_page.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_value_text.h"

namespace vexo::tests {
namespace {

// Sets presentational attributes and classes on small hand-built trees and checks what they leave
// on the node. An attribute becomes CSS declarations in the node's virtual self style, and a table
// compares that text exactly. The same text is then parsed as the body of a rule, with a known
// declaration appended, to show that a value can neither add declarations nor swallow the one
// behind it. Other tests follow the text into a computed page, look at style fields written
// directly, and watch the change counter, flags and class hashes that decide whether styles need
// computing again.
struct AttributeRow {
  const char16_t* Tag;
  const char16_t* Name;
  const char16_t* Value;
  const char16_t* Virtual;  // the virtual style text it gives
};

class PresentationalAttribute : public ::testing::TestWithParam<AttributeRow> {};

TEST_P(PresentationalAttribute, GivesItsDeclarations) {
  const AttributeRow& row = GetParam();
  TTestStyledNode root;
  TTestStyledNode* e = root.Add(row.Tag);
  e->SetAttribute(row.Name, row.Value);
  EXPECT_EQ(rtl::UTF8Encode(e->VirtualSelfStyle()), rtl::UTF8Encode(row.Virtual))
      << rtl::UTF8Encode(row.Tag) << " " << rtl::UTF8Encode(row.Name) << "=" << rtl::UTF8Encode(row.Value);
  // The attribute keeps its raw text even where the value is refused and gives no declaration, so
  // a script reading it back sees what was set.
  EXPECT_EQ(e->GetAttribute(row.Name), row.Value);
}

// The last rows fix the font size scale: 1 and 7 give 10px and 48px, while 9 lies off the scale
// and is taken as 9px. A signed size is relative, so +1 gives 18px, and +5 and +2147483647 both
// stop at 48px, the latter without overflowing. Text that is no number gives 10px. Elsewhere an
// empty expectation means either that the tag does not take the attribute, as with leftmargin on a
// div, or that the value was refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, PresentationalAttribute,
    ::testing::Values(
        AttributeRow{u"p", u"align", u"center", u"text-align:xcenter;"},
        AttributeRow{u"p", u"align", u"CENTER", u"text-align:xcenter;"},
        AttributeRow{u"p", u"align", u"right", u"text-align:right;"},
        AttributeRow{u"table", u"align", u"center", u""}, AttributeRow{u"p", u"align", u"", u""},
        AttributeRow{u"td", u"background", u"a b\".png", u"background-image:url(\"a%20b%22.png\");"},
        AttributeRow{u"td", u"background", u"x');}*{display:none",
                     u"background-image:url(\"x%27%29;}*{display:none\");"},
        AttributeRow{u"td", u"bgcolor", u"red", u"background-color:red;"},
        AttributeRow{u"td", u"bgcolor", u"", u""},
        AttributeRow{u"td", u"bgcolor", u"red;}*{display:none", u""},
        AttributeRow{u"td", u"bgcolor", u"red/*", u""}, AttributeRow{u"td", u"bgcolor", u"\"red\"", u""},
        AttributeRow{u"td", u"bgcolor", u"red\t", u""}, AttributeRow{u"td", u"bgcolor", u"url(x", u""},
        AttributeRow{u"td", u"bgcolor", u"rgb(1,2,3)", u"background-color:rgb(1,2,3);"},
        AttributeRow{u"font", u"face", u"A;B", u""}, AttributeRow{u"font", u"face", u"A\x7f", u""},
        AttributeRow{u"font", u"color", u"#f00", u"color:#f00;"},
        AttributeRow{u"div", u"contenteditable", u"true", u"contenteditable:true;"},
        AttributeRow{u"div", u"dir", u"RTL", u"direction:rtl;"},
        AttributeRow{u"font", u"face", u"Arial, Helvetica", u"font-family:'Arial';"},
        AttributeRow{u"font", u"family", u"O'Neil", u"font-family:'O\\'Neil';"},
        AttributeRow{u"td", u"height", u"20", u"height:20;"}, AttributeRow{u"td", u"height", u"auto", u""},
        AttributeRow{u"td", u"width", u"50%", u"width:50%;"},
        AttributeRow{u"body", u"leftmargin", u"4", u"margin-left:4px;"},
        AttributeRow{u"div", u"leftmargin", u"4", u""},
        AttributeRow{u"body", u"marginwidth", u"4", u"margin-left:4px;margin-right:4px;"},
        AttributeRow{u"body", u"marginheight", u"2", u"margin-top:2px;margin-bottom:2px;"},
        AttributeRow{u"body", u"topmargin", u"2", u"margin-top:2px;"},
        AttributeRow{u"body", u"text", u"blue", u"color:blue;"}, AttributeRow{u"p", u"text", u"blue", u""},
        AttributeRow{u"td", u"nowrap", u"", u"white-space:nowrap;"},
        AttributeRow{u"td", u"valign", u"Top", u"vertical-align:top;"},
        AttributeRow{u"td", u"valign", u"textbottom", u"vertical-align:textbottom;"},
        AttributeRow{u"td", u"valign", u"centre", u""},
        AttributeRow{u"textarea", u"wrap", u"soft", u"white-space:pre-wrap;"},
        AttributeRow{u"textarea", u"wrap", u"hard", u""},
        AttributeRow{u"font", u"size", u"+1", u"font-size:18px;"},
        AttributeRow{u"font", u"size", u"7", u"font-size:48px;"},
        AttributeRow{u"font", u"size", u"1", u"font-size:10px;"},
        AttributeRow{u"font", u"size", u"12pt", u"font-size:12px;"},
        AttributeRow{u"font", u"size", u"-1", u"font-size:10px;"},
        AttributeRow{u"font", u"size", u"9", u"font-size:9px;"},
        AttributeRow{u"font", u"size", u"+5", u"font-size:48px;"},
        AttributeRow{u"font", u"size", u"+2147483647", u"font-size:48px;"},
        AttributeRow{u"font", u"size", u"big", u"font-size:10px;"}, AttributeRow{u"p", u"size", u"7", u""}));

// Every row of the table whose value reaches CSS text, with the declarations a value adds.
struct SplicedRow {
  const char16_t* Tag;
  const char16_t* Name;
  // What an accepted value adds: marginwidth sets left and right and so counts 2. A refused value
  // adds 0, which SpliceFault accepts as well.
  int32_t Declarations;
};

// The tag matters as much as the name: on a tag that does not take the attribute nothing is added,
// and the check would pass without testing the value.
constexpr SplicedRow kSplicedRows[] = {
    {u"p", u"align", 1},           {u"td", u"background", 1},       {u"td", u"bgcolor", 1},
    {u"font", u"color", 1},        {u"div", u"contenteditable", 1}, {u"div", u"dir", 1},
    {u"font", u"face", 1},         {u"font", u"family", 1},         {u"td", u"height", 1},
    {u"td", u"width", 1},          {u"body", u"leftmargin", 1},     {u"body", u"marginwidth", 2},
    {u"body", u"marginheight", 2}, {u"body", u"text", 1},           {u"body", u"topmargin", 1},
    {u"td", u"valign", 1},         {u"font", u"size", 1},           {u"td", u"nowrap", 1},
    {u"textarea", u"wrap", 1},
};

// Values that would end the declaration they are spliced into, start a rule, or swallow the
// declarations after them.
constexpr const char16_t* kHostileValues[] = {
    u"1;}*{display:none",
    u"1');}*{display:none;}",
    u"1\");}*{display:none;}",
    u"1}*{display:none",
    u"1{display:none}",
    u"1;display:none",
    u"1\\",
    u"1\\;display:none",
    u"1/*",
    u"1<!--display:none",
    u"url(1",
    u"'1",
    u"\"1",
    u"1\rdisplay:none",
    u"1\ndisplay:none",
    u"1\x01",
    u"@import 1",
    u"1)",
};

// What is wrong with the virtual style of Row's attribute set to Value and a declaration added
// after it, read as the inline rule: it must be one rule with the attribute's declarations or
// none, and the declaration after them intact. Empty when nothing is.
std::string SpliceFault(const SplicedRow& Row, const char16_t* Value) {
  TTestStyledNode root;
  TTestStyledNode* e = root.Add(Row.Tag);
  e->SetAttribute(Row.Name, Value);
  // The sentinel goes in last, so an unclosed string, comment, bracket or escape in the value
  // would run into it.
  e->AddVirtualCSS2(u"z-index", u"3");
  const std::string text = rtl::UTF8Encode(e->VirtualSelfStyle());
  TCSSStyleSheet sheet;
  sheet.Parse(u"*{" + e->VirtualSelfStyle() + u"}");
  // A value whose brace closes the rule early leaves a second section behind.
  if (sheet.Sections().size() != 1) return "not one rule: " + text;
  const TCSSSection& rule = *sheet.Sections().front();
  // The sentinel is taken off the count. The cast comes before the subtraction, so an empty rule
  // gives -1 and is reported instead of wrapping round.
  const auto added = static_cast<int32_t>(rule.Values.size()) - 1;
  if (added != 0 && added != Row.Declarations) return "declarations added: " + text;
  // The count alone could be met by a foreign declaration standing in for an expected one, so the
  // property that the hostile values try to set is looked up by name.
  if (rule.ValuebyName(u"display")) return "a declaration of the value's own: " + text;
  const TCSSValue* after = rule.ValuebyName(u"z-index");
  // A swallowed sentinel can escape the count: one attribute declaration without it also gives 1 -
  // 1 = 0 added. Comparing the text catches a sentinel that survived with a changed value too.
  if (!after || CSSValuetoString(*after) != u"z-index:3;") return "the declaration after it lost: " + text;
  return {};
}

TEST(PresentationalAttributes, HostileValuesStayInsideTheirDeclaration) {
  // Each value is tried on each row, because the rows quote, escape or refuse values differently.
  for (const SplicedRow& row : kSplicedRows)
    for (const char16_t* value : kHostileValues)
      EXPECT_EQ(SpliceFault(row, value), "") << rtl::UTF8Encode(row.Name) << "=" << rtl::UTF8Encode(value);
}

// The image is the attribute's URL, whatever characters it holds.
TEST(PresentationalAttributes, BackgroundKeepsItsUrl) {
  for (const char16_t* url :
       {u"a b.png", u"x.png');}*{display:none;}", u"it's \"(1)\".png", u"c:\\dir\\a.png"}) {
    TTestStyledNode root;
    TTestStyledNode* td = root.Add(u"td");
    td->SetAttribute(u"background", url);
    // Only the text travels from the td to the page, where it becomes the rule for another
    // element. A space written as %20 or a quote as %22 must therefore come back as the original
    // character once the sheet is parsed and applied.
    TStylePage page(u"<div id=c></div>", u"#c{" + td->VirtualSelfStyle() + u"}");
    EXPECT_EQ(rtl::UTF8Encode(page.Style(u"c").Background().Image), rtl::UTF8Encode(url));
  }
}

// Styles naming one family hold one copy of the name; a face given to one element is its own.
TEST(PresentationalAttributes, AFaceChangeLeavesTheStylesThatSharedTheFamily) {
  TStylePage page(u"<div id=a></div><div id=b><span id=c>x</span></div>", u"div{font-family:Tahoma}");
  // Addresses are compared because equal text would not prove sharing. The reference is not read
  // again after the face of a changes.
  const String& shared = page.Style(u"a").FontName.Get();
  EXPECT_EQ(&page.Style(u"b").FontName.Get(), &shared);
  // The span matches no rule of the page's sheet, so it holds the name by inheritance from b,
  // while a and b each got it from the div rule.
  EXPECT_EQ(&page.Style(u"c").FontName.Get(), &shared);
  page.Node(u"a").SetAttribute(u"face", u"Verdana");
  EXPECT_EQ(page.Style(u"a").FontName.Get(), u"Verdana");
  // Writing the new name into the shared copy in place would have changed b and c as well.
  EXPECT_EQ(page.Style(u"b").FontName.Get(), u"Tahoma");
  EXPECT_EQ(page.Style(u"c").FontName.Get(), u"Tahoma");
}

TEST(PresentationalAttributes, WriteStyleFieldsOnlyWhenTheStyleExists) {
  TTestStyledNode root;
  // A node made by Add has a style, so each attribute also lands in a field: j is read as justify,
  // the first family of the list is taken, and a bare number means pixels.
  TTestStyledNode* p = root.Add(u"p");
  p->SetAttribute(u"align", u"j");
  p->SetAttribute(u"face", u"Verdana,Arial");
  p->SetAttribute(u"width", u"120");
  EXPECT_EQ(p->Style().HAlign, thJustify);
  EXPECT_EQ(p->Style().FontName, u"Verdana");
  EXPECT_EQ(p->Style().Width.GetPixels(), 120);

  // This node is built directly and has no style. Setting attributes must not create one, yet the
  // declarations are still collected in the order they were set.
  TTestStyledNode bare;
  bare.SetTag(u"p");
  for (const char16_t* name : {u"align", u"face", u"width", u"height"})
    bare.SetAttribute(name, u"12");
  EXPECT_EQ(bare.BaseStyle(), nullptr);
  EXPECT_EQ(rtl::UTF8Encode(bare.VirtualSelfStyle()), "text-align:12;font-family:'12';width:12;height:12;");
}

TEST(PresentationalAttributes, LaterDeclarationsReplaceEarlierOnes) {
  TTestStyledNode root;
  TTestStyledNode* td = root.Add(u"td");
  td->SetAttribute(u"bgcolor", u"red");
  td->SetAttribute(u"bgcolor", u"blue");
  td->CSS(u"background-color: green");
  // One property keeps one declaration whether it came from an attribute or from CSS text, and
  // text given to CSS keeps its own spacing.
  EXPECT_EQ(rtl::UTF8Encode(td->VirtualSelfStyle()), "background-color: green;");
  // Property names compare ignoring case, whichever way a declaration came.
  td->CSS(u"COLOR: red");
  td->SetAttribute(u"color", u"navy");
  td->SetAttribute(u"width", u"5");
  td->SetAttribute(u"bgcolor", u"white");
  const auto sheet = std::make_unique<TCSSStyleSheet>();
  sheet->Parse(u"*{" + td->VirtualSelfStyle() + u"}");
  int32_t declarations = 0;
  for (const auto& section : sheet->Sections())
    declarations += static_cast<int32_t>(section->Values.size());
  // Background-color, color and width make 3. If COLOR and color were taken for different
  // properties, the count would be 4.
  EXPECT_EQ(declarations, 3) << rtl::UTF8Encode(td->VirtualSelfStyle());
  EXPECT_NE(td->VirtualSelfStyle().find(u"color:navy;"), String::npos);
  EXPECT_NE(td->VirtualSelfStyle().find(u"background-color:white;"), String::npos);
}

TEST(PresentationalAttributes, IdHrefStyleAndClassRows) {
  TTestStyledNode root;
  TTestStyledNode* a = root.Add(u"a");
  a->SetAttribute(u"href", u"x.html");
  a->SetAttribute(u"id", u"main");
  EXPECT_EQ(a->Content(), u"x.html");
  EXPECT_EQ(a->GetAttribute(u"id"), u"main");
  a->AddCSS(u"color:red", false, 0);
  // Taken after AddCSS so that the difference below belongs to the style attribute alone.
  const int32_t changes = a->StyleChangedCount;
  a->SetAttribute(u"style", u"color:blue");
  // New inline text makes the earlier processing stale, so the flag must be off for the text to be
  // read again.
  EXPECT_FALSE(a->Flags.Contains(efSelfStyleProcessed));
  EXPECT_EQ(a->StyleChangedCount, changes + 1);
  a->SetAttribute(u"class", u"One two");
  EXPECT_TRUE(a->Flags.Contains(efMultiClass));
  ASSERT_EQ(a->ClassHashes().size(), 2u);
  // Hashes hold the lower-case word, although the attribute was given as One.
  EXPECT_EQ(a->ClassHashes()[0].s, u"one");
  a->SetAttribute(u"class", u"single");
  EXPECT_TRUE(a->Flags.Contains(efMultiClass)) << "the class row never clears it";
}

TEST(Classes, AddRemoveHasWholeWords) {
  TTestStyledNode root;
  TTestStyledNode* e = root.Add(u"div", u"a bc");
  EXPECT_TRUE(e->HasClass(u"bc"));
  EXPECT_FALSE(e->HasClass(u"b"));
  // HasClass compares case exactly, unlike the lower-cased names kept in the hashes.
  EXPECT_FALSE(e->HasClass(u"BC"));
  int32_t changes = e->StyleChangedCount;
  // Adding a class already present leaves both the text and the change counter alone, which avoids
  // a needless style computation.
  e->AddClass(u"a");
  EXPECT_EQ(e->GetAttribute(u"class"), u"a bc");
  EXPECT_EQ(e->StyleChangedCount, changes);
  e->AddClass(u"d");
  EXPECT_EQ(e->GetAttribute(u"class"), u"a bc d");
  EXPECT_EQ(e->ClassHashes().size(), 3u);
  changes = e->StyleChangedCount;
  // The text b occurs inside bc but is not a word of the list, so nothing is removed and no change
  // is counted.
  e->RemoveClass(u"b");
  EXPECT_EQ(e->StyleChangedCount, changes);
  e->RemoveClass(u"a");
  e->RemoveClass(u"d");
  EXPECT_EQ(e->GetAttribute(u"class"), u"bc");
  // Removing words down to one clears the flag, which setting the class attribute does not do.
  EXPECT_FALSE(e->Flags.Contains(efMultiClass));
  ASSERT_EQ(e->ClassHashes().size(), 1u);
  EXPECT_EQ(e->ClassHashes()[0].s, u"bc");
}

}  // namespace
}  // namespace vexo::tests
