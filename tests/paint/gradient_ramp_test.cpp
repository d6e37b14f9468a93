// Colour ramps of gradients: positions fixed up, hints laid down, repeats and cuts over the painted
// stretch.
#include "view/paint/gradient_ramp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vexo {
namespace {

// With Placed false, Value and Unit are ignored and Pos keeps its default, which leaves the
// position for the ramp to work out.
TGradientStop Stop(uint32_t Color, float Value = 0, TMeasureUnit Unit = muPercent, bool Placed = true) {
  TGradientStop stop;
  stop.Color = Color;
  if (Placed) {
    stop.Pos.fValue = Value;
    stop.Pos.fMUnit = Unit;
    stop.Pos.Flags = {mfNotAuto};
  }
  return stop;
}

TGradientStop Unplaced(uint32_t Color) {
  return Stop(Color, 0, muPercent, false);
}

// The colour 0 is only a filler: a hint gives a position, and no expected ramp below contains that
// colour.
TGradientStop Hint(float Percent) {
  TGradientStop hint = Stop(0, Percent);
  hint.Hint = true;
  return hint;
}

// Writes each stop as offset:AARRGGBB, for example "0.25:FF0000FF". Three significant digits hide
// float rounding, so ramps can be compared as text.
std::string Describe(const TColorRamp& Ramp) {
  std::string out;
  for (const TRampStop& stop : Ramp) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.3g:%08X", out.empty() ? "" : " ", stop.Offset, stop.Color);
    out += text;
  }
  return out;
}

// Alpha is the top byte and blue the lowest, so the "& 0xFF" in the tests below reads the blue
// channel.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kLime = 0xFF00FF00;

TEST(GradientRamp, PositionsAreFixedUp) {
  const struct {
    const char* name;
    TGradientStops stops;
    const char* ramp;
  } cases[] = {
      {"pixels over the length, unplaced ends at 0 and 1",
       {Unplaced(kRed), Stop(kBlue, 50, muPX), Unplaced(kLime)},
       "0:FFFF0000 0.25:FF0000FF 1:FF00FF00"},
      {"a stop before an earlier one moves up to it",
       {Stop(kRed, 60), Stop(kBlue, 20), Stop(kLime, 80)},
       "0.6:FFFF0000 0.6:FF0000FF 0.8:FF00FF00"},
      {"unplaced stops spread between their placed neighbours",
       {Stop(kRed, 10, muPX), Unplaced(kLime), Unplaced(kBlue), Stop(kRed, 100, muPX)},
       "0.05:FFFF0000 0.2:FF00FF00 0.35:FF0000FF 0.5:FFFF0000"},
      {"positions past both ends stay", {Stop(kRed, -20), Stop(kBlue, 150)}, "-0.2:FFFF0000 1.5:FF0000FF"},
  };
  // The length of 200 turns pixels into offsets: 50 px is 0.25. In the spreading case the placed
  // ends are 10 / 200 = 0.05 and 100 / 200 = 0.5, and the two stops between them divide the gap of
  // 0.45 into steps of 0.15, giving 0.2 and 0.35.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ResolveColorRamp(c.stops, 200)), c.ramp);
  }
}

TEST(GradientRamp, HintsBendTheBlendToMeetHalfwayThere) {
  const TColorRamp ramp = ResolveColorRamp({Stop(kRed, 0), Hint(20), Stop(kBlue, 100)}, 100);
  // Halfway between the colours at the hint, not at the middle.
  EXPECT_NEAR(static_cast<double>(ColorRampAt(ramp, 0.2f) & 0xFF), 128, 16);
  // A straight blend would have blue at about 51 at 0.2 and 128 at 0.5, so it would miss both this
  // bound of 176 and the one above.
  EXPECT_GT(ColorRampAt(ramp, 0.5f) & 0xFF, 0xB0u);
  EXPECT_EQ(ColorRampAt(ramp, 1), kBlue);
  // A hint on a stop makes a sharp edge there; one not between two colours is left out.
  EXPECT_EQ(Describe(ResolveColorRamp({Stop(kRed, 0), Hint(0), Stop(kBlue, 100)}, 100)),
            "0:FFFF0000 0:FF0000FF 1:FF0000FF");
  EXPECT_EQ(Describe(ResolveColorRamp({Stop(kRed, 0), Stop(kBlue, 100), Hint(100)}, 100)),
            "0:FFFF0000 1:FF0000FF");
}

TEST(GradientRamp, ColoursBlendWithPremultipliedAlpha) {
  const TColorRamp ramp{{0, kRed}, {1, 0x000000FF}};
  // Towards transparent the colour stays red: only its alpha falls.
  EXPECT_EQ(ColorRampAt(ramp, 0.5f), 0x80FF0000u);
  // Outside the ramp the end colours hold. The last one comes back as stored, with its blue intact
  // although its alpha is 0.
  EXPECT_EQ(ColorRampAt(ramp, -1), kRed);
  EXPECT_EQ(ColorRampAt(ramp, 2), 0x000000FFu);
  // Two stops on one offset: the later colour from there on.
  EXPECT_EQ(ColorRampAt({{0, kRed}, {0.5f, kRed}, {0.5f, kBlue}, {1, kBlue}}, 0.5f), kBlue);
}

TEST(GradientRamp, CutsAndRepeatsOverThePaintedStretch) {
  // One period is 0.2 long. Over 0 to 0.5, the copy before it supplies the blue from 0 to 0.1, and
  // the copy after it the red from 0.3 to 0.4 and the blue up to 0.5.
  const TColorRamp twoBands{{0.1f, kRed}, {0.2f, kRed}, {0.2f, kBlue}, {0.3f, kBlue}};
  const struct {
    const char* name;
    TColorRamp ramp;
    float from, to;
    bool repeating;
    const char* over;
  } cases[] = {
      {"cut where the ramp reaches past the ends",
       {{-1, kRed}, {1, kBlue}},
       0,
       0.5f,
       false,
       "0:FF800080 0.5:FF4000BF"},
      {"ends inside are kept for the brush to carry on",
       {{0.2f, kRed}, {0.4f, kBlue}},
       0,
       1,
       false,
       "0.2:FFFF0000 0.4:FF0000FF"},
      {"repeated from before the start to past the end", twoBands, 0, 0.5f, true,
       "0:FF0000FF 0.1:FF0000FF 0.1:FFFF0000 0.2:FFFF0000 0.2:FF0000FF 0.3:FF0000FF 0.3:FFFF0000 "
       "0.4:FFFF0000 0.4:FF0000FF 0.5:FF0000FF"},
      {"a repeat of no length paints the average",
       {{0.5f, kRed}, {0.5f, kBlue}},
       0,
       1,
       true,
       "0:FF800080 1:FF800080"},
  };
  // In the first case 0 lies halfway along the ramp from -1 to 1, hence FF800080, and 0.5 lies
  // three quarters along, leaving a quarter of the red (40) and three quarters of the blue (BF). A
  // repeat of no length has no period to step by, so the mean of red and blue fills the whole
  // stretch.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ColorRampOver(c.ramp, c.from, c.to, c.repeating)), c.over);
  }
}

}  // namespace
}  // namespace vexo
