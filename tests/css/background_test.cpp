/*
 * Checks how a background value is parsed, reset, assigned and judged present. Most tests turn the
 * whole object into one line of text and compare that, so a field changed by mistake fails a test
 * about another field. Parsed feeds a text to the object's Parse and returns this line without
 * resetting anything first. Tests use that to parse several values into one object and see what
 * the later ones leave in place.
 */
#include "vexo/style/values/background.h"

#include <gtest/gtest.h>

#include <string>

#include "paint_value_text.h"
#include "vexo/style/computed/element_style.h"

namespace vexo {
namespace {

using csstest::DescribeGradient;
using csstest::DescribeMeasure;
using csstest::MemberName;
using csstest::TValueCursor;

// Every field a value can set, in one line.
std::string DescribeBackground(const TElementBackground& B) {
  // With %g a whole blur prints without decimals, which is why the expected texts read "blur 0"
  // and "blur 4".
  char blur[32];
  std::snprintf(blur, sizeof blur, "%g", B.Blur);
  return csstest::Hex(B.Color) + " '" + rtl::UTF8Encode(B.Image) + "' " + MemberName(B.BgRepeat) + ' ' +
         MemberName(B.Origin) + ' ' + MemberName(B.Attachment) + ' ' + MemberName(B.BackgroundSize) + ' ' +
         DescribeMeasure(B.SizeX) + '/' + DescribeMeasure(B.SizeY) + " at " + DescribeMeasure(B.PositionX) +
         '/' + DescribeMeasure(B.PositionY) + " blur " + blur + " [" + DescribeGradient(B.Gradient) + ']';
}

// B is changed as well as described, so some callers ignore the returned text and use this only to
// fill the object.
std::string Parsed(TElementBackground& B, const String& Text) {
  TValueCursor value(Text);
  B.Parse(value.TS);
  return DescribeBackground(B);
}

// The middle of the description when a value sets no keyword, size, position or blur. Each case
// puts its colour and quoted image before it and the gradient after it.
constexpr const char* kFreshRest = " brRepeat boPaddingBox baScroll bsAuto auto/auto at auto/auto blur 0";

TEST(Background, ParseReadsTheShorthand) {
  // A colour of 1FFFFFFF in the expected text means that the value named none. Alpha is the top
  // byte: 0.5 in rgba is 127.5 of 255 and comes out as 80 hex, which is 128.
  const struct {
    const char16_t* text;
    std::string background;
  } cases[] = {
      {u"yellow", "FFFFFF00 ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      // The default sheet's buttons: plain, hovered, pressed.
      {u"linear-gradient(to bottom, #eee, #ccd)",
       "1FFFFFFF ''" + std::string(kFreshRest) + " [gsBottom 180: FFEEEEEE@0%, FFCCCCDD@100%]"},
      {u"linear-gradient(to bottom, #e0eff0, #b0cfef)",
       "1FFFFFFF ''" + std::string(kFreshRest) + " [gsBottom 180: FFE0EFF0@0%, FFB0CFEF@100%]"},
      {u"linear-gradient(to bottom, #b0cfef, #e0eff0)",
       "1FFFFFFF ''" + std::string(kFreshRest) + " [gsBottom 180: FFB0CFEF@0%, FFE0EFF0@100%]"},
      {u"url(a%20b.png) no-repeat center top",
       "1FFFFFFF 'a b.png' brNoRepeat boPaddingBox baScroll bsAuto auto/auto at 50%c/0%t blur 0 [gsTop 0:]"},
      {u"top center",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 50%c/0%t blur 0 [gsTop 0:]"},
      {u"left 10px",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 0%l/10px blur 0 [gsTop 0:]"},
      {u"center middle",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 50%c/50%c blur 0 [gsTop 0:]"},
      // Plain numbers are whole pixels, halves to even.
      {u"5 7", "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 5px/7px blur 0 [gsTop 0:]"},
      {u"2.5 3.7",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 2px/4px blur 0 [gsTop 0:]"},
      {u"1.5em 2",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 1.5em/2px blur 0 [gsTop 0:]"},
      // Percentages are not positions here.
      {u"50% 20%", "1FFFFFFF ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      // A leading "-" drops the whole value.
      {u"-webkit-linear-gradient(top, red, blue) url(x)",
       "1FFFFFFF ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"-5px 3px red", "1FFFFFFF ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      // "none" clears the image and ends the value.
      {u"none red", "1FFFFFFF ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"rgb(1,2,3)", "FF010203 ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"rgba(1, 2, 3, 0.5)", "80010203 ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"blur(4px)",
       "1FFFFFFF '' brRepeat boPaddingBox baScroll bsAuto auto/auto at auto/auto blur 4 [gsTop 0:]"},
      {u"blur()", "1FFFFFFF ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      // Unknown functions are skipped whole, nested ones included.
      {u"foo(a(b), c) red", "FFFF0000 ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"hsl(120, 100%, 50%) navy", "FF000080 ''" + std::string(kFreshRest) + " [gsTop 0:]"},
      {u"fixed border-box repeat-x",
       "1FFFFFFF '' brRepeatX boBorderBox baFixed bsAuto auto/auto at auto/auto blur 0 [gsTop 0:]"},
      // "inherit" is the repeat's: the first keyword table that names it wins.
      {u"inherit content-box",
       "1FFFFFFF '' brInherit boContentBox baScroll bsAuto auto/auto at auto/auto blur 0 [gsTop 0:]"},
      // A stop colour that does not read ends the value; the stops read keep their positions.
      {u"linear-gradient(red, inherit, blue) yellow",
       "1FFFFFFF ''" + std::string(kFreshRest) + " [gsBottom 180: FFFF0000@0%]"},
      {u"red linear-gradient(to right, #fff",
       "FFFF0000 ''" + std::string(kFreshRest) + " [gsRight 90: FFFFFFFF@0%]"},
      {u"url(x) foo(", "1FFFFFFF 'x'" + std::string(kFreshRest) + " [gsTop 0:]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.text));
    // A new object for each case, since Parse would otherwise add to what the case before it had
    // set.
    TElementBackground background;
    EXPECT_EQ(Parsed(background, c.text), c.background);
  }
}

TEST(Background, ParseKeepsWhatTheValueDoesNotName) {
  TElementBackground background;
  // Sets up an image, a colour and a horizontal position. The next value names only an image, so
  // a.png must give way to b.png while FFFF0000 and 100%r stay.
  Parsed(background, u"url(a.png) red right");
  EXPECT_EQ(
      Parsed(background, u"url(b.png)"),
      "FFFF0000 'b.png' brRepeat boPaddingBox baScroll bsAuto auto/auto at 100%r/auto blur 0 [gsTop 0:]");
  // "none" clears only the image; a new gradient replaces the stops.
  Parsed(background, u"linear-gradient(red, blue)");
  // The colour and position from the first value are still there after three more. The gradient's
  // stops are gone, but its direction and angle remain, hence "gsBottom 180:" with nothing after
  // the colon.
  EXPECT_EQ(
      Parsed(background, u"none"),
      "FFFF0000 '' brRepeat boPaddingBox baScroll bsAuto auto/auto at 100%r/auto blur 0 [gsBottom 180:]");
}

TEST(Background, ColoursDecodedByTheParserReadTheSameEveryTime) {
  TValueCursor value(u"navy");
  // Makes sure that the token arrives already decoded; without this the loop below could pass
  // without touching the case it is meant for.
  ASSERT_TRUE(value.Value.Value[0].ColorDecoded());
  for (int pass = 0; pass < 2; ++pass) {
    TElementBackground background;
    // Starts the sequence again over the same tokens, so the second pass would notice if reading a
    // colour had altered its token.
    value.TS.Init(value.Value.Value);
    background.Parse(value.TS);
    EXPECT_EQ(background.Color, 0xFF000080u);
  }
}

TEST(Background, Present) {
  TElementBackground background;
  // A new object's colour is 1FFFFFFF, whose alpha byte is not zero, yet it must not count as
  // present. Present therefore cannot go by alpha alone.
  EXPECT_FALSE(background.Present());
  background.Color = 0x00FF0000;  // fully transparent
  EXPECT_FALSE(background.Present());
  background.Color = 0x01FF0000;
  EXPECT_TRUE(background.Present());
  // Resetting between the steps leaves one field at a time to make the background present: first
  // the colour, then a gradient stop, then the image.
  background.Reset();
  EXPECT_FALSE(background.Present());
  background.Gradient.Colors.emplace_back();
  EXPECT_TRUE(background.Present());
  background.Reset();
  background.Image = u"x.png";
  EXPECT_TRUE(background.Present());
}

TEST(Background, AssignCopiesTheValueNotTheResolvedImage) {
  TBaseElementStyle sourceStyle;
  TBaseElementStyle targetStyle;
  TElementBackground source(&sourceStyle);
  Parsed(source,
         u"url(a.png) #123456 no-repeat fixed content-box 3px 4em blur(2) linear-gradient(red, blue)");
  // The shorthand above sets no size, so the size fields are filled by hand to have them covered
  // by the comparison below.
  source.BackgroundSize = bsSize;
  source.SizeX.Parse(u"10px");
  source.SizeY.Parse(u"20%");
  // Together with HI this stands for an image already resolved for the source; the target must be
  // left to resolve its own.
  source.fImage = u"http://host/a.png";
  source.HI = new TBaseHtImage;

  TElementBackground target(&targetStyle);
  target.Assign(source);
  EXPECT_EQ(DescribeBackground(target), DescribeBackground(source));
  EXPECT_TRUE(target.fImage.empty());
  EXPECT_EQ(target.HI, nullptr);
  // Each measure points to a style. Had Assign copied that pointer, the target's measures would
  // refer to the source's style, which may be gone before the target is.
  for (const TBoundMeasure* m : {&target.SizeX, &target.SizeY, &target.PositionX, &target.PositionY})
    EXPECT_EQ(m->Style, &targetStyle);
}

// A style resets its background before each computation: what an earlier computation set (a
// sprite's position on hover, a no-repeat from a class since removed) must not stay.
TEST(Background, ResetLeavesNothingForTheNextComputation) {
  TBaseElementStyle style;
  const float innerWidth = 200;
  TElementBackground reused(&style);
  // Binds the measure to a box width, to show below that Reset clears the value but keeps both
  // this pointer and the style.
  reused.PositionX.Parent = &innerWidth;
  // Names an image, repeat, attachment, origin, position, blur and gradient at once, so that a
  // field missed by Reset has something to leave behind.
  Parsed(reused, u"url(sprite.png) no-repeat fixed border-box right 10px blur(3) linear-gradient(red, blue)");
  reused.BackgroundSize = bsCover;
  reused.SizeX.Parse(u"5px");
  reused.fImage = u"sprite.png";
  reused.Reset();
  EXPECT_EQ(reused.Color, kBackgroundColorReset);
  EXPECT_TRUE(reused.fImage.empty());
  EXPECT_EQ(reused.PositionX.Style, &style);
  EXPECT_EQ(reused.PositionX.Parent, &innerWidth);

  TElementBackground fresh(&style);
  fresh.Reset();
  // These values name few fields each, so the rest of the text shows what Reset left. A position
  // surviving from the sprite, for instance, would make the reused object differ from the fresh
  // one.
  for (const char16_t* text : {u"url(b.png)", u"yellow", u"repeat-y 1px"}) {
    SCOPED_TRACE(rtl::UTF8Encode(text));
    reused.Reset();
    fresh.Reset();
    EXPECT_EQ(Parsed(reused, text), Parsed(fresh, text));
  }
}

TEST(Background, TheImageBaseIsCounted) {
  rtl::TRefPtr<TBaseHtImage> image(new TBaseHtImage);
  image->Width = 3;
  rtl::TRefPtr<TBaseHtImage> second = image;
  // The first handle, made from the raw pointer, accounts for one count and its copy for the
  // other.
  EXPECT_EQ(image->RefCount(), 2);
  EXPECT_EQ(image->ClassName(), u"TBaseHtImage");
}

}  // namespace
}  // namespace vexo
