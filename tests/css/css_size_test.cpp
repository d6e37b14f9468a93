// Inputs far larger or deeper than real sheets: read in linear time without recursion.
#include <gtest/gtest.h>

#include "css_test_util.h"

namespace vexo {
namespace {

using csstest::ParseSheet;

// Each block opens inside the one before it, 100000 deep, so a parser that called itself for each
// level could exhaust the stack.
TEST(CSSSize, DeeplyNestedMediaBlocks) {
  constexpr int kDepth = 100000;
  String css;
  for (int i = 0; i < kDepth; ++i)
    css += u"@media screen{";
  css += u"a{x:1}";
  for (int i = 0; i < kDepth; ++i)
    css += u'}';
  // Stands after the last closing brace: its media are cmAll again only if every level was
  // unwound.
  css += u"b{x:2}";
  const auto sections = ParseSheet(css);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_TRUE(sections[0]->Medias.Contains(cmScreen));
  EXPECT_TRUE(sections[1]->Medias.Contains(cmAll));
  EXPECT_FALSE(sections[1]->Medias.Contains(cmScreen));
}

TEST(CSSSize, MegabyteRunsOfOpeningPunctuation) {
  for (Char c : {u'(', u'[', u'{'}) {
    const String css(1 << 20, c);
    // The loop may run zero times: no sections at all passes as well as sections without values.
    for (const auto& section : ParseSheet(css)) {
      EXPECT_TRUE(section->Values.empty());
    }
  }
}

TEST(CSSSize, SelectorOfManyCompoundsBuiltAndFreed) {
  constexpr int kCompounds = 100000;
  String css;
  for (int i = 0; i < kCompounds; ++i)
    css += u"a ";
  css += u"{x:1}";
  const auto sections = ParseSheet(css);
  ASSERT_EQ(sections.size(), 1u);
  int depth = 0;
  // The compounds hang together through Parent, one link for each, so 100000 compounds must give a
  // chain of that length.
  for (const TCSSSelector* s = sections[0]->Selectors->GetSelector(0); s; s = s->Parent.get())
    ++depth;
  EXPECT_EQ(depth, kCompounds);
}

}  // namespace
}  // namespace vexo
