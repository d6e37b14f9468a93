#include "vexo/style/values/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "paint_value_text.h"

namespace vexo {
namespace {

using csstest::DescribeGradient;
using csstest::DescribeMeasure;
using csstest::TValueCursor;

struct TGradientRead {
  bool Complete;
  TGradient Gradient;
  bool OnClose;  // the cursor ended on the closing ")"
};

TGradientRead ReadGradient(const String& Arguments, TGradientStopRule Rule = TGradientStopRule::Background) {
  TValueCursor value(u"linear-gradient(" + Arguments);
  TGradientRead read;
  read.Complete = ReadLinearGradient(value.TS, read.Gradient, Rule);
  read.OnClose = value.TS.T && value.TS.T->CType == ctClosePar;
  return read;
}

TEST(Gradient, DirectionsAnglesAndStops) {
  const struct {
    const char16_t* arguments;
    const char* gradient;
  } cases[] = {
      {u"to bottom, #eee, #ccd)", "gsBottom 180: FFEEEEEE@0%, FFCCCCDD@100%"},
      {u"red, blue)", "gsBottom 180: FFFF0000@0%, FF0000FF@100%"},
      {u"to top, red, blue)", "gsTop 0: FFFF0000@0%, FF0000FF@100%"},
      {u"to left, red)", "gsLeft -90: FFFF0000@0%"},
      {u"to right, red)", "gsRight 90: FFFF0000@0%"},
      {u"to top left, red)", "gsTopLeft -45: FFFF0000@0%"},
      {u"to left top, red)", "gsTopLeft -45: FFFF0000@0%"},
      {u"to top right, red)", "gsTopRight 45: FFFF0000@0%"},
      {u"to right top, red)", "gsTopRight 45: FFFF0000@0%"},
      {u"to bottom left, red)", "gsBottomLeft -135: FFFF0000@0%"},
      {u"to left bottom, red)", "gsBottomLeft -135: FFFF0000@0%"},
      {u"to bottom right, red)", "gsBottomRight 135: FFFF0000@0%"},
      {u"to right bottom, red)", "gsBottomRight 135: FFFF0000@0%"},
      // Without "to" a lone "top" means the old direction of travel; other sides are not turned.
      {u"top, red)", "gsBottom 180: FFFF0000@0%"},
      {u"left, red)", "gsLeft -90: FFFF0000@0%"},
      {u"bottom right, red)", "gsBottomRight 135: FFFF0000@0%"},
      {u"45deg, red, blue)", "gsBottom 45: FFFF0000@0%, FF0000FF@100%"},
      {u"0.25turn, red)", "gsBottom 90: FFFF0000@0%"},
      {u"-100grad, red)", "gsBottom -90: FFFF0000@0%"},
      {u"1RAD, red)", "gsBottom 57.2958: FFFF0000@0%"},
      // A unit is part of its number: apart from it, the number is no angle and the unit no colour.
      {u"0.25 turn, red)", "gsBottom 180: 00000000@0%, FFFF0000@100%"},
      // Only degrees are angles; another first argument is read again as a stop.
      {u"2em, red)", "gsBottom 180: FFFF0000@0%"},
      {u"red 10%, blue 5px, green)", "gsBottom 180: FFFF0000@10%, FF0000FF@5px, FF008000@100%"},
      {u"red, green, blue, white)",
       "gsBottom 180: FFFF0000@0%, FF008000@33.333%, FF0000FF@66.667%, FFFFFFFF@100%"},
      {u"red, rgba(0, 0, 255, 0.5) 40%)", "gsBottom 180: FFFF0000@0%, 800000FF@40%"},
      // A position before any stop has nothing to place.
      {u"10%, red, blue)", "gsBottom 180: FFFF0000@0%, FF0000FF@100%"},
      {u")", "gsBottom 180:"},
      {u"", "gsBottom 180:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.arguments));
    const TGradientRead read = ReadGradient(c.arguments);
    EXPECT_TRUE(read.Complete);
    EXPECT_EQ(DescribeGradient(read.Gradient), c.gradient);
  }
}

TEST(Gradient, CursorEndsOnTheClosingParenthesis) {
  EXPECT_TRUE(ReadGradient(u"red, blue) green").OnClose);
  EXPECT_TRUE(ReadGradient(u"to top, rgb(1, 2, 3)) green").OnClose);
  EXPECT_FALSE(ReadGradient(u"red, blue").OnClose);
}

TEST(Gradient, ColourThatDoesNotReadEndsTheValue) {
  const TGradientRead read = ReadGradient(u"red, inherit, blue)");
  EXPECT_FALSE(read.Complete);
  EXPECT_EQ(DescribeGradient(read.Gradient), "gsBottom 180: FFFF0000@0%");
  EXPECT_FALSE(ReadGradient(u"red, calc(1px), blue)").Complete);
}

TEST(Gradient, ReflectionMasksPlaceTheirStopsAtTheEnds) {
  const struct {
    const char16_t* arguments;
    const char* gradient;
  } cases[] = {
      {u"top, red, blue 40%, green)", "gsTop 0: FFFF0000@0%, FF0000FF@40%, FF008000@100%"},
      // The first argument is taken as the direction whatever it is.
      {u"red, blue, green)", "gsTop 0: FF0000FF@0%, FF008000@100%"},
      {u"left, red 20%)", "gsLeft 0: FFFF0000@20%"},
      // An empty mask reads nothing past its own parenthesis.
      {u") red", "gsTop 0:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.arguments));
    EXPECT_EQ(DescribeGradient(ReadGradient(c.arguments, TGradientStopRule::Reflection).Gradient),
              c.gradient);
  }
}

// Where the gradients of CSS Images 3 and ours agree: side directions as angles (compared modulo 360),
// and stops without positions spread evenly from 0 % to 100 %. Corners depend on the box's shape in
// CSS and are fixed here, so they are pinned by the table above instead.
TEST(Gradient, AgreesWithCssImagesOnSidesAndSpreading) {
  const struct {
    const char16_t* direction;
    double cssDegrees;
  } sides[] = {{u"to top, ", 0}, {u"to right, ", 90}, {u"to bottom, ", 180}, {u"", 180}, {u"to left, ", 270}};
  for (const auto& side : sides) {
    SCOPED_TRACE(rtl::UTF8Encode(side.direction));
    const TGradient g = ReadGradient(String(side.direction) + u"red, lime, blue, white, black)").Gradient;
    EXPECT_DOUBLE_EQ(std::fmod(g.Angle + 360.0, 360.0), side.cssDegrees);
    ASSERT_EQ(g.Colors.size(), 5u);
    for (size_t i = 0; i < g.Colors.size(); ++i) {
      EXPECT_EQ(g.Colors[i].Pos.fMUnit, muPercent);
      EXPECT_NEAR(g.Colors[i].Pos.fValue, 25.0 * static_cast<double>(i), 1e-4);
    }
  }
}

// The kind, the shape and the centre of any background gradient, then its stops.
std::string DescribeBackgroundGradient(const TGradient& G) {
  static const char* const kKinds[] = {"linear", "radial", "conic"};
  static const char* const kExtents[] = {"closest-side", "closest-corner", "farthest-side", "farthest-corner",
                                         "sized"};
  std::string out = std::string(G.Repeating ? "repeating " : "") + kKinds[static_cast<int>(G.Kind)];
  if (G.Kind == TGradientKind::Radial) {
    out += std::string(G.Circle ? " circle " : " ellipse ") + kExtents[static_cast<int>(G.Extent)];
    if (G.Extent == TRadialExtent::Explicit)
      out += ' ' + DescribeMeasure(G.RadiusX) + (G.Circle ? "" : ' ' + DescribeMeasure(G.RadiusY));
  }
  if (G.Kind != TGradientKind::Linear)
    out += " at " + DescribeMeasure(G.CenterX) + ' ' + DescribeMeasure(G.CenterY);
  const std::string stops = DescribeGradient(G);
  return out + " |" + stops.substr(stops.find(' '));
}

TEST(Gradient, EveryBackgroundGradientWithItsShapeAndStops) {
  const struct {
    const char16_t* value;
    const char* gradient;
  } cases[] = {
      {u"radial-gradient(red, blue)",
       "radial ellipse farthest-corner at 50% 50% | 0: FFFF0000@0%, FF0000FF@100%"},
      // A lone size makes a circle, even of no size.
      {u"radial-gradient(0, red, blue)",
       "radial circle sized 0px at 50% 50% | 0: FFFF0000@0%, FF0000FF@100%"},
      {u"radial-gradient(40px 20%, red, blue)",
       "radial ellipse sized 40px 20% at 50% 50% | 0: FFFF0000@0%, "
       "FF0000FF@100%"},
      {u"repeating-radial-gradient(circle closest-side at 20px top, red, blue 10px)",
       "repeating radial circle closest-side at 20px 0% | 0: FFFF0000@0%, FF0000FF@10px"},
      // A vertical keyword first is the vertical place; a lone one centres the other axis.
      {u"radial-gradient(farthest-side at bottom left, red, blue)",
       "radial ellipse farthest-side at 0% 100% | 0: FFFF0000@0%, FF0000FF@100%"},
      {u"radial-gradient(at top, red, blue)",
       "radial ellipse farthest-corner at 50% 0% | 0: FFFF0000@0%, "
       "FF0000FF@100%"},
      // Conic angles are parts of a turn; a lone position between colours is a hint.
      {u"conic-gradient(from 0.25turn at 50% 30%, red, 10deg, blue)",
       "conic at 50% 30% | 90: FFFF0000@0%, hint@2.778%, FF0000FF@100%"},
      {u"conic-gradient(from -90deg, red 0.25turn, blue 200grad)",
       "conic at 50% 50% | -90: FFFF0000@25%, FF0000FF@50%"},
      {u"repeating-conic-gradient(red 0 20deg, blue 20deg 40deg)",
       "repeating conic at 50% 50% | 0: FFFF0000@0%, FFFF0000@5.556%, FF0000FF@5.556%, "
       "FF0000FF@11.111%"},
      // Two positions make two stops of one colour.
      {u"linear-gradient(to right, red 20%, lime 20% 40%, blue 40%)",
       "linear | 90: FFFF0000@20%, FF00FF00@20%, FF00FF00@40%, FF0000FF@40%"},
      {u"repeating-linear-gradient(0.5turn, red, blue 10px)",
       "repeating linear | 180: FFFF0000@0%, FF0000FF@10px"},
      // Unplaced stops spread between their placed neighbours, not over the whole line.
      {u"linear-gradient(red, lime, blue 40%)", "linear | 180: FFFF0000@0%, FF00FF00@20%, FF0000FF@40%"},
      // Next to a length the box is needed: the stop stays unplaced.
      {u"linear-gradient(red, lime, blue 40px)", "linear | 180: FFFF0000@0%, FF00FF00@auto, FF0000FF@40px"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.value));
    TValueCursor value(c.value);
    TGradient gradient;
    EXPECT_TRUE(IsGradientFunction(value.TS.T->Name));
    EXPECT_TRUE(ReadBackgroundGradient(value.TS, gradient));
    EXPECT_EQ(DescribeBackgroundGradient(gradient), c.gradient);
  }
  EXPECT_FALSE(IsGradientFunction(u"repeating-"));
  EXPECT_FALSE(IsGradientFunction(u"elliptic-gradient"));
}

}  // namespace
}  // namespace vexo
