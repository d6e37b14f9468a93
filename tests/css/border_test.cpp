/*
 * Checks how border properties are decoded into four sides, how widths and radii come out in
 * pixels, and how a border is written as CSS, copied, compared and reset. The sides are kept in
 * the order top, right, bottom, left. DecodeBorder takes a property name and its text through the
 * parser and into the border, and DescribeBorder writes all four sides as one string. Comparing
 * the whole string catches a property that also touches a side it should leave alone.
 */
#include "vexo/style/values/border.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "css_test_util.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {
namespace {

void DecodeBorder(THtBorder& Border, std::u16string_view Param, const String& Text,
                  TBaseElementStyle* Style) {
  // Kept in a local so that the parsed tokens last as long as the sequence that reads them.
  const TCSSValue value = csstest::ParseValue(Text);
  TCSSTokenSequence ts;
  ts.Init(value.Value);
  Border.Decode(Param, ts, Style);
}

// "Style color width radius/radius2" per side, top first, joined by " | ".
std::string DescribeBorder(const THtBorder& Border) {
  std::string out;
  for (const THtBorderStyle& side : Border.B) {
    if (!out.empty()) out += " | ";
    char color[16];
    std::snprintf(color, sizeof color, "%08X", side.Color);
    // Dropping two characters removes the enum prefix, so lsSolid reads "Solid".
    out += rtl::UTF8Encode(rtl::EnumInfo<TLineStyle>().Name(side.LineStyle).substr(2)) + ' ' + color + ' ' +
           rtl::UTF8Encode(side.Width.AsString()) + ' ' + rtl::UTF8Encode(side.Radius.AsString()) + '/' +
           rtl::UTF8Encode(side.Radius2.AsString());
  }
  return out;
}

// Sets only line and width; a caller that needs a certain colour assigns it afterwards.
THtBorderStyle Side(TLineStyle Line, const String& Width) {
  THtBorderStyle side;
  side.LineStyle = Line;
  side.Width.Parse(Width);
  return side;
}

TEST(Border, WholeAndFloatWidth) {
  // W gives whole pixels and FW keeps the fraction. A width above zero never falls below one whole
  // pixel: 0.5px at zoom 0.5 is 0.25 for FW but 1 for W, while 2.5px rounds to 3. No line, a
  // hidden line, auto, zero and negative widths all give 0 for both.
  const struct {
    TLineStyle line;
    const char16_t* width;
    float zoom;
    int32_t w;
    float fw;
  } cases[] = {
      {lsNone, u"5px", 1, 0, 0},           {lsSolid, u"0.4px", 1, 1, 0.4f}, {lsSolid, u"0.5px", 1, 1, 0.5f},
      {lsSolid, u"0.5px", 0.5f, 1, 0.25f}, {lsSolid, u"2.5px", 1, 3, 2.5f}, {lsSolid, u"-2px", 1, 0, 0},
      {lsSolid, u"auto", 1, 0, 0},         {lsDotted, u"0", 1, 0, 0},       {lsHidden, u"50px", 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.width));
    TBaseElementStyle style;
    style.Zoom = c.zoom;
    // The side gets the style when it is built, and through it the zoom that W and FW apply.
    THtBorderStyle side(&style);
    side.LineStyle = c.line;
    side.Width.Parse(c.width);
    EXPECT_EQ(side.W(), c.w);
    EXPECT_EQ(side.FW(), c.fw);
  }
}

TEST(Border, DecodeStyleReadsOneSide) {
  // With reset true, whatever the text does not name goes back to colour 1FFFFFFF and width 3px;
  // with false it keeps the colour and width given before decoding. So "solid currentColor"
  // without reset shows 1FFFFFFF, which the text asked for, next to the old 4px.
  const struct {
    const char16_t* text;
    bool reset;
    const char* side;  // as DescribeBorder writes a side
  } cases[] = {
      {u"solid #aaa 1", true, "Solid FFAAAAAA 1px 0px/0px"},
      {u"solid", true, "Solid 1FFFFFFF 3px 0px/0px"},  // no colour: the text colour later
      {u"solid medium", true, "Solid 1FFFFFFF 3px 0px/0px"},
      {u"solid currentColor", false, "Solid 1FFFFFFF 4px 0px/0px"},
      {u"thin blue SOLID", true, "Solid FF0000FF 1px 0px/0px"},
      {u"dashed thick rgb(0,128,0)", true, "Dashed FF008000 3px 0px/0px"},
      {u"none 2px", true, "None 1FFFFFFF 2px 0px/0px"},
      {u"dotted, red", true, "Dotted 1FFFFFFF 3px 0px/0px"},  // a comma ends the value
      {u"double", false, "Double 11111111 4px 0px/0px"},      // no reset: colour and width stay
      {u"'x' 5px", true, "None 1FFFFFFF 5px 0px/0px"},        // a string is skipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    THtBorder border;
    border.Reset();
    // Marker values that no case asks for: seeing 11111111 or 4px in a result means that the field
    // was not written.
    border.B[0].Color = 0x11111111;
    border.B[0].Width.Parse(u"4px");
    const TCSSValue value = csstest::ParseValue(c.text);
    TCSSTokenSequence ts;
    ts.Init(value.Value);
    border.B[0].DecodeStyle(ts, c.reset);
    const std::string all = DescribeBorder(border);
    // Only the first side was decoded, so the text is cut before the first separator.
    EXPECT_EQ(all.substr(0, all.find(" | ")), c.side);
  }
}

TEST(Border, DecodeEveryProperty) {
  // How a side looks before decoding. A side that still reads like this in the expected text was
  // not touched by the property.
  const char* kStart = "None 11111111 auto 0px/0px";
  // Fewer than four values are spread over the sides: one goes to all, two alternate, and with
  // three the fourth side repeats the second. A fifth is ignored. In a radius a slash joins just
  // the two lengths beside it, so "10px / 20px 5px" is 10/20 for sides 0 and 2 and 5/5 for sides 1
  // and 3. Giving a line style to a side whose width is auto also makes the width 3px.
  const struct {
    const char16_t* param;
    const char16_t* value;
    std::string sides;
  } cases[] = {
      {u"border-radius", u"10px 20px",
       "None 11111111 auto 10px/10px | None 11111111 auto 20px/20px | None 11111111 auto 10px/10px | "
       "None 11111111 auto 20px/20px"},
      {u"border-radius", u"10px / 20px 5px",
       "None 11111111 auto 10px/20px | None 11111111 auto 5px/5px | None 11111111 auto 10px/20px | "
       "None 11111111 auto 5px/5px"},
      {u"border-radius", u"1px 2px 3px",
       "None 11111111 auto 1px/1px | None 11111111 auto 2px/2px | None 11111111 auto 3px/3px | "
       "None 11111111 auto 2px/2px"},
      {u"border-radius", u"1px 2px 3px 4px 5px",
       "None 11111111 auto 1px/1px | None 11111111 auto 2px/2px | None 11111111 auto 3px/3px | "
       "None 11111111 auto 4px/4px"},
      {u"border-bottom-right-radius", u"4px",
       std::string(kStart) + " | " + kStart + " | None 11111111 auto 4px/4px | " + kStart},
      {u"border-inline-radius", u"4px",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-color", u"red green",
       "None FFFF0000 auto 0px/0px | None FF008000 auto 0px/0px | None FFFF0000 auto 0px/0px | "
       "None FF008000 auto 0px/0px"},
      {u"border-color", u"303030", std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-left-color", u"blue",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | None FF0000FF auto 0px/0px"},
      // a colour that does not read leaves the side as it was
      {u"border-left-color", u"12", std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-left-color", u"nonsense",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-left-color", u"currentColor",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | None 1FFFFFFF auto 0px/0px"},
      {u"border-color", u"red currentcolor",
       "None FFFF0000 auto 0px/0px | None 1FFFFFFF auto 0px/0px | None FFFF0000 auto 0px/0px | "
       "None 1FFFFFFF auto 0px/0px"},
      {u"border-xyz-color", u"blue", std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-width", u"1px 2px 3px",
       "None 11111111 1px 0px/0px | None 11111111 2px 0px/0px | None 11111111 3px 0px/0px | "
       "None 11111111 2px 0px/0px"},
      {u"border-right-width", u"thick",
       std::string(kStart) + " | None 11111111 3px 0px/0px | " + kStart + " | " + kStart},
      {u"border-style", u"solid dotted",
       "Solid 11111111 3px 0px/0px | Dotted 11111111 3px 0px/0px | Solid 11111111 3px 0px/0px | "
       "Dotted 11111111 3px 0px/0px"},
      {u"border-style", u"solid, dotted",
       "Solid 11111111 3px 0px/0px | Solid 11111111 3px 0px/0px | Solid 11111111 3px 0px/0px | "
       "Solid 11111111 3px 0px/0px"},
      {u"border-style", u"solid bogus",
       "Solid 11111111 3px 0px/0px | " + std::string(kStart) + " | Solid 11111111 3px 0px/0px | " + kStart},
      {u"border-bottom-style", u"double",
       std::string(kStart) + " | " + kStart + " | Double 11111111 3px 0px/0px | " + kStart},
      {u"border-bottom-style", u"wavy",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border", u"solid #aaa 1",
       "Solid FFAAAAAA 1px 0px/0px | Solid FFAAAAAA 1px 0px/0px | Solid FFAAAAAA 1px 0px/0px | "
       "Solid FFAAAAAA 1px 0px/0px"},
      {u"border", u"solid",
       "Solid 1FFFFFFF 3px 0px/0px | Solid 1FFFFFFF 3px 0px/0px | Solid 1FFFFFFF 3px 0px/0px | "
       "Solid 1FFFFFFF 3px 0px/0px"},
      // a word or hash that is no colour leaves the whole shorthand out
      {u"border", u"solid 2px nonsense",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-top", u"#12 solid", std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
      {u"border-left", u"solid blue thin",
       std::string(kStart) + " | " + kStart + " | " + kStart + " | Solid FF0000FF 1px 0px/0px"},
      {u"margin", u"1px", std::string(kStart) + " | " + kStart + " | " + kStart + " | " + kStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(String(c.param) + u": " + c.value));
    TBaseElementStyle style;
    THtBorder border(&style);
    border.Reset();
    // Replaces the colour that Reset set, so that a property which resets the side (1FFFFFFF) can
    // be told from one that leaves it alone (11111111).
    for (THtBorderStyle& side : border.B)
      side.Color = 0x11111111;
    DecodeBorder(border, c.param, c.value, &style);
    EXPECT_EQ(DescribeBorder(border), c.sides);
  }
}

TEST(Border, DecodeWritesTheStyle) {
  TBaseElementStyle style;
  style.Zoom = 2;
  THtBorder border(&style);
  DecodeBorder(border, u"border-radius", u"3px 1px", &style);
  // The style receives the first radius with zoom applied: 3px at zoom 2 is 6. The second value,
  // 1px, does not reach it.
  EXPECT_EQ(style.fBorderRadius, 6);
  DecodeBorder(border, u"border-color", u"#123456 red", &style);
  // As with the radius, the first of several colours is the one stored in the style.
  EXPECT_EQ(style.fBorderColor, 0xFF123456);
  DecodeBorder(border, u"border-collapse", u"Collapse", &style);
  // The keyword is matched without regard to case, and the unknown word that follows leaves the
  // earlier choice standing.
  EXPECT_EQ(style.BorderCollapse, bcCollapse);
  DecodeBorder(border, u"border-collapse", u"bogus", &style);
  EXPECT_EQ(style.BorderCollapse, bcCollapse);
  DecodeBorder(border, u"border", u"", nullptr);  // an empty value still resets the copy
  // The first 14 characters are the top side's line and colour: "None " is 5, the colour 8 and a
  // space 1. The radii set earlier in this test lie further on and are not compared.
  EXPECT_EQ(DescribeBorder(border).substr(0, 14), "None 1FFFFFFF ");
}

TEST(Border, PercentRadiiConvertAgainstTheBoundBox) {
  const float innerWidth = 100;
  const float innerHeight = 60;
  // Horizontal radii are taken from the width and vertical ones from the height: 50% gives 50 of
  // 100 and 30 of 60, and "10% / 20%" gives 10 and 12.
  const struct {
    const char16_t* value;
    float x, y;
  } cases[] = {{u"50%", 50, 30}, {u"10% / 20%", 10, 12}};
  for (const auto& c : cases) {
    TBaseElementStyle style;
    THtBorder border(&style);
    // The boxes must be bound before decoding, because the style's own radius is worked out while
    // the value is decoded and already needs the width.
    for (THtBorderStyle& side : border.B) {
      side.Radius.Parent = &innerWidth;
      side.Radius2.Parent = &innerHeight;
    }
    DecodeBorder(border, u"border-radius", c.value, &style);
    for (const THtBorderStyle& side : border.B) {
      EXPECT_EQ(side.Radius.GetFPixels(), c.x);
      EXPECT_EQ(side.Radius2.GetFPixels(), c.y);
    }
    // Of the two radii it is the horizontal one that goes to the style.
    EXPECT_EQ(style.fBorderRadius, c.x);
  }
}

TEST(Border, CSSText) {
  THtBorder border;
  border.Reset();
  // Sides without a line are left out, so a reset border gives no text at all; below, only top and
  // left appear.
  EXPECT_EQ(border.CSS(), u"");
  border.B[0] = Side(lsSolid, u"1px");
  border.B[0].Color = 0xFFFF0000;
  border.B[3] = Side(lsDashed, u"0.2px");
  border.B[3].Color = 0x800000FF;
  // An opaque colour is written as a hash and a translucent one as rgba, where alpha 80 hex, 128
  // of 255, shortens to 0.5. The width is in whole pixels, so 0.2px becomes 1px.
  EXPECT_EQ(border.CSS(), u"border-top: Solid #FF0000 1px;border-left: Dashed rgba(0,0,255,0.5) 1px;");
}

TEST(Border, AssignSameAndReset) {
  TBaseElementStyle mine;
  TBaseElementStyle other;
  THtBorder source(&other);
  DecodeBorder(source, u"border", u"solid red 2px", &other);
  DecodeBorder(source, u"border-radius", u"4px", &other);
  THtBorder target(&mine);
  // Assigning a whole border takes the radii along, unlike assigning a single side further down.
  target.Assign(source);
  EXPECT_EQ(DescribeBorder(target), DescribeBorder(source));
  // The copied measures must stay bound to the target's style and not to the style of the border
  // they came from.
  EXPECT_EQ(target.B[2].Width.Style, &mine);
  EXPECT_TRUE(target.Same(source));

  // A side's Assign leaves its radii.
  THtBorderStyle side;
  side.Radius.Parse(u"9px");
  side.Assign(source.B[0]);
  // The source side has a radius of 4px, so a 9 here shows that the side's own radius was kept
  // while its line was taken over.
  EXPECT_EQ(side.Radius.fValue, 9);
  EXPECT_EQ(side.LineStyle, lsSolid);

  // Copies the source, lets the caller change one field of the second side, and tells whether Same
  // notices. Starting from a new copy keeps the changes from adding up.
  const auto differs = [&](auto change) {
    THtBorder copy(&mine);
    copy.Assign(source);
    change(copy.B[1]);
    return !copy.Same(source);
  };
  EXPECT_TRUE(differs([](THtBorderStyle& s) { s.LineStyle = lsDotted; }));
  EXPECT_TRUE(differs([](THtBorderStyle& s) { s.Color = 0; }));
  EXPECT_TRUE(differs([](THtBorderStyle& s) { s.Width.fValue = 3; }));
  EXPECT_TRUE(differs([](THtBorderStyle& s) { s.Radius.fValue = 1; }));
  // Same does not look at the second radius or, in the next line, at the width's unit. A border
  // that differs only there counts as unchanged.
  EXPECT_FALSE(differs([](THtBorderStyle& s) { s.Radius2.fValue = 1; }));
  EXPECT_FALSE(differs([](THtBorderStyle& s) { s.Width.fMUnit = muEM; }));

  // A radius set on :hover must not outlive the next computation.
  target.Reset();
  for (const THtBorderStyle& s : target.B) {
    EXPECT_EQ(s.LineStyle, lsNone);
    EXPECT_EQ(s.Color, kBorderColorUnset);
    EXPECT_TRUE(s.Width.GetAuto());
    // Checked apart from auto, because a width that reads as auto could still carry the number 2
    // from the assigned border.
    EXPECT_EQ(s.Width.fValue, 0);
    EXPECT_EQ(s.Radius.GetFPixels(), 0);
    EXPECT_EQ(s.Radius2.GetFPixels(), 0);
  }
}

}  // namespace
}  // namespace vexo
