/*
 * Checks how a CSS length is read, held, written back as text and turned into pixels. Two readers
 * are compared by the value, unit and flags they leave behind: Decode works on a token sequence
 * taken from a declaration, Parse on plain attribute text. The conversion tests then supply what a
 * unit depends on, such as a style with zoom and font size, a percent base, a parent node or a
 * surface, and look at both the float and the whole pixels. Percent bases are bound by pointer, so
 * the float must stay alive while the measure is converted. The last tests follow chains of em
 * font sizes through many nodes.
 */
#include "vexo/style/values/measure.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "css_test_util.h"
#include "scale_only_surface.h"
#include "styled_test_node.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

using tests::TTestStyledNode;

// Decodes the first token of Text; the cursor must stay where it was.
void DecodeText(TMeasure& M, const String& Text) {
  const TCSSValue value = csstest::ParseValue(Text);
  TCSSTokenSequence ts;
  ts.Init(value.Value);
  M.Decode(ts);
  // This holds for calc() and for an empty value too, so whoever calls Decode has to move past the
  // token itself.
  EXPECT_EQ(ts.Index, 0);
}

// Writes the fields directly, so neither reader nor the flag handling of SetValue takes part.
// mfNotAuto has to be set by hand, because a fresh measure has no flags and counts as auto.
TMeasure Held(float Value, TMeasureUnit Unit) {
  TMeasure m;
  m.fValue = Value;
  m.fMUnit = Unit;
  m.Flags = {mfNotAuto};
  return m;
}

using TScaledSurface = tests::TScaleOnlySurface;

TEST(Measure, SetValueAssignAndAuto) {
  TMeasure m;
  EXPECT_TRUE(m.GetAuto());
  m.SetValue(0);  // the current value: an auto measure stays auto
  EXPECT_TRUE(m.GetAuto());
  // The next SetValue replaces the whole flag set, so the keyword flag must be gone after it and
  // only mfNotAuto left.
  m.Flags.Include(mfInitial);
  m.SetValue(5);
  EXPECT_EQ(m.Flags, (TMeasureFlags{mfNotAuto}));
  // Unlike the first SetValue(0), this one changes the value from 5, so it takes effect and also
  // marks the measure with mfZero.
  m.SetValue(0);
  EXPECT_EQ(m.Flags, (TMeasureFlags{mfNotAuto, mfZero}));

  // SetPixels has no shortcut for an unchanged value: 0 over 0 still ends the auto state, and the
  // unit goes from em to px.
  TMeasure auto_;
  auto_.fMUnit = muEM;
  auto_.SetPixels(0);
  EXPECT_FALSE(auto_.GetAuto());
  EXPECT_EQ(auto_.fMUnit, muPX);
  auto_.SetFPixels(2.5f);
  EXPECT_EQ(auto_.fValue, 2.5f);

  TBaseElementStyle mine, other;
  const float base = 200;
  TBoundMeasure source(&other);
  source.Parent = &base;
  source.Parse(u"50%");
  TBoundMeasure target(&mine);
  // Assignment takes over value, unit and base pointer but leaves the target bound to its own
  // style. 50% of 200 then gives 100.
  target = source;
  EXPECT_EQ(target.Style, &mine);
  EXPECT_EQ(target.Parent, &base);
  EXPECT_EQ(target.GetPixels(), 100);
  EXPECT_TRUE(target.Relative());
  // Auto counts as relative just as a percentage does, while em does not, although its pixels
  // depend on a font size.
  EXPECT_TRUE(TMeasure().Relative());
  EXPECT_FALSE(Held(1, muEM).Relative());
}

// What a measure holds after reading a text.
struct MeasureCase {
  const char16_t* text;
  float value;
  TMeasureUnit unit;
  TMeasureFlags flags;
};

// Compares the stored fields and not pixels, so a wrong unit cannot hide behind an equal pixel
// result. The flags are compared as a whole set, which also catches a flag that should have been
// cleared.
void ExpectHolds(const TMeasure& M, const MeasureCase& C) {
  EXPECT_EQ(M.fValue, C.value);
  EXPECT_EQ(M.fMUnit, C.unit);
  EXPECT_EQ(M.Flags, C.flags);
}

// 7em differs from each result that is written, so an untouched measure can be told from a changed
// one. "auto" resets the value to 0px, whereas calc() and "normal" only clear the flags and leave
// 7em behind. Position keywords become percentages, with left and top 0, center 50, right and
// bottom 100, plus a flag that remembers the word.
TEST(Measure, DecodeTokens) {
  // From a measure holding 7em.
  const MeasureCase cases[] = {
      {u"12", 12, muPX, {mfNotAuto}},
      {u"12.5%", 12.5f, muPercent, {mfNotAuto}},
      {u"3PT", 3, muPt, {mfNotAuto}},
      {u"2rem", 2, muREM, {mfNotAuto}},
      {u"calc(1px + 2px)", 7, muEM, {}},
      {u"AUTO", 0, muPX, {}},
      {u"inherit", 7, muEM, {mfNotAuto, mfInherit}},
      {u"initial", 7, muEM, {mfNotAuto, mfInitial}},
      {u"normal", 7, muEM, {}},
      {u"left", 0, muPercent, {mfNotAuto, mfLeft}},
      {u"center", 50, muPercent, {mfNotAuto, mfCenter}},
      {u"right", 100, muPercent, {mfNotAuto, mfRight}},
      {u"top", 0, muPercent, {mfNotAuto, mfTop}},
      {u"bottom", 100, muPercent, {mfNotAuto, mfBottom}},
      {u"larger", 120, muPercent, {mfNotAuto}},
      {u"smaller", 80, muPercent, {mfNotAuto}},
      {u"xx-small", 9, muPX, {mfNotAuto}},
      {u"x-small", 10, muPX, {mfNotAuto}},
      {u"small", 14, muPX, {mfNotAuto}},
      {u"medium", 2, muPX, {mfNotAuto}},
      {u"large", 22, muPX, {mfNotAuto}},
      {u"x-large", 24, muPX, {mfNotAuto}},
      {u"xx-large", 26, muPX, {mfNotAuto}},
      {u"thin", 1, muPX, {mfNotAuto}},
      {u"thick", 3, muPX, {mfNotAuto}},
      // Nothing that names no length changes the measure.
      {u"max-content", 7, muEM, {mfNotAuto}},
      {u"#fff", 7, muEM, {mfNotAuto}},
      {u"'3px'", 7, muEM, {mfNotAuto}},
      {u",", 7, muEM, {mfNotAuto}},
      {u"", 7, muEM, {mfNotAuto}},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    // A new 7em for each row keeps the result of one text from leaking into the next.
    TMeasure m = Held(7, muEM);
    DecodeText(m, c.text);
    ExpectHolds(m, c);
  }
}

// The counterpart of the unchanged rows above, from an auto start. Together they show that such a
// text leaves the state alone and does not set mfNotAuto on its own.
TEST(Measure, UnknownKeywordLeavesAnAutoMeasureAuto) {
  for (const char16_t* text : {u"max-content", u"fit-content", u"'x'", u"#abc", u""}) {
    TMeasure m;
    DecodeText(m, text);
    EXPECT_TRUE(m.GetAuto()) << rtl::UTF8Encode(text);
    EXPECT_EQ(m.GetPixels(), 0);
  }
}

// The same keyword gives 18px or 2px within one style, so the choice hangs on which measure is
// decoding: the style's own FontSize member or another measure bound to that style.
TEST(Measure, MediumIsLargerForTheFontSize) {
  TBaseElementStyle style;
  DecodeText(style.FontSize, u"medium");
  EXPECT_EQ(style.FontSize.GetPixels(), 18);
  TBoundMeasure width(&style);
  DecodeText(width, u"Medium");
  EXPECT_EQ(width.GetPixels(), 2);
}

// Parse differs from Decode in several ways. Keywords must match in exact case, "auto" keeps the
// old unit, and a bare number gets muNone instead of px. Units still match in either case, as
// ".5EM" shows. A tail that is no unit is dropped, so "2 px" reads as a plain 2. A number past the
// float range, about 3.4e38, becomes 0.
TEST(Measure, ParseAttributeText) {
  // From a measure holding 7em.
  const MeasureCase cases[] = {
      {u"", 7, muEM, {mfNotAuto}},
      {u"auto", 0, muEM, {}},
      {u"AUTO", 7, muEM, {mfNotAuto}},  // exact: no number either
      {u"inherit", 7, muEM, {mfNotAuto, mfInherit}},
      {u"100", 100, muNone, {mfNotAuto}},
      {u"-1.5px", -1.5f, muPX, {mfNotAuto}},
      {u".5EM", 0.5f, muEM, {mfNotAuto}},
      {u"50%", 50, muPercent, {mfNotAuto}},
      {u"2cm", 2, muCM, {mfNotAuto}},
      {u"2ex", 2, muEX, {mfNotAuto}},
      {u"2in", 2, muIN, {mfNotAuto}},
      {u"2mm", 2, muMM, {mfNotAuto}},
      {u"2pt", 2, muPt, {mfNotAuto}},
      {u"2pc", 2, muPC, {mfNotAuto}},
      {u"2vw", 2, muVW, {mfNotAuto}},
      {u"2Vh", 2, muVH, {mfNotAuto}},
      {u"2rem", 2, muREM, {mfNotAuto}},
      {u"2s", 2, muS, {mfNotAuto}},
      {u"2 px", 2, muNone, {mfNotAuto}},
      {u"2*", 2, muNone, {mfNotAuto}},
      {u"1e40", 1, muNone, {mfNotAuto}},                                      // "e40" is no unit
      {u"1000000000000000000000000000000000000000", 0, muNone, {mfNotAuto}},  // 1e39
      // No number: restored.
      {u"px", 7, muEM, {mfNotAuto}},
      {u"-", 7, muEM, {mfNotAuto}},
      {u".", 7, muEM, {mfNotAuto}},
      {u"1.2.3", 7, muEM, {mfNotAuto}},
      {u"1-2", 7, muEM, {mfNotAuto}},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TMeasure m = Held(7, muEM);
    m.Parse(c.text);
    ExpectHolds(m, c);
  }
  // The rows above start from a fixed length, so they cannot show that a failed read leaves an
  // auto measure auto.
  TMeasure auto_;
  auto_.Parse(u"x");
  EXPECT_TRUE(auto_.GetAuto());
}

TEST(Measure, AsString) {
  EXPECT_EQ(TMeasure().AsString(), u"auto");
  // SetValue(0) sets mfZero, and a zero is written without its unit: "0" and not "0em".
  TMeasure zero = Held(3, muEM);
  zero.SetValue(0);
  EXPECT_EQ(zero.AsString(), u"0");
  const struct {
    float value;
    TMeasureUnit unit;
    const char16_t* text;
  } cases[] = {{1.23456f, muPX, u"1.235px"},
               {50, muPercent, u"50%"},
               {-2, muIN, u"-2in"},
               {1, muMM, u"1mm"},
               {1, muPt, u"1pt"},
               {1, muCM, u"1cm"},
               {1.5f, muEM, u"1.5em"},
               {1, muEX, u"1ex"},
               {1, muPC, u"1pc"},
               {1, muMS, u"1ms"},
               {1, muS, u"1s"},
               {1, muREM, u"1rem"},
               {1, muVW, u"1vw"},
               {1, muVH, u"1vh"},
               {90, muDeg, u"90deg"},
               {0.1f, muNone, u"0.1"}};
  // Numbers are rounded to three decimals without trailing zeros, so 1.23456 gives "1.235" and the
  // float nearest to 0.1 gives "0.1".
  for (const auto& c : cases)
    EXPECT_EQ(Held(c.value, c.unit).AsString(), c.text);
}

TEST(Measure, PixelsPerUnitAndZoom) {
  struct Case {
    float value;
    TMeasureUnit unit;
    float zoom;
    float fpixels;
    int32_t pixels;
  };
  // Absolute units build on 96px to the inch: 3pt is 3 * 96 / 72 = 4, and 2mm worth of zoomed
  // length is 7.56, rounded to 8. One ex counts as 11px before zoom. A plain number and
  // milliseconds pass through unscaled even at zoom 2.
  const Case cases[] = {
      {10, muPX, 1, 10, 10},
      {10, muPX, 2, 20, 20},
      {2.5f, muPX, 1, 2.5f, 3},  // halves away from zero
      {-2.5f, muPX, 1, -2.5f, -3},
      {1, muIN, 0.5f, 48, 48},
      {1, muCM, 1, static_cast<float>(96 / 2.54), 38},
      {1, muMM, 2, static_cast<float>(2 * 96 / 25.4), 8},
      {3, muPt, 1, 4, 4},
      {1, muPC, 1, 16, 16},
      {1, muEX, 2, 22, 22},
      {2.5f, muNone, 2, 2.5f, 3},  // no unit: no zoom
      {250, muMS, 2, 250, 250},
      {45, muDeg, 1, 45, 45},
      {1.5f, muS, 1, 1.5f, 2},
      // em against the style's whole font size: halves to even at zoom 1 only.
      {0.5f, muEM, 1, 2.5f, 2},
      {1.5f, muEM, 1, 7.5f, 8},
      {0.25f, muEM, 2, 2.5f, 3},
      {1, muEM, 0.5f, 2.5f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " unit " << int(c.unit) << " zoom " << c.zoom);
    TBaseElementStyle style;
    style.Zoom = c.zoom;
    // An odd size puts 0.5em and 1.5em on exact halves, 2.5 and 7.5, so the rounding rule becomes
    // visible: 2 and 8 at zoom 1, but 3 for 2.5 at other zooms.
    style.IntFontSize = 5;
    TBoundMeasure m(&style);
    // The style given to the constructor must survive this assignment, since zoom and font size
    // are read through it.
    m = Held(c.value, c.unit);
    EXPECT_EQ(m.GetFPixels(), c.fpixels);
    EXPECT_EQ(m.GetPixels(), c.pixels);
  }
}

TEST(Measure, AutoZeroAndPercent) {
  EXPECT_EQ(TMeasure().GetFPixels(), 0);
  TMeasure zero = Held(3, muPX);
  // The flag wins over the stored value: 3px marked as zero converts to 0.
  zero.Flags.Include(mfZero);
  EXPECT_EQ(zero.GetPixels(), 0);

  TBaseElementStyle style;
  style.Zoom = 2;
  TBoundMeasure pct(&style);
  pct.Parse(u"50%");
  EXPECT_EQ(pct.GetFPixels(), 0);  // no base bound
  const float base = 300;
  // The base is read at conversion time, so binding it after parsing is enough.
  pct.Parent = &base;
  EXPECT_EQ(pct.GetFPixels(), 150);          // no zoom on a percentage
  EXPECT_EQ(Held(10, muEM).GetPixels(), 0);  // em without style
}

TEST(Measure, FontSizeInEm) {
  TTestStyledNode root;
  const float rootBase = 16;
  root.Style().SetPercentBase(root.Style().FontSize, &rootBase);
  root.Style().FontSize.Parse(u"1.25em");  // the root: v times the bound base, no zoom
  root.Style().Zoom = 2;
  EXPECT_EQ(root.Style().FontSize.GetFPixels(), 20);

  TTestStyledNode* child = root.Add(u"div");
  child->Style().Zoom = 2;
  child->Style().FontSize.Parse(u"2em");
  // The parent's pixels again times this zoom (the parent's already holds its own).
  EXPECT_EQ(child->Style().FontSize.GetFPixels(), 80);
  EXPECT_EQ(child->Style().FontSize.GetPixels(), 80);

  // Float and whole pixels follow the parent's float and whole sizes.
  root.Style().Zoom = 1;
  child->Style().Zoom = 1;
  root.Style().FontSize.Parse(u"1.03125em");  // 16.5 px: whole 16 (halves to even at the root)
  EXPECT_EQ(root.Style().FontSize.GetPixels(), 16);
  EXPECT_EQ(child->Style().FontSize.GetFPixels(), 33);
  // Whole pixels start from the parent's whole size, 2 * 16 = 32. They are not the float result
  // rounded, which would be 33.
  EXPECT_EQ(child->Style().FontSize.GetPixels(), 32);
  root.Style().Zoom = 2;
  EXPECT_EQ(root.Style().FontSize.GetPixels(), 17);  // away from zero off zoom 1

  TBaseElementStyle alone;  // no element
  alone.FontSize.Parse(u"2em");
  EXPECT_EQ(alone.FontSize.GetPixels(), 0);
  // With a base bound, an em font size resolves even without an element: 2 * 16 = 32.
  alone.SetPercentBase(alone.FontSize, &rootBase);
  EXPECT_EQ(alone.FontSize.GetPixels(), 32);
}

TEST(Measure, RemAndViewport) {
  TTestStyledNode root;
  root.Style().FontSize.Parse(u"20px");
  TTestStyledNode* child = root.Add(u"div");
  child->Style().Zoom = 2;
  TBoundMeasure rem(&child->Style());
  rem.Parse(u"1.5rem");
  // 1.5 times the root's 20px, times the child's zoom of 2.
  EXPECT_EQ(rem.GetFPixels(), 60);
  // A rem on the root itself does not use the root's own 20px but the fallback size, so 2rem is 26
  // and not 40.
  TBoundMeasure rootRem(&root.Style());
  rootRem.Parse(u"2rem");
  EXPECT_EQ(rootRem.GetFPixels(), 26);  // no parent: 13 px
  EXPECT_EQ(Held(1, muREM).GetPixels(), 13);

  // The rectangle is 800 by 600. A tenth of each side times zoom 2 gives 160 and 120.
  child->DrawRect = {10, 20, 810, 620};
  TBoundMeasure vw(&child->Style());
  vw.Parse(u"10vw");
  TBoundMeasure vh(&child->Style());
  vh.Parse(u"10vh");
  EXPECT_EQ(vw.GetFPixels(), 160);
  EXPECT_EQ(vh.GetFPixels(), 120);
  TScaledSurface surface;
  child->Style().fSurface = &surface;
  // The surface scale divides the viewport length: 160 / 2 = 80.
  surface.SetScale(2);
  EXPECT_EQ(vw.GetPixels(), 80);
  // Neither scale can serve as a divisor, so the result must be 0 and not infinity or NaN.
  for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    surface.SetScale(scale);
    EXPECT_EQ(vw.GetFPixels(), 0);
    EXPECT_EQ(vh.GetPixels(), 0);
  }
  EXPECT_EQ(Held(10, muVW).GetPixels(), 0);  // no style
  TBaseElementStyle noElement;
  TBoundMeasure orphan(&noElement);
  orphan.Parse(u"10vh");
  EXPECT_EQ(orphan.GetPixels(), 0);
}

// Float pixels saturate to the range of whole pixels: a box placed past it would stand where one
// float step is wider than a page.
TEST(Measure, ConversionsSaturate) {
  // A float cannot hold 2147483647, so kMax is really 2147483648, one above INT32_MAX. The float
  // and whole limits therefore differ by one at the upper end.
  constexpr auto kMax = static_cast<float>(INT32_MAX), kMin = static_cast<float>(INT32_MIN);
  EXPECT_EQ(Held(1e30f, muPX).GetPixels(), INT32_MAX);
  // Times 96 this passes even the float range, and it must still end at the limit.
  EXPECT_EQ(Held(-1e37f, muIN).GetPixels(), INT32_MIN);
  EXPECT_EQ(Held(1e37f, muIN).GetFPixels(), kMax);
  EXPECT_EQ(Held(-3e38f, muPC).GetFPixels(), kMin);
  const float inf = std::numeric_limits<float>::infinity();
  TBoundMeasure pct;
  pct = Held(50, muPercent);
  // An infinite base saturates like a large length, while NaN has no direction to saturate in and
  // gives 0.
  pct.Parent = &inf;
  EXPECT_EQ(pct.GetFPixels(), kMax);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  pct.Parent = &nan;
  EXPECT_EQ(pct.GetFPixels(), 0);
  EXPECT_EQ(pct.GetPixels(), 0);
}

// The lengths of CSS Values 3 at zoom 1: 1in = 96px, 1cm = 96/2.54px, 1mm = 1/10cm, 1pt = 1/72in,
// 1pc = 16px; em and % of a 16px font size.
TEST(Measure, AbsoluteLengthsMatchCSSValues) {
  TTestStyledNode root;
  root.Style().FontSize.Parse(u"16px");
  root.Style().IntFontSize = 16;
  TTestStyledNode* child = root.Add(u"div");
  // An em reads the whole font size of the measure's own style, so 0.75em is 12. The rem row goes
  // to the root's FontSize instead, and the percent row to the bound base.
  child->Style().IntFontSize = 16;
  const float base = 16;
  const struct {
    const char16_t* text;
    double pixels;
  } cases[] = {{u"1in", 96},         {u"2.54cm", 96},        {u"25.4mm", 96},    {u"1cm", 96 / 2.54},
               {u"1mm", 9.6 / 2.54}, {u"72pt", 96},          {u"1pt", 96 / 72.}, {u"1pc", 16},
               {u"6pc", 96},         {u"0.75em", 12},        {u"1.5rem", 24},    {u"150%", 24},
               {u"12.7mm", 48},      {u"0.3cm", 28.8 / 2.54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TBoundMeasure m(&child->Style());
    m.Parent = &base;
    m.Parse(c.text);
    const float expected = static_cast<float>(c.pixels);
    const float got = m.GetFPixels();
    // Allows one float step above the expected value, about 0.0000076 at 96, since the factors may
    // round differently in the last bit.
    EXPECT_LE(std::fabs(got - expected), std::nextafter(expected, FLT_MAX) - expected);
  }
}

TEST(Measure, DeepEmChainNeedsNoRecursion) {
  // Deep enough that one stack frame or more per level could exhaust the stack. The factors 2 and
  // 0.5 cancel in pairs and the depth is even, so the chain ends at 16 again. With 2em alone it
  // would reach the saturation limit after 27 levels.
  constexpr int kDepth = 100000;
  TTestStyledNode root;
  root.Style().FontSize.Parse(u"16px");
  TTestStyledNode* node = &root;
  for (int i = 0; i < kDepth; ++i) {
    node = node->Add(u"div");
    node->Style().FontSize.Parse(i % 2 == 0 ? u"2em" : u"0.5em");
  }
  EXPECT_EQ(node->Style().FontSize.GetFPixels(), 16);
  EXPECT_EQ(node->Style().FontSize.GetPixels(), 16);
}

// The definition as it reads: each em font size on its parent's, the root on its bound base.
float RecursiveFloat(const TTestStyledNode& N) {
  const auto* parent = dynamic_cast<const TTestStyledNode*>(N.Parent());
  const TMeasure& size = N.BaseStyle()->FontSize;
  // No parent node marks the root, which must have a percent base bound because the pointer is
  // dereferenced here. Its zoom is left out.
  if (!parent) return static_cast<float>(double{size.fValue} * *size.PercentBase());
  // Each level multiplies in double but is rounded to float before the next one uses it, and that
  // rounding is part of the expected result.
  return static_cast<float>(double{RecursiveFloat(*parent)} * N.BaseStyle()->Zoom * size.fValue);
}

// Rounds to whole pixels at each level, so errors build up differently from the float chain. With
// the values of the test below, the root gives 17, the first child 17 * 1.25 * 1.1 = 23.4, so 23,
// and the next 23 * 1.1 = 25.3, so 25.
int32_t RecursiveWhole(const TTestStyledNode& N) {
  const auto* parent = dynamic_cast<const TTestStyledNode*>(N.Parent());
  const TMeasure& size = N.BaseStyle()->FontSize;
  if (!parent) return rtl::SaturatedRound(double{size.fValue} * *size.PercentBase());  // zoom 1: to even
  return MathRound(RecursiveWhole(*parent) * double{N.BaseStyle()->Zoom} * size.fValue);
}

TEST(Measure, EmChainMatchesTheRecursiveDefinition) {
  TTestStyledNode root;
  const float rootBase = 15;
  root.Style().SetPercentBase(root.Style().FontSize, &rootBase);
  root.Style().FontSize.Parse(u"1.1em");
  TTestStyledNode* node = &root;
  for (int i = 0; i < 30; ++i) {
    node = node->Add(u"div");
    // Mixing zooms along the chain shows that each level applies its own.
    node->Style().Zoom = i % 3 == 0 ? 1.25f : 1;
    node->Style().FontSize.Parse(u"1.1em");
  }
  // The comparison is exact, so another order of multiplying or rounding in the conversion can
  // fail here by a single bit.
  EXPECT_EQ(node->Style().FontSize.GetFPixels(), RecursiveFloat(*node));
  EXPECT_EQ(node->Style().FontSize.GetPixels(), RecursiveWhole(*node));
}

}  // namespace
}  // namespace vexo
