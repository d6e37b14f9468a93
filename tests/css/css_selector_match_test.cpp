/*
 * Matches built selectors against small element trees and checks the weight, text and test routine
 * each selector gets. TestElement judges a whole selector, walking from the rightmost compound to
 * ancestors and earlier siblings, while TestAll and the specialised routines judge one compound on
 * one node. States such as hover are read from the node's style, and a pseudo-element is passed in
 * as a request. The last tests use trees 100000 levels deep and selectors as long, to show that
 * neither recursion nor repeated searching gets out of hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "css_test_util.h"
#include "styled_test_node.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {
namespace {

using csstest::BuildSelector;
using tests::TTestStyledNode;

// Elements with ids to name them; a text run and a comment between the list items.
constexpr const char16_t* kFixture =
    u"<div id=root class='Box Main'>"
    u"<ul id=list><li id=l1 class='item first'>one</li> text <!-- c -->"
    u"<li id=l2 class=item>two</li>"
    u"<li id=l3 class='item  last' lang=en-US title='a b c'>three</li></ul>"
    u"<p id=p1>x</p>"
    u"<table id=t><tbody id=tb><tr id=tr><td id=td><p id=p2>y</p><p id=p3>z</p></td></tr></tbody></table>"
    u"<span id=s1 data-x=abc>q</span><a id=a1 href=x>link</a>"
    u"</div>";

// The ids of the elements S matches, in document order, joined by blanks.
std::string MatchedIds(TTestStyledNode& Root, const TCSSSelector& S, TCSSPseudo Requested = {}) {
  // Nodes without an id are skipped, which drops text runs and comments before the cast and the
  // match. A row therefore cannot show a match on an element that has no id.
  std::string out;
  for (THtNode* node = &Root; node; node = node->NextNode()) {
    const String id = node->GetAttribute(u"id");
    if (id.empty() || !TCSSStyleSheet::TestElement(*static_cast<TTestStyledNode*>(node), S, Requested))
      continue;
    out += (out.empty() ? "" : " ") + rtl::UTF8Encode(id);
  }
  return out;
}

TEST(CSSSelectorMatch, WholeSelectorsOverAFixtureTree) {
  struct Case {
    const char16_t* selector;
    // The pseudo-element asked for, which has to agree with the selector's own: "li::before"
    // matches with pcBefore and not without it, and plain "li" fails once pcBefore is requested.
    TCSSPseudo requested;
    const char* expected;
  };
  // In "div * p" some element must stand between the two: p2 and p3 have the table and its parts
  // there, while p1 is a direct child of the div and drops out. "div > li" finds nothing because
  // the parent of the items is the ul.
  const Case cases[] = {
      {u"li", {}, "l1 l2 l3"},
      {u"LI.ITEM.first", {}, "l1"},
      {u".main", {}, "root"},
      {u"#l2", {}, "l2"},
      {u"ul ul", {}, ""},
      {u"div li", {}, "l1 l2 l3"},
      {u"div > li", {}, ""},
      {u"ul > li.last", {}, "l3"},
      {u"div * p", {}, "p2 p3"},
      {u"table p", {}, "p2 p3"},
      {u"td > p:first-child", {}, "p2"},
      {u"#root > table td > p + p", {}, "p3"},
      {u"p:last-child", {}, "p3"},
      {u"a:link", {}, "a1"},
      // The comment between l1 and l2 is passed over as the text is: l1 is l2's earlier element.
      {u"li + li", {}, "l2 l3"},
      {u"li ~ li", {}, "l2 l3"},
      // Text runs are no siblings: l1 has none before it with a tag.
      {u"* ~ li", {}, "l2 l3"},
      {u"ul ~ p", {}, "p1"},
      {u"p ~ *", {}, "t p3 s1 a1"},
      // nth-child counts the comment: l1 is 1, l2 is 3, l3 is 4.
      {u"li:nth-child(odd)", {}, "l1 l2"},
      {u"li:nth-child(even)", {}, "l3"},
      {u"li:nth-child(3)", {}, "l2"},
      {u"li:nth-child(2n+1)", {}, ""},
      {u"[lang|=en]", {}, "l3"},
      {u"[title~=b]", {}, "l3"},
      {u"[DATA-X=abc]", {}, "s1"},
      {u"[data-x=ABC]", {}, ""},
      {u"li[title][lang^=en]", {}, "l3"},
      {u"li:not(.first)", {}, "l2 l3"},
      {u"li:not(#l2)", {}, "l1 l3"},
      {u"li:not([lang])", {}, "l1 l2"},
      {u"p:not(:first-child)", {}, "p1 p3"},
      {u"li:not(li)", {}, ""},
      {u"li::before", {}, ""},
      {u"li::before", {pcBefore}, "l1 l2 l3"},
      {u"li", {pcBefore}, ""},
      {u"li::after", {pcBefore}, ""},
      {u"ul:first-child li:first-child::before", {pcBefore}, "l1"},
      {u"li:hover::before", {pcBefore}, ""},
  };
  auto root = TTestStyledNode::ParseTree(kFixture);
  for (const Case& c : cases) {
    const auto S = BuildSelector(c.selector);
    // A selector that cannot be built comes back null, and the next line dereferences it.
    ASSERT_TRUE(S) << rtl::UTF8Encode(c.selector);
    EXPECT_EQ(MatchedIds(*root, *S, c.requested), c.expected) << rtl::UTF8Encode(c.selector);
  }
}

// The language comes from the nearest lang attribute, the element's own included.
TEST(CSSSelectorMatch, LanguageRanges) {
  auto root = TTestStyledNode::ParseTree(
      u"<div id=root><div id=d1 lang=EN-gb><p id=p1>a</p><p id=p2 lang=fr><span id=s1>b</span></p>"
      u"<p id=p3 lang=''>c</p></div><p id=p4 lang=fi>d</p><p id=p5 xml:lang=en>e</p></div>");
  // A range has to end where the tag ends or at a hyphen: "en" takes "EN-gb", "e" does not, and
  // "en-GB" is too long for the plain "en" of p5. The empty lang on p3 ends the inheritance from
  // d1, so p3 has no language and passes the negated row.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u":lang(en)", "d1 p1 p5"},
      {u":lang(en-GB)", "d1 p1"},
      {u":lang(e)", ""},  // a range matches whole sub-tags only
      {u"span:LANG(FR)", "s1"},
      {u":lang('fr')", "p2 s1"},
      {u":lang(f\130)", ""},  // only ASCII letters fold: dotted capital I is no "i"
      {u"p:not(:lang(en))", "p2 p3 p4"},
  };
  for (const auto& [selector, expected] : cases) {
    const auto S = BuildSelector(selector);
    ASSERT_TRUE(S) << rtl::UTF8Encode(selector);
    EXPECT_EQ(MatchedIds(*root, *S), expected) << rtl::UTF8Encode(selector);
  }
}

TEST(CSSSelectorMatch, StateComesFromTheStyle) {
  auto root = TTestStyledNode::ParseTree(kFixture);
  const auto hover = BuildSelector(u"ul li:hover");
  // The state is set on this one node; nothing passes it on to parents or children.
  root->ById(u"l2")->BaseStyle()->CurrentPC.Include(pcHover);
  EXPECT_EQ(MatchedIds(*root, *hover), "l2");
  // A compound reads the state through its negations and on ancestors too.
  EXPECT_EQ(MatchedIds(*root, *BuildSelector(u"li:not(:hover)")), "l1 l3");
  // The list itself is not hovered although its item is, so this finds nothing until the flag is
  // set on the list as well.
  EXPECT_EQ(MatchedIds(*root, *BuildSelector(u"ul:hover li")), "");
  root->ById(u"list")->BaseStyle()->CurrentPC.Include(pcHover);
  EXPECT_EQ(MatchedIds(*root, *BuildSelector(u"ul:hover li")), "l1 l2 l3");

  // A node whose style is not created yet has no state, and matching does not need one.
  TTestStyledNode bare;
  bare.SetTag(u"li");
  // The node has a tag but neither style nor parent. A type selector needs no more than that, and
  // a missing style counts as an empty state, so :hover fails without an error.
  EXPECT_TRUE(TCSSStyleSheet::TestElement(bare, *BuildSelector(u"li")));
  EXPECT_FALSE(TCSSStyleSheet::TestElement(bare, *BuildSelector(u"li:hover")));
}

TEST(CSSSelectorMatch, ClassAndIdRules) {
  struct Case {
    const char16_t* classAttr;  // null: no class attribute
    const char16_t* selector;
    bool expected;
  };
  // Letters beyond ASCII, Latin-1 ones too, belong to the name ("caf\u00E9" is no "caf").
  const Case cases[] = {
      {u"a", u".a", true},
      {u"a", u".b", false},
      {u"a", u".a.b", false},
      {u"  A  ", u".a", true},
      {u"a b", u".b", true},
      {u"a   b", u".b.a", true},
      {u"a b", u".a.c", false},
      {nullptr, u".a", false},
      {u"", u".a", false},
      {u"x", u"#n", true},
      {u"x", u"#N", false},
      {u"x", u"p#n.x", true},
      {u"caf\u00E9", u".caf\u00E9", true},
      {u"caf", u".caf\u00E9", false},
      {u"\u00FD\u00E4\u00E8", u".\u00FD\u00E4\u00E8", true},
  };
  // One compound is tested on a node outside a tree. Class names are split at blanks and compared
  // without regard to case, so "  A  " has the class "a"; ids compare exactly, so "#N" misses the
  // id "n".
  for (const Case& c : cases) {
    TTestStyledNode node;
    node.SetTag(u"p");
    node.SetId(u"n");
    // A null entry skips the call, which keeps a missing class attribute apart from an empty one.
    if (c.classAttr) node.SetStyleClass(c.classAttr);
    const auto S = BuildSelector(c.selector);
    EXPECT_EQ(S->TestAll(node, {}), c.expected) << rtl::UTF8Encode(c.selector);
  }
  TTestStyledNode noId;
  EXPECT_FALSE(BuildSelector(u"#n")->TestAll(noId, {}));
}

TEST(CSSSelectorMatch, AttributeOperators) {
  struct Case {
    const char16_t* selector;
    bool withAttributes;  // on a node holding v="en-US a" and e=""
    bool withoutAttributes;
  };
  // On a node that has attributes, a missing one compares as an empty text, so "[w='']" holds
  // while "[w]" does not; a node with no attributes fails every row. With an empty operand ^= and
  // *= fail and $= holds. "[v|=en-US]" fails because a blank, not a hyphen, follows the prefix in
  // "en-US a".
  const Case cases[] = {
      {u"[v]", true, false},
      {u"[w]", false, false},
      {u"[e]", true, false},
      {u"[v='en-US a']", true, false},
      {u"[v='EN-US a']", false, false},
      {u"[w='']", true, false},
      {u"[e='']", true, false},
      {u"[v^=en]", true, false},
      {u"[v^='']", false, false},
      {u"[w^='']", false, false},
      {u"[v$=a]", true, false},
      {u"[v$='']", true, false},
      {u"[w$='']", true, false},
      {u"[v*=US]", true, false},
      {u"[v*='']", false, false},
      {u"[v~=a]", true, false},
      {u"[v~=en]", false, false},
      {u"[v~='']", false, false},
      {u"[w~='']", true, false},
      {u"[v|=en]", true, false},
      {u"[v|=en-US]", false, false},
      {u"[w|='']", true, false},
      {u"[v^=en][e]", true, false},
      {u"[v^=en][w]", false, false},
      {u"[ V = 'en-US a' ]", true, false},
      // Quoted blanks belong to the value.
      {u"[v=' en-US a']", false, false},
      {u"[v='en-US a ']", false, false},
      {u"[v='EN-US A' i]", true, false},
      {u"[v^=EN i]", true, false},
  };
  TTestStyledNode node;
  node.SetAttr(u"v", u"en-US a");
  // Present but empty: "[e]" asks for presence and holds, where a test for a non-empty value would
  // fail.
  node.SetAttr(u"e", u"");
  const TTestStyledNode bare;
  for (const Case& c : cases) {
    const auto S = BuildSelector(c.selector);
    EXPECT_EQ(S->TestAll(node, {}), c.withAttributes) << rtl::UTF8Encode(c.selector);
    EXPECT_EQ(S->TestAll(bare, {}), c.withoutAttributes) << rtl::UTF8Encode(c.selector);
  }
}

// Values of HTML attributes such as lang and dir compare ignoring ASCII case, unless the
// selector asks for exact case; others, and type, compare exactly.
TEST(CSSSelectorMatch, HtmlAttributesWhoseValuesIgnoreCase) {
  // "[lang|=es]" needs both rules at once: ES-MX is folded first, then the prefix has to end at
  // the hyphen. The trailing "s" turns folding off for lang.
  const std::pair<const char16_t*, bool> cases[] = {
      {u"[lang|=es]", true},        {u"[LANG='es-mx']", true}, {u"[dir=rtl]", true},
      {u"[lang='es-mx' s]", false}, {u"[title=abc]", false},   {u"[type=a]", false},
  };
  TTestStyledNode node;
  node.SetAttr(u"lang", u"ES-MX");
  node.SetAttr(u"dir", u"RTL");
  node.SetAttr(u"title", u"ABC");
  node.SetAttr(u"type", u"A");
  for (const auto& [selector, matches] : cases)
    EXPECT_EQ(BuildSelector(selector)->TestAll(node, {}), matches) << rtl::UTF8Encode(selector);
}

TEST(CSSSelectorWeight, Table) {
  struct Case {
    const char16_t* selector;
    uint32_t weight;
  };
  // An id counts 256, a class or pseudo 16, a type 1. The attribute conditions of a compound count
  // 16 together, so "[a][b=c]" is 16, not 32, and negations add nothing: "li:not(.x):not(#y)"
  // stays at 1. The last row sums over all its compounds to 290.
  const Case cases[] = {
      {u"p", 1},
      {u"ul ul", 2},
      {u".a.b", 32},
      {u"#x", 256},
      {u"a:hover", 17},
      {u"input[type=submit]", 17},
      {u"td > p:first-child", 18},
      {u"*", 0},
      {u"div * p", 2},
      {u"[a][b=c]", 16},
      {u"li:not(.x):not(#y)", 1},
      {u"p::before", 17},
      {u"p:lang(en)", 17},
      {u"#a .b > c:hover + d", 256 + 16 + 17 + 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildSelector(c.selector)->CalcWeight(), c.weight) << rtl::UTF8Encode(c.selector);

  // Author weights stay below the important and inline weights.
  TCSSSelector many;
  // 1048576 classes at 16 each make 0x01000000, one more than the largest author weight, so the
  // sum has to stop at 0x00FFFFFF instead of running into the top byte.
  many.Classes.resize(1 << 20);
  EXPECT_EQ(many.CalcWeight(), 0x00FFFFFFu);
}

TEST(CSSSelectorText, Table) {
  struct Case {
    const char16_t* selector;
    const char16_t* text;
  };
  // The text is a normal form, not the source: type, id and classes have a fixed order, and blanks
  // remain just for the descendant combinator. "even" is kept apart from the number 2, and
  // attribute conditions are separated by the character 1.
  const Case cases[] = {
      {u"td > p:first-child", u"td>p:FirstChild"},
      {u"a  b + c ~ d", u"a b+c~d"},
      {u"DIV#Id.A.b", u"div#Id.a.b"},
      {u"input[type=text][name]", u"input[type=text\x01name]"},
      {u"li:nth-child(2)", u"li:NthChild(2)"},
      {u"li:nth-child(3)", u"li:NthChild(3)"},
      {u"li:nth-child(odd)", u"li:NthChild(odd)"},
      {u"li:nth-child(even)", u"li:NthChild(even)"},
      {u"p::before:hover", u"p:Hover:Before"},
      {u"a:not(.x):not(#y):not(:focus)", u"a:not(.x):not(#y):not(:Focus)"},
      {u"*", u"*"},
      {u"p:LANG(En-US)", u"p:lang(en-us)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rtl::UTF8Encode(BuildSelector(c.selector)->AsString()), rtl::UTF8Encode(c.text));
}

TEST(CSSSelectorTestProc, ShapeChoosesRoutine) {
  struct Case {
    const char16_t* selector;
    TCSSSelectorTestProc routine;
  };
  // The routine follows from which parts a compound has. "*#x" gets the same one as "#x", since
  // the universal selector adds no condition, and a mixture without a routine of its own, such as
  // "p#x", falls back to TestAll.
  const Case cases[] = {
      {u"*", &TCSSSelector::TestUniversal},
      {u"p", &TCSSSelector::TestTag},
      {u"#x", &TCSSSelector::TestID},
      {u"*#x", &TCSSSelector::TestID},
      {u".a.b", &TCSSSelector::TestClass},
      {u"p.a", &TCSSSelector::TestTagClass},
      {u".a:hover", &TCSSSelector::TestPCClass},
      {u"[x]:hover", &TCSSSelector::TestPCCondition},
      {u"p#x", &TCSSSelector::TestAll},
      {u"[x]", &TCSSSelector::TestAll},
      {u":hover", &TCSSSelector::TestAll},
      {u"p:hover", &TCSSSelector::TestAll},
  };
  for (const Case& c : cases) {
    const auto S = BuildSelector(c.selector);
    EXPECT_TRUE(S->Test == c.routine) << rtl::UTF8Encode(c.selector);
  }
  // Every compound of the chain gets its routine; negations keep TestAll.
  const auto chain = BuildSelector(u"p > .a:not(.b)");
  // Building returns the rightmost compound, here ".a", and Parent leads to the "p" on its left.
  // The negation does not change the choice for the compound that carries it.
  EXPECT_TRUE(chain->Test == &TCSSSelector::TestClass);
  EXPECT_TRUE(chain->SNot[0]->Test == &TCSSSelector::TestAll);
  EXPECT_TRUE(chain->Parent->Test == &TCSSSelector::TestTag);
}

// Every compound over a small vocabulary of the fixture's names: the routine chosen for each
// answers as TestAll on every node, in two states.
TEST(CSSSelectorTestProc, RoutinesAnswerAsTestAll) {
  // The lists give 4 x 3 x 5 x 4 x 5 = 1200 combinations, one of them empty.
  const char16_t* const tags[] = {u"", u"*", u"li", u"p"};
  const char16_t* const ids[] = {u"", u"#l2", u"#p1"};
  const char16_t* const classes[] = {u"", u".item", u".item.last", u".main", u".first.item"};
  const char16_t* const conditions[] = {u"", u"[lang]", u"[title~=b]", u"[id^=l][lang|=en]"};
  const char16_t* const pseudos[] = {u"", u":first-child", u":nth-child(odd)", u":hover", u"::before"};
  auto root = TTestStyledNode::ParseTree(kFixture);
  // With one hovered item the ":hover" compounds have a node they can match, so agreement is not
  // tested on failures alone.
  root->ById(u"l3")->BaseStyle()->CurrentPC.Include(pcHover);
  // Unlike MatchedIds, this keeps nodes without ids, text runs and comments included.
  std::vector<TTestStyledNode*> nodes;
  for (THtNode* node = root.get(); node; node = node->NextNode())
    nodes.push_back(static_cast<TTestStyledNode*>(node));
  std::vector<TCSSSelectorTestProc> seen;
  for (const char16_t* tag : tags)
    for (const char16_t* id : ids)
      for (const char16_t* cls : classes)
        for (const char16_t* condition : conditions)
          for (const char16_t* pseudo : pseudos) {
            // The order of the parts matters: a type name has to come first, and a pseudo-element
            // last because no class, id or attribute may follow it.
            const String text = String(tag) + id + cls + condition + pseudo;
            if (text.empty()) continue;
            const auto S = BuildSelector(text);
            ASSERT_TRUE(S) << rtl::UTF8Encode(text);
            if (std::find(seen.begin(), seen.end(), S->Test) == seen.end()) seen.push_back(S->Test);
            // The state here is the requested pseudo set, tried empty and with two members; hover
            // comes from the node.
            for (const TTestStyledNode* node : nodes)
              for (const TCSSPseudo state : {TCSSPseudo(), TCSSPseudo{pcBefore, pcFirstChild}})
                ASSERT_EQ((S.get()->*(S->Test))(*node, state), S->TestAll(*node, state))
                    << rtl::UTF8Encode(text) << " at " << rtl::UTF8Encode(node->Tag());
          }
  // As many as the distinct routines in the table above. A smager count would mean that some
  // routine was not compared with TestAll at all.
  EXPECT_EQ(seen.size(), 8u);
}

TEST(CSSStyledNode, ClassList) {
  struct Case {
    const char16_t* value;
    bool multi;
    std::vector<String> names;
  };
  // The flag tells that the value contains a blank, not that there are several names: three blanks
  // set it and give no name. A tab does not separate, so "a\tb" is one name. The attribute keeps
  // the text as written while the names are folded to lower case.
  const Case cases[] = {
      {u"", false, {}},
      {u"   ", true, {}},
      {u"Item", false, {u"item"}},
      {u" Foo  BAR ", true, {u"foo", u"bar"}},
      {u"a\tb", false, {u"a\tb"}},
  };
  for (const Case& c : cases) {
    TTestStyledNode node;
    node.SetStyleClass(c.value);
    EXPECT_EQ(node.Flags.Contains(efMultiClass), c.multi);
    EXPECT_EQ(node.GetAttribute(u"class"), c.value);
    std::vector<String> names;
    for (const TCSSClassRec& rec : node.ClassHashes()) {
      names.push_back(rec.s);
      TCSSSelector probe;
      // The probe hashes the name as a selector does. Node and selector have to agree on it, or a
      // comparison by hash would miss equal classes.
      probe.AddClass(rec.s);
      EXPECT_EQ(rec.hash, probe.Classes[0].hash);
    }
    EXPECT_EQ(names, c.names) << rtl::UTF8Encode(c.value);
  }
  // A single class clears what a list set.
  TTestStyledNode node;
  node.SetStyleClass(u"a b");
  node.SetStyleClass(u"c");
  EXPECT_FALSE(node.Flags.Contains(efMultiClass));
  EXPECT_EQ(node.ClassHashes().size(), 1u);
}

TEST(CSSStyledNode, StyleAndChangeHook) {
  struct TCountingNode : TTestStyledNode {
    int changes = 0;
    void StyleChanged() override { ++changes; }
  };
  TCountingNode node;
  EXPECT_EQ(node.BaseStyle(), nullptr);
  // Without a style the state reads as an empty set, so callers need not create one first.
  EXPECT_TRUE(node.CurrentPC().Empty());
  node.CreateStyle();
  ASSERT_NE(node.BaseStyle(), nullptr);
  EXPECT_EQ(node.BaseStyle()->ClassType(), &TBaseElementStyle::StaticClass());
  node.SetStyleClass(u"x");
  // One call in all since construction: creating the style and setting the class together notify
  // once.
  EXPECT_EQ(node.changes, 1);
}

// A chain of Depth nodes tagged Tag under a fresh root; the deepest one.
TTestStyledNode* DeepChain(TTestStyledNode& Root, int Depth, const String& Tag) {
  // Each Add hangs a child under the node before it and returns that child. A depth of 0 gives
  // back the root itself.
  TTestStyledNode* node = &Root;
  for (int i = 0; i < Depth; ++i)
    node = node->Add(Tag);
  return node;
}

TEST(CSSSelectorDepth, DeepTreesAndLongSelectors) {
  constexpr int kDepth = 100000;
  auto root = std::make_unique<TTestStyledNode>();
  TTestStyledNode* deepest = DeepChain(*root, kDepth, u"b");
  // No node is tagged "a", so the search has to climb all the way to the untagged root before it
  // can fail.
  EXPECT_FALSE(TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"a b")));
  EXPECT_FALSE(TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"a > b b")));
  EXPECT_TRUE(TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"b > b b")));

  // One compound per tree level: weighed, written, matched and freed without a frame per compound.
  String text;
  for (int i = 0; i < kDepth; ++i)
    text += i ? u" b" : u"b";
  auto longSelector = BuildSelector(text);
  EXPECT_EQ(longSelector->CalcWeight(), static_cast<uint32_t>(kDepth));
  EXPECT_EQ(longSelector->AsString(), text);
  // An exact fit: the deepest node and its 99999 ancestors tagged "b" make the 100000 that the
  // selector asks for, and the root has no tag.
  EXPECT_TRUE(TCSSStyleSheet::TestElement(*deepest, *longSelector));
  // The new node hangs two levels above the deepest one's level plus one, so it has 99999 nodes
  // tagged "b" on its path, one too few.
  EXPECT_FALSE(TCSSStyleSheet::TestElement(
      *static_cast<TTestStyledNode*>(deepest->Parent()->Parent())->Add(u"b"), *longSelector));
  // Freed here, while the test is still running, so that releasing the long chain is part of what
  // is tested.
  longSelector.reset();

  auto parent = std::make_unique<TTestStyledNode>();
  parent->Add(u"a");
  TTestStyledNode* last = nullptr;
  for (int i = 0; i < kDepth; ++i)
    last = parent->Add(u"b");
  // The "a" is the first child, so the search passes 99999 siblings tagged "b" to reach it; "a +
  // b" looks at the nearest one alone and fails.
  EXPECT_TRUE(TCSSStyleSheet::TestElement(*last, *BuildSelector(u"a ~ b")));
  EXPECT_FALSE(TCSSStyleSheet::TestElement(*last, *BuildSelector(u"a + b")));
  EXPECT_FALSE(TCSSStyleSheet::TestElement(*last, *BuildSelector(u"c ~ b")));
}

// Descendant combinators retried naively try C(512, 11) paths here; remembered failures end it at once.
TEST(CSSSelectorDepth, NoExponentialBacktracking) {
  auto root = std::make_unique<TTestStyledNode>();
  TTestStyledNode* deepest = DeepChain(*root, 512, u"div")->Add(u"p");
  // No node is tagged "x", so the failure shows up at the leftmost compound, after the others have
  // found places in many ways.
  EXPECT_FALSE(
      TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"x div div div div div div div div div div p")));
  // Each node in this chain is an only child, so the sibling steps fail wherever they are tried,
  // mixed with ancestor steps that have many candidates.
  EXPECT_FALSE(
      TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"x ~ div div ~ div div div ~ div div p")));
  // The same chain without "x" has to match, which shows that remembered failures do not rule out
  // a valid path.
  EXPECT_TRUE(
      TCSSStyleSheet::TestElement(*deepest, *BuildSelector(u"div div div div div div div div div div p")));
}

}  // namespace
}  // namespace vexo
