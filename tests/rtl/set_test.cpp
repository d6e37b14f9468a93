/*
 * Checks the set operators over different storages, the character set's limit of U+00FF, and the
 * lookup of enum names. The typed suite runs the same operations for each storage, so they must
 * behave alike whichever holds the members.
 */
#include "vexo/rtl/set.h"

#include <gtest/gtest.h>

#include "vexo/rtl/enuminfo.h"

namespace vexo::rtl::settest {
enum class TSetTestDisplay { dsNone, dsBlock, dsInlineBlock, dsTableCell };
}  // namespace vexo::rtl::settest

// The names stand in the order of the enumerators, because they are looked up by ordinal: Name(2)
// is dsInlineBlock.
VEXO_ENUM_INFO(vexo::rtl::settest::TSetTestDisplay, u"dsNone", u"dsBlock", u"dsInlineBlock", u"dsTableCell")

namespace vexo::rtl::settest {
namespace {

using Display = TSetTestDisplay;

// The same operations over a std::bitset and over a packed integer.
template <class DisplaySet>
class RtlSetOperators : public testing::Test {};
using RtlSetStorages =
    testing::Types<TSet<Display, 4>, TSet<Display, 4, uint8_t>, TSet<Display, 16, uint16_t>>;
TYPED_TEST_SUITE(RtlSetOperators, RtlSetStorages);

TYPED_TEST(RtlSetOperators, CombineMembers) {
  using DisplaySet = TypeParam;
  // The two sets share only dsInlineBlock, so union, difference and intersection each give a
  // different result.
  const DisplaySet blocks{Display::dsBlock, Display::dsInlineBlock};
  const DisplaySet cells{Display::dsInlineBlock, Display::dsTableCell};

  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(blocks + cells, (DisplaySet{Display::dsBlock, Display::dsInlineBlock, Display::dsTableCell}));
  EXPECT_EQ(blocks - cells, DisplaySet{Display::dsBlock});
  EXPECT_EQ(blocks * cells, DisplaySet{Display::dsInlineBlock});
  EXPECT_FALSE(blocks == cells);
  EXPECT_TRUE((blocks - blocks).Empty());

  DisplaySet s;
  s.Include(Display::dsNone).Include(Display::dsTableCell).Exclude(Display::dsTableCell);
  EXPECT_TRUE(s.Contains(Display::dsNone));
  EXPECT_FALSE(s.Contains(Display::dsTableCell));
  // From {dsNone}, adding cells gives three members, removing dsNone leaves cells, and
  // intersecting with blocks leaves dsInlineBlock alone.
  s += cells;
  s -= DisplaySet{Display::dsNone};
  EXPECT_EQ(s, cells);
  s *= blocks;
  EXPECT_EQ(s.Count(), 1u);
}

TEST(RtlSet, IntegerStorageHasTheIntegersSize) {
  static_assert(sizeof(TSet<Display, 16, uint16_t>) == 2);
  TSet<Display, 16, uint16_t> s{Display::dsTableCell};
  EXPECT_EQ(s.Count(), 1u);
}

TEST(RtlSet, CharSetIgnoresUnitsAbove00FF) {
  TSysCharSet set(u"a\u00ff\u0141\u0161");  // U+0141 and U+0161 share low bytes with "A" and "a"
  EXPECT_TRUE(set.Contains(u'a'));
  EXPECT_TRUE(set.Contains(u'\u00ff'));
  EXPECT_FALSE(set.Contains(u'\u0141'));
  EXPECT_FALSE(set.Contains(u'A'));
  EXPECT_FALSE(set.Contains(u'\u0161'));
  EXPECT_EQ(set, TSysCharSet(u"a\u00ff"));

  set.Exclude(u'\u0161');  // must not remove "a"
  EXPECT_TRUE(set.Contains(u'a'));

  TSysCharSet range;
  // The range is cut at U+00FF, leaving two members. Its end is the largest 16-bit unit, where a
  // 16-bit loop counter would wrap and never finish.
  range.IncludeRange(u'\u00fe', u'\uffff');
  EXPECT_EQ(range, TSysCharSet(u"\u00fe\u00ff"));
  EXPECT_EQ(TSysCharSet(u"ab") + TSysCharSet(u"bc"), TSysCharSet(u"abc"));
}

TEST(RtlEnumInfo, NamesInOrdinalOrderFoundIgnoringAsciiCase) {
  const TEnumInfo& info = EnumInfo<Display>();
  // The same object comes back on each call.
  EXPECT_EQ(&info, &EnumInfo<Display>());
  ASSERT_EQ(info.Count(), 4);
  EXPECT_EQ(info.Name(2), u"dsInlineBlock");
  EXPECT_EQ(info.IndexOf(u"DSINLINEBLOCK"), 2);
  EXPECT_EQ(info.IndexOf(u"dstablecell"), 3);
  // A mere prefix of a name does not match.
  EXPECT_EQ(info.IndexOf(u"dsInline"), -1);
  EXPECT_EQ(info.IndexOf(u""), -1);
  EXPECT_EQ(info.IndexOf(u"dsBloc\u212a"), -1);  // the Kelvin sign folds to "k" only in Unicode
}

}  // namespace
}  // namespace vexo::rtl::settest
