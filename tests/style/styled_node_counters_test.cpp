// List markers and CSS counters.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo::tests {
namespace {

// Checks the marker text given for a list style and value, and then CSS counters that are reset
// from tokens and incremented by name. Tokens built by hand pass through Reset into a node's
// counter list. An increment climbs from the node to the nearest ancestor or self holding that
// name, so the tests read the lists of both levels to see which one moved.
struct MarkerRow {
  TListStyleType Kind;
  int32_t Value;
  const char* Text;
};

TEST(ListMarkers, BoundedForEveryKind) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The letter kinds have no zero digit: 26 is z, 27 is aa, 702 = 26 * 26 + 26 is ZZ and 703 is
  // aaa. Greek works the same way with 24 letters. Roman, Armenian and Georgian add up signs and
  // fall back to decimal outside their ranges, which end at 3999, 9999 and 19999. Zero and
  // negative values are decimal too.
  for (const MarkerRow& row : {MarkerRow{lstLowerAlpha, 1, "a"},
                               MarkerRow{lstLowerAlpha, 26, "z"},
                               MarkerRow{lstLowerAlpha, 27, "aa"},
                               MarkerRow{lstUpperLatin, 702, "ZZ"},
                               MarkerRow{lstLowerLatin, 703, "aaa"},
                               MarkerRow{lstUpperAlpha, 0, "0"},
                               MarkerRow{lstLowerAlpha, -3, "-3"},
                               MarkerRow{lstUpperAlpha, kMax, "FXSHRXW"},
                               MarkerRow{lstUpperRoman, 1994, "MCMXCIV"},
                               MarkerRow{lstLowerRoman, 3999, "mmmcmxcix"},
                               MarkerRow{lstUpperRoman, 4000, "4000"},
                               MarkerRow{lstUpperRoman, 0, "0"},
                               MarkerRow{lstUpperRoman, -5, "-5"},
                               MarkerRow{lstUpperRoman, 2000000000, "2000000000"},
                               MarkerRow{lstDecimal, 7, "7"},
                               MarkerRow{lstDisk, -2, "-2"},
                               MarkerRow{lstLowerGreek, 1, "α"},
                               MarkerRow{lstLowerGreek, 18, "σ"},
                               MarkerRow{lstLowerGreek, 24, "ω"},
                               MarkerRow{lstLowerGreek, 25, "αα"},
                               MarkerRow{lstArmenian, 1, "Ա"},
                               MarkerRow{lstUpperArmenian, 1984, "ՌՋՁԴ"},
                               MarkerRow{lstLowerArmenian, 9999, "քջղթ"},
                               MarkerRow{lstArmenian, 10000, "10000"},
                               MarkerRow{lstArmenian, 0, "0"},
                               MarkerRow{lstGeorgian, 8, "ჱ"},
                               MarkerRow{lstGeorgian, 11, "ია"},
                               MarkerRow{lstGeorgian, 400, "ჳ"},
                               MarkerRow{lstGeorgian, 7000, "ჴ"},
                               MarkerRow{lstGeorgian, 19999, "ჵჰშჟთ"},
                               MarkerRow{lstGeorgian, 20000, "20000"}})
    EXPECT_EQ(rtl::UTF8Encode(TStyledHTMLNode::ListCountertoString(row.Kind, row.Value)), row.Text)
        << int(row.Kind) << " " << row.Value;
}

TCSSToken Ident(const char16_t* Name) {
  TCSSToken t;
  t.CType = ctIdent;
  t.Name = Name;
  return t;
}

TCSSToken Number(float N) {
  TCSSToken t;
  t.CType = ctNumber;
  // The slot holds the bit pattern of the float and not a converted integer, so 5 is stored as
  // 0x40A00000.
  t.Slot = std::bit_cast<uint32_t>(N);
  return t;
}

void Reset(TStyledHTMLNode& E, const TCSSTokens& Tokens) {
  TCSSTokenSequence sequence;
  sequence.Init(Tokens);
  E.ResetCSSCounter(sequence);
}

TEST(Counters, ResetAndIncrementTheNearestHolder) {
  TTestStyledNode root;
  TTestStyledNode* list = root.Add(u"ol");
  TTestStyledNode* item = list->Add(u"li");
  const TCSSTokens text{Ident(u"item"), Number(5)};
  Reset(*list, text);
  // A second reset with another name adds a counter beside the first, and a name without a number
  // starts at 0.
  Reset(*list, {Ident(u"other")});
  EXPECT_TRUE(list->Flags.Contains(efHasCounters));
  Reset(*item, text);
  ASSERT_EQ(list->Counters.size(), 2u);
  EXPECT_EQ(list->Counters[0].Value, item->Counters[0].Value) << "an existing and a new counter alike";
  EXPECT_EQ(list->Counters[1].Value, 0);
  // The item has its own counter of this name, which hides the list's: 5 becomes 6 here and stays
  // 5 there. The next name is held by the list alone and is counted there, and an unknown name
  // changes nothing.
  item->IncrementCSSCounter(u"item");
  item->IncrementCSSCounter(u"other");
  item->IncrementCSSCounter(u"missing");
  EXPECT_EQ(item->Counters[0].Value, 6);
  EXPECT_EQ(list->Counters[0].Value, 5);
  EXPECT_EQ(list->Counters[1].Value, 1);
  // The value 3e9 lies above the int32 maximum of 2147483647, so the reset already has to clamp
  // it, and the increment must then stay there.
  Reset(*list, {Ident(u"item"), Number(3e9f)});
  list->IncrementCSSCounter(u"item");
  EXPECT_EQ(list->Counters[0].Value, std::numeric_limits<int32_t>::max()) << "saturates, never wraps";
}

TEST(Counters, IncrementWalksADeepChainWithoutRecursion) {
  TTestStyledNode root;
  Reset(root, {Ident(u"c"), Number(1)});
  TStyledHTMLNode* leaf = &root;
  // The counter sits on the root alone, so the increment from the leaf passes 100,000 nodes before
  // it turns 1 into 2.
  for (int i = 0; i < 100000; ++i)
    leaf = static_cast<TStyledHTMLNode*>(leaf->AddChild(&TTestStyledNode::StaticClass()));
  leaf->IncrementCSSCounter(u"c");
  EXPECT_EQ(root.Counters[0].Value, 2);
  EXPECT_EQ(leaf->RootNodeElement(), &root);
}

}  // namespace
}  // namespace vexo::tests
