// The ancestor filter only makes failing matches quicker: every selector must match the same
// elements with and without it.
#include "vexo/style/css/css_ancestor_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "css_test_util.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {
namespace {

using csstest::BuildSelector;
using tests::TTestStyledNode;

// Collects the elements in document order. Nodes with an empty tag, such as text, are skipped; the
// cast relies on every tagged node in the tree being a TTestStyledNode.
std::vector<TTestStyledNode*> ElementsOf(TTestStyledNode& Root) {
  std::vector<TTestStyledNode*> elements;
  for (THtNode* node = &Root; node; node = node->NextNode())
    if (!node->Tag().empty()) elements.push_back(static_cast<TTestStyledNode*>(node));
  return elements;
}

// Each element is matched without the filter, then with one moved to it: in document order, as a
// style pass walks, and in a shuffled order, where the filter starts again from the root.
void ExpectSameMatches(TTestStyledNode& Root, const String& Selector) {
  const auto S = BuildSelector(Selector);
  // A text that does not build into a selector has nothing to match and is passed over without a
  // failure.
  if (!S) return;
  std::vector<TTestStyledNode*> elements = ElementsOf(Root);
  for (const bool shuffled : {false, true}) {
    // The fixed seed gives the same order on each run, so that a mismatch can be repeated.
    if (shuffled) std::shuffle(elements.begin(), elements.end(), std::mt19937(7));
    // Each order gets its own filter, so the shuffled pass does not begin with what the ordered
    // one gathered.
    TCSSAncestorFilter filter;
    for (TTestStyledNode* element : elements) {
      filter.MoveTo(*element);
      ASSERT_EQ(TCSSStyleSheet::TestElement(*element, *S, {}, &filter),
                TCSSStyleSheet::TestElement(*element, *S))
          << rtl::UTF8Encode(Selector) << " at " << rtl::UTF8Encode(element->Path())
          << (shuffled ? " (shuffled)" : "");
    }
  }
}

TEST(CSSAncestorFilter, SameMatchesOverTheSelectorFixtures) {
  auto page = TTestStyledNode::ParseTree(csstest::ReadFixture("match.html"));
  std::istringstream selectors(rtl::UTF8Encode(csstest::ReadFixture("match_selectors.txt")));
  std::string line;
  int32_t read = 0;
  while (std::getline(selectors, line)) {
    if (line.empty()) continue;
    ExpectSameMatches(*page, rtl::UTF8Decode(line));
    ++read;
  }
  // Without this the test would pass on an empty fixture, having compared nothing.
  EXPECT_GT(read, 0);
}

// Random trees over a few tags, ids and classes, and random selectors over the same names, so
// that both the filter's misses and its hits occur often.
TEST(CSSAncestorFilter, SameMatchesOverRandomTrees) {
  std::mt19937 random(2024);
  const auto pick = [&](int32_t Count) {
    // The distribution includes both ends, so this yields 0 to Count - 1 and can be used as an
    // index directly.
    return std::uniform_int_distribution<int32_t>(0, Count - 1)(random);
  };
  const char16_t* tags[] = {u"div", u"p", u"a", u"li", u"ul"};
  const char16_t* names[] = {u"x", u"y", u"z"};
  const char16_t* combinators[] = {u" ", u" > ", u" + ", u" ~ "};
  // Builds one step of a selector: a third of the time "*", otherwise a tag, then an id in one
  // case out of four and up to two classes, which may repeat.
  const auto compound = [&] {
    String text = pick(3) == 0 ? u"*" : tags[pick(5)];
    if (pick(4) == 0) text += String(u"#") + names[pick(3)];
    for (int32_t i = pick(3); i > 0; --i)
      text += String(u".") + names[pick(3)];
    return text;
  };
  for (int32_t tree = 0; tree < 8; ++tree) {
    auto root = std::make_unique<TTestStyledNode>();
    root->SetTag(u"html");
    // Every element made so far stays a possible parent, so both deep chains and long rows of
    // siblings arise.
    std::vector<TTestStyledNode*> open{root.get()};
    for (int32_t i = 0; i < 200; ++i) {
      TTestStyledNode* parent = open[static_cast<size_t>(pick(static_cast<int32_t>(open.size())))];
      String classes;
      for (int32_t c = pick(3); c > 0; --c)
        classes += String(classes.empty() ? u"" : u" ") + names[pick(3)];
      TTestStyledNode* child = parent->Add(tags[pick(5)], classes);
      if (pick(5) == 0) child->SetAttr(u"id", names[pick(3)]);
      if (pick(4) == 0) parent->AddText(u"t");
      open.push_back(child);
    }
    root->ApplyStructuralStates();
    for (int32_t s = 0; s < 60; ++s) {
      String selector = compound();
      // Grows the selector to the left by up to three steps: ".x" may become "p > .x" and then
      // "div p > .x". The first compound stays the one that the element itself must match.
      for (int32_t i = pick(4); i > 0; --i)
        selector = compound() + combinators[pick(4)] + selector;
      ExpectSameMatches(*root, selector);
      // A failed ASSERT leaves only the helper it stands in, so the test has to stop itself here.
      if (HasFatalFailure()) return;
    }
  }
}

TEST(CSSAncestorFilter, RejectsWhatNoAncestorHas) {
  auto page = TTestStyledNode::ParseTree(
      u"<div class=outer><section id=s><div><div id=deep>x</div></div></section></div>");
  TTestStyledNode& deep = *page->ById(u"deep");
  TCSSAncestorFilter filter;
  filter.MoveTo(deep);
  // True means only that the filter cannot rule the selector out, not that it matches. "p + div"
  // stays possible because a sibling is no ancestor and the filter says nothing about it, whereas
  // "span ~ p > div" is rejected since it needs a p as parent and there is none above.
  const struct {
    const char16_t* selector;
    bool mayMatch;
  } cases[] = {
      {u"p div", false},          {u"div div", true},           {u".outer div", true},
      {u".inner div", false},     {u"#s > div div", true},      {u"#t div", false},
      {u"p + div", true},         {u"section > * > div", true}, {u"span ~ div", true},
      {u"span ~ p > div", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filter.MayMatch(deep, *BuildSelector(c.selector)), c.mayMatch) << rtl::UTF8Encode(c.selector);
  // The filter still stands at the deep element. No p lies above this section either, but the
  // question is about another element, so the answer must be that it may match.
  EXPECT_TRUE(filter.MayMatch(*page->ById(u"s"), *BuildSelector(u"p div")))
      << "a filter moved elsewhere rejects nothing";
}

}  // namespace
}  // namespace vexo
