// Assign and the two modes of Same.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "test_element_style.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

// A style with per-side border colours and radii that differ from the style's one colour and
// radius.
void StyleWithBorder(TBaseElementStyle& S) {
  // A percentage resolves against a base that the style looks up by pointer, so this one field
  // lets a copy test compare value, owner and base.
  S.Width.Parse(u"50%");
  S.Margin[1].SetPixels(8);
  S.FontName = u"Arial";
  S.fTextColor = 0xFF336699;
  // The setters for the style's one colour and one radius write to the four sides, so they have to
  // run before the per-side edits. Called later, they would overwrite the 0xFF222222 of side 1 and
  // the radius 9 of side 3.
  S.SetBorderColor(0xFF111111);
  S.SetBorderRadius(3);
  THtBorder& border = S.CreateBorder();
  border.B[1].Color = 0xFF222222;
  // Side 2 is the one side with a line. Its width therefore takes room in the layout, while a
  // width on side 0 does not; two rows of the case table below rest on this difference.
  border.B[2].LineStyle = lsDashed;
  border.B[2].Width.SetPixels(2);
  border.B[3].Radius.SetPixels(9);
}

TGradientStop Stop(uint32_t Color, float Percent) {
  TGradientStop stop;
  stop.Color = Color;
  // Value, unit and flags are written directly here, so the not-auto flag has to be set along with
  // the other two.
  stop.Pos.fValue = Percent;
  stop.Pos.fMUnit = muPercent;
  stop.Pos.Flags = {mfNotAuto};
  return stop;
}

// Per-side border, a gradient background, both shadows, a transform and a reflection.
void StyleWithEverything(TBaseElementStyle& S) {
  StyleWithBorder(S);
  TElementBackground& background = S.GetBackground();
  background.Color = 0xFFEEEEEE;
  background.Gradient.Angle = 180;
  // Two stops are needed at least: the case table changes Colors[1] without checking the size.
  background.Gradient.Colors = {Stop(0xFFEEEEEE, 0), Stop(0xFFCCCCDD, 100)};
  background.Image = u"tile.png";
  TElementShadow& box = S.CreateBoxShadow();
  box.Color = 0xFF000000;
  // Opacity counts in whether a shadow exists: NoShadow reports none at opacity 0, whatever the
  // offsets and blur are.
  box.Opacity = 1;
  box.HOffset.SetPixels(2);
  box.VOffset.SetPixels(2);
  box.Blur.SetPixels(4);
  TElementShadow& text = S.CreateTextShadow();
  text.Color = 0xFF0000FF;
  text.Opacity = 1;
  text.HOffset.SetPixels(1);
  text.VOffset.SetPixels(1);
  text.Blur.SetPixels(0);
  TTransform& transform = S.CreateTransform();
  // The measure is bound to S, which makes it visible later whether a copied transform points to
  // its new style or still to this one.
  TBoundMeasure angle(&S);
  angle.fValue = 45;
  angle.fMUnit = muDeg;
  angle.Flags = {mfNotAuto};
  transform.Items.push_back({ttRotate, {angle}});
  // Reflection and clip are built directly and handed the style as owner, because the measures
  // inside them carry a pointer back to it.
  S.BoxReflect = std::make_unique<TBoxReflect>(&S);
  S.BoxReflect->Position = brBelow;
  S.Clip = std::make_unique<TElementClip>(&S);
  S.Clip->Edges[0].SetPixels(3);
}

TEST(ElementStyleCopy, AssignedStyleIsTheSameInBothModes) {
  TBaseElementStyle source;
  StyleWithBorder(source);
  TBaseElementStyle copy;
  copy.Assign(source);
  // The flag picks the mode: true compares what the layout depends on, false what is painted. The
  // two sets overlap, since a border width can count in both.
  EXPECT_TRUE(copy.Same(source, true));
  EXPECT_TRUE(copy.Same(source, false));
  EXPECT_TRUE(source.Same(copy, false));
  // The sides were copied after the setters, so each keeps its own colour and radius.
  EXPECT_EQ(copy.GetBorder(0).Color, 0xFF111111u);
  // Side 1 was given its own 0xFF222222 over the style's 0xFF111111, and side 3 a radius of 9 over
  // 3. A copy that took over only the style's one colour and radius would fail here.
  EXPECT_EQ(copy.GetBorder(1).Color, 0xFF222222u);
  EXPECT_EQ(copy.GetBorder(3).Radius.GetPixels(), 9);
  EXPECT_EQ(copy.GetBorder(0).Radius.GetPixels(), 3);
  // Measures keep their owner and take the source's base.
  EXPECT_EQ(copy.Width.OwnerStyle(), &copy);
  // The address is compared, not the value. A plain member copy would keep pointing at the source
  // and dangle once the source is gone.
  EXPECT_EQ(copy.GetBorder(2).Width.Style, &copy);
  EXPECT_EQ(copy.Width.PercentBase(), source.Width.PercentBase());
}

TEST(ElementStyleCopy, AssignedPaintObjectsAreTheSame) {
  TBaseElementStyle source;
  StyleWithEverything(source);
  TBaseElementStyle copy;
  copy.Assign(source);
  EXPECT_TRUE(copy.Same(source, true));
  EXPECT_TRUE(copy.Same(source, false));
  // This is an assertion that stops the test, because the lines below dereference these pointers.
  ASSERT_TRUE(copy.fBackground && copy.BoxShadow && copy.TextShadow && copy.Transform && copy.BoxReflect);
  EXPECT_EQ(copy.fBackground->Gradient.Colors.size(), 2u);
  EXPECT_EQ(copy.BoxReflect->Position, brBelow);
  // The measure sits in a list inside a list, and Assign has to rebind it to the copy there too.
  EXPECT_EQ(copy.Transform->Items[0].Values[0].Style, &copy);
  EXPECT_EQ(copy.BoxShadow->Blur.Style, &copy);
  ASSERT_TRUE(copy.Clip);
  EXPECT_EQ(copy.Clip->Edges[0].GetPixels(), 3);
  EXPECT_EQ(copy.Clip->Edges[0].Style, &copy);
}

TEST(ElementStyleCopy, AssignDropsWhatTheSourceLacks) {
  TBaseElementStyle source;
  TBaseElementStyle copy;
  // Here the target is the full style and the source the empty one, so Assign has to remove
  // objects and not only add them.
  StyleWithEverything(copy);
  copy.Assign(source);
  EXPECT_FALSE(copy.BorderObject());
  EXPECT_FALSE(copy.fBackground);
  EXPECT_FALSE(copy.Transform);
  EXPECT_FALSE(copy.BoxReflect);
  EXPECT_FALSE(copy.Clip);
  EXPECT_TRUE(copy.Same(source, true));
  // The box shadow stays, faded out, for the transition that removes it; the text shadow stays.
  ASSERT_TRUE(copy.BoxShadow);
  // The opacity went from 1 to 0 while the object stayed. A non-null BoxShadow alone therefore
  // does not mean that a shadow is visible; NoShadow gives that answer.
  EXPECT_EQ(copy.BoxShadow->Opacity, 0);
  EXPECT_TRUE(copy.NoShadow());
  EXPECT_TRUE(copy.TextShadow);
}

TEST(ElementStyleCopy, AssignLeavesWhatIsNotCopied) {
  TBaseElementStyle source;
  // Each value differs from the default expected of the copy below. A field left at its default
  // here would pass whether Assign copied it or not.
  source.TransitionDelay = 200;
  source.RunningBlock = u"footer";
  source.PointerEvents = peNone;
  source.Page = 3;
  source.IntFontSize = 20;
  TBaseElementStyle copy;
  copy.Assign(source);
  EXPECT_EQ(copy.TransitionDelay, 0);
  EXPECT_TRUE(copy.RunningBlock.empty());
  EXPECT_EQ(copy.PointerEvents, peAuto);
  EXPECT_EQ(copy.Page, 0);
  EXPECT_EQ(copy.IntFontSize, 0);
}

TEST(ElementStyleCopy, SameSeesEachChangeInItsMode) {
  const struct {
    const char* Change;
    // Apply gets a copy of StyleWithEverything, so a row may dereference the shadows, the
    // transform, the clip and the reflection without a check.
    std::function<void(TBaseElementStyle&)> Apply;
    // A border width counts for the layout only on a side with a line: 7 pixels on the dashed side
    // 2 are seen, the same width on the lineless side 0 is not.
    bool Layout;  // the layout comparison sees it
    // Paint is not the opposite of Layout. A new border sets both, and the reflection, the
    // direction and contenteditable set neither, so Same cannot be used to detect those three.
    bool Paint;   // the paint comparison sees it
  } cases[] = {
      {"a width", [](auto& s) { s.Width.SetPixels(10); }, true, false},
      {"a width's unit", [](auto& s) { s.Width.fMUnit = muEM; }, true, false},
      {"an auto state", [](auto& s) { s.Height.SetAuto(false); }, true, false},
      {"a margin", [](auto& s) { s.Margin[3].SetPixels(1); }, true, false},
      {"the font family", [](auto& s) { s.FontName = u"Courier New"; }, true, false},
      {"the display", [](auto& s) { s.fDisplay = dsNone; }, true, false},
      {"the zoom", [](auto& s) { s.Zoom = 2; }, true, false},
      {"the text colour", [](auto& s) { s.fTextColor = 0xFFFF0000; }, false, true},
      {"the opacity", [](auto& s) { s.fOpacity = 0.5f; }, false, true},
      {"the visibility", [](auto& s) { s.Visibility = cvHidden; }, false, true},
      {"a border side's colour", [](auto& s) { s.CreateBorder().B[2].Color = 0xFF00FF00; }, false, true},
      {"a new border", [](auto& s) { s.SetSolidBorder(1, 0xFF000000); }, true, true},
      {"a border side's width", [](auto& s) { s.CreateBorder().B[2].Width.SetPixels(7); }, true, true},
      {"a lineless side's width", [](auto& s) { s.CreateBorder().B[0].Width.SetPixels(7); }, false, true},
      {"the z-index", [](auto& s) { s.ZIndex = 12; }, false, true},
      {"a gradient stop's colour", [](auto& s) { s.GetBackground().Gradient.Colors[1].Color = 0xFF000000; },
       false, true},
      {"a gradient stop's position", [](auto& s) { s.GetBackground().Gradient.Colors[1].Pos.fValue = 90; },
       false, true},
      {"one stop more", [](auto& s) { s.GetBackground().Gradient.Colors.push_back(Stop(0xFF000000, 100)); },
       false, true},
      {"the background image", [](auto& s) { s.GetBackground().Image = u"other.png"; }, false, true},
      {"the background colour", [](auto& s) { s.GetBackground().Color = 0xFF000000; }, false, true},
      {"no background", [](auto& s) { s.fBackground.reset(); }, false, true},
      {"the box shadow's blur", [](auto& s) { s.BoxShadow->Blur.SetPixels(9); }, false, true},
      {"no box shadow", [](auto& s) { s.BoxShadow.reset(); }, false, true},
      {"the text shadow's colour", [](auto& s) { s.TextShadow->Color = 0xFFFF0000; }, false, true},
      {"no text shadow", [](auto& s) { s.TextShadow.reset(); }, false, true},
      {"the rotation", [](auto& s) { s.Transform->SetRotation(30); }, false, true},
      {"no transform", [](auto& s) { s.Transform.reset(); }, false, true},
      {"the clip's top", [](auto& s) { s.Clip->Edges[0].SetPixels(9); }, false, true},
      {"no clip", [](auto& s) { s.Clip.reset(); }, false, true},
      {"the reflection", [](auto& s) { s.BoxReflect->Position = brAbove; }, false, false},
      {"the direction", [](auto& s) { s.Direction = cdRTL; }, false, false},
      {"contenteditable", [](auto& s) { s.ContentEditable = true; }, false, false},
  };
  for (const auto& c : cases) {
    // Base and copy are made anew for each row, so that one row's change cannot hide or cause a
    // difference in the next.
    TBaseElementStyle base;
    StyleWithEverything(base);
    TBaseElementStyle changed;
    changed.Assign(base);
    c.Apply(changed);
    // Same is true when nothing differs, hence the negation. For the width row, Same(base, true)
    // is false and gives true as Layout asks; Same(base, false) is true and gives false as Paint
    // asks.
    EXPECT_EQ(!changed.Same(base, true), c.Layout) << c.Change;
    EXPECT_EQ(!changed.Same(base, false), c.Paint) << c.Change;
  }
}

TEST(ElementStyleCopy, MissingBackgroundCountsAsANewOne) {
  TBaseElementStyle plain;
  TBaseElementStyle created;
  // The call is made for its side effect: it creates the background object that the other style
  // lacks.
  created.GetBackground();
  EXPECT_TRUE(plain.Same(created, false));
  EXPECT_TRUE(created.Same(plain, false));
  created.GetBackground().Color = 0x00FFFFFF;  // what a reset leaves
  // Colours are compared as stored. 0x00FFFFFF has no alpha, yet it is not the 0x1FFFFFFF of a new
  // background, so the styles count as different.
  EXPECT_FALSE(plain.Same(created, false));
}

TEST(ElementStyleCopy, ChangedMeasuresAreLeftToTheirOwner) {
  TBaseElementStyle mine;
  TBaseElementStyle theirs;
  theirs.Width.SetPixels(40);
  EXPECT_FALSE(mine.Same(theirs, true));
  // The width is still 40 pixels against auto. Only the flag on it makes the comparison pass over
  // the difference.
  theirs.Width.Flags.Include(mfChanged);
  EXPECT_TRUE(mine.Same(theirs, true));
  // Only the other style's flag counts.
  EXPECT_FALSE(theirs.Same(mine, true));
}

}  // namespace
}  // namespace vexo::tests
