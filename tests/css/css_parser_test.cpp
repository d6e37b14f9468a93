/*
 * Tests the CSS parser from text to sections, mostly with tables that pair a piece of CSS with the
 * expected description. NextSection() is called until it returns false; it leaves the current rule
 * in Section, while imports, the charset and the at-rule texts collect in the parser itself. The
 * tests cover error recovery, source positions, media contexts, and the routine and keyword code
 * that a declaration is bound to. Tests that need a rule's context or the collected data drive a
 * parser directly, and the others use the sheet helpers.
 */
#include "vexo/style/css/css_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <optional>

#include "css_test_util.h"
#include "vexo/style/css/css_value_text.h"

namespace vexo {
namespace {

using csstest::DescribeSheet;
using csstest::ParseSheet;

TEST(CSSParser, RulesSelectorsAndDeclarations) {
  struct Case {
    const char16_t* css;
    const char* sections;
  };
  // In the expected text a trailing "!" marks an important declaration. Tag and property names
  // come out in lower case while values keep theirs, as in "color=Red". An unknown word after "!"
  // stays in the value without its mark, and "!important" without a value leaves no declaration.
  // The end of the text closes an open block.
  const Case cases[] = {
      {u"p{color:red}", "p { color=red }"},
      {u"P , b:hover {COLOR : Red; y : 2 !important}", "p, b:Hover { color=Red y=2! }"},
      // blanks and comments may stand between "!" and "important"
      {u"p{a:red!important;b:red ! important;c:red !IMPORTANT;d:red !x ;e:!important;f:red!/**/important}",
       "p { a=red! b=red! c=red! d=red x f=red! }"},
      {u"p{b:url(x) 'y' #f00 50% 2px f(1,2) [a] / !}", "p { b=x y f00 50% 2px f ( 1 , 2 ) [ a ] / }"},
      {u"/*c*/p/*d*/{/*e*/a/*f*/:/*g*/1/*h*/}", "p { a=1 }"},
      {u"p{a:1", "p { a=1 }"},
      {u"*.x{a:1} > q{a:2}", "*.x { a=1 } q { a=2 }"},
      // a declaration without ":" is skipped token by token; an empty value adds nothing
      {u"p{color red; x:1; y:; z:2}", "p { x=1 z=2 }"},
      // an at-keyword or "{" in a value drops the declaration; a "{...}" block is passed over whole
      {u"p{a:1 @x; b:2}", "p { b=2 }"},
      {u"p{a:{1}; b:2} q{c:3}", "p { b=2 } q { c=3 }"},
      {u"p{a:{{1};}; b:2}", "p { b=2 }"},
      {u"p{{a:1} b:2; c:3}", "p { c=3 }"},
      // a URL, ";" or "}" in a selector, or a selector that cannot be read, drops the whole rule,
      // selectors read before included
      {u"a, b url(x) {c:1} d{e:2}", "d { e=2 }"},
      {u"a; b{c:1} d{e:2}", "d { e=2 }"},
      {u"'x' {a:1} p{b:2}", "p { b=2 }"},
      {u"a:foo, b {c:1} d{e:2}", "d { e=2 }"},
      {u"b, a::foo {c:1} d{e:2}", "d { e=2 }"},
      // stray braces
      {u"} p{a:1}", "p { a=1 }"},
      {u"p{a:1}} q{b:2}", "p { a=1 } q { b=2 }"},
      // blank text gives no section
      {u"", ""},
      {u" \t\r\n ", ""},
      {u"/* only */", ""},
      {u"@keyframes spin{from{a:1}to{a:2}}", "from { a=1 } to { a=2 }"},
      {u"@font-face{font-family:x}@page{margin:0}", "@font-face { font-family=x } @page { margin=0 }"},
      {u"@charset \"utf-8\"; p{a:1}", "p { a=1 }"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeSheet(c.css), c.sections) << rtl::UTF8Encode(c.css);
  }
}

// Brackets are matched: what they hold ends no rule and no declaration, and the prelude or value
// that holds them, or holds a closer without its opener, is dropped whole.
TEST(CSSParser, BracketsHoldWhatWouldEndARule) {
  struct Case {
    const char16_t* css;
    const char* sections;
  };
  // In the first row the brackets swallow both {a:1} and {b:2}, so the prelude runs on to {c:3}.
  // That block is dropped along with it, and reading resumes at "s". In the third row the ";" and
  // "}" inside c's brackets end nothing, so b and e survive around the dropped declarations.
  const Case cases[] = {
      {u"p ( {a:1} q {b:2} ) r {c:3} s{d:4}", "s { d=4 }"},
      {u"] [ }{a:1} ] p{b:2} q{c:3}", "q { c=3 }"},
      {u"p{a:red ] ; b:1; c:(;}) 2; d:[x;y] 3; e:4}", "p { b=1 e=4 }"},
      {u"p{a:url(\"x\") 1; b:f(1) [n]; c:g(url('y')); d:h(2}",
       "p { a=x ) 1 b=f ( 1 ) [ n ] c=g ( y ) ) d=h ( 2 }"},
      // an unknown at-rule's prelude runs to its ";" or block outside brackets; the block is dropped
      {u"@foo ] } ) [;{}] (;}) ';}'; p{a:1}", "p { a=1 }"},
      {u"@foo x {p{a:1} {q{b:2}}} r{c:3}", "r { c=3 }"},
      {u"@supports (display:flex){p{a:1}} @layer x{q{b:2}}", "p { a=1 } q { b=2 }"},
      // inside a block, its "}" ends an at-rule without a ";"
      {u"@media all{@foo x [;{}] ; p{a:1} @import 'x' } q{b:2}", "p { a=1 } q { b=2 }"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeSheet(c.css), c.sections) << rtl::UTF8Encode(c.css);
  }
}

TEST(CSSParser, PositionsOfRulesAndSelectors) {
  // Positions count from 1 and an end position is that of the last character. The first "a" is at
  // 3, "b" at 6, "x" at 9 and the closing brace at 12; the line break is 13, so "c" starts at 14.
  // A block's start is that of its selectors, not of its brace.
  const auto sections = ParseSheet(u"  a, b {x:1}\nc{}");
  ASSERT_EQ(sections.size(), 2u);
  const TCSSSection& first = *sections[0];
  EXPECT_EQ(first.BlockStartPos, 3);
  EXPECT_EQ(first.BlockEndPos, 12);
  EXPECT_EQ(first.Selectors->StartPos, 3);
  EXPECT_EQ(first.Selectors->EndPos, 6);
  EXPECT_EQ(first.Selectors->GetSelector(1)->StartPos, 6);
  // The selector points back at its section, so the section must stay at this address while its
  // selectors are in use.
  EXPECT_EQ(first.Selectors->GetSelector(1)->Section, &first);
  EXPECT_EQ(first.Values[0].Prop.StartPos, 9);
  EXPECT_EQ(sections[1]->BlockStartPos, 14);
  EXPECT_EQ(sections[1]->BlockEndPos, 16);
}

TEST(CSSParser, PrepareValueBindsRoutinesAndCodes) {
  using P = TCSSApplyProc;
  struct Case {
    const char16_t* declaration;
    P proc;
    int32_t code;  // -1: none stored
  };
  // Text decorations add up in either order: underline is 4, line-through 8, both together 12, and
  // words such as "red" or "overline" add 0. An unknown display value loses its routine, whereas
  // an unknown direction keeps the routine and stores the unknown code. For text-align "inherit"
  // gives the left code, but vertical-align has a code of its own for it.
  const Case cases[] = {
      {u"background:red", P::DoApplyBackground, -1},
      {u"color:red", P::DoApplyColor, -1},
      {u"font-family:x", P::DoApplyFontFamily, -1},
      {u"font-size:1px", P::DoApplyFontSize, -1},
      {u"margin-left:1px", P::DoApplyMargins, -1},
      {u"padding:0", P::DoApplyPaddings, -1},
      {u"width:1px", P::DoApplyValue, -1},
      {u"display:inline-block", P::DoApplyDisplay, dsInlineBlock},
      {u"display:LIST-ITEM", P::DoApplyDisplay, dsListItem},
      {u"display:table-header-group", P::DoApplyDisplay, dsTableHeaderGroup},
      {u"display:run-in", P::None, kCSSUnknownKeyword},
      {u"display:flex inline-flex", P::None, kCSSUnknownKeyword},
      {u"display: block !important", P::DoApplyDisplay, dsBlock},
      {u"direction:rtl", P::DoApplyValue, cdRTL},
      {u"direction:up", P::DoApplyValue, kCSSUnknownKeyword},
      {u"draggable:true", P::DoApplyValue, dgTrue},
      {u"text-align:Center", P::DoApplyValue, thCenter},
      {u"text-align:justify", P::DoApplyValue, thJustify},
      {u"text-align:right", P::DoApplyValue, thRightJustify},
      {u"text-align:x-center", P::DoApplyValue, thXCenter},
      {u"text-align:start", P::DoApplyValue, thLeftJustify},
      {u"text-align:inherit", P::DoApplyValue, thLeftJustify},
      {u"text-decoration:underline", P::DoApplyValue, 4},
      {u"text-decoration:line-through", P::DoApplyValue, 8},
      {u"text-decoration:Line-Through underline", P::DoApplyValue, 12},
      {u"text-decoration:underline red line-through", P::DoApplyValue, 12},
      {u"text-decoration:overline", P::DoApplyValue, 0},
      {u"text-transform:uppercase", P::DoApplyValue, cttUpperCase},
      {u"text-transform:small-caps", P::DoApplyValue, kCSSUnknownKeyword},
      {u"text-overflow:ellipsis", P::DoApplyValue, toEllipsis},
      {u"vertical-align:center", P::DoApplyValue, vaMiddle},
      {u"vertical-align:inherit", P::DoApplyValue, kCSSInheritKeyword},
      {u"vertical-align:text-top", P::DoApplyValue, vaTextTop},
      {u"vertical-align:5px", P::DoApplyValue, -1},
      {u"white-space:pre-wrap", P::DoApplyValue, wsPreWrap},
      {u"white-space:nowrap", P::DoApplyValue, wsNowrap},
  };
  for (const Case& c : cases) {
    const auto sections = ParseSheet(String(u"p{") + c.declaration + u"}");
    ASSERT_EQ(sections.size(), 1u);
    // The value is reached by index below, so a declaration that was dropped has to stop the test
    // here.
    ASSERT_EQ(sections[0]->Values.size(), 1u) << rtl::UTF8Encode(c.declaration);
    const TCSSValue& v = sections[0]->Values[0];
    EXPECT_EQ(v.Proc, c.proc) << rtl::UTF8Encode(c.declaration);
    // Rows marked -1 check the routine alone; the lengths among them are looked at again below.
    if (c.code >= 0) {
      EXPECT_EQ(v.Value[0].Code(), c.code) << rtl::UTF8Encode(c.declaration);
      EXPECT_FALSE(v.Value[0].ColorDecoded()) << rtl::UTF8Encode(c.declaration);
    }
  }

  // A length among keywords keeps its number: the keyword step must not write a code over it.
  const struct {
    const char16_t* declaration;
    float number;
  } lengths[] = {{u"vertical-align:5px", 5}, {u"vertical-align:-2.5em", -2.5f}, {u"width:1px", 1}};
  for (const auto& l : lengths) {
    const auto sections = ParseSheet(String(u"p{") + l.declaration + u"}");
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0]->Values.size(), 1u) << rtl::UTF8Encode(l.declaration);
    const TCSSToken& value = sections[0]->Values[0].Value[0];
    EXPECT_EQ(value.CType, ctDimension) << rtl::UTF8Encode(l.declaration);
    // Exact comparison works because 5, -2.5 and 1 have exact binary float values.
    EXPECT_EQ(value.AsFloat(), l.number) << rtl::UTF8Encode(l.declaration);
  }
}

// Each rule named by its selector: "medias min/max/min-device/max-device @context".
std::string DescribeContexts(const String& Css) {
  // The function drives the parser itself because AtIndex is an index into the parser's
  // AtSelectors, and KeyFrameName belongs to the rule just read. Both have to be taken before the
  // next call.
  TCSSParser parser(Css, true);
  std::string out;
  while (parser.NextSection()) {
    const TCSSSection& s = *parser.Section;
    if (s.Selectors->Count() == 0) continue;
    out += out.empty() ? "" : "; ";
    out += csstest::DescribeSelector(s.Selectors->GetSelector(0)) + ":";
    const rtl::TEnumInfo& names = rtl::EnumInfo<TCSSMedia>();
    for (int32_t m = 0; m < names.Count(); ++m) {
      // Media are written in the order of the enumeration, not of the text, so "screen, PRINT"
      // gives "Print Screen". Cutting two characters removes the prefix: cmScreen becomes
      // "Screen".
      if (s.Medias.Contains(static_cast<TCSSMedia>(m))) out += " " + rtl::UTF8Encode(names.Name(m).substr(2));
    }
    // A width of 0 stands for no limit, and the group is left out when the four are 0.
    if (s.MinWidth || s.MaxWidth || s.MinDeviceWidth || s.MaxDeviceWidth) {
      out += " " + std::to_string(s.MinWidth) + "/" + std::to_string(s.MaxWidth) + "/" +
             std::to_string(s.MinDeviceWidth) + "/" + std::to_string(s.MaxDeviceWidth);
    }
    // Index 0 means no at-rule. The stored text has its own "@", hence the doubled "@@media" in
    // the expectations.
    if (s.AtIndex) out += " @" + rtl::UTF8Encode(parser.AtSelectors[s.AtIndex]);
    if (!parser.KeyFrameName.empty()) out += " frames " + rtl::UTF8Encode(parser.KeyFrameName);
  }
  return out;
}

TEST(CSSParser, AtRuleContexts) {
  struct Case {
    const char16_t* css;
    const char* rules;
  };
  // Widths become whole pixels at 96 to the inch and 16 to the em: 40em is 640, 12pt is 16, 2pc is
  // 32, and 10mm is 37.8, rounded to 38. 1e30px is held at 2147483647. The bracketed features do
  // not appear in the stored at-rule text, so "screen and (max-width:600px)" leaves "@media
  // screen". In a comma list the media of the parts are joined, so a part that matches nothing
  // adds Unknown beside Screen.
  const Case cases[] = {
      {u"@media print{a{x:1}} b{x:1}", "a: Print @@media print; b: All"},
      {u"@media only screen and (max-width:600px){a{x:1} b{x:1}}",
       "a: Screen 0/600/0/0 @@media screen; b: Screen 0/600/0/0 @@media screen"},
      {u"@media screen, PRINT{a{x:1}}", "a: Print Screen @@media screen , PRINT"},
      {u"@media (min-width:40em) and (max-device-width:1in){a{x:1}}", "a: All 640/0/0/96 @@media"},
      {u"@media (max-width:12pt) and (min-width:2pc) and (min-device-width:10mm){a{x:1}}",
       "a: All 32/16/38/0 @@media"},
      {u"@media (max-width:2.54cm) and (max-width:2rem){a{x:1}}", "a: All 0/32/0/0 @@media"},
      {u"@media (max-width:1e30px){a{x:1}}", "a: All 0/2147483647/0/0 @@media"},
      {u"@media (max-width:600px{a{x:1}}", "a: All 0/600/0/0 @@media"},  // stored without its ")"
      // "not" negates its medium; with a feature, or "not all", nothing matches
      {u"@media not print{a{x:1}}", "a: Aural Braille Handheld Projection Screen TV @@media not print"},
      {u"@media not all{a{x:1}}", "a: Unknown @@media not all"},
      {u"@media not screen and (color){a{x:1}}", "a: Unknown @@media not screen"},
      // features other than the four widths, and widths in other units, match nothing
      {u"@media (prefers-color-scheme:dark){a{x:1}}", "a: Unknown @@media"},
      {u"@media screen and (orientation:landscape){a{x:1}}", "a: Unknown @@media screen"},
      {u"@media (max-width:50vw){a{x:1}}", "a: Unknown @@media"},
      {u"@media speech{a{x:1}}", "a: Unknown @@media speech"},
      {u"@media screen, (color){a{x:1}}", "a: Screen Unknown @@media screen ,"},
      // a block nested in @media restores the print context at its "}"
      {u"@media print{@supports (display:grid){a{x:1}} b{x:1}} c{x:1}",
       "a: Print @@supports; b: Print @@media print; c: All"},
      {u"@media print{@media (max-width:10px){a{x:1}} b{x:1}} c{x:1}",
       "a: All 0/10/0/0 @@media; b: Print @@media print; c: All"},
      {u"@media print{a{x:1}}} b{x:1}", "a: Print @@media print; b: All"},
      // a statement at-rule opens no block and changes no context
      {u"@media print; a{x:1}", "a: All"},
      {u"@namespace x; a{x:1}", "a: All"},
      {u"@keyframes spin{from{x:1}} a{x:1}", "from: All frames spin; a: All"},
      {u"@media print{@keyframes k{to{x:1}} a{x:1}}",
       "to: Print @@media print frames k; a: Print @@media print"},
      {u"@font-face{x:1} @page x{y:1}", "@font-face: All; @page x: All"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeContexts(c.css), c.rules) << rtl::UTF8Encode(c.css);
  }
}

TEST(CSSParser, ImportsCharsetAndFontFace) {
  TCSSParser parser(
      u"@charset 'utf-8';@import url(a.css) screen, 'print' f(x);@import \"b.css\";"
      u"@font-face{src:x} @page{margin:0}",
      true);
  // The charset and import rules give no section of their own, so the first call already stops at
  // @font-face.
  ASSERT_TRUE(parser.NextSection());
  EXPECT_TRUE(parser.Section->FontFace);
  ASSERT_TRUE(parser.NextSection());
  EXPECT_FALSE(parser.Section->FontFace);
  EXPECT_FALSE(parser.NextSection());
  EXPECT_EQ(parser.Charset, u"utf-8");
  ASSERT_EQ(parser.Imports.size(), 2u);
  EXPECT_EQ(parser.Imports[0].URI.CType, ctURI);
  EXPECT_EQ(parser.Imports[0].URI.Name, u"a.css");
  // The words after an import's address are kept as tokens and not read as media. The comma is
  // left out, and the function's argument follows it as a plain token.
  EXPECT_EQ(csstest::Describe(parser.Imports[0].Media), "ident'screen' string'print' fn'f' ident'x'");
  EXPECT_EQ(parser.Imports[1].URI.Name, u"b.css");
}

// Custom properties and values with var() keep their text as written, to be read once the
// element's custom properties are known.
TEST(CSSParser, CustomPropertiesAndReferencesKeepTheirText) {
  // Five declarations give four values, because --bad holds a block. A custom property keeps the
  // case of its name, and outer blanks, the comment and "!important" are taken off its text while
  // the blanks inside stay. VAR is recognised in capitals too.
  TCSSParser parser(
      u"p{--Main-Color :  rgb( 1, 2 ,3 ) /* c */ !important ; --empty:; margin: 0 VAR( --m , 2px ) ;"
      u" --bad: a {b}; color:red}",
      true);
  ASSERT_TRUE(parser.NextSection());
  const TCSSValues& values = parser.Section->Values;
  ASSERT_EQ(values.size(), 4u);
  struct Expected {
    const char16_t* Name;
    TCSSApplyProc Proc;
    const char16_t* Text;
    bool Important;
  };
  const Expected expected[] = {
      {u"--Main-Color", TCSSApplyProc::CustomProperty, u"rgb( 1, 2 ,3 )", true},
      {u"--empty", TCSSApplyProc::CustomProperty, u"", false},
      {u"margin", TCSSApplyProc::VariableReferences, u"0 VAR( --m , 2px )", false},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(values[i].Name, expected[i].Name);
    EXPECT_EQ(values[i].Proc, expected[i].Proc);
    // The text is held as the name of a single token, not split up, so it can be read again after
    // substitution.
    ASSERT_EQ(values[i].Value.size(), 1u);
    EXPECT_EQ(values[i].Value[0].Name, expected[i].Text);
    EXPECT_EQ(values[i].Important, expected[i].Important);
  }
  EXPECT_EQ(values[3].Name, u"color") << "a block drops the custom property";
  EXPECT_EQ(CSSValuetoString(values[2]), u"margin:0 VAR( --m , 2px );");
  EXPECT_EQ(CSSValuetoString(values[0]), u"--Main-Color:rgb( 1, 2 ,3 )!important;");
}

TEST(CSSParser, ParseDeclarationReadsOneDeclarationOfTheProperty) {
  // The value text is parsed as if it stood after "width:", and the result is empty unless exactly
  // that one declaration comes out.
  const std::optional<TCSSValue> width = CSSParseDeclaration(u"width", u"12px");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->Proc, TCSSApplyProc::DoApplyValue);
  ASSERT_EQ(width->Value.size(), 1u);
  EXPECT_EQ(width->Value[0].MUnit, muPX);
  // Text that would end the declaration and start another, or close the rule and open a new one,
  // must not get through as a width.
  for (const char16_t* text : {u"", u"1px;color:red", u"1px}q{width:2px", u"{1px}"}) {
    SCOPED_TRACE(rtl::UTF8Encode(text));
    EXPECT_FALSE(CSSParseDeclaration(u"width", text));
  }
}

TEST(CSSParser, ParseValueHandsOutEveryToken) {
  TCSSParser parser(u"translate(10, 2px) /*c*/ scale(2) ", true);
  // Blanks, commas and comments between tokens are handed out as tokens of their own, and a
  // function's arguments are nested inside it. The blank at the very end is not in the list.
  EXPECT_EQ(csstest::Describe(parser.ParseValue()),
            "fn'translate' ('(' num'10' ,',' space' ' dim'2px' )')' space' ' comment'c' space' ' fn'scale' "
            "('(' num'2' )')'");
  EXPECT_TRUE(TCSSParser(u"", true).ParseValue().empty());
}

TEST(CSSParser, SectionLeftInPlaceIsFreedByTheNextCall) {
  TCSSParser parser(u"a{x:1} b{y:2}", true);
  ASSERT_TRUE(parser.NextSection());
  // A caller that wants to keep a section has to move it out before this call, since the parser
  // then replaces it with the next rule.
  ASSERT_TRUE(parser.NextSection());  // the first section was never taken
  EXPECT_EQ(csstest::DescribeSection(*parser.Section), "b { y=2 }");
}

}  // namespace
}  // namespace vexo
