// Text on pixel surfaces: glyphs land at the quarter pixel nearest their pen, so a line moved by a
// fraction of a pixel moves its ink by that fraction, and transformed text still draws.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <memory>

#include "font_fixtures.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/line_painter.h"
#include "vexo/gfx/scaled_line.h"

namespace vexo::gfx {
namespace {

using LinePainter = testing::FontTest;

constexpr int kWidth = 120;
constexpr int kHeight = 40;

struct TInk {
  double Sum = 0;
  double CentreX = 0;
};

// Black text drawn on white with the pen at (left, baseline): the ink's amount and its horizontal
// centre.
TInk InkOf(const TScaledLine& line, double left, double baseline = 30,
           const cairo_matrix_t* transform = nullptr) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  if (transform) cairo_set_matrix(cr.get(), transform);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  PaintLine(cr.get(), line, left, baseline, {.Hinted = true});
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  TInk ink;
  double moment = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double dark = 255 - data[y * stride + x * 4];
      ink.Sum += dark;
      moment += dark * x;
    }
  if (ink.Sum > 0) ink.CentreX = moment / ink.Sum;
  return ink;
}

TEST_F(LinePainter, GlyphsLandAtTheQuarterPixelOfTheirPen) {
  const std::shared_ptr<TFontFace> face = MatchFace(String(u"Liberation Serif"), false, false);
  ASSERT_TRUE(face);
  const TScaledLine line = ShapeLine(face, 16, u"Illicit", false, 1);
  const TInk whole = InkOf(line, 10);
  ASSERT_GT(whole.Sum, 1000) << "the line was drawn";
  for (const double shift : {0.25, 0.5, 0.75}) {
    const TInk moved = InkOf(line, 10 + shift);
    EXPECT_NEAR(moved.CentreX - whole.CentreX, shift, 0.08) << shift;
    EXPECT_NEAR(moved.Sum, whole.Sum, whole.Sum * 0.05) << "the same glyphs at " << shift;
  }
}

// A run of large glyphs far wider than any surface Cairo can make: the part the clip shows is
// drawn, and a second drawing from the kept glyphs matches it.
TEST_F(LinePainter, ARunWiderThanAnySurfaceDrawsWhatTheClipShows) {
  const std::shared_ptr<TFontFace> face = MatchFace(String(u"Liberation Sans"), false, false);
  ASSERT_TRUE(face);
  String text;
  for (char16_t c = u'!'; c <= u'\u017F'; ++c)
    if (c < 0x7F || c > 0xA0) text += c;
  const TScaledLine line = ShapeLine(face, 250, text, false, 1);
  const TInk first = InkOf(line, 0.25);
  EXPECT_GT(first.Sum, 1000);
  EXPECT_EQ(InkOf(line, 0.25).Sum, first.Sum);
}

TEST_F(LinePainter, ScaledAndTurnedLinesStillDraw) {
  const std::shared_ptr<TFontFace> face = MatchFace(String(u"Liberation Sans"), false, false);
  ASSERT_TRUE(face);
  cairo_matrix_t turned;
  cairo_matrix_init_rotate(&turned, 0.1);
  cairo_matrix_t doubled;
  cairo_matrix_init_scale(&doubled, 2, 2);
  for (const cairo_matrix_t& transform : {turned, doubled}) {
    const double scale = std::sqrt(std::abs(transform.xx * transform.yy - transform.xy * transform.yx));
    const TScaledLine line = ShapeLine(face, 8, u"Text", false, scale);
    EXPECT_GT(InkOf(line, 5, 15, &transform).Sum, 1000);
  }
}

}  // namespace
}  // namespace vexo::gfx
