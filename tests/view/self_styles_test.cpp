// The style sheet cache: one sheet per text, and its bounds.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/view/element/self_styles.h"

namespace vexo::tests {
namespace {

TEST(SelfStyles, TheFirstSheetOfATextIsKept) {
  TSelfStyles cache;
  auto sheet = std::make_unique<TCSSStyleSheet>();
  TCSSStyleSheet* first = sheet.get();
  EXPECT_EQ(cache.AddSS(u"p{}", sheet), first);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(first->Key, u"p{}");

  // A second sheet of the same text is freed (the leak check sees it); the first one answers.
  auto duplicate = std::make_unique<TCSSStyleSheet>();
  EXPECT_EQ(cache.AddSS(u"p{}", duplicate), first);
  EXPECT_EQ(duplicate, nullptr);

  TCSSStyleSheet* found = nullptr;
  EXPECT_TRUE(cache.FindSS(u"p{}", found));
  EXPECT_EQ(found, first);
  EXPECT_FALSE(cache.FindSS(u"P{}", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(cache.Count(), 1);
}

TEST(SelfStyles, PastItsBoundsATextStaysItsReaders) {
  struct Case {
    int32_t MaxSheets;
    size_t MaxKeyBytes;
  };
  // One sheet at most; then 12 bytes of key text at most (the first key takes 6).
  for (const Case bounds : {Case{1, 1000}, Case{100, 12}}) {
    TSelfStyles cache(bounds.MaxSheets, bounds.MaxKeyBytes);
    auto sheet = std::make_unique<TCSSStyleSheet>();
    TCSSStyleSheet* cached = cache.AddSS(u"a{}", sheet);
    ASSERT_NE(cached, nullptr);
    EXPECT_FALSE(cache.HasRoomFor(u"b{c:d}"));
    auto other = std::make_unique<TCSSStyleSheet>();
    EXPECT_EQ(cache.AddSS(u"b{c:d}", other), nullptr);
    EXPECT_NE(other, nullptr);
    EXPECT_TRUE(other->Key.empty());
    // What is cached still answers, also through AddSS.
    auto again = std::make_unique<TCSSStyleSheet>();
    EXPECT_EQ(cache.AddSS(u"a{}", again), cached);
    EXPECT_EQ(cache.Count(), 1);
  }
  // A text that fits exactly is cached.
  TSelfStyles exact(10, 6);
  auto sheet = std::make_unique<TCSSStyleSheet>();
  EXPECT_NE(exact.AddSS(u"a{}", sheet), nullptr);
}

}  // namespace
}  // namespace vexo::tests
