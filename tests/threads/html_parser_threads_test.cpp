// Parsers on many threads at once read the process-wide name sets while other parsers add to them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "name_room.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

constexpr int kParseThreads = 8;

// A page of its own per thread: shared names, names no other page has, and enough of both that
// the parse overlaps many additions.
String ThreadsPage(int Thread) {
  // The thread number goes into the data-t attribute and the x-t tag names, so those differ
  // between pages, while div, class, p, b and a0 to a6 recur in every page.
  const String n = rtl::IntToStr(Thread);
  String page = u"<html><body>";
  for (int i = 0; i < 200; ++i) {
    const String k = rtl::IntToStr(i % 7);
    page += u"<div class=c" + k + u" data-t" + n + u"=" + k + u"><p>text " + n + u" <b>bold</b></p>";
    page += u"<x-t" + n + u"-" + k + u" a" + k + u"=\"v\">cell</x-t" + n + u"-" + k + u"></div>";
  }
  return page + u"</body></html>";
}

String ThreadsParse(const String& Page) {
  // The tree is local to the call, so concurrent calls share no nodes; comparing its serialised
  // form checks tags, attributes and text together.
  THtmlNode root;
  root.Parse(Page);
  return root.GetInnerHTML();
}

TEST(HtmlParserThreads, PagesParseTheSameWhileAnotherThreadAddsNames) {
  TNameRoom room(2000);
  std::vector<String> pages;
  std::vector<String> expected;
  for (int t = 0; t < kParseThreads; ++t) {
    pages.push_back(ThreadsPage(t));
    // Parsed before any thread starts, so the reference result comes from a run without
    // concurrency.
    expected.push_back(ThreadsParse(pages.back()));
  }

  std::atomic<bool> parsing{true};
  std::thread adder([&parsing] {
    // The modulo bounds the new names: after 1500 passes the loop goes on parsing names it has
    // already used.
    for (int i = 0; parsing.load(); ++i) {
      const String n = rtl::IntToStr(i % 1500);
      THtmlParser parser(u"<new-tag" + n + u" new-attr" + n + u"=1>");
      while (parser.NextItem()) {
      }
    }
  });
  std::vector<std::thread> threads;
  // Sized up front and written by each thread only in its own slot, so the counts need no lock and
  // are read after the joins.
  std::vector<int> mismatches(kParseThreads, 0);
  for (int t = 0; t < kParseThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round) {
        if (ThreadsParse(pages[t]) != expected[t]) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // Cleared only once the parsing threads are done, so the adder runs alongside all their rounds;
  // joining it before this would never return.
  parsing = false;
  adder.join();
  for (int t = 0; t < kParseThreads; ++t)
    EXPECT_EQ(mismatches[t], 0) << t;
}

TEST(HtmlParserNames, ParsersOnManyThreadsShareNewNames) {
  constexpr int kThreads = 8;
  // Each of the 160 rounds brings two names of its own, h12t and h12u, plus the one shared-h12:
  // 321.
  TNameRoom room(kThreads * 20 * 2 + 1);
  std::vector<std::thread> threads;
  std::vector<int> attributesSeen(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &attributesSeen] {
      for (int round = 0; round < 20; ++round) {
        // Rounds stay below 100, so no two threads form the same number; thread 7 in round 19
        // gives 719.
        const String n = rtl::IntToStr(t * 100 + round);
        THtmlParser parser(u"<div h12t" + n + u"=1 shared-h12=2><span h12u" + n + u">x</span></div>");
        while (parser.NextItem()) {
          if (parser.Attributes) attributesSeen[t] += parser.Attributes->Count();
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // Two attributes on the div and one on the span make 3 a round, 60 a thread.
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(attributesSeen[t], 20 * 3);
  // Its own input has no attributes, so the names found here can only come from the earlier
  // parsers.
  THtmlParser later(u"<p>");
  EXPECT_TRUE(later.AttrList->ContainsKey(u"shared-h12"));
  EXPECT_TRUE(later.AttrList->ContainsKey(u"h12t719"));
  EXPECT_TRUE(later.AttrList->ContainsKey(u"h12u0"));
}

}  // namespace
}  // namespace vexo
