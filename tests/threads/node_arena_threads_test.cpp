// Trees parsed on several threads are taken apart and freed on other threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

TEST(NodeArenaThreads, TreesParsedOnOneThreadAreFreedOnAnother) {
  constexpr int kParsers = 4;
  constexpr int kTreesEach = 60;
  // Guards both parsed and parsersLeft; the wait below reads the two together.
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::unique_ptr<THtmlNode>> parsed;
  int parsersLeft = kParsers;
  std::vector<std::thread> parsers;
  for (int t = 0; t < kParsers; ++t) {
    parsers.emplace_back([&, t] {
      for (int i = 0; i < kTreesEach; ++i) {
        auto root = std::make_unique<THtmlNode>();
        String page;
        for (int k = 0; k < 50; ++k)
          page += u"<div class=\"item item-" + rtl::IntToStr(k) + u"\"><p>text of " + rtl::IntToStr(t) +
                  u"</p><b>bold text here</b></div>";
        root->Parse(page);
        // Taken only after Parse, so the trees are built in parallel and just the hand-over is
        // serialized.
        const std::lock_guard<std::mutex> guard(lock);
        parsed.push_back(std::move(root));
        ready.notify_one();
      }
      const std::lock_guard<std::mutex> guard(lock);
      --parsersLeft;
      ready.notify_all();
    });
  }
  // The freeing side keeps each tree's first element a while longer than the rest of its tree.
  int freed = 0;
  std::vector<THtNode*> kept;
  for (;;) {
    std::unique_lock<std::mutex> guard(lock);
    ready.wait(guard, [&] { return parsersLeft == 0 || !parsed.empty(); });
    // The wait ends with an empty queue only when no parser is left, so trees still queued are
    // drained before the loop stops.
    if (parsed.empty()) break;
    std::unique_ptr<THtmlNode> root = std::move(parsed.front());
    parsed.pop_front();
    guard.unlock();
    THtNode* first = root->GetNode(0);
    // Extract unlinks the node without freeing it, and clearing fParent leaves no pointer to a
    // root that is destroyed a few lines later.
    root->GetNodes()->Extract(first);
    first->fParent = nullptr;
    kept.push_back(first);
    EXPECT_EQ(root->GetCount(), 49);
    root.reset();
    ++freed;
  }
  for (std::thread& parser : parsers)
    parser.join();
  for (THtNode* node : kept) {
    // The node must still be readable although the rest of its tree is gone and the thread that
    // built it has been joined.
    EXPECT_EQ(node->GetAttribute(u"class"), u"item item-0");
    delete node;
  }
  EXPECT_EQ(freed, kParsers * kTreesEach);
}

}  // namespace
}  // namespace vexo
