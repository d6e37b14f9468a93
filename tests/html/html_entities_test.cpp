/*
 * Checks the entity table and the two dictionaries built on it: one turns a name into a code
 * point, the other gives the table row whose name stands for a code point. The table is tested for
 * size and order first, then each dictionary with chosen cases. A sweep over code points finally
 * ties the reverse dictionary to its own count.
 */
#include "vexo/core/html/html_entities.h"

#include <gtest/gtest.h>

#include "core/html/html_parser_tables.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

const std::vector<THtmlEntity>& HtmlEntRows() {
  return HtEntityDictionary->Rows();
}

// Scans the rows one by one and compares names exactly, so case matters; -1 means the name is
// absent.
int32_t HtmlEntIndex(const String& Name) {
  const auto& rows = HtmlEntRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Name == Name) return static_cast<int32_t>(i);
  }
  return -1;
}

TEST(HtmlEntities, TableHoldsTheStandardsNamesInOrder) {
  const auto& rows = HtmlEntRows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(HtmlEntityCount));
  int32_t twoCodePoints = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    twoCodePoints += rows[i].TwoCodePoints;
    if (i == 0) continue;
    // Rows are ordered without regard to case first, and names that differ in case alone are then
    // ordered by an exact comparison. That puts "Aacute" directly before "aacute". Both
    // comparisons are strict, so a duplicate name fails too.
    const int32_t folded = rtl::CompareText(rows[i - 1].Name, rows[i].Name);
    EXPECT_TRUE(folded < 0 || (folded == 0 && rtl::CompareStr(rows[i - 1].Name, rows[i].Name) < 0))
        << "row " << i;
  }
  EXPECT_EQ(twoCodePoints, 93);
  EXPECT_EQ(HtmlEntIndex(u"Aacute") + 1, HtmlEntIndex(u"aacute"));
  EXPECT_EQ(HtmlEntIndex(u"TRADE") + 1, HtmlEntIndex(u"trade"));
}

// A result of 0 means that no entity has the name, which is how the wrong-case, semicolon and
// empty names are expected to end.
TEST(HtmlEntities, DictionaryFindsExactNames) {
  struct Case {
    String Name;
    uint32_t Value;
  };
  const Case cases[] = {
      {u"amp", 0x26},
      {u"AMP", 0x26},
      {u"Amp", 0},      // case-sensitive
      {u"nvlt", 0x3C},  // the first of two code points
      {u"DoubleLongLeftRightArrow", 0x27FA},
      {u"CounterClockwiseContourIntegral", 0x2233},
      {u"copy;", 0},
      {u"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtEntityDictionary->FindEntity(c.Name.data(), static_cast<int32_t>(c.Name.size())), c.Value)
        << c.Name.size();
  }
  // The length decides, not a terminator.
  EXPECT_EQ(HtEntityDictionary->FindEntity(u"copyright", 4), 0xA9u);
}

TEST(HtmlEntities, ReverseDictionaryNamesWhatTheEncoderWrites) {
  struct Case {
    uint32_t CodePoint;
    const char16_t* Name;  // none when the code point is written as it is
  };
  const Case cases[] = {
      {0x2122, u"TRADE"}, {0x2192, u"rarr"}, {0x2014, u"mdash"},     {0x0192, nullptr}, {0x02C6, u"circ"},
      {0x2202, u"part"},  {0x2282, u"sub"},  {0x2261, u"Congruent"}, {0x03B1, nullptr}, {0x0410, nullptr},
      {0x00E9, nullptr},  {0x003C, nullptr}, {0x1D504, u"Afr"},
  };
  for (const Case& c : cases) {
    const THtmlEntity* row = HtEntityReverseDictionary->FindEntity(c.CodePoint);
    if (!c.Name) {
      EXPECT_EQ(row, nullptr) << std::hex << c.CodePoint;
      continue;
    }
    // Stops the test on a missing row, because the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << std::hex << c.CodePoint;
    EXPECT_EQ(row->Name, c.Name);
    EXPECT_EQ(row->Value, c.CodePoint);
  }
  // Every name the encoder writes decodes back to its code point alone.
  int32_t count = 0;
  // The sweep covers U+0000 to U+1FFFF. Matching the number of hits with Count() shows that the
  // dictionary has no entries beyond the swept range.
  for (uint32_t c = 0; c < 0x20000; ++c) {
    const THtmlEntity* row = HtEntityReverseDictionary->FindEntity(c);
    if (!row) continue;
    ++count;
    EXPECT_FALSE(row->TwoCodePoints) << row->Name.size();
    EXPECT_EQ(row->Value, c);
  }
  EXPECT_EQ(count, HtEntityReverseDictionary->Count());
}

}  // namespace
}  // namespace vexo
