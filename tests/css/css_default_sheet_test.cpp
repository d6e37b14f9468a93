/*
 * Checks the process-wide HTML4 style sheet against a hand-written table of rules, then through
 * the cascade, then under a race to create it. The table rows are parsed one at a time and
 * compared with the head of the shared sheet, and the tooltip rules are compared with its tail.
 * The cascade test queries the sheet for an element with a hint and takes the last declaration of
 * a property as its winner. The tests share one global sheet, so the thread test, which drops it,
 * has to bring the tooltip rules back before it ends.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "core/unit_init.h"
#include "css_cascade_util.h"
#include "css_test_util.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/tooltip_css.h"

namespace vexo {
namespace {

// The two halves are joined with braces and parsed, so the declarations may end with or without a
// semicolon. The order of the rows is part of the expectation, because row i is compared with
// section i of the sheet.
struct DefaultRule {
  const char16_t* selectors;
  const char16_t* declarations;
};

// The rules of the default sheet as they are documented, one by one.
const DefaultRule kDefaultRules[] = {
    {u":link", u"color: blue; text-decoration: underline"},
    {u"html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, "
     u"h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, datapacket",
     u"display: block"},
    {u"li", u"display: list-item"},
    // Not in the documented sheet: the isolation and override that bidirectional text needs.
    {u"bdi, [dir]", u"unicode-bidi: isolate"},
    {u"bdo", u"unicode-bidi: bidi-override"},
    {u"bdo[dir]", u"unicode-bidi: isolate-override"},
    {u"body", u"line-height: normal"},
    {u"head, style, datalist, meta, link", u"display: none"},
    {u"table",
     u"display: table; text-indent: 0; border-spacing: 2px; box-sizing: border-box; line-height: normal"},
    {u"tr", u"display: table-row"},
    {u"thead", u"display: table-row-group"},
    {u"tbody", u"display: table-row-group"},
    {u"tfoot", u"display: table-footer-group"},
    {u"col", u"display: table-column"},
    {u"colgroup", u"display: table-column-group"},
    {u"td, th", u"display: table-cell;"},
    {u"caption", u"display: block"},
    {u"th", u"font-weight: bold; text-align: center"},
    {u"caption", u"text-align: center"},
    {u"_body", u"margin: 8px"},
    {u"h1", u"font-size: 2em; margin: .67em 0"},
    {u"h2", u"font-size: 1.5em; margin: .75em 0"},
    {u"h3", u"font-size: 1.17em; margin: .83em 0"},
    {u"h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu", u"margin: 1em 0"},
    {u"blockquote", u"margin-left: 40px; margin-right: 40px;"},
    {u"blockquote[type=cite]",
     u"padding-left: 16px; padding-right: 16px; border-left: solid blue thin; margin-left: 0; margin-right: "
     u"0;"},
    {u"td > p:first-child, th > p:first-child", u"margin-top: 0px"},
    {u"td > p:last-child, th > p:last-child", u"margin-bottom: 0px"},
    {u"h5", u"font-size: .83em; margin: 1.5em 0"},
    {u"h6", u"font-size: .75em; margin: 1.67em 0"},
    {u"h1, h2, h3, h4, h5, h6, b, strong", u"font-weight: bold"},
    {u"i, cite, em, var, address", u"font-style: italic"},
    {u"pre, tt, code, kbd, samp", u"font-family: monospace"},
    {u"pre", u"white-space: pre"},
    {u"textarea, input, select", u"display: inline; padding: 1 2 1 2;"},
    {u"input[type=submit]", u"padding: 3px 3px;"},
    {u"input[type=hidden]", u"display: none"},
    {u"input[type=radio]", u"appearance: radio"},
    {u"big", u"font-size: 1.17em"},
    {u"small, sub, sup", u"font-size: .83em"},
    {u"sub", u"vertical-align: sub"},
    {u"sup", u"vertical-align: super"},
    {u"thead, tbody, tfoot,table", u"vertical-align: middle"},
    {u"td, th, tr", u"vertical-align: inherit"},
    {u"s, strike, del", u"text-decoration: line-through"},
    {u"hr",
     u"border-top: 1px solid gray; border-bottom: 0.5px solid silver; padding-bottom: -1px; margin-top: 8px; "
     u"margin-bottom: 8px;"},
    {u"ol, ul, dir, menu, dd", u"padding-left: 40px"},
    {u"ol", u"list-style-type: decimal"},
    {u"ol ul, ul ol, ul ul, ol ol", u"margin-top: 0; margin-bottom: 0"},
    {u"ul", u"list-style-type: disk"},
    {u"ul ul", u"list-style-type: circle"},
    {u"ul ul ul", u"list-style-type: square"},
    {u"ol[type=a]", u"list-style-type: lower-alpha"},
    {u"u, ins", u"text-decoration: underline"},
    {u"option", u"display: none"},
    {u"center", u"text-align: center"},
    {u"img, image, iframe, svg", u"display: inline-block"},
    {u"fieldset",
     u"margin: 10px 2px 5px 2px; padding: 0.55em 0.625em 0.75em; border: solid #aaa 1; border-radius: 5; "
     u"position: relative;"},
    {u"legend", u"display: inline-block; position: absolute"},
    {u"control, video", u"display: inline-block"},
    {u"xbody", u"display: block;"},
    {u"foreignobject", u"display: block; white-space: normal"},
    {u"desc, title", u"display: none"},
    {u"table[align=left]", u"float: left"},
    {u"table[align=right]", u"float: right"},
    {u"img[align=left]", u"float: left"},
    {u"img[align=right]", u"float: right"},
    {u"nobr", u"white-space: nowrap"},
    {u"mark", u"background: yellow; color: black"},
    {u"body > p:first-child", u"margin-top: 0px"},
    {u"button",
     u"display: inline-block; background: linear-gradient(to bottom, #eee, #ccd); border-radius: 3px; "
     u"padding: 3 6 4 6; margin: 2 5; border: solid silver 1px;"},
    {u"button:hover", u"background: linear-gradient(to bottom, #e0eff0, #b0cfef); color: 303030;"},
    {u"button:active", u"background: linear-gradient(to bottom, #b0cfef, #e0eff0);"},
    {u"metadata, defs", u"display: none"},
    {u"xtemplate", u"word-break: break-all;"},
    {u"table, tr, td, th, thead, tbody, tfoot, colgroup, col", u"border-color: #818181;"},
};

// The documented rules in order, both in the text as the parser reads it and at the head of the
// process-wide sheet, each as it reads on its own; the sheet's are numbered from 1 at weight 0.
TEST(CSSDefaultSheet, HoldsEachDocumentedRuleInOrder) {
  const auto text = csstest::ParseSheet(HtDefaultCSS());
  const TCSSStyleSheet& sheet = *HTML4StyleSheet();
  EXPECT_EQ(&sheet, HTML4StyleSheet()) << "one sheet";
  // The loop below uses one index for the table, the parsed text and the shared sheet, so the
  // sizes have to hold first. The shared sheet is longer than the table because the tooltip rules
  // come after the built-in ones.
  ASSERT_EQ(text.size(), std::size(kDefaultRules));
  ASSERT_GT(sheet.Sections().size(), std::size(kDefaultRules));
  int32_t index = 0;
  for (size_t i = 0; i < std::size(kDefaultRules); ++i) {
    SCOPED_TRACE("rule " + std::to_string(i + 1));
    const DefaultRule& row = kDefaultRules[i];
    // A sheet of its own sends the row through the same parser and printer as the shared sheet, so
    // a spelling such as ".67em" needs no normalised form in the table.
    TCSSStyleSheet alone;
    alone.Parse(String(row.selectors) + u" { " + row.declarations + u" }", 0);
    ASSERT_EQ(alone.Sections().size(), 1u);
    const TCSSSection& expected = *alone.Sections()[0];
    const TCSSSection& rule = *sheet.Sections()[i];
    EXPECT_EQ(csstest::DescribeSection(*text[i]), csstest::DescribeSection(expected));
    EXPECT_EQ(csstest::DescribeSection(rule), csstest::DescribeSection(expected));
    EXPECT_EQ(rule.AsString(), expected.AsString());
    EXPECT_FALSE(rule.Custom);
    for (int32_t k = 0; k < rule.Selectors->Count(); ++k) {
      EXPECT_EQ(rule.Selectors->GetSelector(k)->Weight, 0u);
      // The index runs on across rules: ":link" is number 1, the 28 selectors of the second row
      // are 2 to 29, and "li" is 30. A selector added or lost in one row shifts the numbers of the
      // rows after it.
      EXPECT_EQ(rule.Selectors->GetSelector(k)->CreationIndex, ++index);
    }
  }
  EXPECT_FALSE(sheet.HasMediaQueries);
  // The footer group and the columns are display values too.
  for (size_t rule : {10u, 11u, 12u}) {
    ASSERT_EQ(text[rule - 1]->Values.size(), 1u);
    EXPECT_EQ(text[rule - 1]->Values[0].Proc, TCSSApplyProc::DoApplyDisplay) << "rule " << rule;
  }
  EXPECT_NE(text[6]->Values[0].Proc, TCSSApplyProc::None) << "table-row is a display value";
}

// The tooltip rules follow, weighted by specificity and numbered after the built-in rules.
TEST(CSSDefaultSheet, TooltipRulesFollowTheBuiltInRules) {
  const TCSSStyleSheet& sheet = *HTML4StyleSheet();
  TCSSStyleSheet tooltip;
  // No weight is passed here, unlike for the table rows, so the selectors get the specificity
  // weights that the shared sheet is compared with below.
  tooltip.Parse(HtTooltipCSS());
  ASSERT_EQ(sheet.Sections().size(), std::size(kDefaultRules) + tooltip.Sections().size());
  // Selectors are counted, not rules, because a list such as "td, th" uses up one number for each
  // of its selectors.
  int32_t builtIn = 0;
  for (size_t i = 0; i < std::size(kDefaultRules); ++i)
    builtIn += sheet.Sections()[i]->Selectors->Count();
  int32_t index = builtIn;
  for (size_t i = 0; i < tooltip.Sections().size(); ++i) {
    const TCSSSection& rule = *sheet.Sections()[std::size(kDefaultRules) + i];
    const TCSSSection& own = *tooltip.Sections()[i];
    EXPECT_EQ(rule.AsString(), own.AsString()) << "every declaration arrives, tooltip rule " << i + 1;
    for (int32_t k = 0; k < rule.Selectors->Count(); ++k) {
      EXPECT_EQ(rule.Selectors->GetSelector(k)->Weight, own.Selectors->GetSelector(k)->Weight);
      // The number is compared with the running index and not with the tooltip sheet's own number,
      // since the shared sheet goes on counting from its built-in rules.
      EXPECT_EQ(rule.Selectors->GetSelector(k)->CreationIndex, ++index);
    }
  }
  // The counter holds the last number given out, not the next free one.
  EXPECT_EQ(sheet.SelectorCounter, index);
}

// The bubble of a hovered element with data-hint and the classes hint--bottom and hint--error, as
// far as the cascade decides it: below the element, moved 8 px down, in the error colour.
TEST(CSSDefaultSheet, TooltipCascade) {
  using csstest::LastIndexOf;
  using csstest::Query;
  using csstest::Winner;
  const auto page = tests::TTestStyledNode::ParseTree(
      u"<html><body><p>text <span id=h data-hint=\"Saved\" class=\"hint--bottom hint--error\">x</span></p>"
      u"</body></html>");
  tests::TTestStyledNode& span = *page->ById(u"h");
  const TCSSStyleSheet& sheet = *HTML4StyleSheet();

  // Winners as CSSValuetoString writes them, for the element hovered or not, itself or its boxes.
  const struct {
    // Hover is a state kept on the element, while Pseudo goes into the query and picks the element
    // itself, written {}, or one of its generated boxes.
    bool Hover;
    TCSSPseudo Pseudo;
    const char* Property;
    const char* Winner;
  } cases[] = {
      {true, {pcAfter}, "background-color", "background-color: #b34e4d;"},
      {true, {pcAfter}, "background", "background: #383838;"},
      {true, {pcAfter}, "top", "top:100%;"},
      {true, {pcAfter}, "transform", "transform:translateY( 8px);"},
      {true, {pcAfter}, "transition", "transition:0.3s ease;"},
      {true, {pcAfter}, "transition-delay", "transition-delay:100ms;"},
      {true, {pcAfter}, "opacity", "opacity:1;"},
      {true, {pcAfter}, "content", "content:attr( data-hint);"},
      {true, {pcAfter}, "position", "position:absolute;"},
      {true, {pcBefore}, "border-bottom-color", "border-bottom-color: #b34e4d;"},
      {true, {pcBefore}, "margin-top", "margin-top:-12px;"},
      {false, {pcAfter}, "opacity", "opacity:0;"},
      {false, {pcAfter}, "transform", "transform:translate3d( 0, 0, 0);"},
      {false, {pcAfter}, "background-color", "background-color: #b34e4d;"},
      {false, {}, "position", "position:relative;"},
      {false, {}, "display", "display:inline-block;"},
  };
  for (const auto& c : cases) {
    // The state stays on the node from one case to the next, so both branches have to set it.
    if (c.Hover) {
      span.BaseStyle()->CurrentPC.Include(pcHover);
    } else {
      span.BaseStyle()->CurrentPC.Exclude(pcHover);
    }
    // The query fills a fresh list, and Winner takes the last item with exactly this name, or "-"
    // when there is none. "background" and "background-color" are therefore separate entries,
    // which is why both can have a row above.
    const auto list = Query({&sheet}, span, {c.Pseudo});
    EXPECT_EQ(Winner(*list, c.Property), c.Winner) << (c.Hover ? "hovered " : "") << c.Property;
  }

  // The last case leaves the element without hover, so the state is set again before the order is
  // checked.
  span.BaseStyle()->CurrentPC.Include(pcHover);
  const auto after = Query({&sheet}, span, {{pcAfter}});
  // Winner looks at one name at a time and cannot show which of two overlapping properties takes
  // effect. Their positions can: the later item overrides, and a background shorthand in last
  // place would reset the error colour.
  EXPECT_GT(LastIndexOf(*after, u"background-color"), LastIndexOf(*after, u"background"))
      << "the variant's colour comes after the bubble's background";
}

// Eight threads take the shared sheet at once, so that they race to create it, and query it for
// every element of a page: one sheet, parsed once, and every answer as a single thread gets it.
TEST(CSSDefaultSheetThreads, ConcurrentQueriesSeeOneSheet) {
  const auto page = tests::TTestStyledNode::ParseTree(csstest::ReadFixture("cascade.html"));
  std::vector<const tests::TTestStyledNode*> elements;
  // The walk begins after the root, and nodes without a tag are left out.
  for (const THtNode* node = page->NextNode(); node; node = node->NextNode())
    if (!node->Tag().empty()) elements.push_back(static_cast<const tests::TTestStyledNode*>(node));
  // This keeps the comparison from passing on a nearly empty page: 51 elements with four pseudo
  // sets already give 204 lists.
  ASSERT_GT(elements.size(), 50u);
  const TCSSPseudo pseudos[] = {{}, {pcBefore}, {pcAfter}, {pcHover}};
  // The lists are stored by element and then by pseudo set, so two results can be compared by
  // position. The text from Items includes weight and selector index, so a sheet with the same
  // rules but other numbers also shows as different.
  const auto answers = [&](const TCSSStyleSheet& Sheet) {
    std::vector<std::vector<std::string>> out;
    for (const auto* element : elements)
      for (const TCSSPseudo& pseudo : pseudos)
        out.push_back(csstest::Items(*csstest::Query({&Sheet}, *element, {pseudo})));
    return out;
  };

  // The library made the sheet when it was loaded: drop it, and put it back as loading leaves it.
  detail::FinalizeStyleSheets();
  constexpr int kThreads = 8;
  // The barrier holds the threads until the eighth arrives, so that their first calls for the
  // sheet fall close together.
  std::barrier start(kThreads);
  // Both result vectors get their full size before a thread starts. Each thread then writes to its
  // own slot without a lock, and nothing is reallocated under it.
  std::vector<const TCSSStyleSheet*> sheets(kThreads);
  std::vector<std::vector<std::vector<std::string>>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The slot number is captured by value because the loop goes on changing t while the threads
    // run.
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      sheets[t] = HTML4StyleSheet();
      got[t] = answers(*sheets[t]);
    });
  }
  // The slots may be read once the threads are joined, not before.
  for (std::thread& thread : threads)
    thread.join();
  const TCSSStyleSheet* sheet = HTML4StyleSheet();
  // The size is exactly that of the table because the tooltip rules are not added again until the
  // end of the test. A second parse into the same sheet would double it.
  EXPECT_EQ(sheet->Sections().size(), std::size(kDefaultRules)) << "parsed once";
  const auto expected = answers(*sheet);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(sheets[t], sheet) << t;
    // Comparing inside EXPECT_TRUE makes a failure print the thread number and not the nested
    // lists.
    EXPECT_TRUE(got[t] == expected) << t;
  }
  // This adds the tooltip rules again, which the tests above expect in the shared sheet. The
  // checks since the drop are EXPECT and not ASSERT, so a failed one still reaches this call.
  detail::InitializeHints();
}

}  // namespace
}  // namespace vexo
