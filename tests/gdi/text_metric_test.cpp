/*
 * Checks how font units become whole-pixel text metrics. EmForHeight turns a requested height into
 * an em size, and TextMetricAt turns that em into the rounded cell. The tests cover known faces,
 * the three meanings of the height's sign, and a height too large for the result type.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "vexo/gdi/fonts.h"
#include "vexo/gdi/text_metric.h"

namespace vexo::gdi {
namespace {

// Runs under the test fonts.conf that CTest names; run by hand, the binary sets it.
class TextMetric : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
};

// Expected values worked out from each font's OS/2 and hhea tables by hand.
TEST_F(TextMetric, CellsOfThePinnedFaces) {
  struct TCase {
    const char16_t* Family;
    int32_t Em;
    TTextMetric Expected;
  };
  // Height is ascent plus descent, and internal leading is what the height has beyond the em: 15 +
  // 3 = 18 and 18 - 16 = 2 in the first row.
  const TCase cases[] = {
      {u"Liberation Sans", 16, {18, 15, 3, 2, 1, false}}, {u"Liberation Sans", 32, {36, 29, 7, 4, 1, false}},
      {u"Liberation Mono", 16, {18, 14, 4, 2, 0, true}},  {u"Liberation Mono", 32, {36, 27, 9, 4, 0, true}},
      {u"DejaVu Sans", 16, {19, 15, 4, 3, 0, false}},     {u"DejaVu Sans", 32, {37, 30, 7, 5, 0, false}},
  };
  for (const TCase& c : cases) {
    const auto face = MatchFontFace(c.Family, false, false);
    ASSERT_TRUE(face);
    // Font matching may return a substitute, so a missing font stops the test here instead of
    // showing up as wrong metrics.
    ASSERT_EQ(face->Family(), c.Family);
    const gfx::TFontMetrics& metrics = face->Metrics();
    const TTextMetric metric = TextMetricAt(metrics, EmForHeight(-c.Em, metrics));
    SCOPED_TRACE(testing::Message() << face->Metrics().UnitsPerEm << " units, em " << c.Em);
    EXPECT_EQ(metric.Height, c.Expected.Height);
    EXPECT_EQ(metric.Ascent, c.Expected.Ascent);
    EXPECT_EQ(metric.Descent, c.Expected.Descent);
    EXPECT_EQ(metric.InternalLeading, c.Expected.InternalLeading);
    EXPECT_EQ(metric.ExternalLeading, c.Expected.ExternalLeading);
    EXPECT_EQ(metric.FixedPitch, c.Expected.FixedPitch);
  }
}

TEST_F(TextMetric, PositiveHeightsNameTheCellAndZeroTheDefault) {
  const gfx::TFontMetrics& metrics = MatchFontFace(u"Liberation Sans", false, false)->Metrics();
  const double em = EmForHeight(18, metrics);
  // The cell is 1854 + 434 = 2288 units of a 2048-unit em, so a cell of 18 needs an em of about
  // 16.11.
  EXPECT_NEAR(em, 18.0 * 2048 / (1854 + 434), 1e-9);
  EXPECT_EQ(TextMetricAt(metrics, em).Height, 18);
  EXPECT_EQ(EmForHeight(0, metrics), 12);
  EXPECT_EQ(EmForHeight(-16, metrics), 16);
}

TEST_F(TextMetric, AbsurdHeightsSaturate) {
  const gfx::TFontMetrics& metrics = MatchFontFace(u"Liberation Sans", false, false)->Metrics();
  // The negated value doesn't fit in 32 bits, and the cell is taller than the em, so the height
  // must stop at the maximum instead of wrapping.
  const TTextMetric huge = TextMetricAt(metrics, EmForHeight(INT32_MIN, metrics));
  EXPECT_EQ(huge.Height, INT32_MAX);
  EXPECT_GE(huge.Descent, 0);
}

}  // namespace
}  // namespace vexo::gdi
