// Documents parsed on several threads at once share the style element cache, also once it is full.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "parse_time_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/self_styles.h"

namespace vexo::tests {
namespace {

constexpr int kThreads = 8;

// Parses Count documents on every thread, each with a style text all share and one of its own
// (numbered from First), and counts the documents whose paragraph did not get both rules.
int ParseOnThreads(int First, int Count) {
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&failures, First, Count, t] {
      for (int d = 0; d < Count; ++d) {
        const String own = rtl::IntToStr(First + t * Count + d);
        THtDocument doc;
        doc.SetInnerHTML(u"<style>p.shared{color:red}</style><style>p.own{z-index:" + own +
                         u"}</style><p id=t class=\"shared own\">x</p>");
        std::vector<String> matched = MatchedDeclarations(*doc.Styles, doc, u"t");
        std::ranges::sort(matched);
        if (matched != std::vector<String>{u"color:red;", u"z-index:" + own + u";"}) ++failures;
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  return failures.load();
}

TEST(StyleElementCacheThreads, EightThreadsShareTheCache) {
  EXPECT_EQ(ParseOnThreads(0, 200), 0);
}

TEST(StyleElementCacheThreads, DocumentsGetTheirRulesPastTheCachesBound) {
  // Enough distinct texts to fill the cache, then more.
  const int perThread = TSelfStyles::kDefaultMaxSheets / kThreads + 1;
  EXPECT_EQ(ParseOnThreads(1000000, perThread), 0);
  EXPECT_EQ(HtStyleElementSheets().Count(), TSelfStyles::kDefaultMaxSheets);
  EXPECT_EQ(ParseOnThreads(2000000, 20), 0);
  EXPECT_EQ(HtStyleElementSheets().Count(), TSelfStyles::kDefaultMaxSheets);
}

}  // namespace
}  // namespace vexo::tests
