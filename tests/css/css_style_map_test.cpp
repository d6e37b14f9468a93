/*
 * Files parsed selectors in a TCSSStyleMap, by text key or by pseudo-class, and checks lookup,
 * removal and the gathering of names. The parsed rules own the selectors, while a bucket pairs a
 * pointer to each with a creation index, so the rules have to stay alive as long as the map is
 * used.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/string_hashes.h"
#include "css_test_util.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_map.h"

namespace vexo {
namespace {

using csstest::ParseSheet;

TCSSSelector* First(const std::unique_ptr<TCSSSection>& S) {
  return S->Selectors->GetSelector(0);
}

std::string Names(const rtl::TStringList& L) {
  std::string out;
  for (int32_t i = 0; i < L.Count(); ++i)
    out += (i ? " " : "") + rtl::UTF8Encode(L.Get(i));
  return out;
}

TEST(CSSStyleMap, KeyedBucketsKeepEntryIndexes) {
  auto rules = ParseSheet(u".a{x:1} .a.b{x:2} .c{x:3} .a{x:4}");
  TCSSStyleMap map(false);
  // The keys are a, a, c, a, so two buckets arise, and bucket a holds the indexes 10001, 10002 and
  // 10004.
  for (size_t i = 0; i < rules.size(); ++i)
    map.AddSelector(First(rules[i])->Classes[0].s, First(rules[i]), 10001 + static_cast<int32_t>(i));
  ASSERT_EQ(map.Count(), 2);

  const TCSSSelectorBucket* a = map.FindHashed(RSHash(u"a"), u"a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, map.FindList(u"a"));
  EXPECT_EQ(rtl::UTF8Encode(a->Key), "a");
  ASSERT_EQ(a->Count(), 3);
  EXPECT_EQ(a->GetCreationIndex(2), 10004);
  EXPECT_EQ(First(rules[3])->CreationIndex, 0) << "filing writes nothing into the selector";
  EXPECT_EQ(map.FindList(u"missing"), nullptr);

  // The bucket pointer found earlier stays usable here. The entry of 10002 goes, and the one of
  // 10004 moves from position 2 to 1.
  map.RemoveSection(rules[1].get());
  ASSERT_EQ(a->Count(), 2);
  EXPECT_EQ(a->GetSelector(1), First(rules[3]));
  EXPECT_EQ(a->GetCreationIndex(1), 10004) << "indexes travel with their entries";

  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(rules[0]->Values.size(), 1u) << "rules outlive the index";
}

TEST(CSSStyleMap, PseudoIndexGathersPseudoSet) {
  auto rules = ParseSheet(u"a:hover:focus{x:1} p:first-child{x:2} b:hover{x:3}");
  TCSSStyleMap map(true);
  for (size_t i = 0; i < rules.size(); ++i)
    map.AddPseudoSelector(First(rules[i])->FirstPseudo, First(rules[i]), static_cast<int32_t>(i + 1));
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(map.PseudoSet, (TCSSPseudo{pcHover, pcFocus, pcFirstChild}));
  ASSERT_NE(map.FindPseudo(pcHover), nullptr);
  EXPECT_EQ(map.FindPseudo(pcHover)->Count(), 2);
  EXPECT_EQ(map.FindPseudo(pcFocus), nullptr) << "filed under the first pseudo-class only";
}

TEST(CSSStyleMap, AllClassesAndIdsOfEveryCompound) {
  auto rules = ParseSheet(u"#m .b.a{x:1} .a:not(.n):not(#q){x:2} div#k > .z{x:3}");
  TCSSStyleMap map(false);
  // The keys k0, k1 and k2 match no class or id, so the names must come from the selectors
  // themselves, with their ancestors and :not arguments.
  for (size_t i = 0; i < rules.size(); ++i)
    map.AddSelector(u"k" + std::u16string(1, u'0' + i), First(rules[i]), 1);
  rtl::TStringList classes, ids;
  map.GetAllClasses(classes);
  map.GetAllIds(ids);
  classes.Sort();
  ids.Sort();
  EXPECT_EQ(Names(classes), "a b n z");
  EXPECT_EQ(Names(ids), "k m q");
}

}  // namespace
}  // namespace vexo
