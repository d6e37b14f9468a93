// Declarations applied to computed styles: the property table row by row, the CSS computed values
// it follows, and the departures it keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "style_page.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

using TCheck = std::function<void(TBaseElementStyle& S)>;

// One row of a table test. It is an aggregate filled by position, so a row that needs parent
// declarations must spell out the tag first, even when it is the default "div". The pointers are
// only borrowed: the text has to live until PageFor has built its page from it.
struct TApplyCase {
  const char* Declarations;  // of the element #c
  // Run on the computed style of #c. Tests that build their pages themselves leave it empty ({}),
  // which is fine because only RunCases calls it.
  TCheck Check;
  // A div is a block by default, so rows about the change from inline to block name a span or em
  // instead. "pre", "hr" and "p" are named where the element's own default styling matters.
  const char* Tag = "div";
  const char* ParentDeclarations = "";  // of its parent #p, a div
};

// Decodes the narrow literals of the tables into the library's string type, which is what
// TStylePage and the concatenations with u"" literals take.
String Text(const char* s) {
  return rtl::UTF8Decode(s);
}

// #c inside #p, each with its declarations, computed under a 16 px root.
TStylePage PageFor(const TApplyCase& c) {
  // Copied into a std::string so that the + on the next line joins strings; two bare char pointers
  // cannot be added.
  const std::string tag = c.Tag;
  // The title on #c gives attr(title) something to find. The attribute values stand unquoted,
  // which HTML allows as long as they hold no spaces.
  const std::string html = "<div id=p><" + tag + " id=c title=Tip></" + tag + "></div>";
  // Both texts are pasted raw between the braces, so a row may hold several declarations split by
  // semicolons, but a closing brace in a row would end the rule early. Empty parent declarations
  // give "#p {}", a rule that sets nothing.
  const std::string css = std::string("#p {") + c.ParentDeclarations + "} #c {" + c.Declarations + "}";
  return TStylePage(Text(html.c_str()), Text(css.c_str()));
}

// Builds a new page for each row, so no row sees what another one declared. An ASSERT in a check
// returns from that check's lambda alone, and the rows after it still run.
void RunCases(const std::vector<TApplyCase>& Cases) {
  for (const TApplyCase& c : Cases) {
    // Puts the row's tag and declarations into each failure message. Without it a failure inside
    // ExpectMeasure or a shared check would show only a line number common to many rows.
    SCOPED_TRACE(std::string(c.Tag) + " { " + c.Declarations + " } in { " + c.ParentDeclarations + " }");
    TStylePage page = PageFor(c);
    // The check gets a reference to a style that the page computed, so the page is a local that
    // stays in scope until the check is done.
    c.Check(page.Style(u"c"));
  }
}

// Compares the stored number and its unit, not a resolved pixel size: "3em" must be 3 with muEM,
// whatever the font size is. Use GetPixels or GetFPixels in a check where the resolved length is
// what matters.
void ExpectMeasure(const TMeasure& M, float Value, TMeasureUnit Unit) {
  // An auto measure fails here first, since its number and unit would say nothing. Where auto is
  // the expected outcome the checks test GetAuto directly and do not call this helper.
  EXPECT_FALSE(M.GetAuto());
  // EXPECT_FLOAT_EQ allows the few units of rounding that a value parsed from decimal text, such
  // as 1.2, can be off by.
  EXPECT_FLOAT_EQ(M.fValue, Value);
  EXPECT_EQ(M.fMUnit, Unit);
}

// Many rows declare a property twice, first well and then badly, to show that the bad value leaves
// the earlier one: "line-height: 20px; line-height: -1px" keeps 20px. That is not the rule for all
// properties: "table-layout: fixed; table-layout: sideways" ends as tlAuto, so an unknown word
// there sets the default. Keep both kinds when changing how keywords are read.
TEST(ElementStyleApply, PropertyTableRows) {
  RunCases({
      {"display: inline-block", [](auto& S) { EXPECT_EQ(S.fDisplay, dsInlineBlock); }},
      {"position: absolute", [](auto& S) { EXPECT_EQ(S.fPosition, epAbsolute); }},
      {"POSITION: Fixed", [](auto& S) { EXPECT_EQ(S.fPosition, epFixed); }},
      {"position: running(header)",
       [](auto& S) {
         // running() sets two things: the position and the name between its parentheses. The
         // "size" row further down finds its whole value, "A4 landscape", in the same RunningBlock
         // field, so the two properties overwrite each other on one element.
         EXPECT_EQ(S.fPosition, epRunning);
         EXPECT_EQ(S.RunningBlock, u"header");
       }},
      {"position: sideways", [](auto& S) { EXPECT_EQ(S.fPosition, epStatic); }},
      {"float: left",
       [](auto& S) {
         // A float makes an inline span a block. The two rows after this one set the limits:
         // "float: none" leaves the span inline, and a span declared inline-block stays
         // inline-block when floated.
         EXPECT_EQ(S.Float, fLeft);
         EXPECT_EQ(S.fDisplay, dsBlock);
       },
       "span"},
      {"float: none", [](auto& S) { EXPECT_EQ(S.fDisplay, dsInline); }, "span"},
      {"display: inline-block; float: right", [](auto& S) { EXPECT_EQ(S.fDisplay, dsInlineBlock); }, "span"},
      {"clear: left", [](auto& S) { EXPECT_EQ(S.Clear, TElementClear{ecLeft}); }},
      {"clear: both; clear: sideways",
       [](auto& S) {
         // The parentheses around the braces are needed: the preprocessor splits macro arguments
         // at a comma inside braces, so a set of two members would otherwise arrive as an extra
         // argument. Sets of one member do without them.
         EXPECT_EQ(S.Clear, (TElementClear{ecLeft, ecRight}));
       }},
      {"width: 50%; min-height: 3em; letter-spacing: 2px; word-spacing: -0.5em; left: auto",
       [](auto& S) {
         // Lengths stay in the unit they were written in, and a negative spacing is accepted.
         // Nothing is converted to pixels at this stage for an element's own declarations.
         ExpectMeasure(S.Width, 50, muPercent);
         ExpectMeasure(S.MinHeight, 3, muEM);
         ExpectMeasure(S.LetterSpacing, 2, muPX);
         ExpectMeasure(S.WordSpacing, -0.5f, muEM);
         // For auto only the flag is tested, because no number or unit belongs to it.
         EXPECT_TRUE(S.Left.GetAuto());
       }},
      {"margin: 1px 2px 3px 4px; margin-left: 9px; margin-start: 7px",
       [](auto& S) {
         // The sides are indexed 0 top, 1 right, 2 bottom, 3 left, in the order CSS lists them in
         // a shorthand. The same indices hold for Padding, GetBorder and the edges of a clip
         // rectangle.
         ExpectMeasure(S.Margin[0], 1, muPX);
         ExpectMeasure(S.Margin[1], 2, muPX);
         ExpectMeasure(S.Margin[2], 3, muPX);
         // The longhand replaces the 4px that the shorthand gave this side. "margin-start: 7px"
         // comes last of all and still leaves the 9, so it has no say over the left margin here.
         ExpectMeasure(S.Margin[3], 9, muPX);
       }},
      {"padding: 1px 2px 3px",
       [](auto& S) {
         ExpectMeasure(S.Padding[0], 1, muPX);
         ExpectMeasure(S.Padding[1], 2, muPX);
         ExpectMeasure(S.Padding[2], 3, muPX);
         // With three values the left side repeats the second one, the right side's 2px, and not
         // the 3px of the bottom.
         ExpectMeasure(S.Padding[3], 2, muPX);
       }},
      // border-collapse is inherited, and "inherit" keeps the parent's.
      {"color: red", [](auto& S) { EXPECT_EQ(S.BorderCollapse, bcCollapse); }, "div",
       "border-collapse: collapse"},
      {"border-collapse: inherit", [](auto& S) { EXPECT_EQ(S.BorderCollapse, bcCollapse); }, "div",
       "border-collapse: collapse"},
      {"border-collapse: separate", [](auto& S) { EXPECT_EQ(S.BorderCollapse, bcSeparate); }, "div",
       "border-collapse: collapse"},
      {"border-spacing: 3px 5px",
       [](auto& S) {
         // The first length is the horizontal gap and the second the vertical one. A single length
         // serves both ways, which the "border-spacing: 4px" row of the next test checks on the
         // vertical side.
         ExpectMeasure(S.BorderSpacingX, 3, muPX);
         ExpectMeasure(S.BorderSpacingY, 5, muPX);
       }},
      {"border: 2px dashed red",
       [](auto& S) {
         // The shorthand has to reach all four sides, so the loop covers each index rather than a
         // sample.
         for (int32_t side = 0; side < 4; ++side) {
           EXPECT_EQ(S.GetBorder(side).LineStyle, lsDashed);
           // Colours are held as alpha, red, green, blue from the high byte down, so opaque red is
           // FF FF 00 00.
           EXPECT_EQ(S.GetBorder(side).Color, 0xFFFF0000);
           EXPECT_EQ(S.GetBorder(side).W(), 2);
         }
       }},
      {"border-style: solid; border-width: thin medium; border-left-width: medium; border-top-width: -1px",
       [](auto& S) {
         // Medium is a styled border's own width; a negative width is no width and is passed over.
         EXPECT_EQ(S.GetBorder(0).W(), 1);
         // "thin medium" gives top and bottom 1 and right and left 3. The left side is then set to
         // medium once more, and the top's -1px is ignored, so the top keeps its 1.
         EXPECT_EQ(S.GetBorder(1).W(), 3);
         EXPECT_EQ(S.GetBorder(3).W(), 3);
       }},
      {"outline: 2px dashed red; outline-width: medium; outline-offset: 4px",
       [](auto& S) {
         // The outline is optional and absent until something sets it, so this must be an ASSERT:
         // the lines below dereference it.
         ASSERT_TRUE(S.Outline);
         EXPECT_EQ(S.Outline->Line.LineStyle, lsDashed);
         EXPECT_EQ(S.Outline->Line.Color, 0xFFFF0000);
         // The later "medium" replaces the shorthand's 2px with 3 but leaves its style and colour
         // in place.
         EXPECT_EQ(S.Outline->Line.W(), 3);
         EXPECT_EQ(S.Outline->Offset.GetPixels(), 4);
       }},
      {"outline: red solid 10px; outline: inherit",
       [](auto& S) {
         // The element's own outline is set first so that the parent's has something to replace.
         // Style, colour and width must all change: solid red 10px becomes dotted green 10px. The
         // next row is the counterpart, where a parent without an outline leaves the child with
         // none.
         ASSERT_TRUE(S.Outline);
         EXPECT_EQ(S.Outline->Line.LineStyle, lsDotted);
         EXPECT_EQ(S.Outline->Line.Color, 0xFF008000);
         EXPECT_EQ(S.Outline->Line.W(), 10);
       },
       "div", "outline: green dotted 10px"},
      {"outline: red solid 10px; outline: inherit", [](auto& S) { EXPECT_FALSE(S.Outline); }, "div",
       "color: blue"},
      {"outline: red solid 2px; outline-width: inherit",
       [](auto& S) {
         // A longhand takes only what it names.
         ASSERT_TRUE(S.Outline);
         // Solid, red and 2px differ from the parent's dotted, green and 7px in each part, so a
         // longhand that copied more than the width would show up here.
         EXPECT_EQ(S.Outline->Line.LineStyle, lsSolid);
         EXPECT_EQ(S.Outline->Line.Color, 0xFFFF0000);
         EXPECT_EQ(S.Outline->Line.W(), 7);
       },
       "div", "outline: green dotted 7px"},
      {"outline: red solid 2px; outline-width: inherit; outline-color: inherit",
       [](auto& S) {
         // A parent that draws no line still gives its width, as Chromium has it.
         ASSERT_TRUE(S.Outline);
         EXPECT_EQ(S.Outline->Line.LineStyle, lsSolid);
         // The colour too comes from a parent whose outline style is none. The style stays the
         // child's own solid, since neither longhand names it.
         EXPECT_EQ(S.Outline->Line.Color, 0xFF008000);
         EXPECT_EQ(S.Outline->Line.W(), 20);
       },
       "div", "outline: green none 20px"},
      {"outline-style: double; outline-color: nonsense",
       [](auto& S) {
         // A colour that does not read leaves the text colour to the outline.
         ASSERT_TRUE(S.Outline);
         EXPECT_EQ(S.Outline->Line.LineStyle, lsDouble);
         // The outline keeps a marker here instead of a colour, so the text colour must be put in
         // by whoever reads the outline, not while declarations are applied. Borders differ: the
         // next test finds the text colour already filled in on their sides.
         EXPECT_EQ(S.Outline->Line.Color, kBorderColorUnset);
         // A style without a width gets the medium width, 3, as borders do.
         EXPECT_EQ(S.Outline->Line.W(), 3);
       }},
      {"outline: 5px solid green; outline-style: hidden; outline: 2px hidden red",
       [](auto& S) {
         // Only borders are hidden: an outline that names it is dropped whole.
         ASSERT_TRUE(S.Outline);
         // Two declarations have to fail for this to hold. The longhand must not turn solid into
         // hidden, and the last shorthand must not leave its red or its 2px behind.
         EXPECT_EQ(S.Outline->Line.LineStyle, lsSolid);
         EXPECT_EQ(S.Outline->Line.Color, 0xFF008000);
         EXPECT_EQ(S.Outline->Line.W(), 5);
       }},
      {"border-bottom-style: groove",
       [](auto& S) {
         // Index 2 is the bottom side. It gets the medium width of 3 because only its style was
         // declared.
         EXPECT_EQ(S.GetBorder(2).LineStyle, lsGroove);
         EXPECT_EQ(S.GetBorder(2).W(), 3);
       }},
      {"border-radius: 4px", [](auto& S) { EXPECT_EQ(S.MaxBorderRadius(), 4); }},
      {"box-shadow: 2px 3px 4px red",
       [](auto& S) {
         // Present only once a shadow has been declared. The row after this one shows that "none"
         // removes the object again, so a test for null is enough to find out whether there is
         // one.
         ASSERT_TRUE(S.BoxShadow);
         EXPECT_EQ(S.BoxShadow->HOffset.GetPixels(), 2);
         EXPECT_FALSE(S.NoShadow());
       }},
      {"box-shadow: 2px 3px 4px red; box-shadow: none", [](auto& S) { EXPECT_FALSE(S.BoxShadow); }},
      {"box-reflect: below 2px",
       [](auto& S) {
         // Like the shadow and the outline this is an optional part, so the check must stop here
         // if it was not created.
         ASSERT_TRUE(S.BoxReflect);
         EXPECT_EQ(S.BoxReflect->Position, brBelow);
       }},
      {"clip: rect(5px, auto, 2em, -3px)",
       [](auto& S) {
         // The edges come in the order top, right, bottom, left. Each may be auto or a length,
         // negative ones included, and an em length keeps its unit just as a width does.
         ASSERT_TRUE(S.Clip);
         EXPECT_EQ(S.Clip->Edges[0].GetPixels(), 5);
         EXPECT_TRUE(S.Clip->Edges[1].GetAuto());
         EXPECT_EQ(S.Clip->Edges[2].fMUnit, muEM);
         EXPECT_EQ(S.Clip->Edges[3].GetPixels(), -3);
       }},
      {"clip: rect(1px 2px 3px 0)",
       [](auto& S) {
         ASSERT_TRUE(S.Clip);
         // The sides may be separated by spaces throughout instead of commas. The bare 0 reads as
         // a length, whereas the bare 9 in the next row spoils its rectangle: zero is the one
         // number that needs no unit.
         EXPECT_EQ(S.Clip->Edges[1].GetPixels(), 2);
       }},
      // Rectangles that do not read whole leave the earlier one: too few sides, mixed separators,
      // percentages, bare numbers, an unknown function.
      {"clip: rect(1px, 2px, 3px, 4px); clip: rect(9px, 9px, 9px); clip: rect(9px, 9px 9px, 9px); "
       "clip: rect(9%, 9px, 9px, 9px); clip: rect(9, 9px, 9px, 9px); clip: box(9px, 9px, 9px, 9px)",
       [](auto& S) {
         ASSERT_TRUE(S.Clip);
         // The first and the last edge are compared because the bad rectangles hold only nines. If
         // one of them were taken in part, a 9 would turn up at one end or the other.
         EXPECT_EQ(S.Clip->Edges[0].GetPixels(), 1);
         EXPECT_EQ(S.Clip->Edges[3].GetPixels(), 4);
       }},
      {"clip: rect(1px, 2px, 3px, 4px); clip: auto", [](auto& S) { EXPECT_FALSE(S.Clip); }},
      {"clip: inherit",
       [](auto& S) {
         ASSERT_TRUE(S.Clip);
         // Only the bottom edge of the parent's rectangle is not zero, so finding 7 at index 2
         // shows that the edges were copied in order.
         EXPECT_EQ(S.Clip->Edges[2].GetPixels(), 7);
       },
       "div", "clip: rect(0, 0, 7px, 0)"},
      {"box-sizing: border-box", [](auto& S) { EXPECT_EQ(S.BoxSizing, bsBorderbox); }},
      {"background: red url(a.png) no-repeat",
       [](auto& S) {
         // One shorthand fills three separate fields. The url is kept as the bare text between the
         // parentheses.
         EXPECT_EQ(S.Background().Color, 0xFFFF0000);
         EXPECT_EQ(S.Background().Image, u"a.png");
         EXPECT_EQ(S.Background().BgRepeat, brNoRepeat);
       }},
      {"background: linear-gradient(red, blue); background-color: rgb(0, 128, 0)",
       [](auto& S) {
         EXPECT_EQ(S.Background().Color, 0xFF008000);
         // Setting the colour by its longhand drops the gradient that the earlier shorthand set.
         // In CSS the two properties are independent and the gradient would still be painted over
         // the colour.
         EXPECT_TRUE(S.Background().Gradient.Colors.empty());
       }},
      {"background-image: url(a.png)", [](auto& S) { EXPECT_EQ(S.Background().Image, u"a.png"); }},
      {"background-repeat: repeat-x; background-attachment: fixed",
       [](auto& S) {
         // Two longhands fill the same background object without resetting each other. The row
         // after this one shows that an unreadable value does not create a background at all.
         EXPECT_EQ(S.Background().BgRepeat, brRepeatX);
         EXPECT_EQ(S.Background().Attachment, baFixed);
       }},
      {"background-repeat: sideways", [](auto& S) { EXPECT_FALSE(S.fBackground); }},
      {"background-size: cover", [](auto& S) { EXPECT_EQ(S.Background().BackgroundSize, bsCover); }},
      {"background-size: contain", [](auto& S) { EXPECT_EQ(S.Background().BackgroundSize, bsContain); }},
      {"background-size: 10px 20%",
       [](auto& S) {
         // Two lengths switch the size to bsSize and fill SizeX and SizeY, while the keywords
         // cover and contain are kinds of their own. The units may be mixed, as here in pixels and
         // percent.
         EXPECT_EQ(S.Background().BackgroundSize, bsSize);
         ExpectMeasure(S.Background().SizeX, 10, muPX);
         ExpectMeasure(S.Background().SizeY, 20, muPercent);
       }},
      {"background-position: bottom 10px",
       [](auto& S) {
         // The keyword decides the axis, not its place in the list: "bottom" can only be vertical
         // and becomes 100%, which leaves the 10px for the horizontal position.
         ExpectMeasure(S.Background().PositionY, 100, muPercent);
         ExpectMeasure(S.Background().PositionX, 10, muPX);
       }},
      {"background-position: 10px 20px",
       [](auto& S) {
         // With two plain lengths there is no keyword to go by, and the first one is horizontal.
         ExpectMeasure(S.Background().PositionX, 10, muPX);
         ExpectMeasure(S.Background().PositionY, 20, muPX);
       }},
      {"color: #00f", [](auto& S) { EXPECT_EQ(S.fTextColor, 0xFF0000FF); }},
      {"color: nocolour", [](auto& S) { EXPECT_EQ(S.fTextColor, 0xFFFF0000); }, "div", "color: red"},
      {"color: blue; color: inherit", [](auto& S) { EXPECT_EQ(S.fTextColor, 0xFFFF0000); }, "div",
       "color: red"},
      {"color: blue", [](auto& S) { EXPECT_EQ(S.GetBorder(0).Color, 0xFF0000FF); }, "hr"},
      {"counter-reset: item 3",
       [](auto& S) {
         // Counters are kept on the element, not on the style. The size is asserted because the
         // next line indexes the list. In the row that follows, a reset without a number starts at
         // 0 and the increment adds 1, giving 1.
         ASSERT_EQ(S.fElement->Counters.size(), 1u);
         EXPECT_EQ(S.fElement->Counters[0].Value, 3);
       }},
      {"counter-reset: item; counter-increment: item",
       [](auto& S) { EXPECT_EQ(S.fElement->Counters.at(0).Value, 1); }},
      {"cursor: pointer", [](auto& S) { EXPECT_EQ(S.ElementCursor, ecPointer); }},
      {"contenteditable: true", [](auto& S) { EXPECT_TRUE(S.ContentEditable); }},
      {"direction: rtl; draggable: true",
       [](auto& S) {
         // An rtl direction is set on the element here. That it also passes down to children is
         // checked in the next test.
         EXPECT_EQ(S.Direction, cdRTL);
         EXPECT_EQ(S.Draggable, dgTrue);
       }},
      {"draggable: sideways", [](auto& S) { EXPECT_EQ(S.Draggable, dgFalse); }},
      {"font-size: 2em",
       [](auto& S) {
         // An em in font-size refers to the parent's font size: 2 times 10px is 20px. Both the
         // measure and the integer size derived from it have to agree.
         EXPECT_EQ(S.FontSize.GetPixels(), 20);
         EXPECT_EQ(S.IntFontSize, 20);
       },
       "div", "font-size: 10px"},
      {"font-family: 'Segoe UI', Arial", [](auto& S) { EXPECT_EQ(S.FontName, u"Segoe UI"); }},
      {"font-family: Times New Roman, serif", [](auto& S) { EXPECT_EQ(S.FontName, u"Times New Roman"); }},
      {"font-family: MONOSPACE", [](auto& S) { EXPECT_EQ(S.FontName, u"Courier New"); }},
      {"font-family: inherit", [](auto& S) { EXPECT_EQ(S.FontName, u"Tahoma"); }, "div",
       "font-family: Tahoma"},
      // "inherit" replaces what the default sheet gave pre, as in browsers.
      {"font-family: inherit", [](auto& S) { EXPECT_EQ(S.FontName, u"Tahoma"); }, "pre",
       "font-family: Tahoma"},
      {"font: inherit",
       [](auto& S) {
         // The pre element comes with a font of its own, so each of these values shows that the
         // parent's replaced it. The line height passes down as the number 1.5, not as the 30px it
         // would make at this font size.
         EXPECT_EQ(S.FontName, u"Tahoma");
         EXPECT_EQ(S.IntFontSize, 20);
         EXPECT_TRUE(S.TextStyle.Contains(hfsItalic));
         ExpectMeasure(S.LineHeight, 1.5f, muNone);
       },
       "pre", "font: italic 20px/1.5 Tahoma"},
      {"font-style: italic", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsItalic)); }},
      {"font-style: oblique", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsItalic)); }},
      {"font-style: inherit", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsItalic)); }, "div",
       "font-style: italic"},
      {"font-style: normal", [](auto& S) { EXPECT_FALSE(S.TextStyle.Contains(hfsItalic)); }, "div",
       "font-style: italic"},
      {"flex-direction: column-reverse", [](auto& S) { EXPECT_EQ(S.FlexDirection, fdColumnReverse); }},
      {"flex-flow: wrap-reverse column",
       [](auto& S) {
         // The two words may come in either order, as each can belong to only one of the two
         // properties.
         EXPECT_EQ(S.FlexDirection, fdColumn);
         EXPECT_EQ(S.FlexWrap, fwWrapReverse);
       }},
      {"flex: 2",
       [](auto& S) {
         // A single number is the grow factor. The omitted parts become shrink 1 and basis 0%,
         // with the percent unit, and not the auto that flex-basis has by default.
         EXPECT_EQ(S.FlexGrow, 2);
         EXPECT_EQ(S.FlexShrink, 1);
         ExpectMeasure(S.FlexBasis, 0, muPercent);
       }},
      {"flex: 3 0 40px",
       [](auto& S) {
         EXPECT_EQ(S.FlexGrow, 3);
         // A 0 in second place is the shrink factor, since the basis is given by the 40px after
         // it.
         EXPECT_EQ(S.FlexShrink, 0);
         ExpectMeasure(S.FlexBasis, 40, muPX);
       }},
      {"flex: 1 25%",
       [](auto& S) {
         // The second value carries a unit, so it is the basis and not the shrink factor, which
         // takes its default of 1.
         EXPECT_EQ(S.FlexShrink, 1);
         ExpectMeasure(S.FlexBasis, 25, muPercent);
       }},
      {"writing-mode: vertical-rl", [](auto& S) { EXPECT_EQ(S.WritingMode, wmVerticalRl); }},
      {"", [](auto& S) { EXPECT_EQ(S.WritingMode, wmVerticalLr); }, "div", "writing-mode: vertical-lr"},
      {"writing-mode: vertical-lr; writing-mode: sideways",
       [](auto& S) { EXPECT_EQ(S.WritingMode, wmVerticalLr); }},
      {"aspect-ratio: 16 / 9", [](auto& S) { EXPECT_FLOAT_EQ(S.AspectRatio, 16.0f / 9); }},
      {"aspect-ratio: auto 2", [](auto& S) { EXPECT_FLOAT_EQ(S.AspectRatio, 2); }},
      {"aspect-ratio: 2; aspect-ratio: 0; aspect-ratio: 1 / -1; aspect-ratio: 3 4",
       [](auto& S) { EXPECT_FLOAT_EQ(S.AspectRatio, 2); }},
      {"aspect-ratio: 2; aspect-ratio: auto", [](auto& S) { EXPECT_EQ(S.AspectRatio, 0); }},
      {"contain: paint layout", [](auto& S) { EXPECT_TRUE(S.ContainLayout); }},
      {"contain: strict; contain: paint; contain: layout bogus",
       [](auto& S) { EXPECT_FALSE(S.ContainLayout); }},
      {"contain: content; contain: none size", [](auto& S) { EXPECT_FALSE(S.ContainLayout); }},
      {"contain: size; contain: content", [](auto& S) { EXPECT_TRUE(S.ContainLayout); }},
      {"flex: 2 3 40px; flex: 0 0 4; flex: 1 1 5px 6px",
       [](auto& S) {
         // The first shorthand survives two bad ones. "0 0 4" ends in a bare number that is no
         // length, and "1 1 5px 6px" has one value too many. Neither may leave its grow or shrink
         // behind.
         EXPECT_EQ(S.FlexGrow, 2);
         EXPECT_EQ(S.FlexShrink, 3);
         ExpectMeasure(S.FlexBasis, 40, muPX);
       }},
      {"flex: 2 3 40px; flex: 0 0 0",
       [](auto& S) {
         // The counterpart of the row above: a bare 0 is a valid basis, so this later shorthand
         // does take effect.
         EXPECT_EQ(S.FlexGrow, 0);
         EXPECT_EQ(S.FlexBasis.GetPixels(), 0);
       }},
      {"flex: 2 3; flex: none",
       [](auto& S) {
         // "none" stands for 0 0 auto and "auto", in the next row, for 1 1 auto. The earlier 2 and
         // 3 are there so that a part left unset would show.
         EXPECT_EQ(S.FlexGrow, 0);
         EXPECT_EQ(S.FlexShrink, 0);
         EXPECT_TRUE(S.FlexBasis.GetAuto());
       }},
      {"flex: auto",
       [](auto& S) {
         EXPECT_EQ(S.FlexGrow, 1);
         EXPECT_TRUE(S.FlexBasis.GetAuto());
       }},
      {"flex-basis: 10px; flex-basis: content",
       [](auto& S) {
         // "content" is held as a flag beside an auto basis. The 10px has to go, or a reader that
         // looks only at the measure would still use it.
         EXPECT_TRUE(S.FlexBasisContent);
         EXPECT_TRUE(S.FlexBasis.GetAuto());
       }},
      {"flex-grow: 0.5; flex-shrink: -1; order: -2; order: 1.5",
       [](auto& S) {
         EXPECT_EQ(S.FlexGrow, 0.5f);
         // A negative shrink is rejected and leaves the default of 1. The order takes whole
         // numbers only, negative ones included, so 1.5 leaves the -2.
         EXPECT_EQ(S.FlexShrink, 1);
         EXPECT_EQ(S.Order, -2);
       }},
      {"justify-content: space-between; align-content: space-evenly; align-items: flex-end; "
       "align-self: baseline",
       [](auto& S) {
         // Each of the four properties has a different value here, so a mix-up between their
         // fields could not pass.
         EXPECT_EQ(S.JustifyContent, faSpaceBetween);
         EXPECT_EQ(S.AlignContent, faSpaceEvenly);
         EXPECT_EQ(S.AlignItems, faFlexEnd);
         EXPECT_EQ(S.AlignSelf, faBaseline);
       }},
      {"align-items: last baseline; align-self: safe center; align-content: first baseline",
       [](auto& S) {
         // "last baseline" has a value of its own, while "first baseline" means the same as plain
         // baseline. The word "safe" is accepted before a position and leaves no trace in the
         // result.
         EXPECT_EQ(S.AlignItems, faLastBaseline);
         EXPECT_EQ(S.AlignSelf, faCenter);
         EXPECT_EQ(S.AlignContent, faBaseline);
       }},
      {"line-height: 150%", [](auto& S) { ExpectMeasure(S.LineHeight, 150, muPercent); }},
      {"line-height: 20px; line-height: sideways", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      {"line-height: 20px; line-height: 'x'", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      {"line-height: 20px; line-height: -1px", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      {"line-height: 20px; line-height: -2", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      {"line-height: 20px; line-height: -50%", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      // A number run on into another is no size.
      {"height: 3px; height: 50.1.1%", [](auto& S) { ExpectMeasure(S.Height, 3, muPX); }},
      {"width: 3px; width: 1.5.2px", [](auto& S) { ExpectMeasure(S.Width, 3, muPX); }},
      {"line-height: inherit", [](auto& S) { ExpectMeasure(S.LineHeight, 2, muNone); }, "div",
       "line-height: 2"},
      // Below a parent without a line height (the root's is auto) "inherit" gives "normal".
      {"line-height: 3; line-height: inherit",
       [](auto& S) { EXPECT_TRUE(S.LineHeight.Flags.Contains(mfNormal)); }},
      {"font: inherit", [](auto& S) { EXPECT_TRUE(S.LineHeight.Flags.Contains(mfNormal)); }},
      {"list-style: square inside",
       [](auto& S) {
         // Type and position may come in either order; the next row puts the position first.
         EXPECT_EQ(S.ListStyleType, lstSquare);
         EXPECT_EQ(S.ListStylePosition, lspInside);
       }},
      {"list-style: inside lower-roman", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstLowerRoman); }},
      {"list-style-type: square; list-style-position: outside; list-style-position: inside; "
       "list-style-position: circle",
       [](auto& S) {
         // "circle" is a list type, not a position. The position longhand must therefore ignore
         // it, and it must not reach the type either, which stays square.
         EXPECT_EQ(S.ListStylePosition, lspInside);
         EXPECT_EQ(S.ListStyleType, lstSquare);
       }},
      {"color: red", [](auto& S) { EXPECT_EQ(S.ListStylePosition, lspInside); }, "div",
       "list-style-position: inside"},
      {"list-style-type: upper-roman", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstUpperRoman); }},
      {"list-style-type: lower-armenian", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstLowerArmenian); }},
      {"list-style: georgian", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstGeorgian); }},
      {"list-style-type: disk", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstDisk); }},
      {"list-style-type: disc", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstDisk); }},
      {"overflow: hidden",
       [](auto& S) {
         // One keyword sets both axes.
         EXPECT_EQ(S.OverflowX, eoHidden);
         EXPECT_EQ(S.OverflowY, eoHidden);
       }},
      {"overflow-x: scroll",
       [](auto& S) {
         EXPECT_EQ(S.OverflowX, eoScroll);
         // The other axis stays visible as declared. CSS would compute it to auto beside a
         // scrolling axis, so code that reads one axis must not draw conclusions about the other.
         EXPECT_EQ(S.OverflowY, eoVisible);
       }},
      {"overflow-y: auto", [](auto& S) { EXPECT_EQ(S.OverflowY, eoAuto); }},
      {"page-break-before: always; page-break-after: left; page-break-inside: avoid",
       [](auto& S) {
         // The three properties are given three different values, so that each field is shown to
         // be fed by its own.
         EXPECT_EQ(S.PageBreakBefore, pbAlways);
         EXPECT_EQ(S.PageBreakAfter, pbLeft);
         EXPECT_EQ(S.PageBreakInside, pbAvoid);
       }},
      {"pointer-events: none", [](auto& S) { EXPECT_EQ(S.PointerEvents, peNone); }},
      {"pointer-events: auto", [](auto& S) { EXPECT_EQ(S.PointerEvents, peAuto); }, "div",
       "pointer-events: none"},
      {"resize: both", [](auto& S) { EXPECT_EQ(S.Resize, erBoth); }},
      {"size: A4 landscape", [](auto& S) { EXPECT_EQ(S.RunningBlock, u"A4 landscape"); }},
      {"text-align: right", [](auto& S) { EXPECT_EQ(S.HAlign, thRightJustify); }},
      {"text-decoration: underline line-through",
       [](auto& S) {
         // Decorations are bits in the same set as bold and italic, so two lines can be on at
         // once. line-through is the strike-out bit.
         EXPECT_TRUE(S.TextStyle.Contains(hfsUnderline));
         EXPECT_TRUE(S.TextStyle.Contains(hfsStrikeOut));
       }},
      {"text-decoration: none",
       [](auto& S) {
         // The child begins with the parent's underline and bold, and "none" must remove the line
         // without touching the bold beside it. The longhand is weaker: a later row shows that
         // "text-decoration-line: none" leaves the inherited underline.
         EXPECT_FALSE(S.TextStyle.Contains(hfsUnderline));
         EXPECT_TRUE(S.TextStyle.Contains(hfsBold));
       },
       "div", "text-decoration: underline; font-weight: bold"},
      {"text-decoration-color: blue", [](auto& S) { EXPECT_EQ(S.TextDecorationColor, 0xFF0000FF); }},
      {"text-decoration-line: underline", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsUnderline)); }},
      {"text-decoration-line: none", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsUnderline)); }, "div",
       "text-decoration: underline"},
      {"text-transform: uppercase; text-overflow: ellipsis",
       [](auto& S) {
         EXPECT_EQ(S.TextTransform, cttUpperCase);
         EXPECT_EQ(S.TextOverflow, toEllipsis);
       }},
      {"text-shadow: 1px 1px 2px black", [](auto& S) { EXPECT_FALSE(S.TextShadow->NoShadow()); }},
      {"transform: rotate(45deg) scale(2)", [](auto& S) { EXPECT_EQ(S.Transform->Items.size(), 2u); }},
      {"-moz-transform: rotate(45deg)", [](auto& S) { EXPECT_EQ(S.Transform->Items.size(), 1u); }},
      {"transform-origin: left top",
       [](auto& S) {
         // An origin alone creates the transform object, with no items in it. Code that tests only
         // for the object would therefore take this element as transformed; the item list tells
         // the two apart.
         ExpectMeasure(S.Transform->OriginX, 0, muPercent);
         EXPECT_TRUE(S.Transform->Items.empty());
       }},
      {"table-layout: fixed", [](auto& S) { EXPECT_EQ(S.TableLayout, tlFixed); }},
      {"table-layout: fixed; table-layout: sideways", [](auto& S) { EXPECT_EQ(S.TableLayout, tlAuto); }},
      {"vertical-align: top", [](auto& S) { EXPECT_EQ(S.VAlign, vaTop); }},
      {"vertical-align: center", [](auto& S) { EXPECT_EQ(S.VAlign, vaMiddle); }},
      {"vertical-align: inherit", [](auto& S) { EXPECT_EQ(S.VAlign, vaTextTop); }, "div",
       "vertical-align: text-top"},
      {"vertical-align: top; vertical-align: sideways", [](auto& S) { EXPECT_EQ(S.VAlign, vaTop); }},
      {"visibility: hidden", [](auto& S) { EXPECT_EQ(S.Visibility, cvHidden); }},
      {"visibility: collapse", [](auto& S) { EXPECT_EQ(S.Visibility, cvCollapse); }},
      {"white-space: pre-wrap", [](auto& S) { EXPECT_EQ(S.WhiteSpace, wsPreWrap); }},
      {"word-wrap: break-word", [](auto& S) { EXPECT_EQ(S.WordWrap, wwBreakWord); }},
      {"word-break: break-all", [](auto& S) { EXPECT_EQ(S.WordWrap, wwBreakWord); }},
      {"word-wrap: break-word; word-break: normal", [](auto& S) { EXPECT_EQ(S.WordWrap, wwBreakWord); }},
      {"zoom: 150%", [](auto& S) { EXPECT_FLOAT_EQ(S.Zoom, 1.5f); }},
      {"zoom: 2", [](auto& S) { EXPECT_FLOAT_EQ(S.Zoom, 2); }},
      {"zoom: 2; zoom: big", [](auto& S) { EXPECT_FLOAT_EQ(S.Zoom, 2); }},
      {"opacity: 0.5", [](auto& S) { EXPECT_FLOAT_EQ(S.fOpacity, 0.5f); }},
      {"appearance: button", [](auto& S) { EXPECT_EQ(S.Appearance, caButton); }},
      {"unknown-property: 5px; -webkit-thing: 1", [](auto& S) { EXPECT_EQ(S.fDisplay, dsBlock); }},
  });
}

// What CSS 2.1 and CSS 3 give as computed values for the properties the table follows, and what
// is inherited.
TEST(ElementStyleApply, CssComputedValues) {
  // These rows run like those of the first test but look at values and inheritance as CSS defines
  // them. A few overlap with the table above on purpose, so a change to one property can fail in
  // both places.
  RunCases({
      {"display: none", [](auto& S) { EXPECT_EQ(S.fDisplay, dsNone); }},
      {"display: list-item", [](auto& S) { EXPECT_EQ(S.fDisplay, dsListItem); }},
      {"display: table-cell", [](auto& S) { EXPECT_EQ(S.fDisplay, dsTableCell); }},
      {"display: inline-flex", [](auto& S) { EXPECT_EQ(S.fDisplay, dsInlineFlex); }},
      {"position: relative", [](auto& S) { EXPECT_EQ(S.fPosition, epRelative); }},
      {"float: right", [](auto& S) { EXPECT_EQ(S.fDisplay, dsBlock); }, "em"},
      {"clear: right", [](auto& S) { EXPECT_EQ(S.Clear, TElementClear{ecRight}); }},
      {"clear: inherit", [](auto& S) { EXPECT_EQ(S.Clear, TElementClear{ecLeft}); }, "div", "clear: left"},
      {"margin: 5px",
       [](auto& S) {
         // One value goes to all four sides.
         for (const TMeasure& m : S.Margin)
           ExpectMeasure(m, 5, muPX);
       }},
      {"margin: 1px 2px",
       [](auto& S) {
         // With two values the first is for top and bottom and the second for right and left.
         ExpectMeasure(S.Margin[0], 1, muPX);
         ExpectMeasure(S.Margin[1], 2, muPX);
         ExpectMeasure(S.Margin[2], 1, muPX);
         ExpectMeasure(S.Margin[3], 2, muPX);
       }},
      {"padding: 1px 2px 3px 4px",
       [](auto& S) {
         // The sides are numbered from 0 and the lengths from 1, so side + 1 is the expected pixel
         // count: index 0 has 1px and index 3 has 4px. Four different lengths show any swap of
         // sides.
         for (int32_t side = 0; side < 4; ++side)
           ExpectMeasure(S.Padding[side], static_cast<float>(side + 1), muPX);
       }},
      {"margin: 0 auto",
       [](auto& S) {
         // A bare 0 is stored as zero pixels, not as a number without a unit. Right and left both
         // come from the second value, auto.
         ExpectMeasure(S.Margin[0], 0, muPX);
         EXPECT_TRUE(S.Margin[1].GetAuto());
         EXPECT_TRUE(S.Margin[3].GetAuto());
       }},
      {"font-size: 1.5em", [](auto& S) { EXPECT_EQ(S.IntFontSize, 30); }, "div", "font-size: 20px"},
      {"font-size: 50%", [](auto& S) { EXPECT_EQ(S.IntFontSize, 10); }, "div", "font-size: 20px"},
      {"font-size: 12px", [](auto& S) { EXPECT_EQ(S.IntFontSize, 12); }, "div", "font-size: 20px"},
      {"line-height: 1.5", [](auto& S) { ExpectMeasure(S.LineHeight, 1.5f, muNone); }},
      {"line-height: 20px", [](auto& S) { ExpectMeasure(S.LineHeight, 20, muPX); }},
      {"font-style: italic", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsItalic)); }},
      {"font-weight: bold", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsBold)); }},
      {"font-weight: bolder", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsBold)); }},
      {"font-weight: 700", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsBold)); }},
      {"font-weight: normal", [](auto& S) { EXPECT_FALSE(S.TextStyle.Contains(hfsBold)); }, "div",
       "font-weight: bold"},
      // "inherit" takes the parent's weight, not the normal one.
      {"font-weight: normal; font-weight: inherit",
       [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsBold)); }, "div", "font-weight: bold"},
      {"font-weight: bold; font-weight: inherit",
       [](auto& S) { EXPECT_EQ(S.TextStyle, THtFontStyles{hfsLight}); }, "div", "font-weight: lighter"},
      {"text-align: center", [](auto& S) { EXPECT_EQ(S.HAlign, thCenter); }},
      {"text-align: justify", [](auto& S) { EXPECT_EQ(S.HAlign, thJustify); }},
      {"text-transform: capitalize", [](auto& S) { EXPECT_EQ(S.TextTransform, cttCapitalize); }},
      {"white-space: nowrap", [](auto& S) { EXPECT_EQ(S.WhiteSpace, wsNowrap); }},
      {"white-space: pre-line", [](auto& S) { EXPECT_EQ(S.WhiteSpace, wsPreLine); }},
      {"vertical-align: middle", [](auto& S) { EXPECT_EQ(S.VAlign, vaMiddle); }},
      {"vertical-align: sub", [](auto& S) { EXPECT_EQ(S.VAlign, vaSub); }},
      {"vertical-align: text-bottom", [](auto& S) { EXPECT_EQ(S.VAlign, vaTextBottom); }},
      // A shift by a length or percentage stands on the baseline, whatever came before; a keyword
      // after it drops it, "inherit" takes the parent's.
      {"vertical-align: middle; vertical-align: 20px",
       [](auto& S) {
         // The length replaces the alignment keyword: the 20px is measured from the baseline, so a
         // remaining "middle" would shift the box from the wrong place.
         EXPECT_EQ(S.VAlign, vaBaseLine);
         ExpectMeasure(S.BaselineShift, 20, muPX);
       }},
      {"vertical-align: top; vertical-align: -50%",
       [](auto& S) {
         EXPECT_EQ(S.VAlign, vaBaseLine);
         // The percentage is stored as written, sign included. It is not yet resolved to a length
         // here.
         ExpectMeasure(S.BaselineShift, -50, muPercent);
       }},
      {"vertical-align: 1em; vertical-align: sub",
       [](auto& S) {
         EXPECT_EQ(S.VAlign, vaSub);
         // An auto shift is how the style says that there is none. A reader has to test for it
         // before using the number.
         EXPECT_TRUE(S.BaselineShift.GetAuto());
       }},
      {"vertical-align: inherit", [](auto& S) { ExpectMeasure(S.BaselineShift, 3, muEM); }, "div",
       "vertical-align: 3em"},
      {"visibility: visible", [](auto& S) { EXPECT_EQ(S.Visibility, cvVisible); }, "div", ""},
      {"overflow: scroll",
       [](auto& S) {
         // Both axes are checked because a shorthand that filled only one would look right in half
         // the cases.
         EXPECT_EQ(S.OverflowX, eoScroll);
         EXPECT_EQ(S.OverflowY, eoScroll);
       }},
      {"box-sizing: content-box", [](auto& S) { EXPECT_EQ(S.BoxSizing, bsContentbox); }},
      {"table-layout: auto", [](auto& S) { EXPECT_EQ(S.TableLayout, tlAuto); }},
      {"border-collapse: collapse", [](auto& S) { EXPECT_EQ(S.BorderCollapse, bcCollapse); }},
      {"border-spacing: 4px", [](auto& S) { ExpectMeasure(S.BorderSpacingY, 4, muPX); }},
      {"color: rgb(255, 0, 0)", [](auto& S) { EXPECT_EQ(S.fTextColor, 0xFFFF0000); }},
      {"background-color: rgba(0, 0, 255, 0)", [](auto& S) { EXPECT_EQ(S.Background().Color, 0x000000FFu); }},
      {"list-style-type: lower-alpha", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstLowerAlpha); }},
      {"list-style-type: none", [](auto& S) { EXPECT_EQ(S.ListStyleType, lstNone); }},
      {"text-decoration: underline", [](auto& S) { EXPECT_TRUE(S.TextStyle.Contains(hfsUnderline)); }},
      {"opacity: 0", [](auto& S) { EXPECT_EQ(S.fOpacity, 0); }},
      {"opacity: 1", [](auto& S) { EXPECT_EQ(S.fOpacity, 1); }},
      {"z-index: 3", [](auto& S) { EXPECT_EQ(S.ZIndex - 10, 3); }},
      {"z-index: -2", [](auto& S) { EXPECT_EQ(S.ZIndex - 10, -2); }},
      // A border side without a colour, or with "currentColor", takes the text colour, whichever
      // declaration comes last; a colour that does not read is left out.
      {"border: solid 5px; color: blue",
       [](auto& S) {
         // The colour is declared after the border, so it can only be filled in once all the
         // declarations have been applied. Doing it while the border is read would give black or
         // the parent's colour.
         for (int32_t side = 0; side < 4; ++side)
           EXPECT_EQ(S.GetBorder(side).Color, 0xFF0000FFu);
       }},
      {"border: 6px solid red; border-color: currentColor; color: green",
       [](auto& S) { EXPECT_EQ(S.GetBorder(1).Color, 0xFF008000u); }},
      {"border-left-style: solid; border-left-width: 30px",
       [](auto& S) { EXPECT_EQ(S.GetBorder(3).Color, 0xFFCC6600u); }, "div", "color: #c60"},
      {"border: 4px solid purple; border-top-color: nonsense; border-bottom: 2px solid nonsense",
       [](auto& S) {
         // A bad colour in a longhand changes nothing, so the top stays purple.
         EXPECT_EQ(S.GetBorder(0).Color, 0xFF800080u);
         // A bad colour in a shorthand discards its width and style too: the bottom keeps 4px and
         // does not become 2px.
         EXPECT_EQ(S.GetBorder(2).W(), 4);
       }},
      // A shorthand with a negative width is left out whole.
      {"border: 8px solid green; border: red solid -1px; border-left: -2px dashed blue; outline: 3px solid "
       "green; "
       "outline: -1px dotted red",
       [](auto& S) {
         // The declarations left out differ in scope: one names all sides, the other the left side
         // only. Each side is compared in full so that a width, style or colour that slipped
         // through is seen, and the side number is added to the message.
         for (int32_t side = 0; side < 4; ++side) {
           EXPECT_EQ(S.GetBorder(side).Color, 0xFF008000u) << side;
           EXPECT_EQ(S.GetBorder(side).W(), 8) << side;
           EXPECT_EQ(S.GetBorder(side).LineStyle, lsSolid) << side;
         }
         ASSERT_TRUE(S.Outline);
         // The outline follows the same rule: the dotted red shorthand with -1px leaves solid 3px
         // as it was.
         EXPECT_EQ(S.Outline->Line.LineStyle, lsSolid);
         EXPECT_EQ(S.Outline->Line.W(), 3);
       }},
      // "inherit" on a length takes the parent's computed value: a font-relative one in the
      // parent's pixels, a percentage as a percentage.
      {"margin-left: inherit; padding: inherit; width: inherit; left: inherit; border-top-width: inherit",
       [](auto& S) {
         // The child has no value of its own for any of these, so a wrong one must come from the
         // copying.
         ExpectMeasure(S.Margin[3], 15, muPX);
         // The parent's 2em was computed at its 10px font, so the child gets 20px. Passing it on
         // as 2em would let a child with another font size resolve it differently.
         for (const TMeasure& m : S.Padding)
           ExpectMeasure(m, 20, muPX);
         // Left as a percentage, which is then relative to the child's own containing block.
         ExpectMeasure(S.Width, 50, muPercent);
         ExpectMeasure(S.Left, 3, muPX);
         // This reads the stored Width and not W(): the child declares no border style, and the
         // point is which measure was inherited, not what gets drawn.
         ExpectMeasure(S.GetBorder(0).Width, 7, muPX);
       },
       "div",
       "font-size: 10px; margin-left: 15px; padding: 2em; width: 50%; left: 3px; border-top: solid 7px"},
      // "inherit" on a border part takes the parent's side: its width even where it draws no line,
      // and an inherited line without a width of its own gets medium.
      {"border: 1px dotted red; border-top-color: inherit; border-right-style: inherit; border-bottom: "
       "inherit",
       [](auto& S) {
         // The child has 1px dotted red on all sides and the parent 9px dashed green with a double
         // bottom. The top takes only the colour, the right only the style, the bottom all three
         // parts, and the left, which inherits nothing, stays dotted.
         EXPECT_EQ(S.GetBorder(0).Color, 0xFF008000u);
         EXPECT_EQ(S.GetBorder(1).LineStyle, lsDashed);
         EXPECT_EQ(S.GetBorder(2).LineStyle, lsDouble);
         EXPECT_EQ(S.GetBorder(2).W(), 9);
         EXPECT_EQ(S.GetBorder(3).LineStyle, lsDotted);
       },
       "div", "border: 9px dashed green; border-bottom-style: double"},
      {"border-style: inherit; border-left: solid 4px; border-left-width: inherit",
       [](auto& S) {
         // The top inherits the dashed style, but not the parent's width of 0, because only
         // border-style says "inherit". With no width declared for it the medium 3 applies.
         EXPECT_EQ(S.GetBorder(0).LineStyle, lsDashed);
         EXPECT_EQ(S.GetBorder(0).W(), 3);
         // The parent's left border is hidden and still hands over its 5px, which replaces the 4px
         // of the child's shorthand. In the row after this one a width of 2em arrives as 32, twice
         // the 16px font size.
         EXPECT_EQ(S.GetBorder(3).W(), 5);
       },
       "div", "border: dashed 0; border-left: hidden 5px"},
      {"border-width: inherit; border-style: solid", [](auto& S) { EXPECT_EQ(S.GetBorder(1).W(), 32); },
       "div", "border-width: 2em"},
      {"width: inherit; margin-top: inherit",
       [](auto& S) {
         // The parent declares nothing, so "inherit" brings its initial values: auto for the width
         // and zero pixels for the margin.
         EXPECT_TRUE(S.Width.GetAuto());
         ExpectMeasure(S.Margin[0], 0, muPX);
       }},
      // Inherited: colour, font, line height, white-space, text-indent, letter- and word-spacing (as
      // the lengths they computed to), text-transform, direction and list-style-type.
      {"",
       [](auto& S) {
         // The child has no declarations here, so whatever differs from the defaults has come down
         // from the parent.
         EXPECT_EQ(S.fTextColor, 0xFF008000);
         EXPECT_EQ(S.FontName, u"Courier New");
         EXPECT_EQ(S.IntFontSize, 20);
         EXPECT_TRUE(S.TextStyle.Contains(hfsItalic));
         // The line height comes down as a factor, so a child with another font size would get a
         // line to match it.
         ExpectMeasure(S.LineHeight, 1.5f, muNone);
         EXPECT_EQ(S.WhiteSpace, wsPre);
         EXPECT_EQ(S.TextIndent.GetPixels(), 12);
         // The parent's 0.5em at 20px is 10px, and the child inherits that length rather than the
         // em.
         EXPECT_FLOAT_EQ(S.LetterSpacing.GetFPixels(), 10);
         EXPECT_FLOAT_EQ(S.WordSpacing.GetFPixels(), 4);
         EXPECT_EQ(S.TextTransform, cttLowerCase);
         EXPECT_EQ(S.Direction, cdRTL);
         EXPECT_EQ(S.ListStyleType, lstSquare);
       },
       "div",
       "color: green; font: italic 20px/1.5 monospace; white-space: pre; text-indent: 12px; "
       "letter-spacing: 0.5em; word-spacing: 4px; text-transform: lowercase; direction: rtl; "
       "list-style-type: square"},
      // Not inherited.
      {"",
       [](auto& S) {
         // The child may have no background object or an empty one; both mean that nothing is
         // painted. The null test must come first, since the second half dereferences it.
         EXPECT_FALSE(S.fBackground && S.fBackground->Present());
         // These four properties belong to the parent's own box, so the child must show the
         // initial values even though the parent sets each of them to something else.
         EXPECT_TRUE(S.Width.GetAuto());
         EXPECT_EQ(S.Clear, TElementClear{});
         EXPECT_EQ(S.fPosition, epStatic);
         EXPECT_EQ(S.OverflowX, eoVisible);
       },
       "div", "background: red; width: 10px; clear: both; position: relative; overflow: hidden"},
  });
}

// A list settles on its first family with installed faces, as browsers draw it; a list of none takes
// the default family. Chromium draws each of these in the family expected.
TEST(ElementStyleApply, FontFamilyLists) {
  // The expected names depend on which fonts are installed where the test runs, so a change to the
  // font set can fail these rows without any change to the code. The Ahem row has a parent in
  // Arial and expects Times New Roman: a list with no usable family falls back to the default
  // family, not to the inherited one.
  RunCases({
      {"font-family: Arial, 'Courier New'", [](auto& S) { EXPECT_EQ(S.FontName, u"Arial"); }},
      {"font-family: No Such Family, \"Courier New\", serif",
       [](auto& S) { EXPECT_EQ(S.FontName, u"Courier New"); }},
      {"font-family: 'No Such Family', monospace", [](auto& S) { EXPECT_EQ(S.FontName, u"Courier New"); }},
      {"font-family: No Such Family, Other Missing",
       [](auto& S) { EXPECT_EQ(S.FontName, u"Times New Roman"); }},
      {"font-family: Ahem", [](auto& S) { EXPECT_EQ(S.FontName, u"Times New Roman"); }, "div",
       "font-family: Arial"},
      {"font: 12px No Such Family, bold, serif",
       [](auto& S) {
         // Everything after the size is the family list, so "bold" is the name of a family that is
         // not installed and not a weight. The list goes on to serif, and the style set stays
         // empty.
         EXPECT_EQ(S.FontName, u"Times New Roman");
         EXPECT_EQ(S.TextStyle, THtFontStyles{});
       }},
      {"font: italic 12px/2 'No Such Family', sans-serif",
       [](auto& S) {
         // Missing families are skipped in the shorthand just as in font-family. The italic is a
         // style because it stands before the size.
         EXPECT_EQ(S.FontName, u"Arial");
         EXPECT_EQ(S.TextStyle, THtFontStyles{hfsItalic});
       }},
  });
}

// The generic monospace keeps the platform name but draws with fontconfig's monospace family
// (DejaVu Sans Mono among the pinned fonts), as Chromium draws it; a named family draws as named.
TEST(ElementStyleApply, GenericMonospaceFace) {
  // Makes a check from an expected name and an expected face, since the two can differ. The inner
  // lambda copies the pointers, and the literals they point to live for the whole program.
  const auto face = [](const char16_t* Name, const char16_t* Face) {
    return [=](TBaseElementStyle& S) {
      EXPECT_EQ(S.FontName, Name);
      // The name is what was declared or mapped, while the face is what gets drawn.
      EXPECT_EQ(S.FontFaceName(), Face);
    };
  };
  // "monospace" and 'Courier New' end with the same FontName but different faces, so the name
  // alone cannot tell them apart; the style has to know that the family was generic. That
  // knowledge passes to the span below a monospace parent and is gone again when a child names
  // another family, as in the serif row.
  RunCases({
      {"font-family: monospace", face(u"Courier New", u"DejaVu Sans Mono")},
      {"font: bold 20px monospace", face(u"Courier New", u"DejaVu Sans Mono")},
      {"", face(u"Courier New", u"DejaVu Sans Mono"), "span", "font-family: monospace"},
      {"font-family: 'Courier New'", face(u"Courier New", u"Courier New")},
      {"font-family: serif", face(u"Times New Roman", u"Times New Roman"), "div", "font-family: monospace"},
  });
}

// What the table keeps where CSS says otherwise.
TEST(ElementStyleApply, KeptDepartures) {
  // Other code may rely on these values, so treat a failure here as a change in behaviour. The
  // weight 600 is still not bold, "50%" for opacity is stored as 50 and not 0.5, and z-index -10
  // lands on the stored 0 that auto also gives, because 10 is added to each number. "line-height:
  // normal" is the number 1.2. In "content: 'a' attr(title)" the attribute is not looked up: its
  // text is joined to the string as written.
  RunCases({
      {"font-weight: 600", [](auto& S) { EXPECT_FALSE(S.TextStyle.Contains(hfsBold)); }},
      {"font-family: sans-serif", [](auto& S) { EXPECT_EQ(S.FontName, u"Arial"); }},
      {"opacity: 50%", [](auto& S) { EXPECT_EQ(S.fOpacity, 50); }},
      {"z-index: -10", [](auto& S) { EXPECT_EQ(S.ZIndex, 0); }},
      {"text-decoration-line: line-through",
       [](auto& S) { EXPECT_FALSE(S.TextStyle.Contains(hfsStrikeOut)); }},
      {"word-break: keep-all", [](auto& S) { EXPECT_EQ(S.WordWrap, wwNormal); }},
      {"line-height: normal", [](auto& S) { ExpectMeasure(S.LineHeight, 1.2f, muNone); }},
      {"display: inline-block; float: left", [](auto& S) { EXPECT_EQ(S.fDisplay, dsInlineBlock); }},
      {"content: 'a' attr(title)", [](auto& S) { EXPECT_EQ(S.fElement->Content(), u"aattr(title)"); }},
  });
}

// A comma list makes one layer per item, the first on top; only the bottom one holds the colour,
// and a shorter longhand list repeats over the layers.
TEST(ElementStyleApply, BackgroundLayers) {
  // Layer(0) is the one painted on top. The order of declarations matters less than in other
  // tests, since longhands also apply to layers that are created after them.
  RunCases({
      {"background: url(a.png) no-repeat, linear-gradient(rgba(0, 0, 0, 0.5), red), #ff0",
       [](auto& S) {
         const TElementBackground& B = S.Background();
         // The count is asserted because the lines below ask for layers by index.
         ASSERT_EQ(B.LayerCount(), 3);
         EXPECT_EQ(B.Layer(0).Image, u"a.png");
         EXPECT_EQ(B.Layer(0).BgRepeat, brNoRepeat);
         EXPECT_EQ(B.Layer(1).Gradient.Colors.size(), 2u) << "the commas inside rgba() separate no layers";
         // The last item is only a colour, and it still counts as a layer, without a gradient.
         EXPECT_EQ(B.Layer(2).Gradient.Colors.size(), 0u);
         EXPECT_EQ(B.Layer(0).Color, kBackgroundColorUnset);
         // The colour is read from the background itself, and "#ff0" doubles its digits to FFFF00.
         // The layer on top holds the unset marker, so that the colour is not painted over the
         // layers below it.
         EXPECT_EQ(B.Color, 0xFFFFFF00);
       }},
      {"background-image: url(a.png), url(b.png), url(c.png); background-repeat: no-repeat, repeat-x; "
       "background-position: 1px 2px, 3px 4px",
       [](auto& S) {
         const TElementBackground& B = S.Background();
         // The images decide how many layers there are; the lists for repeat and position have
         // only two entries.
         ASSERT_EQ(B.LayerCount(), 3);
         EXPECT_EQ(B.Layer(2).Image, u"c.png");
         EXPECT_EQ(B.Layer(1).BgRepeat, brRepeatX);
         // Layer 2 goes back to the first entry of the shorter list: index 2 modulo 2 is 0, hence
         // no-repeat. Layer 1 has the second entry, repeat-x.
         EXPECT_EQ(B.Layer(2).BgRepeat, brNoRepeat);
         ExpectMeasure(B.Layer(1).PositionY, 4, muPX);
         // The positions repeat in the same way, each pair as a unit: layer 1 has 3px 4px and
         // layer 2 is back at 1px 2px.
         ExpectMeasure(B.Layer(2).PositionX, 1, muPX);
       }},
      {"background-repeat: repeat-y; background-image: url(a.png), url(b.png)",
       [](auto& S) {
         // The repeat is declared before there is any image, so it has to be remembered and given
         // to the layers that the image list creates later.
         EXPECT_EQ(S.Background().Layer(0).BgRepeat, brRepeatY) << "a new layer takes the list";
       }},
      {"background: url(a.png), url(b.png); background: red",
       [](auto& S) { EXPECT_EQ(S.Background().LayerCount(), 1); }},
      {"background-image: url(a.png), url(b.png); background-image: none",
       [](auto& S) {
         // One layer remains even when nothing is left to paint, so a count of 1 does not mean
         // that there is an image. Present() is the question to ask.
         EXPECT_EQ(S.Background().LayerCount(), 1);
         EXPECT_FALSE(S.Background().Present());
       }},
  });
}

// Later rules undo earlier ones, as a reset sheet or a lost :hover needs.
TEST(ElementStyleApply, NoneUndoesAnEarlierRule) {
  // After an image, "none" leaves a background object whose image or gradient is empty. With
  // nothing before it, as in the last row, no object is made, so readers have to expect both
  // forms.
  RunCases({
      {"clear: both; clear: none", [](auto& S) { EXPECT_EQ(S.Clear, TElementClear{}); }},
      {"background-image: url(a.png); background-image: none",
       [](auto& S) { EXPECT_TRUE(S.Background().Image.empty()); }},
      {"background-image: linear-gradient(red, blue); background-image: none",
       [](auto& S) { EXPECT_TRUE(S.Background().Gradient.Colors.empty()); }},
      {"background-image: none", [](auto& S) { EXPECT_FALSE(S.fBackground); }},
  });
}

// The numbers probe the edges of the ranges: 299 is ultra-light, 300 to 399 is light, 400 to 600
// sets no bit, and 601 is bold. A word that is no weight, "heavy", sets nothing.
TEST(ElementStyleApply, FontWeights) {
  const struct {
    const char* Weight;
    // The three bits expected in the style, at most one of them in each row.
    bool Bold, Light, UltraLight;
  } cases[] = {
      {"299", false, false, true},     {"300", false, true, false},     {"399", false, true, false},
      {"400", false, false, false},    {"600", false, false, false},    {"601", true, false, false},
      {"100", false, false, true},     {"350", false, true, false},     {"bolder", true, false, false},
      {"lighter", false, true, false}, {"normal", false, false, false}, {"heavy", false, false, false},
  };
  for (const auto& c : cases) {
    // The temporary string lives until the end of this statement. That is long enough, because
    // PageFor joins the text into its own string before returning; the case must not be stored for
    // later.
    TStylePage page = PageFor({(std::string("font-weight: ") + c.Weight).c_str(), {}});
    const THtFontStyles style = page.Style(u"c").TextStyle;
    // These checks do not go through RunCases and so have no trace, which is why the weight is
    // added to each message.
    EXPECT_EQ(style.Contains(hfsBold), c.Bold) << c.Weight;
    EXPECT_EQ(style.Contains(hfsLight), c.Light) << c.Weight;
    EXPECT_EQ(style.Contains(hfsUltraLight), c.UltraLight) << c.Weight;
  }
  // Light bits stay once set: the weight adds bold beside them.
  RunCases({{"font-weight: lighter; font-weight: bold", [](auto& S) {
               // So a later "bold" does not clear the light bit of an earlier rule, and code that
               // picks a face may find both set and has to decide between them.
               EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsBold, hfsLight}));
             }}});
}

TEST(ElementStyleApply, FontShorthand) {
  RunCases({
      {"font: 12px/1.5 Arial, sans-serif",
       [](auto& S) {
         // The first family is installed, so the sans-serif after it is not used.
         EXPECT_EQ(S.FontName, u"Arial");
         // The parent is bold. The shorthand names no weight and therefore sets it back to normal,
         // where leaving it out of a plain rule would inherit it.
         EXPECT_EQ(S.TextStyle, THtFontStyles{});
         ExpectMeasure(S.FontSize, 12, muPX);
         EXPECT_EQ(S.IntFontSize, 12);
         // The value after the slash has no unit, so it is kept as a factor. The "12px/30px" row
         // below gives pixels instead.
         ExpectMeasure(S.LineHeight, 1.5f, muNone);
       },
       "div", "font-weight: bold"},
      {"font: bold italic 14px 'Segoe UI'",
       [](auto& S) {
         EXPECT_EQ(S.FontName, u"Segoe UI");
         // Weight and style are read in any order before the size.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsBold, hfsItalic}));
         EXPECT_EQ(S.IntFontSize, 14);
       }},
      {"font: italic 700 12px/30px Tahoma",
       [](auto& S) {
         EXPECT_EQ(S.FontName, u"Tahoma");
         // The number 700 before the size is a weight. It cannot be the size, which needs a unit
         // unless it is zero.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsBold, hfsItalic}));
         ExpectMeasure(S.FontSize, 12, muPX);
         ExpectMeasure(S.LineHeight, 30, muPX);
       }},
      {"font: 10px serif",
       [](auto& S) {
         EXPECT_EQ(S.FontName, u"Times New Roman");
         EXPECT_EQ(S.IntFontSize, 10);
       }},
      {"font: 2em Courier New, serif",
       [](auto& S) {
         // An unquoted family may have several words; the name runs up to the comma.
         EXPECT_EQ(S.FontName, u"Courier New");
         // The em in the shorthand also refers to the parent's font: 2 times 10px is 20.
         EXPECT_EQ(S.IntFontSize, 20);
       },
       "div", "font-size: 10px"},
      // "normal" names the style, variant or weight left out; it takes back no word before it.
      {"font: underline normal 10px x", [](auto& S) { EXPECT_EQ(S.TextStyle, THtFontStyles{hfsUnderline}); }},
      {"font: oblique normal 700 10px x",
       [](auto& S) {
         // "normal" stands between two words that set something, and must clear neither the
         // oblique before it nor the bold after it.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsItalic, hfsBold}));
       }},
      // text-decoration's lines outlive a later shorthand, even one that says "normal".
      {"text-decoration: underline line-through; font: normal 10px x",
       [](auto& S) {
         // Decoration lines share the style set with bold and italic, so a shorthand that simply
         // emptied the set would lose them.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsUnderline, hfsStrikeOut}));
       }},
      {"text-decoration: underline; font: bold 10px x",
       [](auto& S) {
         // The shorthand adds its bold to the line that was already there.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsBold, hfsUnderline}));
       }},
      // inherit takes the parent's font whole, style bits included, as Chromium does.
      {"font: inherit",
       [](auto& S) {
         // Family, bits and size are compared together: the shorthand has to fetch them all from
         // the parent. In the row after this one the parent is plain, so the same rule clears the
         // child's own bold and italic.
         EXPECT_EQ(S.FontName, u"Tahoma");
         EXPECT_EQ(S.TextStyle, THtFontStyles{hfsBold});
         EXPECT_EQ(S.IntFontSize, 11);
       },
       "div", "font: bold 11px Tahoma"},
      {"font-weight: bold; font-style: italic; font: inherit",
       [](auto& S) { EXPECT_EQ(S.TextStyle, THtFontStyles{}); }, "p"},
  });
}

// The variant is inherited, "inherit" takes it from the parent and a word that is no variant
// leaves it; a later shorthand without it sets it back to normal.
TEST(ElementStyleApply, FontVariant) {
  // Makes a check for either outcome. Expected is captured by value, because the check runs long
  // after this call has returned.
  const auto smallCaps = [](bool Expected) {
    return [Expected](auto& S) { EXPECT_EQ(S.TextStyle.Contains(hfsSmallCaps), Expected); };
  };
  // The "font-variant: small-caps; font-variant: inherit" row has a parent without the variant, so
  // "inherit" must switch it off. That sets it apart from the unknown word in the row after it,
  // which leaves it on.
  RunCases({
      {"font-variant: small-caps", smallCaps(true)},
      {"font-variant: small-caps; font-variant: normal", smallCaps(false)},
      {"", smallCaps(true), "span", "font-variant: small-caps"},
      {"font-variant: normal", smallCaps(false), "span", "font-variant: small-caps"},
      {"font-variant: inherit", smallCaps(true), "span", "font-variant: small-caps"},
      {"font-variant: small-caps; font-variant: inherit", smallCaps(false)},
      {"font-variant: small-caps; font-variant: all-caps", smallCaps(true)},
      {"font-variant: small-caps; font: 12px serif", smallCaps(false)},
  });
}

// Words before the size are styles, variants and weights, never families; a size may be a keyword;
// a line height left out is normal again. Chromium draws each of these so.
TEST(ElementStyleApply, FontShorthandWordsBeforeTheSize) {
  RunCases({
      {"font: italic small-caps 20px serif",
       [](auto& S) {
         // A variant word that was taken for the start of the family would make the name wrong and
         // lose the bit.
         EXPECT_EQ(S.FontName, u"Times New Roman");
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsItalic, hfsSmallCaps}));
       }},
      {"font: oblique bolder 20px 'Courier New'",
       [](auto& S) {
         EXPECT_EQ(S.FontName, u"Courier New");
         // "oblique" sets the same bit as italic, and "bolder" the same bit as bold.
         EXPECT_EQ(S.TextStyle, (THtFontStyles{hfsItalic, hfsBold}));
       }},
      {"font: 900 x-large serif",
       [](auto& S) {
         EXPECT_EQ(S.TextStyle, THtFontStyles{hfsBold});
         // The keyword becomes a pixel length at once: x-large is 24px, one and a half times the
         // 16px default.
         ExpectMeasure(S.FontSize, 24, muPX);
       }},
      {"line-height: 3; font: 0 serif",
       [](auto& S) {
         // A bare 0 is a valid size and must not be mistaken for a weight or for a missing size.
         EXPECT_EQ(S.IntFontSize, 0);
         ExpectMeasure(S.LineHeight, 1.2f, muNone);
         // "normal" is stored as the number 1.2 with a flag beside it. Only the flag tells it from
         // a written "1.2", so both are checked, and code that copies a line height has to copy
         // the flag as well.
         EXPECT_TRUE(S.LineHeight.Flags.Contains(mfNormal));
       }},
  });
}

// A shorthand without a size or a family, or with a stray word before the size, is dropped whole.
TEST(ElementStyleApply, IncompleteFontShorthandIsDropped) {
  // Shared by all the rows below, each of which starts with the same complete shorthand. The four
  // values cover everything that shorthand sets, so a bad one applied only in part is caught
  // whichever part it is.
  const TCheck unchanged = [](auto& S) {
    EXPECT_EQ(S.FontName, u"Tahoma");
    EXPECT_EQ(S.TextStyle, THtFontStyles{hfsItalic});
    EXPECT_EQ(S.IntFontSize, 11);
    ExpectMeasure(S.LineHeight, 3, muNone);
  };
  // Each second shorthand fails in its own way: no size and no family, no family, no size, a line
  // height but no family, and an unknown word before the size. The values they do name, such as
  // bold or 20px, differ from the first shorthand's.
  RunCases({
      {"font: italic 11px/3 Tahoma; font: bold", unchanged},
      {"font: italic 11px/3 Tahoma; font: 20px", unchanged},
      {"font: italic 11px/3 Tahoma; font: bold serif", unchanged},
      {"font: italic 11px/3 Tahoma; font: 20px/2", unchanged},
      {"font: italic 11px/3 Tahoma; font: x 20px serif", unchanged},
  });
}

// Finds a transition by its property name. The style must have a transition list that includes the
// property, so test the count or a null list before calling this where that is in doubt. The
// reference points into the style's own list and is valid only as long as that is.
const TCSSTransition& TransitionOf(const TBaseElementStyle& S, const char16_t* Property) {
  const int32_t index = S.Transitions->IndexOf(Property);
  // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so cannot
  // be used in a function that returns one.
  EXPECT_GE(index, 0) << rtl::UTF8Encode(Property);
  // The list hands out its entries by a more general type, so the cast relies on its holding
  // nothing but transitions.
  return *static_cast<const TCSSTransition*>(S.Transitions->Objects(index));
}

// Times are stored as whole milliseconds. A number without a unit is treated in two ways:
// "transition-delay: 250" reads as 250 ms, but "transition: opacity 1" has no readable duration
// and makes no transition. When the same property is given twice, the first one wins: 1s and then
// 2s stays at 1000.
TEST(ElementStyleApply, Transitions) {
  RunCases({
      {"transition: background 0.3s",
       [](auto& S) {
         // "background" is no single value that can be animated, so it is split into its colour
         // and its image, and each gets the same times.
         ASSERT_EQ(S.Transitions->Count(), 2);
         for (const char16_t* property : {u"background-color", u"background-image"}) {
           EXPECT_EQ(TransitionOf(S, property).Time, 300);
           // -1 marks a delay that was not given, as opposed to a delay of 0.
           EXPECT_EQ(TransitionOf(S, property).Delay, -1);
         }
       }},
      {"transition: Opacity 1s ease-in 200ms, color 2s",
       [](auto& S) {
         // Entries are split at commas, and the property name is stored in lower case, so the
         // lookup must use lower case too.
         ASSERT_EQ(S.Transitions->Count(), 2);
         EXPECT_EQ(TransitionOf(S, u"opacity").Time, 1000);
         EXPECT_EQ(TransitionOf(S, u"opacity").Timing, tmEaseIn);
         // The first time in an entry is the duration and the second one the delay, even with the
         // timing function between them.
         EXPECT_EQ(TransitionOf(S, u"opacity").Delay, 200);
         EXPECT_EQ(TransitionOf(S, u"color").Time, 2000);
         // An entry without a timing function gets ease.
         EXPECT_EQ(TransitionOf(S, u"color").Timing, tmEase);
       }},
      {"transition: 1s linear", [](auto& S) { EXPECT_EQ(TransitionOf(S, u"all").Timing, tmLinear); }},
      {"transition: opacity 500s, width -2s",
       [](auto& S) {
         // The duration is held between 0 and 100000 ms: 500s would be 500000 and is cut to the
         // upper limit, and -2s becomes 0.
         EXPECT_EQ(TransitionOf(S, u"opacity").Time, 100000);
         EXPECT_EQ(TransitionOf(S, u"width").Time, 0);
       }},
      {"transition: opacity 1s; transition: opacity 2s",
       [](auto& S) { EXPECT_EQ(TransitionOf(S, u"opacity").Time, 1000); }},
      {"transition: opacity 1s, color 2s; transition-delay: 0.5s",
       [](auto& S) {
         // The longhand is stored on the style and also written to the two transitions that
         // already exist. Changing only the first would leave them at the -1 they were created
         // with.
         EXPECT_EQ(S.TransitionDelay, 500);
         EXPECT_EQ(TransitionOf(S, u"opacity").Delay, 500);
         EXPECT_EQ(TransitionOf(S, u"color").Delay, 500);
       }},
      {"transition-delay: 250", [](auto& S) { EXPECT_EQ(S.TransitionDelay, 250); }},
      {"transition: opacity 1s / color 2s",
       [](auto& S) {
         // A slash has no place in this list. What follows it is given up, so "color" gets no
         // transition, while one entry remains from what came before.
         EXPECT_EQ(S.Transitions->Count(), 1);
         EXPECT_EQ(S.Transitions->IndexOf(u"color"), -1);
       }},
      {"transition: none", [](auto& S) { EXPECT_FALSE(S.Transitions); }},
      {"transition: opacity", [](auto& S) { EXPECT_FALSE(S.Transitions); }},
      {"transition: opacity 1", [](auto& S) { EXPECT_FALSE(S.Transitions); }},
  });
}

// A property's first transition stays for the style's life.
TEST(ElementStyleApply, TransitionsOutliveRecomputation) {
  // The hover rule is more specific, so with ordinary properties its 3s would win as soon as the
  // element is hovered.
  TStylePage page(u"<div id=c></div>", u"#c { transition: opacity 1s } #c:hover { transition: opacity 3s }");
  // The state has to be set before computing again, since the hover rule matches only then.
  page.Style(u"c").ApplyPseudoClass(pcHover, true);
  page.Compute();
  // Had the second pass replaced the entry this would be 3000. The style is fetched anew after
  // Compute instead of being kept from before.
  EXPECT_EQ(TransitionOf(page.Style(u"c"), u"opacity").Time, 1000);
}

// The shorthand and the longhands have different limits: "animation: spin 999s" is cut to 100000
// ms, but "animation-duration: 1e12s" goes up to the largest int32_t. Its 1e15 ms do not fit in 32
// bits, so the conversion has to saturate rather than wrap.
TEST(ElementStyleApply, Animations) {
  RunCases({
      {"animation: spin 2s linear 1s",
       [](auto& S) {
         // Without a duration there is no animation object, as the "animation: spin" row shows, so
         // the test for null comes before any field is read.
         ASSERT_TRUE(S.Animation);
         EXPECT_EQ(S.Animation->Name, u"spin");
         EXPECT_EQ(S.Animation->Time, 2000);
         EXPECT_EQ(S.Animation->Timing, tmLinear);
         // As with transitions, the second time is the delay.
         EXPECT_EQ(S.Animation->Delay, 1000);
         EXPECT_EQ(S.Animation->IterationCount, 1);
         EXPECT_TRUE(S.Animation->Present);
       }},
      {"animation: spin infinite 1s",
       [](auto& S) {
         // "infinite" is not understood as a count here. It is taken as a name and replaces
         // "spin", and the count stays at 1.
         EXPECT_EQ(S.Animation->Name, u"infinite");
         EXPECT_EQ(S.Animation->IterationCount, 1);
         // A missing delay is 0 for an animation, unlike the -1 of a transition.
         EXPECT_EQ(S.Animation->Delay, 0);
       }},
      {"animation: spin", [](auto& S) { EXPECT_FALSE(S.Animation); }},
      {"animation: spin -2s", [](auto& S) { EXPECT_EQ(S.Animation->Time, 0); }},
      {"animation: spin 999s", [](auto& S) { EXPECT_EQ(S.Animation->Time, 100000); }},
      {"animation: a 1s; animation: b 2s",
       [](auto& S) {
         // The first animation of a style stays, and a later shorthand changes neither its name
         // nor its time.
         EXPECT_EQ(S.Animation->Name, u"a");
         EXPECT_EQ(S.Animation->Time, 1000);
       }},
      {"animation-duration: 3s; animation-name: spin; animation-timing-function: ease-out",
       [](auto& S) {
         // The longhands build the animation piece by piece and in any order; here the duration
         // comes before the name. By the end it must count as present, just as if the shorthand
         // had made it.
         EXPECT_EQ(S.Animation->Name, u"spin");
         EXPECT_EQ(S.Animation->Time, 3000);
         EXPECT_EQ(S.Animation->Timing, tmEaseOut);
         EXPECT_TRUE(S.Animation->Present);
       }},
      {"animation-duration: 1e12s",
       [](auto& S) { EXPECT_EQ(S.Animation->Time, std::numeric_limits<int32_t>::max()); }},
  });
}

// The style stores the declared number plus 10, so 5 gives 15 and -1 gives 9, and 0 is left to
// mean auto. The addition must saturate as well as the parsing: 2147483647 is a valid int32_t, but
// 10 more would overflow it.
TEST(ElementStyleApply, ZIndexSaturates) {
  const struct {
    const char* Value;
    // The value as stored, with the 10 already added.
    int32_t ZIndex;
  } cases[] = {
      {"5", 15},
      {"-1", 9},
      {"0", 10},
      // No z-index at all, not z-index 0: the box paints where its position puts it.
      {"auto", 0},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"1e30", std::numeric_limits<int32_t>::max()},
      {"-1e30", std::numeric_limits<int32_t>::min()},
      {"top", 13},
      {"4px", 13},
      // Not an integer: the earlier z-index stays.
      {"2.0", 13},
      {"-1.5", 13},
  };
  for (const auto& c : cases) {
    // The parent's z-index of 3 is stored as 13, and the child starts out with it. A row that
    // expects 13 therefore shows that its value was rejected, and could not be confused with
    // auto's 0 or with a number read in part, such as 14 for "4px".
    TStylePage page = PageFor({(std::string("z-index: ") + c.Value).c_str(), {}, "div", "z-index: 3"});
    EXPECT_EQ(page.Style(u"c").ZIndex, c.ZIndex) << c.Value;
  }
}

// A page number stands for itself, and the keywords have fixed negative codes, which other code
// may compare against. Values that cannot be read, "2.5" and "cover", give 0, and a number that is
// too large stops at the largest int32_t instead of wrapping into the negative codes.
TEST(ElementStyleApply, PageCodes) {
  const struct {
    const char* Value;
    int32_t Page;
  } cases[] = {
      {"last", -9991},  {"odd", -9992}, {"even", -9993},
      {"last-", -9994}, {"3", 3},       {"3 5", -3},
      {"2.5", 0},       {"cover", 0},   {"1e30", std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) {
    // Built directly and not through RunCases because the expected code differs from row to row;
    // the value is added to the message instead of a trace.
    TStylePage page = PageFor({(std::string("page: ") + c.Value).c_str(), {}});
    EXPECT_EQ(page.Style(u"c").Page, c.Page) << c.Value;
  }
}

// Strings that follow one another are joined without a space, and the quotes decide what a word
// is: 'none' in quotes is text, while none without them clears the content. An attribute that does
// not exist gives empty text, not an error.
TEST(ElementStyleApply, GeneratedContent) {
  const struct {
    const char* Declarations;
    const char16_t* Content;
  } cases[] = {
      {"content: 'a' \"b\"", u"ab"},          {"content: ''; content: none", u""},
      {"content: 'x'; content: normal", u""}, {"content: 'none'", u"none"},
      {"content: attr(title)", u"Tip"},       {"content: attr(missing)", u""},
  };
  // PageFor is not used here, as it puts the title on #c itself. In this page only the parent has
  // one, so "Tip" can come from nowhere else.
  for (const auto& c : cases) {
    // The generated node is the child of the element whose attributes it shows.
    TStylePage page(u"<p id=p title=Tip><span id=c></span></p>", u"#c {" + Text(c.Declarations) + u"}");
    // The text is asked of the node, where the content is kept, and not of its style.
    EXPECT_EQ(page.Node(u"c").Content(), c.Content) << c.Declarations;
  }
}

}  // namespace
}  // namespace vexo::tests
