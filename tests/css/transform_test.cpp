/*
 * Checks how a list of transform functions is read, looked up, changed, compared and copied.
 * Decode turns a value into items, each with a type and its measures, and stops at the first
 * function it does not know. Accessors return a pointer to one value inside these items, or null,
 * and the setters change the value found that way. Many tests turn the items into one string, so a
 * single comparison covers types, order, values and units. The two origins are decoded separately
 * and survive a change of the items.
 */
#include "vexo/style/values/transform.h"

#include <gtest/gtest.h>

#include <string>

#include "paint_value_text.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_parser.h"

namespace vexo {
namespace {

using csstest::DescribeMeasure;
using csstest::TValueCursor;

// "translate(10px 0px) scale(2px 2px)": each item's type without its prefix and its values.
std::string DescribeItems(const TTransform& T) {
  std::string out;
  for (const TTransformItem& item : T.Items) {
    if (!out.empty()) out += ' ';
    // Relies on each member name of the enum having a prefix of exactly two characters.
    out += csstest::MemberName(item.TransformType).substr(2) + '(';
    for (size_t i = 0; i < item.Values.size(); ++i)
      out += (i ? " " : "") + DescribeMeasure(item.Values[i]);
    out += ')';
  }
  return out;
}

void Decode(TTransform& T, const String& Text) {
  // The cursor and its tokens live only for this call, while the tests go on using the transform,
  // so the items have to hold their values themselves.
  TValueCursor value(Text);
  T.Decode(value.TS);
}

std::string Decoded(const String& Text) {
  TTransform transform;
  Decode(transform, Text);
  return DescribeItems(transform);
}

// Names match in either case and with a hyphen, so "Translate-X" reads as TranslateX. Bare numbers
// get px, and angles are converted to degrees: 0.5turn is 180, -100grad is -100 * 0.9 = -90. An
// unknown function ends the list but keeps what came before it. A missing closing parenthesis is
// accepted at the end of the value, whereas a name without parentheses gives no item, apart from
// "none".
TEST(Transform, DecodeReadsTheFunctionList) {
  const struct {
    const char16_t* text;
    const char* items;
  } cases[] = {
      {u"translate(10px)", "Translate(10px 0px)"},
      {u"translate(5%, 2em)", "Translate(5% 2em)"},
      {u"translate3d(5%)", "Translate3d(5% 0%)"},
      {u"scale(2)", "Scale(2px 2px)"},
      {u"none", "None()"},
      {u"rotate(45deg)", "Rotate(45deg)"},
      {u"rotate(0.5turn) rotateX(-100grad)", "Rotate(180deg) RotateX(-90deg)"},
      {u"matrix(1, 0, 0, 1, 5, 6)", "Matrix(1px 0px 0px 1px 5px 6px)"},
      {u"Translate-X(3px) rotateX(30deg) SCALEY(3)", "TranslateX(3px) RotateX(30deg) ScaleY(3px)"},
      {u"translatey(1px) translatez(2px) skew(10deg) scalex(4)",
       "TranslateY(1px) TranslateZ(2px) Skew(10deg) ScaleX(4px)"},
      {u"none rotate(1deg)", "None() Rotate(1deg)"},
      // Functions this list does not know end it.
      {u"skewX(10deg) translate(1px)", ""},
      {u"translate(1px) rotateZ(5deg) scale(2)", "Translate(1px 0px)"},
      {u"translate", ""},
      {u"red", ""},
      // Arguments that are calculations stay auto; their own parentheses do not end the item.
      {u"translate(calc(1px + 2px), 3px) scale(2)", "Translate(auto 3px) Scale(2px 2px)"},
      {u"scale() translateY()", "Scale() TranslateY()"},
      {u"translate(1px, 2px", "Translate(1px 2px)"},
      {u"translate(1px", "Translate(1px 0px)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    EXPECT_EQ(Decoded(c.text), c.items);
  }
}

// CSS Transforms: translate(tx) has ty 0 and scale(sx) has sy = sx.
TEST(Transform, AgreesWithCssTransformsOnOneValueForms) {
  const struct {
    const char16_t* text;
    float first, second;
    TMeasureUnit unit;
  } cases[] = {{u"translate(7px)", 7, 0, muPX},
               {u"translate(-2.5em)", -2.5f, 0, muEM},
               {u"scale(0.5)", 0.5f, 0.5f, muPX},
               {u"scale(-3)", -3, -3, muPX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    TTransform transform;
    Decode(transform, c.text);
    // Stops the row here when the count is wrong, because the lines below index into both lists.
    ASSERT_EQ(transform.Items.size(), 1u);
    const std::vector<TBoundMeasure>& values = transform.Items[0].Values;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].fValue, c.first);
    EXPECT_EQ(values[1].fValue, c.second);
    // The value filled in for the missing argument takes the unit of the first, so
    // translate(-2.5em) gets 0em and not 0px.
    EXPECT_EQ(values[1].fMUnit, c.unit);
  }
}

TEST(Transform, DecodeBindsValuesAndReplacesItems) {
  TBaseElementStyle style;
  TTransform transform(&style);
  Decode(transform, u"scale(3) rotate(2deg)");
  // The second Decode must replace the two items of the first and not append to them.
  Decode(transform, u"translate(1em)");
  EXPECT_EQ(DescribeItems(transform), "Translate(1em 0em)");
  // The loop also reaches the value that was filled in for the missing argument, which needs the
  // style binding as much as the one read from text.
  for (const TBoundMeasure& value : transform.Items[0].Values)
    EXPECT_EQ(value.Style, &style);
}

// Attribute values come with their blanks and comments, as the value parser hands them over.
TEST(Transform, DecodeTokensOfAnAttribute) {
  TCSSParser parser(u"translate(10, 20) /* then */ scale(2)  rotate(-30)", true);
  TTransform transform;
  transform.Decode(parser.ParseValue());
  // Numbers without a unit become px here even as an angle, so rotate(-30) holds -30px.
  EXPECT_EQ(DescribeItems(transform), "Translate(10px 20px) Scale(2px 2px) Rotate(-30px)");
}

TEST(Transform, AccessorsFindTheirValue) {
  TTransform transform;
  // Two items can answer for x here. The first in the list wins, so TranslateX finds 1 in
  // translate() and not the 9 of translateX().
  Decode(transform, u"rotateX(5deg) translate(1px, 2px) scale(3, 4) translateX(9px) rotate(30deg)");
  EXPECT_EQ(transform.TranslateX()->fValue, 1);
  EXPECT_EQ(transform.TranslateY()->fValue, 2);
  EXPECT_EQ(transform.ScaleX()->fValue, 3);
  EXPECT_EQ(transform.ScaleY()->fValue, 4);
  EXPECT_EQ(transform.Rotate()->fValue, 30);
  EXPECT_EQ(transform.RotateX()->fValue, 5);

  // The setters use the same lookup as the accessors, so translateX(9px) stays as it is. Only the
  // number changes; units such as deg are kept.
  transform.SetTranslateX(11);
  transform.SetTranslateY(12);
  transform.SetScaleX(13);
  transform.SetScaleY(14);
  transform.SetRotation(15);
  transform.SetRotationX(16);
  EXPECT_EQ(DescribeItems(transform),
            "RotateX(16deg) Translate(11px 12px) Scale(13px 14px) TranslateX(9px) Rotate(15deg)");

  // The first two values of translate3d() serve x and y, but the earlier translateY() answers for
  // y. scaleY() has no x to offer, so ScaleX is null.
  Decode(transform, u"translateY(7px) scaleY(8) translate3d(1px, 2px, 3px)");
  EXPECT_EQ(transform.TranslateX()->fValue, 1);
  EXPECT_EQ(transform.TranslateY()->fValue, 7);
  EXPECT_EQ(transform.ScaleX(), nullptr);
  EXPECT_EQ(transform.ScaleY()->fValue, 8);
}

TEST(Transform, RequiredAccessorsAppendNeutralItems) {
  TBaseElementStyle style;
  TTransform transform(&style);
  EXPECT_EQ(transform.TranslateX(), nullptr);
  EXPECT_EQ(transform.Rotate(), nullptr);
  EXPECT_TRUE(transform.Items.empty());

  // Passing true appends a missing item, and the new value is bound to the transform's style. The
  // neutral values, 0 for moves and angles and 1 for scales, leave the picture as it was.
  EXPECT_EQ(transform.TranslateX(true)->OwnerStyle(), &style);
  transform.TranslateY(true);
  transform.ScaleX(true);
  transform.ScaleY(true);
  transform.Rotate(true);
  transform.RotateX(true);
  EXPECT_EQ(DescribeItems(transform),
            "TranslateX(0px) TranslateY(0px) ScaleX(1px) ScaleY(1px) Rotate(0deg) RotateX(0deg)");
  // A second request finds what the first appended.
  transform.TranslateX(true);
  EXPECT_EQ(transform.Items.size(), 6u);
}

TEST(Transform, SettersWithoutTheirValueChangeNothing) {
  TTransform transform;
  // A setter does not create what it cannot find, in contrast to an accessor called with true.
  transform.SetTranslateX(1);
  transform.SetRotation(2);
  EXPECT_TRUE(transform.Items.empty());

  // Items that lack the value are passed over.
  Decode(transform, u"scale() translateY() rotate()");
  // Items of the right type but without arguments exist here, so the lookup has to check the
  // number of values as well as the type.
  EXPECT_EQ(transform.ScaleX(), nullptr);
  EXPECT_EQ(transform.TranslateY(), nullptr);
  EXPECT_EQ(transform.Rotate(), nullptr);
  transform.SetScaleX(5);
  transform.SetTranslateY(5);
  transform.SetRotation(5);
  EXPECT_EQ(DescribeItems(transform), "Scale() TranslateY() Rotate()");
  // Scale with one value has two; translate() has none to make a second from.
  Decode(transform, u"translate() scale(2)");
  // Decoding scale(2) stored two values, so y can be set to 6 while x remains 2.
  transform.SetScaleY(6);
  EXPECT_EQ(DescribeItems(transform), "Translate() Scale(2px 6px)");
}

// Comparison works on the decoded items, so a filled-in 0px equals a written one, while a third
// value or another type makes a difference. "red" gives no item but "none" gives one, which is why
// the last pair differs.
TEST(Transform, SameComparesItemsValuesAndOriginFlags) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    bool same;
  } cases[] = {
      {u"translate(1px)", u"translate(1em)", true},  // units are not compared
      {u"translate(1px)", u"translate(2px)", false},
      {u"translate(1px)", u"translateX(1px)", false},
      {u"translate(1px)", u"translate(1px, 0px)", true},
      {u"translate(1px, 0px, 3px)", u"translate(1px, 0px)", false},
      {u"scale(2) rotate(3deg)", u"scale(2)", false},
      {u"red", u"none red", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.a) + " / " + rtl::UTF8Encode(c.b));
    TTransform a;
    TTransform b;
    Decode(a, c.a);
    Decode(b, c.b);
    EXPECT_EQ(a.Same(b), c.same);
    // Asking in both directions catches a comparison that walks only one side and misses extra
    // items on the other.
    EXPECT_EQ(b.Same(a), c.same);
  }
  TTransform a;
  TTransform b;
  // Gives b an origin other than the centre. It does not count while neither side has items, but
  // makes the two differ once both hold the same rotation.
  TValueCursor origin(u"left top");
  b.DecodeOrigin(origin.TS);
  EXPECT_TRUE(a.Same(b));  // no items on either side
  Decode(a, u"rotate(1deg)");
  Decode(b, u"rotate(1deg)");
  EXPECT_FALSE(a.Same(b));
}

TEST(Transform, AssignCopiesItemsByValue) {
  TBaseElementStyle sourceStyle;
  TBaseElementStyle targetStyle;
  TTransform source(&sourceStyle);
  Decode(source, u"translate(1px, 2px) scale(3)");
  TValueCursor origin(u"right 10px");
  source.DecodeOrigin(origin.TS);

  TTransform target(&targetStyle);
  // Values, origins and their keyword flags come from the source, but each measure is bound to the
  // target's style.
  target.Assign(source);
  EXPECT_TRUE(target.Same(source));
  EXPECT_EQ(DescribeMeasure(target.OriginX), "100%r");
  EXPECT_EQ(DescribeMeasure(target.OriginY), "10px");
  EXPECT_EQ(target.OriginX.Style, &targetStyle);
  EXPECT_EQ(target.TranslateX()->OwnerStyle(), &targetStyle);

  // Changes the copy so that the check on the source below would show any value the two still
  // shared.
  target.SetTranslateX(50);
  target.ScaleY(true);
  EXPECT_EQ(DescribeItems(source), "Translate(1px 2px) Scale(3px 3px)");
  EXPECT_EQ(source.TranslateX()->OwnerStyle(), &sourceStyle);
}

TEST(Transform, OriginsStartAndResetAtTheCentre) {
  TBaseElementStyle style;
  TTransform transform(&style);
  EXPECT_EQ(DescribeMeasure(transform.OriginX), "50%c");
  EXPECT_EQ(DescribeMeasure(transform.OriginY), "50%c");

  // A single value sets only the x origin, and y stays at the centre.
  TValueCursor origin(u"left");
  transform.DecodeOrigin(origin.TS);
  EXPECT_EQ(DescribeMeasure(transform.OriginX), "0%l");
  EXPECT_EQ(DescribeMeasure(transform.OriginY), "50%c");
  TValueCursor both(u"3px bottom");
  transform.DecodeOrigin(both.TS);
  EXPECT_EQ(DescribeMeasure(transform.OriginY), "100%b");

  // Puts an item in the list first, so that Reset has both items and moved origins to undo. The
  // style binding must outlast it.
  Decode(transform, u"rotate(3deg)");
  transform.Reset();
  EXPECT_TRUE(transform.Items.empty());
  EXPECT_EQ(DescribeMeasure(transform.OriginX), "50%c");
  EXPECT_EQ(DescribeMeasure(transform.OriginY), "50%c");
  EXPECT_EQ(transform.OriginX.Style, &style);
}

}  // namespace
}  // namespace vexo
