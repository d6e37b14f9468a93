#include "vexo/style/values/shadow.h"

#include <gtest/gtest.h>

#include <string>

#include "paint_value_text.h"
#include "vexo/style/values/box_reflect.h"
#include "vexo/style/computed/element_style.h"

namespace vexo {
namespace {

using csstest::DescribeGradient;
using csstest::DescribeMeasure;
using csstest::TValueCursor;

// "2px 3px 4px FFFF0000 1" and " inset" when inset.
std::string DescribeShadow(const TElementShadow& S) {
  char opacity[32];
  std::snprintf(opacity, sizeof opacity, "%g", S.Opacity);
  return DescribeMeasure(S.HOffset) + ' ' + DescribeMeasure(S.VOffset) + ' ' + DescribeMeasure(S.Blur) + ' ' +
         csstest::Hex(S.Color) + ' ' + opacity + (S.Inset ? " inset" : "");
}

std::string ParsedBox(TElementShadow& S, const String& Text) {
  TValueCursor value(Text);
  S.Parse(value.TS);
  return DescribeShadow(S);
}

std::string ParsedText(TElementShadow& S, const String& Text) {
  TValueCursor value(Text);
  S.ParseTextShadow(value.TS);
  return DescribeShadow(S);
}

TEST(Shadow, ParseBoxShadow) {
  const struct {
    const char16_t* text;
    const char* shadow;
  } cases[] = {
      {u"2px 3px 4px red", "2px 3px 4px FFFF0000 1"},
      {u"inset 2px 3px", "2px 3px auto 00000000 1 inset"},
      {u"INSET 1px 1px 1px #00f", "1px 1px 1px FF0000FF 1 inset"},
      // A leading identifier is skipped even when it is a colour.
      {u"red 2px 2px 4px", "2px 2px 4px 00000000 1"},
      // The spread is not drawn; a colour after it still is.
      {u"2px 2px 4px 3px blue", "2px 2px 4px FF0000FF 1"},
      {u"2px 2px 4px 3px", "2px 2px 4px 00000000 0"},
      // The third value is always the blur: a colour there is no colour, and no blur either.
      {u"2px 2px red", "2px 2px auto 00000000 1"},
      {u"2px 2px 4px rgba(0, 0, 0, 0.5)", "2px 2px 4px 80000000 1"},
      {u"1px", "1px auto auto 00000000 1"},
      // A calculation is no offset, and its arguments are no further values.
      {u"calc(1px + 2px) 2px 3px red", "auto 2px 3px FFFF0000 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TElementShadow shadow;
    shadow.Reset();
    EXPECT_EQ(ParsedBox(shadow, c.text), c.shadow);
  }
}

// One inset shadow must not make every later shadow of the element inset.
TEST(Shadow, InsetComesFromEachValue) {
  TElementShadow shadow;
  EXPECT_EQ(ParsedBox(shadow, u"inset 1px 1px 1px red"), "1px 1px 1px FFFF0000 1 inset");
  EXPECT_EQ(ParsedBox(shadow, u"1px 1px 1px red"), "1px 1px 1px FFFF0000 1");
  ParsedBox(shadow, u"inset 1px 1px 1px red");
  shadow.Reset();
  EXPECT_FALSE(shadow.Inset);
}

TEST(Shadow, SpreadLastKeepsTheOpacity) {
  TElementShadow shadow;
  shadow.Opacity = 0.25f;
  EXPECT_EQ(ParsedBox(shadow, u"1px 1px 1px 1px"), "1px 1px 1px 00000000 0.25");
}

TEST(Shadow, ParseTextShadow) {
  const struct {
    const char16_t* text;
    const char* shadow;
  } cases[] = {
      {u"red 1px 2px 3px", "1px 2px 3px FFFF0000 1"},
      {u"1px 2px 3px #00f", "1px 2px 3px FF0000FF 1"},
      {u"rgb(0, 128, 0) 1px 1px 2px", "1px 1px 2px FF008000 1"},
      // Three values with the colour last: the colour went into the blur.
      {u"1px 1px red", "1px 1px auto 00000000 1"},
      {u"1px", "1px auto auto 00000000 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TElementShadow shadow;
    shadow.Reset();
    EXPECT_EQ(ParsedText(shadow, c.text), c.shadow);
  }
}

TEST(Shadow, NoShadowAndSame) {
  TElementShadow shadow;
  shadow.Reset();
  EXPECT_TRUE(shadow.NoShadow());
  ParsedBox(shadow, u"1px 1px 2px red");
  EXPECT_FALSE(shadow.NoShadow());
  shadow.Opacity = 0;
  EXPECT_TRUE(shadow.NoShadow());
  shadow.Reset();
  ParsedBox(shadow, u"inset 1px 1px");  // no blur
  EXPECT_TRUE(shadow.NoShadow());

  TElementShadow a;
  TElementShadow b;
  ParsedBox(a, u"1px 1px 2px");
  ParsedBox(b, u"5px 5px 5px");
  EXPECT_TRUE(a.Same(b));  // neither has a colour
  ParsedBox(a, u"1px 1px 2px red");
  ParsedBox(b, u"1px 1px 2px red");
  EXPECT_TRUE(a.Same(b));
  ParsedBox(b, u"1px 1px 3px red");
  EXPECT_FALSE(a.Same(b));
  ParsedBox(b, u"1em 1px 2px red");  // units are not compared
  EXPECT_TRUE(a.Same(b));
  b.Opacity = 0.5f;
  EXPECT_FALSE(a.Same(b));
}

// A rendered bitmap that counts its destruction.
class TCountedBitmap : public rtl::TObject {
 public:
  explicit TCountedBitmap(int& Freed) : fFreed(Freed) {}
  ~TCountedBitmap() override { ++fFreed; }

 private:
  int& fFreed;
};

void GiveCache(TElementShadow& S, int& Freed) {
  S.ShadowCache = std::make_unique<THtShadowCache>();
  S.ShadowCache->B = std::make_unique<TCountedBitmap>(Freed);
  S.ShadowCache->Shadow = &S;
}

TEST(Shadow, AssignAndDestructionFreeTheRenderedBitmap) {
  TBaseElementStyle style;
  int freed = 0;
  TElementShadow source;
  ParsedBox(source, u"inset 1px 2px 3px red");
  {
    TElementShadow target(&style);
    GiveCache(target, freed);
    target.Assign(source);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(target.ShadowCache, nullptr);
    EXPECT_EQ(DescribeShadow(target), DescribeShadow(source));
    EXPECT_EQ(target.HOffset.Style, &style);
    GiveCache(target, freed);
  }
  EXPECT_EQ(freed, 2);
}

std::string DescribeReflect(const TBoxReflect& R) {
  return csstest::MemberName(R.Position) + ' ' + DescribeMeasure(R.Offset) + " [" +
         DescribeGradient(R.Gradient) + ']';
}

TEST(BoxReflect, Decode) {
  const struct {
    const char16_t* text;
    const char* reflect;
  } cases[] = {
      {u"below", "brBelow auto [gsTop 0:]"},
      {u"above 5px", "brAbove 5px [gsTop 0:]"},
      {u"right 10%", "brRight 10% [gsTop 0:]"},
      {u"below 2px linear-gradient(top, red, blue 40%, green)",
       "brBelow 2px [gsTop 0: FFFF0000@0%, FF0000FF@40%, FF008000@100%]"},
      {u"below linear-gradient(left, #fff, #000) 3px", "brBelow 3px [gsLeft 0: FFFFFFFF@0%, FF000000@100%]"},
      // A colour that does not read ends the value.
      {u"left linear-gradient(bottom, red, inherit, blue) 4px", "brLeft auto [gsBottom 0: FFFF0000@0%]"},
      // Without a reflection keyword first, nothing changes.
      {u"5px below", "brNone auto [gsTop 0:]"},
      {u"none", "brNone auto [gsTop 0:]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TBoxReflect reflect;
    TValueCursor value(c.text);
    reflect.Decode(value.TS);
    EXPECT_EQ(DescribeReflect(reflect), c.reflect);
  }
}

TEST(BoxReflect, Assign) {
  TBaseElementStyle style;
  TBoxReflect source;
  TValueCursor value(u"above 4px linear-gradient(top, red, blue)");
  source.Decode(value.TS);
  TBoxReflect target(&style);
  target.Assign(source);
  EXPECT_EQ(DescribeReflect(target), DescribeReflect(source));
  EXPECT_EQ(target.Offset.Style, &style);
}

}  // namespace
}  // namespace vexo
