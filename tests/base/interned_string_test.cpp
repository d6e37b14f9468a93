#include "vexo/core/base/interned_string.h"

#include <gtest/gtest.h>

#include <optional>

namespace vexo {
namespace {

TEST(InternedString, EqualTextsShareOneCopyAndHoldersStayApart) {
  const TInternedString none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.Get(), u"");
  EXPECT_TRUE(TInternedString(String()).empty());

  TInternedString first(String(u"Times New Roman"));
  const TInternedString second(String(u"Times New Roman"));
  const TInternedString copy = first;
  EXPECT_EQ(&first.Get(), &second.Get());
  EXPECT_EQ(&copy.Get(), &second.Get());
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first == TInternedString(String(u"times new roman")));

  // Setting one holder leaves the others that shared its text.
  first = String(u"Arial");
  EXPECT_EQ(first.Get(), u"Arial");
  EXPECT_EQ(second.Get(), u"Times New Roman");
  EXPECT_EQ(copy.Get(), u"Times New Roman");
  EXPECT_TRUE(first == String(u"Arial"));
}

TEST(InternedString, TextOutlivesAllButItsLastHolderAndComesBackFresh) {
  std::optional<TInternedString> a(String(u"Tahoma"));
  std::optional<TInternedString> b(*a);
  TInternedString moved(std::move(*b));
  EXPECT_TRUE(b->empty());
  a.reset();
  EXPECT_EQ(moved.Get(), u"Tahoma");
  moved = TInternedString();
  EXPECT_TRUE(moved.empty());
  // The last holder let the entry go; interning the text again makes it anew.
  const TInternedString again(String(u"Tahoma"));
  EXPECT_EQ(again.Get(), u"Tahoma");
}

}  // namespace
}  // namespace vexo
