// Counters found through a style pass's scope cache are those the walk over siblings and
// ancestors finds, while the pass changes counters as it goes.
#include <gtest/gtest.h>

#include <vector>

#include "style_page.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/node/counter_scope_cache.h"

namespace vexo::tests {
namespace {

constexpr const char16_t* kNames[] = {u"a", u"b", u"c"};

// Per element: its own counters, then for each name the values counters() would list.
std::vector<std::vector<int32_t>> CountersSeen(TTestStyledNode& Root) {
  std::vector<std::vector<int32_t>> seen;
  for (THtNode* node = &Root; node; node = node->NextNode()) {
    auto& element = static_cast<TTestStyledNode&>(*node);
    std::vector<int32_t>& row = seen.emplace_back();
    for (const TCSSCounter& counter : element.Counters)
      row.push_back(counter.Value);
    for (const char16_t* name : kNames) {
      row.push_back(-1);  // between the names' lists
      for (const TCSSCounter* counter : element.CountersInScope(name))
        row.push_back(counter->Value);
    }
  }
  return seen;
}

void ResetSubtree(THtNode& Top) {
  static_cast<TTestStyledNode&>(Top).ResetStyle();
  for (int32_t i = 0; i < Top.GetCount(); ++i)
    ResetSubtree(*Top.GetNode(i));
}

struct TCounterPage {
  const char16_t* Html;
  const char16_t* Css;
  // The element whose class changes, and its subtree styled again, after the first pass.
  const char16_t* EditedId;
  const char16_t* NewClass;
};

// Styles the page, then edits it and styles it again.
std::vector<std::vector<int32_t>> SeenBeforeAndAfterAnEdit(const TCounterPage& Page) {
  TStylePage page(Page.Html, Page.Css);
  auto seen = CountersSeen(*page.Root);
  TTestStyledNode& edited = page.Node(Page.EditedId);
  edited.SetStyleClass(Page.NewClass);
  ResetSubtree(edited);
  page.Compute();
  const auto after = CountersSeen(*page.Root);
  seen.insert(seen.end(), after.begin(), after.end());
  return seen;
}

TEST(CounterScopeCache, FindsWhatTheWalkFinds) {
  const TCounterPage pages[] = {
      // A deep chain counting on the top; the edit starts a counter midway.
      {u"<div><div><div><div><p id=p><b></b></p></div></div></div></div>",
       u"div { counter-increment: a } p { counter-reset: b 3 } b { counter-increment: a b } .r { "
       u"counter-reset: a 10 }",
       u"p", u"r"},
      // Nested lists resetting at each level; the edit drops an inner list's counter.
      {u"<ol><li><li><ol id=i><li><li><ol><li></ol></ol><li></ol><ol><li></ol>",
       u"ol { counter-reset: a } li { counter-increment: a b } .flat { counter-reset: none }", u"i", u"flat"},
      // Flat headings: each h1 resets what the h2 after it count; the edit makes one h1 reset another.
      {u"<div><h1></h1><h2></h2><h2></h2><h1 id=h></h1><h2></h2><h3></h3><h2></h2></div>",
       u"h1 { counter-reset: b; counter-increment: a } h2 { counter-increment: b } h3 { counter-reset: a 7 } "
       u".r { counter-reset: a 2 }",
       u"h", u"r"},
      // Resets among siblings, text between them, a reset below a reset; the edit drops one.
      {u"<div><i>x</i><s class=r id=s>y</s><i></i><p><i></i><s class=r><i></i></s></p>z<i></i></div>",
       u".r { counter-reset: a 5 c } i { counter-increment: a c } p { counter-increment: c }", u"s", u""},
      // Nothing resets: the first count starts the counter its siblings and their children share.
      {u"<ul><li><li id=l><span><em></em></span><li></ul><ul><li></ul>",
       u"li { counter-increment: a } em { counter-increment: a b } .r { counter-reset: a 1 }", u"l", u"r"},
  };
  for (const TCounterPage& page : pages) {
    SCOPED_TRACE(rtl::UTF8Encode(page.Html));
    const auto walked = SeenBeforeAndAfterAnEdit(page);
    const TCounterScopeCache cache;
    EXPECT_EQ(SeenBeforeAndAfterAnEdit(page), walked);
  }
}

// A node freed while the cache lives does not leave its holder behind.
TEST(CounterScopeCache, ForgetsFreedNodes) {
  TStylePage page(u"<div><p id=h></p><i id=i></i></div>",
                  u"p { counter-reset: a 4 } i { counter-increment: a }");
  TCounterScopeCache cache;
  TTestStyledNode& item = page.Node(u"i");
  ASSERT_EQ(item.CountersInScope(u"a").size(), 1u);
  TTestStyledNode& holder = page.Node(u"h");
  holder.Parent()->DeleteChild(&holder);
  EXPECT_TRUE(item.CountersInScope(u"a").empty());
}

}  // namespace
}  // namespace vexo::tests
