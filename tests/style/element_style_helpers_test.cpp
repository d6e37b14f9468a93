// The style's helpers, the snapshot for transitions, and walks over deep trees.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "scale_only_surface.h"
#include "styled_test_node.h"
#include "test_element_style.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

using TTestSurface = tests::TScaleOnlySurface;

TEST(ElementStyleHelpers, BorderWithoutABorderObject) {
  TBaseElementStyle style;
  const THtBorderStyle& side = style.GetBorder(2);
  // Reading a side creates no border object; the lookup answers with a default side instead.
  EXPECT_EQ(side.Color, 0x1FFFFFFFu);
  EXPECT_EQ(side.LineStyle, lsNone);
  EXPECT_EQ(side.W(), 0);
  // Another style and another index give the same address, so the address of a side says nothing
  // about whose side it is while no border object exists.
  EXPECT_EQ(&side, &TBaseElementStyle().GetBorder(0));  // one shared side
  // The index is checked even without a border object: 0 to 3 are valid, and 4 and -1 throw.
  EXPECT_THROW(style.GetBorder(4), rtl::ERangeError);
  EXPECT_THROW(style.GetBorder(-1), rtl::ERangeError);
  EXPECT_FALSE(style.BorderPresent());
  EXPECT_TRUE(style.BorderOneStyle());
  // Without sides nothing can disagree, so the answer is true for the radii 5 and 7 although the
  // largest radius is 0. A true here does not prove that the border has these radii.
  EXPECT_TRUE(style.BorderOneRadius(5, 7));
  EXPECT_EQ(style.MaxBorderRadius(), 0);
}

TEST(ElementStyleHelpers, CreateBorder) {
  TTestStyledNode node;
  node.CreateStyle();
  TBaseElementStyle& style = *node.BaseStyle();
  // No border object exists yet, so the style holds the radius itself and CreateBorder spreads the
  // 6 to both radii of each side.
  style.SetBorderRadius(6);
  THtBorder& border = style.CreateBorder();
  // A second call returns the same object, so a reference taken earlier stays good.
  EXPECT_EQ(&style.CreateBorder(), &border);
  for (const THtBorderStyle& side : border.B) {
    EXPECT_EQ(side.Color, 0x1FFFFFFFu);
    EXPECT_TRUE(side.Width.GetAuto());
    EXPECT_TRUE(side.Width.Flags.Contains(mfInitial));
    EXPECT_EQ(side.Width.Parent, &node.InnerWidth);
    EXPECT_EQ(side.Radius.GetPixels(), 6);
    EXPECT_EQ(side.Radius2.GetPixels(), 6);
    EXPECT_EQ(side.Radius.Parent, &node.InnerWidth);
    // The two radii resolve against different sizes, the inner width and the inner height, so one
    // percentage can give an elliptical corner.
    EXPECT_EQ(side.Radius2.Parent, &node.InnerHeight);
    EXPECT_EQ(side.Width.Style, &style);
  }
}

TEST(ElementStyleHelpers, BorderSetters) {
  TBaseElementStyle style;
  // These two colours do not create a border object; the style just records the last one.
  style.SetBorderColor(0);
  style.SetBorderColor(0x1FFFFFFF);
  EXPECT_FALSE(style.BorderObject());
  EXPECT_EQ(style.BorderColor(), 0x1FFFFFFFu);
  style.SetBorderRadius(4);
  EXPECT_FALSE(style.BorderObject());

  // A colour other than those two creates the object. The new sides take this colour and the
  // radius 4 that the style was holding.
  style.SetBorderColor(0xFF00FF00);
  ASSERT_TRUE(style.BorderObject());
  EXPECT_EQ(style.GetBorder(3).Color, 0xFF00FF00u);
  EXPECT_EQ(style.GetBorder(3).Radius.GetPixels(), 4);
  // Colour and radius do not make a border present; it also needs a line style and a width.
  EXPECT_FALSE(style.BorderPresent());

  style.SetSolidBorder(2, 0xFF0000FF);
  EXPECT_TRUE(style.BorderPresent());
  EXPECT_TRUE(style.BorderOneStyle());
  EXPECT_EQ(style.GetBorder(1).W(), 2);
  EXPECT_EQ(style.GetBorder(1).LineStyle, lsSolid);

  // The object exists by now, so the radius has to reach its sides as well as the style.
  style.SetBorderRadius(5);
  EXPECT_TRUE(style.BorderOneRadius(5, 5));
  // Only the vertical radius of one side changes, from 5 to 12. The horizontal maximum stays 5,
  // the vertical one becomes 12, and the overall maximum is the larger of the two.
  style.BorderObject()->B[2].Radius2.SetPixels(12);
  EXPECT_FALSE(style.BorderOneRadius(5, 5));
  EXPECT_EQ(style.MaxBorderRadiusX(), 5);
  EXPECT_EQ(style.MaxBorderRadiusY(), 12);
  EXPECT_EQ(style.MaxBorderRadius(), 12);

  style.BorderObject()->B[0].Color = 0xFF000000;
  EXPECT_FALSE(style.BorderOneStyle());
}

TEST(ElementStyleHelpers, BorderPresentMayTakeStyleAndWidthFromTwoSides) {
  TBaseElementStyle style;
  THtBorder& border = style.CreateBorder();
  border.B[0].LineStyle = lsSolid;
  EXPECT_FALSE(style.BorderPresent());
  // Side 0 has a line but no width, and side 2 a width but no line. BorderPresent looks for each
  // among the sides separately, so true does not mean that one side has both; code that draws must
  // check side by side.
  border.B[2].Width.SetPixels(1);
  EXPECT_TRUE(style.BorderPresent());
}

TEST(ElementStyleHelpers, Background) {
  TTestStyledNode node;
  node.CreateStyle();
  TBaseElementStyle& style = *node.BaseStyle();
  EXPECT_FALSE(style.BackgroundPresent());
  // The call creates the object but gives it nothing to show, so the background still does not
  // count as present and the node's flag stays clear.
  TElementBackground& background = style.GetBackground();
  EXPECT_EQ(&style.Background(), &background);
  EXPECT_EQ(background.Color, 0x1FFFFFFFu);
  EXPECT_FALSE(style.BackgroundPresent());
  EXPECT_EQ(background.SizeX.Parent, &node.InnerWidth);
  EXPECT_EQ(background.PositionX.Parent, &node.InnerWidth);
  EXPECT_EQ(background.SizeY.Parent, &node.InnerHeight);
  EXPECT_EQ(background.PositionY.Parent, &node.InnerHeight);
  EXPECT_EQ(background.PositionY.Style, &style);
  EXPECT_FALSE(node.Flags.Contains(efHasBackground));
  // The setter also raises the flag on the node. Writing to the colour field of the object
  // directly would bypass that step.
  style.SetBackgroundColor(0xFF00FF00);
  EXPECT_TRUE(node.Flags.Contains(efHasBackground));
  EXPECT_TRUE(style.BackgroundPresent());
}

TEST(ElementStyleHelpers, ShadowsTransformAndAnimation) {
  TBaseElementStyle style;
  EXPECT_TRUE(style.NoShadow());
  TElementShadow& box = style.CreateBoxShadow();
  EXPECT_EQ(&style.CreateBoxShadow(), &box);
  EXPECT_EQ(box.Blur.Style, &style);
  // A new shadow counts as none until it is given offsets, a blur and an opacity.
  EXPECT_TRUE(style.NoShadow());
  box.HOffset.SetPixels(1);
  box.VOffset.SetPixels(1);
  box.Blur.SetPixels(1);
  box.Opacity = 1;
  EXPECT_FALSE(style.NoShadow());
  // Opacity 0 is enough to make it none again, although the offsets and the blur are still 1.
  box.Opacity = 0;
  EXPECT_TRUE(style.NoShadow());

  TTransform& transform = style.CreateTransform();
  EXPECT_TRUE(transform.Items.empty());
  EXPECT_EQ(transform.Style, &style);
  EXPECT_TRUE(transform.OriginX.Flags.Contains(mfCenter));
  EXPECT_TRUE(transform.OriginY.Flags.Contains(mfNotAuto));

  TCSSAnimation& animation = style.CreateAnimation();
  EXPECT_EQ(animation.IterationCount, 1);
  EXPECT_TRUE(animation.Present);
  // The second CreateAnimation keeps the count of 4 but sets Present again. It thus revives an
  // existing animation that was marked as not present, which is the state Reset leaves it in.
  animation.IterationCount = 4;
  animation.Present = false;
  EXPECT_EQ(&style.CreateAnimation(), &animation);
  EXPECT_EQ(animation.IterationCount, 4);
  EXPECT_TRUE(animation.Present);
}

TEST(ElementStyleHelpers, SetShadowColorStartsFromTheOldVisibleShadow) {
  TBaseElementStyle style;
  style.SetShadowColor(0xFF112233);  // no old style: a new shadow that only has the colour
  ASSERT_TRUE(style.BoxShadow);
  EXPECT_EQ(style.BoxShadow->Color, 0xFF112233u);
  EXPECT_TRUE(style.NoShadow());

  // The old shadow has to be visible, with opacity 1, to serve as the starting point.
  style.Old = std::make_unique<TBaseElementStyle>();
  TElementShadow& old = style.Old->CreateBoxShadow();
  old.HOffset.SetPixels(3);
  old.VOffset.SetPixels(4);
  old.Blur.SetPixels(5);
  old.Opacity = 1;
  old.Color = 0xFF000000;
  // The vertical offset 4 comes from the old shadow and the colour from the argument. This holds
  // although the first call has already left a shadow in the style.
  style.SetShadowColor(0xFFFF0000);
  EXPECT_EQ(style.BoxShadow->Color, 0xFFFF0000u);
  EXPECT_EQ(style.BoxShadow->VOffset.GetPixels(), 4);
  EXPECT_FALSE(style.NoShadow());
  // The old shadow is copied and not shared, so recolouring the new one leaves it as it was.
  EXPECT_EQ(old.Color, 0xFF000000u);
}

TEST(ElementStyleHelpers, ScaleRect) {
  TBaseElementStyle style;
  const rtl::TRect r{1, 2, 3, -5};
  // Without a surface there is no scale, and the rectangle comes back unchanged.
  EXPECT_EQ(style.ScaleRect(r), r);
  TTestSurface surface;
  surface.SetScale(1.5f);
  style.fSurface = &surface;
  // At 1.5 the edges 1, 2, 3 and -5 give 1.5, 3, 4.5 and -7.5, which round to 2, 3, 5 and -8.
  EXPECT_EQ(style.ScaleRect(r), (rtl::TRect{2, 3, 5, -8}));  // halves away from zero
  surface.SetScale(4);
  // Four times these limits does not fit into 32 bits; the result stops at the limit and does not
  // wrap round to the other sign.
  EXPECT_EQ(style.ScaleRect({INT32_MAX, INT32_MIN, 0, 0}), (rtl::TRect{INT32_MAX, INT32_MIN, 0, 0}));
}

TEST(ElementStyleHelpers, ApplyPseudoClassSignalsChanges) {
  TTestStyledNode node;
  node.CreateStyle();
  TBaseElementStyle& style = *node.BaseStyle();
  EXPECT_TRUE(style.ApplyPseudoClass(pcHover, true));
  // The result tells whether the set changed. Setting a class that is already set, or clearing one
  // that is not, returns false and sends no signal, so four calls give a count of 2.
  EXPECT_FALSE(style.ApplyPseudoClass(pcHover, true));
  EXPECT_TRUE(style.CurrentPC.Contains(pcHover));
  EXPECT_TRUE(style.ApplyPseudoClass(pcHover, false));
  EXPECT_FALSE(style.ApplyPseudoClass(pcFocus, false));
  EXPECT_EQ(node.StyleChangedCount, 2);
  EXPECT_TRUE(style.CurrentPC.Empty());
}

TEST(ElementStyleHelpers, GetAlign) {
  const struct {
    // The nearest value that is not thInherit wins, looking from the element upwards; with none at
    // all, the direction decides between left and right.
    THAlign Root, Parent, Element;
    TCSSDirection Direction;
    THAlign Expected;
  } cases[] = {
      {thInherit, thInherit, thInherit, cdLTR, thLeftJustify},
      {thInherit, thInherit, thInherit, cdRTL, thRightJustify},
      {thEnd, thInherit, thInherit, cdLTR, thRightJustify},
      {thEnd, thInherit, thInherit, cdRTL, thLeftJustify},
      {thCenter, thInherit, thInherit, cdRTL, thCenter},
      {thCenter, thJustify, thInherit, cdLTR, thJustify},
      {thCenter, thJustify, thStart, cdRTL, thRightJustify},
      {thInherit, thXCenter, thInherit, cdLTR, thXCenter},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    TTestStyledNode root;
    root.CreateStyle();
    root.BaseStyle()->HAlign = c.Root;
    TTestStyledNode* parent = root.Add(u"div");
    parent->BaseStyle()->HAlign = c.Parent;
    TTestStyledNode* element = parent->Add(u"p");
    element->BaseStyle()->HAlign = c.Element;
    // The direction is set on the element alone. An end alignment found on the root is thus
    // resolved by the direction of the element that asks: from right to left, it becomes left.
    element->BaseStyle()->Direction = c.Direction;
    EXPECT_EQ(element->BaseStyle()->Align(), c.Expected) << "case " << i;
  }
}

TEST(ElementStyleHelpers, SetZoomAndOpacityReachDescendantsWithTheirOwnStyle) {
  TTestStyledNode root;
  root.CreateStyle();
  TTestStyledNode* child = root.Add(u"div");
  // The walk down meets this node without a style and has to step over it.
  child->AddText(u"a text node without a style");
  TTestStyledNode* grandchild = child->Add(u"span");
  TTestStyledNode* sibling = root.Add(u"p");
  // The setter writes to the whole subtree at once, so the nodes must already be in place. Parent
  // and sibling keep their 1.
  child->BaseStyle()->SetZoom(2);
  child->BaseStyle()->SetOpacity(0.25f);
  EXPECT_EQ(child->BaseStyle()->Zoom, 2);
  EXPECT_EQ(grandchild->BaseStyle()->Zoom, 2);
  EXPECT_EQ(grandchild->BaseStyle()->Opacity(), 0.25f);
  EXPECT_EQ(root.BaseStyle()->Zoom, 1);
  EXPECT_EQ(sibling->BaseStyle()->Opacity(), 1);
}

TEST(ElementStyleHelpers, SaveOldStyleKeepsACopyOfTheElementsClass) {
  TTestStyledNode node;
  // The class has to be chosen before CreateStyle, which makes the style object.
  node.StyleClass = &TTestElementStyle::StaticClass();
  node.CreateStyle();
  TBaseElementStyle& style = *node.BaseStyle();
  style.SetSolidBorder(1, 0xFF000000);
  style.Width.SetPixels(30);
  node.SaveOldStyle();
  ASSERT_TRUE(style.Old);
  EXPECT_EQ(style.Old->ClassType(), &TTestElementStyle::StaticClass());
  // The snapshot is bound to the same element as the live style.
  EXPECT_EQ(style.Old->Element(), &node);
  EXPECT_TRUE(style.Old->Same(style, true));
  EXPECT_TRUE(style.Old->Same(style, false));
  TBaseElementStyle* old = style.Old.get();
  style.Width.SetPixels(40);
  // The second save writes into the same object: its width goes from 30 to 40, and the earlier
  // snapshot is lost. A pointer to Old survives a save, but its contents do not.
  node.SaveOldStyle();
  EXPECT_EQ(style.Old.get(), old);  // reused
  EXPECT_EQ(old->Width.GetPixels(), 40);
}

// A chain as deep as a hostile page can make: the walks hold no native frame per level.
TEST(ElementStyleHelpers, DeepChains) {
  constexpr int32_t kDepth = 100000;
  TTestStyledNode root;
  root.CreateStyle();
  // The root alone has an alignment and a position, so the two upward walks below have to pass
  // every level.
  root.BaseStyle()->HAlign = thEnd;
  root.BaseStyle()->fPosition = epRelative;
  TTestStyledNode* deepest = &root;
  for (int32_t i = 0; i < kDepth; ++i)
    deepest = deepest->Add(u"div");
  EXPECT_EQ(deepest->BaseStyle()->Align(), thRightJustify);
  EXPECT_EQ(deepest->AbsoluteParent(), &root);
  root.BaseStyle()->fPosition = epStatic;
  // With no positioned ancestor left, the walk ends at the root and returns it, not null.
  EXPECT_EQ(deepest->AbsoluteParent(), &root);
  root.BaseStyle()->SetZoom(3);
  root.BaseStyle()->SetOpacity(0.5f);
  EXPECT_EQ(deepest->BaseStyle()->Zoom, 3);
  EXPECT_EQ(deepest->BaseStyle()->Opacity(), 0.5f);
}

}  // namespace
}  // namespace vexo::tests
