// Assign and the two modes of Same.
#include <gtest/gtest.h>

#include <functional>

#include "test_element_style.h"
#include "vexo/style/css/element_style.h"

namespace vexo::tests {
namespace {

// A style with per-side border colours and radii that differ from the style's one colour and
// radius.
void StyleWithBorder(TBaseElementStyle& S) {
  S.Width.Parse(u"50%");
  S.Margin[1].SetPixels(8);
  S.FontName = u"Arial";
  S.fTextColor = 0xFF336699;
  S.SetBorderColor(0xFF111111);
  S.SetBorderRadius(3);
  THtBorder& border = S.CreateBorder();
  border.B[1].Color = 0xFF222222;
  border.B[2].LineStyle = lsDashed;
  border.B[2].Width.SetPixels(2);
  border.B[3].Radius.SetPixels(9);
}

TEST(ElementStyleCopy, AssignedStyleIsTheSameInBothModes) {
  TBaseElementStyle source;
  StyleWithBorder(source);
  TBaseElementStyle copy;
  copy.Assign(source);
  EXPECT_TRUE(copy.Same(source, true));
  EXPECT_TRUE(copy.Same(source, false));
  EXPECT_TRUE(source.Same(copy, false));
  // The sides were copied after the setters, so each keeps its own colour and radius.
  EXPECT_EQ(copy.GetBorder(0).Color, 0xFF111111u);
  EXPECT_EQ(copy.GetBorder(1).Color, 0xFF222222u);
  EXPECT_EQ(copy.GetBorder(3).Radius.GetPixels(), 9);
  EXPECT_EQ(copy.GetBorder(0).Radius.GetPixels(), 3);
  // Measures keep their owner and take the source's base.
  EXPECT_EQ(copy.Width.Style, &copy);
  EXPECT_EQ(copy.GetBorder(2).Width.Style, &copy);
  EXPECT_EQ(copy.Width.Parent, source.Width.Parent);
}

TEST(ElementStyleCopy, AssignDropsWhatTheSourceLacks) {
  TBaseElementStyle source;
  TBaseElementStyle copy;
  StyleWithBorder(copy);
  copy.Assign(source);
  EXPECT_FALSE(copy.BorderObject());
  EXPECT_TRUE(copy.Same(source, true));
  EXPECT_TRUE(copy.Same(source, false));
}

TEST(ElementStyleCopy, AssignLeavesWhatIsNotCopied) {
  TBaseElementStyle source;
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
    std::function<void(TBaseElementStyle&)> Apply;
    bool Layout;  // the layout comparison sees it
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
      {"a new border", [](auto& s) { s.SetSolidBorder(1, 0xFF000000); }, false, true},
      {"the direction", [](auto& s) { s.Direction = cdRTL; }, false, false},
      {"contenteditable", [](auto& s) { s.ContentEditable = true; }, false, false},
  };
  for (const auto& c : cases) {
    TBaseElementStyle base;
    StyleWithBorder(base);
    TBaseElementStyle changed;
    changed.Assign(base);
    c.Apply(changed);
    EXPECT_EQ(!changed.Same(base, true), c.Layout) << c.Change;
    EXPECT_EQ(!changed.Same(base, false), c.Paint) << c.Change;
  }
}

TEST(ElementStyleCopy, ChangedMeasuresAreLeftToTheirOwner) {
  TBaseElementStyle mine;
  TBaseElementStyle theirs;
  theirs.Width.SetPixels(40);
  EXPECT_FALSE(mine.Same(theirs, true));
  theirs.Width.Flags.Include(mfChanged);
  EXPECT_TRUE(mine.Same(theirs, true));
  // Only the other style's flag counts.
  EXPECT_FALSE(theirs.Same(mine, true));
}

}  // namespace
}  // namespace vexo::tests
