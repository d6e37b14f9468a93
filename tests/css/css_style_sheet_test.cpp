/*
 * Parses small sheets and checks what they keep, how they index it and which declarations win for
 * an element. A sheet owns its parsed rules and files their selectors in maps by tag, id,
 * pseudo-class, class or condition. A query collects the matching declarations with their weight
 * and creation index; the higher weight wins, and the higher index breaks a tie. Assign files
 * another sheet's selectors by reference under indexes held by the target, which leaves the source
 * unwritten. The query tests share the page built by SheetPage, and small helpers turn sheets into
 * text for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css_cascade_util.h"
#include "css_test_util.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {
namespace {

using csstest::Items;
using csstest::Query;
using csstest::Winner;
using tests::TTestStyledNode;

std::string Utf8(const String& S) {
  return rtl::UTF8Encode(S);
}

std::string SheetNames(const rtl::TStringList& L) {
  std::string out;
  for (int32_t i = 0; i < L.Count(); ++i)
    out += (i ? " " : "") + Utf8(L.Get(i));
  return out;
}

// Every rule of the sheet as its inline text, in source order, joined by " | ".
std::string SheetRules(const TCSSStyleSheet& Sheet) {
  // A rule without declarations still takes its place, so an emptied last rule shows as a trailing
  // separator.
  std::string out;
  for (size_t i = 0; i < Sheet.Sections().size(); ++i)
    out += (i ? " | " : "") + Utf8(Sheet.Sections()[i]->AsInlineString());
  return out;
}

// Where each selector of the sheet is filed: "index:key@entry" (pseudo index: the pseudo-class's
// member name), in the order tags, ids, pseudo, classes, conditions; "-" for unfiled selectors.
std::string SheetFiling(const TCSSStyleSheet& Sheet, const TCSSSelector* S) {
  const std::pair<const char*, const TCSSStyleMap*> maps[] = {{"tags", Sheet.Tags.get()},
                                                              {"ids", Sheet.Ids.get()},
                                                              {"pseudo", Sheet.Pseudo.get()},
                                                              {"classes", Sheet.Classes.get()},
                                                              {"conditions", Sheet.Conditions.get()}};
  for (const auto& [name, map] : maps) {
    // A new sheet has only Tags; the other maps can be null as long as nothing was filed in them.
    if (!map) continue;
    // The pseudo index keeps its buckets in PseudoMap under an enum member, the other maps in
    // Buckets() under a text key, hence two loops.
    if (map->IsPseudo) {
      for (const TCSSPseudoBucket& pair : map->PseudoMap)
        for (int32_t i = 0; i < pair.SL->Count(); ++i)
          if (pair.SL->GetSelector(i) == S)
            return std::string(name) + ":" + Utf8(rtl::EnumInfo<TCSSPseudoClass>().Name(pair.pc)) + "@" +
                   std::to_string(pair.SL->GetCreationIndex(i));
      continue;
    }
    for (const TCSSSelectorBucket* bucket : map->Buckets())
      for (int32_t i = 0; i < bucket->Count(); ++i)
        if (bucket->GetSelector(i) == S)
          return std::string(name) + ":" + Utf8(bucket->Key) + "@" +
                 std::to_string(bucket->GetCreationIndex(i));
  }
  return "-";
}

// Gives the first selector of the rule's comma list: for "a, b" that is a.
const TCSSSelector* SheetFirstSelector(const TCSSStyleSheet& Sheet, size_t Rule) {
  return Sheet.Sections().at(Rule)->Selectors->GetSelector(0);
}

TEST(CSSStyleSheet, CreateStartsEmpty) {
  TCSSStyleSheet sheet;
  // The counter is raised before a selector takes its number, so the first one parsed gets 10001.
  // The numbers below stay free for a sheet that starts its counter at 0.
  EXPECT_EQ(sheet.SelectorCounter, 10000);
  ASSERT_NE(sheet.Tags, nullptr);
  EXPECT_EQ(sheet.Ids, nullptr);
  EXPECT_EQ(sheet.Classes, nullptr);
  EXPECT_EQ(sheet.Conditions, nullptr);
  EXPECT_EQ(sheet.Pseudo, nullptr);
  EXPECT_EQ(sheet.KeyFrames, nullptr);
  EXPECT_EQ(sheet.RefCounter.load(), 0);
  EXPECT_EQ(sheet.Imports().Count(), 0);
}

TEST(CSSStyleSheet, ParseRuleKinds) {
  struct Case {
    const char16_t* css;
    const char* rules;  // the indexed rules, inline
    const char* fonts;  // "family=src" each
    const char* keyframes;
    // Expected HasMediaQueries and HasMediaSizeQueries: a width limit sets both, print sets the
    // first alone, and all sets neither.
    bool media, sizes;
  };
  // A rule with an empty body is dropped and leaves no separator. A font needs both a family and a
  // source, and inherit is refused as a family. Of lists the first entry counts: families A, B
  // with local(x) before a url give "A=local". Keyframes are kept apart from the indexed rules,
  // and a step name that cannot be read adds no step.
  const Case cases[] = {
      {u"", "", "", "", false, false},
      {u" \r\n\t ", "", "", "", false, false},
      {u"p{color:red} a{}", "color:red;", "", "", false, false},
      {u"@font-face{font-family:\"My Font\"; src:url(f.woff) format('woff')} p{x:1}", "x:1;",
       "My Font=f.woff", "", false, false},
      {u"@font-face{font-family:inherit; src:url(f.woff)}", "", "", "", false, false},
      {u"@font-face{font-family:A}", "", "", "", false, false},
      {u"@font-face{src:url(a.ttf)}", "", "", "", false, false},
      {u"@font-face{font-family:A, B; src:local(x), url(b.ttf)}", "", "A=local", "", false, false},
      {u"@keyframes k{from{x:0} to{x:1}} p{x:2}", "x:2;", "", "k:0,100", false, false},
      {u"@keyframes k{nothing{x:0}}", "", "", "k:", false, false},
      {u"@media print{p{x:1}}", "x:1;", "", "", true, false},
      {u"@media screen, print{p{x:1}}", "x:1;", "", "", true, false},
      {u"@media all{p{x:1}}", "x:1;", "", "", false, false},
      {u"@media (min-width: 600px){p{x:1}}", "x:1;", "", "", true, true},
      {u"@media screen and (max-device-width: 600px){p{x:1}}", "x:1;", "", "", true, true},
  };
  for (const Case& c : cases) {
    TCSSStyleSheet sheet;
    sheet.Parse(c.css);
    const std::string what = Utf8(c.css);
    EXPECT_EQ(SheetRules(sheet), c.rules) << what;
    std::string fonts;
    for (const TCSSCustomFont& f : sheet.CustomFonts)
      fonts += (fonts.empty() ? "" : " ") + Utf8(f.Name) + "=" + Utf8(f.URL);
    EXPECT_EQ(fonts, c.fonts) << what;
    std::string keyframes;
    // Tells a sheet without a keyframes table, which gives an empty text, from one whose k has no
    // readable step, which gives "k:".
    if (sheet.KeyFrames) {
      std::vector<int32_t> steps;
      sheet.GetAnimationSteps(u"k", steps);
      keyframes = "k:";
      for (size_t i = 0; i < steps.size(); ++i)
        keyframes += (i ? "," : "") + std::to_string(steps[i]);
    }
    EXPECT_EQ(keyframes, c.keyframes) << what;
    EXPECT_EQ(sheet.HasMediaQueries, c.media) << what;
    EXPECT_EQ(sheet.HasMediaSizeQueries, c.sizes) << what;
  }
}

TEST(CSSStyleSheet, ParseWeightsAndCustom) {
  struct Case {
    // Handed to Parse. kCSSWeightBySpecificity has each weight computed from the selector; the
    // other values here are given to both selectors alike.
    int32_t setWeight;
    // By specificity p weighs 1, and #a.b weighs 256 for the id plus 16 for the class. The weights
    // are unsigned, so the important weight, negative as an int32_t, comes back as 0xFF000000.
    uint32_t p, idClass;
  };
  const Case cases[] = {
      {kCSSWeightBySpecificity, 1, 256 + 16},
      {0, 0, 0},
      {static_cast<int32_t>(kCSSImportantWeight), 0xFF000000u, 0xFF000000u},
      {0x7FFFFFFF, 0x7FFFFFFFu, 0x7FFFFFFFu},
  };
  for (const Case& c : cases) {
    TCSSStyleSheet sheet;
    // The last argument marks the rules as Custom; the plain sheet below leaves it out and gets
    // false.
    sheet.Parse(u"p{x:1} #a.b{x:2}", c.setWeight, true);
    ASSERT_EQ(sheet.Sections().size(), 2u);
    EXPECT_EQ(SheetFirstSelector(sheet, 0)->Weight, c.p) << c.setWeight;
    EXPECT_EQ(SheetFirstSelector(sheet, 1)->Weight, c.idClass) << c.setWeight;
    EXPECT_TRUE(sheet.Sections()[0]->Custom);
    EXPECT_EQ(sheet.Sections()[0]->Sheet, &sheet);
  }
  TCSSStyleSheet plain;
  plain.Parse(u"p{x:1}");
  EXPECT_FALSE(plain.Sections()[0]->Custom);
}

TEST(CSSStyleSheet, ParseKeepsWhatItReadAndNeverRaises) {
  TCSSStyleSheet sheet;
  // An escape beyond Unicode ends the text: the rules before it stay.
  EXPECT_NO_THROW(sheet.Parse(u"p{x:1} q{x:\\110000} r{x:3}"));
  // At least one, not exactly one: how many rules follow the bad escape is left open, and only the
  // first is pinned.
  ASSERT_GE(sheet.Sections().size(), 1u);
  EXPECT_EQ(Utf8(sheet.Sections()[0]->AsInlineString()), "x:1;");
  // Unbalanced braces and a cut-off import go into the same sheet, after its earlier rules; the
  // check is that no exception leaves Parse.
  EXPECT_NO_THROW(sheet.Parse(u"}}}{{{;;;@media{{{"));
  EXPECT_NO_THROW(sheet.Parse(u"@import"));
}

TEST(CSSStyleSheet, ParseImports) {
  TCSSStyleSheet without;
  without.Parse(u"@import url(a.css); @import \"b.css\" print; p{x:1}");
  // Without a base URL the names stay as written, and the print limit of the second import is not
  // part of its name.
  EXPECT_EQ(SheetNames(without.Imports()), "a.css b.css");

  TCSSStyleSheet with;
  // The base for the imports: a.css replaces the last path segment and keeps the directory, while
  // /b.css replaces the whole path.
  with.URL = u"http://example.com/css/main.css";
  with.Parse(u"@import url(a.css); @import '/b.css';");
  EXPECT_EQ(SheetNames(with.Imports()), "http://example.com/css/a.css http://example.com/b.css");
  // Imports() must also be callable on a const sheet, and it gives an empty list where no import
  // was read.
  const TCSSStyleSheet& constant = with;
  EXPECT_EQ(constant.Imports().Count(), 2);
  const TCSSStyleSheet empty;
  EXPECT_EQ(empty.Imports().Count(), 0);
}

TEST(CSSStyleSheet, Filing) {
  struct Case {
    const char16_t* selector;
    const char* filed;
  };
  // Only the rightmost compound decides. A type, * included, comes first, except that p:before
  // goes to the pseudo index. Without a type the order is pseudo-class, id, class, condition:
  // #x:hover is filed under pcHover, #Main.a by its id, .a[title] by its class. Of several classes
  // or pseudo-classes the first written gives the key. Tag and condition keys are in lower case,
  // while an id keeps its case.
  const Case cases[] = {
      {u"p", "tags:p@10001"},
      {u"DIV.a", "tags:div@10001"},
      {u"*", "tags:*@10001"},
      {u"*.a", "tags:*@10001"},
      {u"[title]", "conditions:title@10001"},
      {u"[Title=X]", "conditions:title=x@10001"},
      {u"#Main.a", "ids:Main@10001"},
      {u".b.a", "classes:b@10001"},
      {u".a[title]", "classes:a@10001"},
      {u"a:hover", "tags:a@10001"},
      {u":hover:focus", "pseudo:pcHover@10001"},
      {u".a:first-child", "pseudo:pcFirstChild@10001"},
      {u"#x:hover", "pseudo:pcHover@10001"},
      {u"p:before", "pseudo:pcBefore@10001"},
      {u"[data-hint]:hover:after", "pseudo:pcHover@10001"},
      {u"ul li", "tags:li@10001"},
      {u"div > .a", "classes:a@10001"},
      {u":not(.a)", "-"},
      {u":lang(en)", "tags:*@10001"},  // tried on every element
      {u".a:lang(en)", "classes:a@10001"},
  };
  for (const Case& c : cases) {
    TCSSStyleSheet sheet;
    sheet.Parse(String(c.selector) + u"{x:1}");
    ASSERT_EQ(sheet.Sections().size(), 1u) << Utf8(c.selector);
    const TCSSSelector* S = SheetFirstSelector(sheet, 0);
    EXPECT_EQ(SheetFiling(sheet, S), c.filed) << Utf8(c.selector);
    EXPECT_EQ(S->CreationIndex, 10001) << Utf8(c.selector);
    EXPECT_EQ(sheet.SelectorCounter, 10001) << "an unfiled selector still takes its number";
  }

  // Five rules, of which four reach the pseudo index under four different keys. Hover and focus
  // must be missing from PseudoSet, although the first rule names both.
  TCSSStyleSheet sheet;
  sheet.Parse(u"a:hover:focus{x:1} :first-child{x:2} p:before{x:3} .a:active{x:4} :nth-child(2){x:5}");
  ASSERT_NE(sheet.Pseudo, nullptr);
  EXPECT_EQ(sheet.Pseudo->PseudoSet, (TCSSPseudo{pcFirstChild, pcBefore, pcActive, pcNthChild}))
      << "a:hover:focus is filed by its type";
  EXPECT_EQ(sheet.Pseudo->Count(), 4);
}

TEST(CSSStyleSheet, CreationIndexesOfSeveralSelectors) {
  TCSSStyleSheet sheet;
  // Numbers go to selectors, not to rules: a and b of one rule take 10001 and 10002, so c gets
  // 10003.
  sheet.Parse(u"a, b{x:1} c{x:2}");
  EXPECT_EQ(sheet.Sections()[0]->Selectors->GetSelector(0)->CreationIndex, 10001);
  EXPECT_EQ(sheet.Sections()[0]->Selectors->GetSelector(1)->CreationIndex, 10002);
  EXPECT_EQ(sheet.Sections()[1]->Selectors->GetSelector(0)->CreationIndex, 10003);
  sheet.Parse(u"d{x:3}");
  EXPECT_EQ(SheetFirstSelector(sheet, 2)->CreationIndex, 10004) << "a second text continues the count";
}

// One page for the cascade queries.
std::unique_ptr<TTestStyledNode> SheetPage() {
  // p1 is the first child of body and s1 the first child of d1, which the :first-child rules rely
  // on. p2 has no class or title, so it serves as the plain element that few rules match.
  return TTestStyledNode::ParseTree(
      u"<html><body><p id=p1 class=\"note main\" title=t>one</p><p id=p2>two</p>"
      u"<a id=a1 href=x>link</a><div id=d1 class=main><span id=s1 class=\"x "
      u"y\">s</span></div></body></html>");
}

TEST(CSSStyleSheet, GetElementSelectorsBuckets) {
  const auto page = SheetPage();
  TCSSStyleSheet sheet;
  // The creation index of a rule is 10000 plus its place in this text: #p1 is 10001, p:first-child
  // 10008, and "div span" 10013.
  sheet.Parse(
      u"#p1{a:id} .note{a:class} .MAIN{a:main} p{a:tag} *{a:all} [title]{a:cond} [lang]{a:nocond} "
      u"p:first-child{a:first} :first-child{a:pfirst} :hover{a:hover} p:before{a:before} .y{a:y} div "
      u"span{a:desc}");
  const TTestStyledNode& p1 = *page->ById(u"p1");
  // Each item reads weight/index and then the declaration, ordered by weight and then by index.
  // p:first-child weighs 1 + 16 = 17. The class main is found by .MAIN, so class names match in
  // any case here. Index 10007 is missing because p1 has no lang attribute, and 10010 because it
  // is not hovered.
  EXPECT_EQ(Items(*Query({&sheet}, p1)),
            (std::vector<std::string>{"0/10005 a:all;", "1/10004 a:tag;", "16/10002 a:class;",
                                      "16/10003 a:main;", "16/10006 a:cond;", "16/10009 a:pfirst;",
                                      "17/10008 a:first;", "256/10001 a:id;"}));
  // Asking for pcBefore gives that pseudo-element's rules alone, and the plain query above leaves
  // them out.
  EXPECT_EQ(Items(*Query({&sheet}, p1, {{pcBefore}})), (std::vector<std::string>{"17/10011 a:before;"}));
  EXPECT_EQ(
      Items(*Query({&sheet}, *page->ById(u"s1"))),
      (std::vector<std::string>{"0/10005 a:all;", "2/10013 a:desc;", "16/10009 a:pfirst;", "16/10012 a:y;"}))
      << "the span is its div's first child";

  TTestStyledNode& p2 = *page->ById(u"p2");
  // As a second child p2 matches neither :first-child rule, so only * and p remain.
  EXPECT_EQ(Items(*Query({&sheet}, p2)), (std::vector<std::string>{"0/10005 a:all;", "1/10004 a:tag;"}));
  // The hover state is read from the node's own style at query time, so the same sheet gives one
  // more declaration afterwards.
  p2.BaseStyle()->CurrentPC.Include(pcHover);
  EXPECT_EQ(Items(*Query({&sheet}, p2)),
            (std::vector<std::string>{"0/10005 a:all;", "1/10004 a:tag;", "16/10010 a:hover;"}));
}

TEST(CSSStyleSheet, GetElementSelectorsSkipsThePseudoIndexOutsideItsSet) {
  const auto page = SheetPage();
  TCSSStyleSheet sheet;
  sheet.Parse(u":hover{a:1} :focus{a:2}");
  ASSERT_EQ(sheet.Pseudo->PseudoSet, (TCSSPseudo{pcHover, pcFocus}));
  TTestStyledNode& p2 = *page->ById(u"p2");
  // The node has neither state of the set yet, so no selector of the sheet can match it.
  EXPECT_TRUE(Items(*Query({&sheet}, p2)).empty());
  // Only the focus rule, 10002, may appear now; the hover rule in the same index must stay out.
  p2.BaseStyle()->CurrentPC.Include(pcFocus);
  EXPECT_EQ(Items(*Query({&sheet}, p2)), (std::vector<std::string>{"16/10002 a:2;"}));
}

TEST(CSSStyleSheet, ImportantDeclarationsWeighMore) {
  const auto page = SheetPage();
  TCSSStyleSheet sheet;
  // One rule can yield two weights. b:2 keeps the 1 of p, while a:1 gets 1 | 0xFF000000 =
  // 4278190081, above the 256 of the id; both keep index 10001.
  sheet.Parse(u"p{a:1 !important; b:2} #p1{a:3; b:4}");
  EXPECT_EQ(Items(*Query({&sheet}, *page->ById(u"p1"))),
            (std::vector<std::string>{"1/10001 b:2;", "256/10002 a:3;", "256/10002 b:4;",
                                      "4278190081/10001 a:1!important;"}));
}

// The cascade edge cases: default against author, equal specificity, important against inline,
// media and width limits.
TEST(CSSStyleSheet, CascadeOrder) {
  const auto page = SheetPage();
  const TCSSStyleSheet& defaults = *HTML4StyleSheet();
  const TTestStyledNode& p1 = *page->ById(u"p1");
  const TTestStyledNode& a1 = *page->ById(u"a1");

  TCSSStyleSheet author;
  // The default rules weigh 0. The author's p weighs 1 and beats their margin outright, while *
  // also weighs 0 and only ties with the default link color.
  author.Parse(u"p{margin:0} *{color:red}");
  EXPECT_EQ(Winner(*Query({&defaults}, p1), "margin"), "margin:1em 0;");
  EXPECT_EQ(Winner(*Query({&defaults, &author}, p1), "margin"), "margin:0;") << "specificity 1 against 0";
  EXPECT_EQ(Winner(*Query({&defaults}, a1), "color"), "color:blue;");
  EXPECT_EQ(Winner(*Query({&defaults, &author}, a1), "color"), "color:red;") << "the creation index decides";
  EXPECT_EQ(Winner(*Query({&author, &defaults}, a1), "color"), "color:red;") << "whatever the query order";

  TCSSStyleSheet equal;
  // .note and .main weigh 16 each, so the later one gives the color. For x the weights differ:
  // p.main has 16 + 1 = 17 and .note.main has 16 + 16 = 32.
  equal.Parse(u".note{color:green} .main{color:olive} p.main{x:1} .note.main{x:2}");
  EXPECT_EQ(Winner(*Query({&equal}, p1), "color"), "color:olive;") << "the later of equal specificity";
  EXPECT_EQ(Winner(*Query({&equal}, p1), "x"), "x:2;");

  // An inline style weighs 0xFF000000; an important declaration its selector's weight or'ed with it.
  TCSSStyleSheet doc;
  // The important p declaration weighs 0xFF000001, one more than the inline style. The important *
  // declaration stays at 0xFF000000 and ties with it. The two a rules in between push the * rule
  // to index 10004.
  doc.Parse(u"p{color:green !important} a{x:1} a{x:2} *{color:teal !important}");
  TCSSStyleSheet inlineStyle;
  inlineStyle.Parse(u"*{color:navy}", static_cast<int32_t>(kCSSImportantWeight));
  EXPECT_EQ(Winner(*Query({&doc, &inlineStyle}, p1), "color"), "color:green!important;")
      << "important beats inline";
  EXPECT_EQ(Winner(*Query({&doc, &inlineStyle}, a1), "color"), "color:teal!important;")
      << "an important universal declaration ties the inline one: index 10004 against 10001";
  TCSSStyleSheet laterInline;
  // Has to be set before Parse, which numbers the selectors from it: the inline rule then gets
  // 20001 and wins the same tie it lost above.
  laterInline.SelectorCounter = 20000;
  laterInline.Parse(u"*{color:navy}", static_cast<int32_t>(kCSSImportantWeight));
  EXPECT_EQ(Winner(*Query({&laterInline, &doc}, a1), "color"), "color:navy;") << "index 20001 against 10004";

  TCSSStyleSheet media;
  // Both x rules weigh 1. In a print query both match, and the print rule wins by its later index;
  // in the first query it does not match at all.
  media.Parse(u"p{x:screen} @media print{p{x:print}} @media (min-width: 800px){p{y:wide}}");
  EXPECT_EQ(Winner(*Query({&media}, p1), "x"), "x:screen;");
  EXPECT_EQ(Winner(*Query({&media}, p1, {{}, cmPrint, 1024}), "x"), "x:print;");
  // The limit is inclusive: 799 fails min-width 800, and 800 meets it. Winner gives "-" where no
  // declaration was found.
  EXPECT_EQ(Winner(*Query({&media}, p1, {{}, cmScreen, 799}), "y"), "-");
  EXPECT_EQ(Winner(*Query({&media}, p1, {{}, cmScreen, 800}), "y"), "y:wide;");
  // A sheet without media rules never checks them: cleared flags let the print rule through.
  media.HasMediaQueries = false;
  // The same query gave x:screen above; with the media check off, print at index 10002 beats
  // screen at 10001.
  EXPECT_EQ(Winner(*Query({&media}, p1), "x"), "x:print;");
}

TEST(CSSStyleSheet, DistinctAddMergesRepeatedUniversalRules) {
  const auto page = SheetPage();
  TCSSStyleSheet sheet;
  sheet.Parse(u"*{margin:0} *{margin:1px; padding:0}");
  // The second rule's declarations move into the first: margin is replaced in place and padding is
  // added. The emptied rule keeps its place, and both declarations are found under index 10001.
  EXPECT_EQ(SheetRules(sheet), "margin:1px;  padding:0; | ");
  EXPECT_EQ(Items(*Query({&sheet}, *page->ById(u"p2"))),
            (std::vector<std::string>{"0/10001 margin:1px;", "0/10001 padding:0;"}));

  struct Case {
    const char16_t* css;
    const char* p;  // the margin of p
  };
  // Cases where merging could change the winner. The list "*, p" must not fold into the first
  // rule, or p would keep its 5px. A normal value must not replace an important one. A rule under
  // a media limit still applies after the unlimited one. With *.x in between, which p2 does not
  // match, the last * value holds.
  const Case cases[] = {
      {u"* {padding:0} p {margin:5px} *, p {margin:0}", "margin:0;"},
      {u"*{margin:0 !important} *{margin:1px}", "margin:0!important;"},
      {u"*{margin:0} @media screen{*{margin:1px}}", "margin:1px;"},
      {u"*{margin:0} @media (min-width:10px){*{margin:1px}}", "margin:1px;"},
      {u"*{margin:1px} *.x{margin:0} *{margin:2px}", "margin:2px;"},
  };
  for (const Case& c : cases) {
    TCSSStyleSheet s;
    s.Parse(c.css);
    EXPECT_EQ(Winner(*Query({&s}, *page->ById(u"p2")), "margin"), c.p) << Utf8(c.css);
  }
  TCSSStyleSheet limits;
  limits.Parse(u"*{margin:0} @media (min-width:10px){*{margin:1px}}");
  // Merged, the 1px would apply at every width instead of from 10px on.
  EXPECT_EQ(SheetRules(limits), "margin:0; | margin:1px;") << "rules of other limits stay apart";
  TCSSStyleSheet weights;
  // Two texts go into one sheet with different weights. A merged rule could carry only one of
  // them, so the two must stay separate.
  weights.Parse(u"*{margin:0}", 0);
  weights.Parse(u"*{margin:1px}", static_cast<int32_t>(kCSSImportantWeight));
  EXPECT_EQ(SheetRules(weights), "margin:0; | margin:1px;") << "weights differ";
}

TEST(CSSStyleSheet, ClearPropAndClearSection) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"p{Color:red; margin:0} .a{color:blue} p{x:1} p, .a{x:2} div{x:3}");
  // The name matches in any case. The rule of .a loses its only declaration but stays in the sheet
  // as an empty rule.
  sheet.ClearProp(u"COLOR");
  EXPECT_EQ(SheetRules(sheet), "margin:0; |  | x:1; | x:2; | x:3;");

  // Takes out the first, the third and the "p, .a" rule. The emptied .a rule and the div rule
  // remain, hence the leading separator.
  sheet.ClearSection(u"p");
  EXPECT_EQ(SheetRules(sheet), " | x:3;") << "every rule whose first selector is p";
  ASSERT_NE(sheet.Classes, nullptr);
  const TCSSSelectorBucket* a = sheet.Classes->FindList(u"a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Count(), 1) << "the second selector of the removed rule left the index too";
  // The bucket itself stays in the map with no entries, so FindList does not return null for a key
  // that was cleared.
  EXPECT_EQ(sheet.Tags->FindList(u"p")->Count(), 0);

  sheet.ClearSection(u"nothing");
  EXPECT_EQ(sheet.Sections().size(), 2u);

  sheet.Parse(u"q{w:1; w:2; v:3}");
  // The name passed in belongs to the first w declaration, which this very call deletes. The
  // second w still has to be matched after that, so that only v remains.
  sheet.ClearProp(sheet.Sections().back()->Values.front().Name);
  EXPECT_EQ(Utf8(sheet.Sections().back()->AsInlineString()), "v:3;")
      << "the name of a declaration it removes";

  // Empties the index maps but keeps the map objects, while the keyframes table becomes null.
  sheet.Clear();
  EXPECT_TRUE(sheet.Sections().empty());
  EXPECT_EQ(sheet.Tags->Count(), 0);
  EXPECT_EQ(sheet.Classes->Count(), 0);
  EXPECT_EQ(sheet.KeyFrames, nullptr);
}

TEST(CSSStyleSheet, ClearSectionMatchesSelectorText) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"td > P:First-Child{x:1} ul li{x:2}");
  // The rule was written in mixed case with a child combinator, so the text to match comes from
  // the selector's own AsString. The second rule is cleared by a literal text.
  sheet.ClearSection(SheetFirstSelector(sheet, 0)->AsString());
  EXPECT_EQ(SheetRules(sheet), "x:2;");
  sheet.ClearSection(u"ul li");
  EXPECT_TRUE(sheet.Sections().empty());
}

// The sheet's answer whether two sizes match its width limits alike, against asking every rule,
// its own and those assigned from another sheet, at both sizes.
TEST(CSSStyleSheet, SameWidthMatchesAsEveryRuleAnswers) {
  TCSSStyleSheet source;
  source.Parse(u"@media (max-width:700px){p{x:1}} @media (min-device-width:900px){p{x:2}}");
  TCSSStyleSheet sheet;
  sheet.Parse(u"@media (min-width:500px){p{x:3}} @media (min-width:300px) and (max-width:500px){p{x:4}}");
  // Done after both sheets were parsed, so the answer has to cover four rules: two of its own and
  // two assigned.
  sheet.Assign(source);
  const auto everyRuleAlike = [&](int32_t WidthA, int32_t DeviceA, int32_t WidthB, int32_t DeviceB) {
    // Both sheets have to be walked, because assigned rules are not listed in the target's
    // Sections().
    for (const TCSSStyleSheet* owner : {&sheet, &source})
      for (const auto& section : owner->Sections())
        if (section->CheckMedia(cmScreen, WidthA, DeviceA) != section->CheckMedia(cmScreen, WidthB, DeviceB))
          return false;
    return true;
  };
  // Values on both sides of each limit. 501 and 700 count as alike, since each rule answers the
  // same for both. 700 and 701 do not, because max-width 700 holds only for the first.
  const std::vector<int32_t> widths = {0, 299, 300, 499, 500, 501, 700, 701, 899, 900, 5000};
  for (const int32_t a : widths)
    for (const int32_t b : widths)
      for (const int32_t device : {0, 1000}) {
        SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " device " + std::to_string(device));
        // The second size has device width 0 throughout and the first has 0 or 1000, so half of
        // the comparisons also differ in device width.
        EXPECT_EQ(sheet.SameWidthMatches(a, device, b, 0), everyRuleAlike(a, device, b, 0));
      }
}

TEST(CSSStyleSheet, AssignFilesByReference) {
  const auto page = SheetPage();
  TCSSStyleSheet source;
  source.Parse(
      u"@media print{p{x:1}} #p1{y:2} @font-face{font-family:F; src:url(f.ttf)} "
      u"@keyframes k{from{z:0}}");
  TCSSStyleSheet target;
  target.Parse(u"p{x:0}");
  // The target's own p holds 10001, so the two assigned selectors are numbered 10002 and 10003
  // there. Those numbers live in the target's index entries and not in the shared selectors.
  target.Assign(source);
  EXPECT_TRUE(target.HasMediaQueries);
  // The assigned print rule names a medium but no width, so it raises only the first of the two
  // flags.
  EXPECT_FALSE(target.HasMediaSizeQueries);
  ASSERT_EQ(target.CustomFonts.size(), 1u);
  EXPECT_EQ(Utf8(target.CustomFonts[0].Name), "F");
  EXPECT_EQ(target.KeyFrames, nullptr) << "keyframes are not copied";
  EXPECT_EQ(target.Sections().size(), 1u) << "the rules stay the source's";
  EXPECT_EQ(SheetFirstSelector(source, 0)->CreationIndex, 10001) << "the source keeps its indexes";
  // Asked for print so that the assigned media rule takes part; its medium came along with the
  // reference.
  EXPECT_EQ(Items(*Query({&target}, *page->ById(u"p1"), {{}, cmPrint, 800})),
            (std::vector<std::string>{"1/10001 x:0;", "1/10002 x:1;", "256/10003 y:2;"}));

  // Filing its own selectors once more would raise the counter and duplicate every entry.
  target.Assign(target);
  EXPECT_EQ(target.SelectorCounter, 10003) << "a sheet is not assigned into itself";

  // A sheet without media rules keeps its flags.
  TCSSStyleSheet plain;
  plain.Parse(u"p{x:1}");
  TCSSStyleSheet other;
  other.HasMediaQueries = true;
  other.Assign(plain);
  EXPECT_TRUE(other.HasMediaQueries);
}

TEST(CSSStyleSheet, AssignKeepsDefaultSheetIndexes) {
  TCSSStyleSheet defaults;
  // With the counter at 0 the rule gets index 1, below anything a normal sheet hands out.
  defaults.SelectorCounter = 0;
  defaults.Parse(u"p{x:1}", 0);
  EXPECT_EQ(SheetFirstSelector(defaults, 0)->CreationIndex, 1);
  TCSSStyleSheet doc;
  doc.Assign(defaults);
  // An index from the low range is kept instead of being renumbered to 10001, so a default rule
  // goes on losing ties against the document's own rules.
  EXPECT_EQ(SheetFiling(doc, SheetFirstSelector(defaults, 0)), "tags:p@1");
  // The counter moves on all the same, so the next selector would get 10002.
  EXPECT_EQ(doc.SelectorCounter, 10001);
}

TEST(CSSStyleSheet, ValuebyNameAndText) {
  TCSSStyleSheet sheet;
  EXPECT_TRUE(sheet.ValuebyName(u"color").empty());
  sheet.Parse(u"*{COLOR: red green; margin:0} p{padding:1px}", static_cast<int32_t>(kCSSImportantWeight));
  // The value "red green" comes back as two items, and the property name matches in any case.
  ASSERT_EQ(sheet.ValuebyName(u"Color").size(), 2u);
  EXPECT_EQ(Utf8(sheet.ValuebyName(u"color")[1].Name), "green");
  EXPECT_TRUE(sheet.ValuebyName(u"padding").empty()) << "the first rule only";

  TCSSStyleSheet text;
  text.Parse(u".c{c:1} p, b{t:1; u:2} #i{i:1} :hover{h:1} [x]{k:1} div{t:2} :not(.p){n:1} q{}");
  // The long form joins the selectors with a comma and ends its lines with CR LF; a space follows
  // each declaration in the short form instead.
  EXPECT_EQ(text.Sections()[1]->AsString(), u"p, b\r\n{  t:1;\r\n  u:2;\r\n}");
  const String inlineText = text.AsInlineString();
  // Index order: the tag buckets (in their table's order), then ids, pseudo, classes, conditions.
  const std::string s = Utf8(inlineText);
  // The "p, b" rule is filed in two tag buckets but printed once: the first and the last place of
  // its text must be the same.
  EXPECT_EQ(s.find("t:1;  u:2;"), s.rfind("t:1;  u:2;")) << "each rule once: " << s;
  EXPECT_LT(s.find("t:2;"), s.find("i:1;")) << s;
  EXPECT_LT(s.find("i:1;"), s.find("h:1;")) << s;
  EXPECT_LT(s.find("h:1;"), s.find("c:1;")) << s;
  EXPECT_LT(s.find("c:1;"), s.find("k:1;")) << s;
  EXPECT_EQ(s.find("n:1;"), std::string::npos) << "unfiled rules are not indexed";
  EXPECT_EQ(s.back(), ';');
  // The length leaves room for nothing else, such as the :not rule or the empty q rule, without
  // fixing the order of the tag buckets.
  EXPECT_EQ(s.size(), std::string("t:1;  u:2; t:2; i:1; h:1; c:1; k:1;").size());
}

TEST(CSSStyleSheet, GetAllClassesAndIds) {
  TCSSStyleSheet sheet;
  // The names are spread over several maps and levels: m is on an ancestor, n and q are inside
  // :not, and h belongs to a selector led by a pseudo-class. k occurs in two rules and is listed
  // once.
  sheet.Parse(u"#m .b.a{x:1} .a:not(.n):not(#q){x:2} div#k > .z{x:3} :hover.h{x:4} #k{x:5}");
  rtl::TStringList classes, ids;
  sheet.GetAllClasses(classes);
  sheet.GetAllIds(ids);
  classes.Sort();
  ids.Sort();
  EXPECT_EQ(SheetNames(classes), "a b h n z");
  EXPECT_EQ(SheetNames(ids), "k m q");
}

TEST(CSSStyleSheet, Keyframes) {
  TCSSStyleSheet sheet;
  // The second k block adds its step to the first instead of replacing it. from counts as 0 and to
  // as 100, the unreadable step x is dropped, and "0%, 100%" gives two steps from one body.
  sheet.Parse(
      u"@keyframes k{from{a:0} 50%{a:5} to{a:10} x{a:99}} @keyframes k{75%{a:7}} "
      u"@keyframes two{0%, 100%{b:1} 50%{b:2}}");
  std::vector<int32_t> steps;
  sheet.GetAnimationSteps(u"k", steps);
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 50, 75, 100}));
  // The vector still holds the steps of k. 75 is gone afterwards, so a known name replaces the
  // contents instead of adding to them.
  sheet.GetAnimationSteps(u"two", steps);
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 50, 100}));
  sheet.GetAnimationSteps(u"unknown", steps);
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 50, 100})) << "unchanged for an unknown name";

  TCSSWeightList wl(4, nullptr);
  // At 60 the declaration of step 50 is taken as it stands, without blending it with step 75. It
  // enters the list with weight 0xFF000000, which is 4278190080, and index 0.
  sheet.GetAnimationSelectors(u"k", 60, wl);
  EXPECT_EQ(Items(wl), (std::vector<std::string>{"4278190080/0 a:5;"}));
  sheet.GetAnimationSelectors(u"missing", 60, wl);
  EXPECT_EQ(wl.Count(), 1);
  // A sheet without keyframes has a null table, and both calls must accept that and add nothing.
  TCSSStyleSheet none;
  none.GetAnimationSelectors(u"k", 0, wl);
  none.GetAnimationSteps(u"k", steps);
  EXPECT_EQ(wl.Count(), 1);
}

// A sheet parsed once and assigned into documents, as the style-element cache does, is never
// written: not by the documents' own parsing, nor by their clearing.
struct TSheetRuleSnapshot {
  std::string Text;
  // One entry for each selector of the rule, in list order; Indexes runs parallel to it.
  std::vector<uint32_t> Weights;
  std::vector<int32_t> Indexes;
  // Needed to compare whole snapshots with EXPECT_EQ, rule by rule and member by member.
  bool operator==(const TSheetRuleSnapshot&) const = default;
};

// Copies texts and numbers out of the sheet instead of keeping pointers, so that a later write to
// the sheet shows as a difference.
std::vector<TSheetRuleSnapshot> SheetSnapshot(const TCSSStyleSheet& Sheet) {
  std::vector<TSheetRuleSnapshot> out;
  for (const auto& section : Sheet.Sections()) {
    TSheetRuleSnapshot rule{Utf8(section->AsString()), {}, {}};
    for (int32_t i = 0; i < section->Selectors->Count(); ++i) {
      rule.Weights.push_back(section->Selectors->GetSelector(i)->Weight);
      rule.Indexes.push_back(section->Selectors->GetSelector(i)->CreationIndex);
    }
    out.push_back(rule);
  }
  return out;
}

TEST(CSSStyleSheet, AssignedSheetsStayUnchanged) {
  const auto page = SheetPage();
  const TTestStyledNode& p2 = *page->ById(u"p2");
  TCSSStyleSheet A, B;
  A.Parse(u"*{margin:0}");
  B.Parse(u"*{padding:0}");
  // Taken before the first Assign, so they hold the sheets as parsed.
  const auto a = SheetSnapshot(A), b = SheetSnapshot(B);

  TCSSStyleSheet D1;
  D1.Assign(A);
  D1.Assign(B);
  // The document's own * rule must not be merged into the one assigned from A, since that would
  // write into A. It stays separate under index 10003.
  D1.Parse(u"*{margin:5px} p{color:red}");
  const auto before = Items(*Query({&D1}, p2));
  EXPECT_EQ(before, (std::vector<std::string>{"0/10001 margin:0;", "0/10002 padding:0;",
                                              "0/10003 margin:5px;", "1/10004 color:red;"}));

  TCSSStyleSheet D2;
  // The reverse order of D1: the same two selectors now have B's at 10001 and A's at 10002.
  D2.Assign(B);
  D2.Assign(A);
  D2.Parse(u"*{padding:1px}");
  // Had the indexes been stored in the shared selectors, assigning to D2 would have renumbered
  // D1's entries as well.
  EXPECT_EQ(Items(*Query({&D1}, p2)), before) << "D1's tie order does not depend on D2";
  EXPECT_EQ(Items(*Query({&D2}, p2)),
            (std::vector<std::string>{"0/10001 padding:0;", "0/10002 margin:0;", "0/10003 padding:1px;"}));
  // All * rules weigh 0, so the index decides: in D1 margin 10003 beats 10001, while padding has
  // only B's value.
  EXPECT_EQ(Winner(*Query({&D1}, p2), "margin"), "margin:5px;");
  EXPECT_EQ(Winner(*Query({&D1}, p2), "padding"), "padding:0;");
  EXPECT_EQ(Winner(*Query({&D2}, p2), "margin"), "margin:0;");
  EXPECT_EQ(Winner(*Query({&D2}, p2), "padding"), "padding:1px;");
  EXPECT_EQ(SheetSnapshot(A), a);
  EXPECT_EQ(SheetSnapshot(B), b);

  // Three entries leave D1's index here: its own * rule and those of A and B.
  D1.ClearSection(u"*");
  D1.ClearProp(u"padding");
  EXPECT_EQ(SheetSnapshot(A), a) << "ClearSection only takes A's rule out of D1's indexes";
  EXPECT_EQ(SheetSnapshot(B), b) << "ClearProp changes D1's own rules only";
  // Only D1's own p rule is left, under the index it had before.
  EXPECT_EQ(Items(*Query({&D1}, p2)), (std::vector<std::string>{"1/10004 color:red;"}));
  EXPECT_EQ(Items(*Query({&D2}, p2)),
            (std::vector<std::string>{"0/10001 padding:0;", "0/10002 margin:0;", "0/10003 padding:1px;"}));
  // A still answers for itself with its one rule, although D1 has dropped it.
  EXPECT_EQ(Items(*Query({&A}, p2)), (std::vector<std::string>{"0/10001 margin:0;"}));
}

}  // namespace
}  // namespace vexo
