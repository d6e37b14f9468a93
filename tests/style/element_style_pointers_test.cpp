// The percentage bases SetPointers binds, seen through conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "styled_test_node.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

// Root (1000x800) holds Box (400x300), which holds Element with Box as its Container. The tests
// parse lengths on the element's style, call SetPointers to bind the percentage bases and read
// GetPixels. The sizes all differ, so a result tells which node it came from: 50% is 200 of Box's
// width, 150 of its height and 500 of Root's width. Box and Element are plain pointers and dangle
// once their node is deleted from the tree.
struct TPointerTree {
  std::unique_ptr<TTestStyledNode> Root = std::make_unique<TTestStyledNode>();
  TTestStyledNode* Box;
  TTestStyledNode* Element;

  TPointerTree() {
    Root->SetTag(u"html");
    Root->CreateStyle();
    Root->InnerWidth = 1000;
    Root->InnerHeight = 800;
    Box = Root->Add(u"div");
    Box->InnerWidth = 400;
    Box->InnerHeight = 300;
    Element = Box->Add(u"div");
    // Percentages follow Container, not the parent in the tree: a later test sets it to null, and
    // the width loses its base although Box is still the parent.
    Element->Container = Box;
  }
  TBaseElementStyle& S() { return *Element->BaseStyle(); }
};

TEST(ElementStylePointers, PercentagesReferToTheContainer) {
  TPointerTree t;
  t.S().Width.Parse(u"50%");
  t.S().MaxWidth.Parse(u"25%");
  t.S().TextIndent.Parse(u"10%");
  t.S().Margin[3].Parse(u"10%");
  t.S().Padding[0].Parse(u"5%");  // vertical paddings too refer to the width
  t.S().Height.Parse(u"50%");
  t.S().Bottom.Parse(u"10%");
  t.S().SetPointers();
  EXPECT_EQ(t.S().Width.GetPixels(), 200);
  EXPECT_EQ(t.S().MaxWidth.GetPixels(), 100);
  EXPECT_EQ(t.S().TextIndent.GetPixels(), 40);
  EXPECT_EQ(t.S().Margin[3].GetPixels(), 40);
  EXPECT_EQ(t.S().Padding[0].GetPixels(), 20);
  EXPECT_EQ(t.S().Height.GetPixels(), 150);
  EXPECT_EQ(t.S().Bottom.GetPixels(), 30);
}

TEST(ElementStylePointers, AbsoluteElementsReferToTheAbsoluteParent) {
  TPointerTree t;
  // Position makes Root the absolute parent. The element's Container is still Box, yet 50% gives
  // 500 and 400, from Root's 1000x800.
  t.Root->BaseStyle()->fPosition = epRelative;
  t.S().fPosition = epAbsolute;
  t.S().Width.Parse(u"50%");
  t.S().Top.Parse(u"50%");
  t.S().SetPointers();
  EXPECT_EQ(t.S().Width.GetPixels(), 500);
  EXPECT_EQ(t.S().Top.GetPixels(), 400);
  // A floating box between them is the nearer one.
  t.Box->BaseStyle()->Float = fLeft;
  // The bases are bound by this pass, so a change of Float or position has to be followed by
  // another one. Here 50% moves from Root's 1000 to Box's 400.
  t.S().SetPointers();
  EXPECT_EQ(t.S().Width.GetPixels(), 200);
}

TEST(ElementStylePointers, WithoutAContainerPercentagesAreZero) {
  TPointerTree t;
  t.Element->Container = nullptr;
  t.S().Width.Parse(u"50%");
  t.S().SetPointers();
  // The pointer is checked as well as the pixels, since a base holding 0 would also give 0.
  EXPECT_EQ(t.S().Width.PercentBase(), nullptr);
  EXPECT_EQ(t.S().Width.GetPixels(), 0);
}

TEST(ElementStylePointers, FontRelativeBases) {
  TPointerTree t;
  // The font sizes of parent and element differ to tell the two bases apart. FontSize takes 50% of
  // the parent's 30, which is 15, where its own 20 would give 10. LineHeight and LetterSpacing
  // take 150% and 10% of the element's own 20.
  t.Box->BaseStyle()->IntFontSize = 30;
  t.S().FontSize.Parse(u"50%");
  t.S().IntFontSize = 20;
  t.S().LineHeight.Parse(u"150%");
  t.S().LetterSpacing.Parse(u"10%");
  t.S().SetPointers();
  EXPECT_EQ(t.S().FontSize.GetPixels(), 15);
  EXPECT_EQ(t.S().LineHeight.GetPixels(), 30);
  EXPECT_EQ(t.S().LetterSpacing.GetPixels(), 2);
  // The root's font size refers to its own.
  TBaseElementStyle& root = *t.Root->BaseStyle();
  root.IntFontSize = 16;
  root.FontSize.Parse(u"200%");
  root.SetPointers();
  EXPECT_EQ(root.FontSize.GetPixels(), 32);
}

TEST(ElementStylePointers, HalfRadiiOnABoxAreItsHalfSizes) {
  TPointerTree t;
  t.Element->InnerWidth = 100;
  t.Element->InnerHeight = 60;
  THtBorder& border = t.S().CreateBorder();
  for (THtBorderStyle& side : border.B) {
    side.Radius.Parse(u"50%");
    side.Radius2.Parse(u"50%");
  }
  // No SetPointers pass has run yet, so these reads need bases bound while the border was created
  // or fetched. Radius takes half of the width 100, Radius2 half of the height 60.
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.S().GetBorder(i).Radius.GetPixels(), 50) << i;
    EXPECT_EQ(t.S().GetBorder(i).Radius2.GetPixels(), 30) << i;
  }
  // Bound again by every pass, after a copy took another element's bases.
  TBaseElementStyle other;
  other.Assign(t.S());
  // The bases are cleared by hand, so the 50 and 30 below can come only from the pass that binds
  // them again.
  for (THtBorderStyle& side : t.S().BorderObject()->B)
    side.Radius.Parent = side.Radius2.Parent = nullptr;
  t.S().SetPointers();
  EXPECT_EQ(t.S().MaxBorderRadiusX(), 50);
  EXPECT_EQ(t.S().MaxBorderRadiusY(), 30);
}

TEST(ElementStylePointers, TransformAndShadowMeasuresBelongToTheStyle) {
  TPointerTree t;
  // Transform and shadow start out bound to this second style, and the pass must turn them over to
  // the element's own. It is declared after the tree and so destroyed before it; a pointer left
  // behind would outlive its target.
  TBaseElementStyle other;
  TTransform& transform = other.CreateTransform();
  transform.Items.push_back({ttTranslateX, {TBoundMeasure(&other)}});
  other.CreateBoxShadow();
  t.S().Transform = std::make_unique<TTransform>(&other);
  t.S().Transform->Items = transform.Items;
  t.S().BoxShadow = std::make_unique<TElementShadow>(&other);
  t.S().SetPointers();
  EXPECT_EQ(t.S().Transform->Style, &t.S());
  EXPECT_EQ(t.S().Transform->OriginY.Style, &t.S());
  EXPECT_EQ(t.S().Transform->Items[0].Values[0].Style, &t.S());
  EXPECT_EQ(t.S().BoxShadow->HOffset.Style, &t.S());
  EXPECT_EQ(t.S().BoxShadow->Blur.Style, &t.S());
}

// The bases point into other nodes: once the element moved and its old container was freed, the
// next pass binds them to the new one (the sanitizers see a stale base).
TEST(ElementStylePointers, MovedElementConvertsAgainstItsNewContainer) {
  TPointerTree t;
  TTestStyledNode* other = t.Root->Add(u"div");
  other->InnerWidth = 600;
  t.S().Width.Parse(u"50%");
  t.S().SetPointers();
  EXPECT_EQ(t.S().Width.GetPixels(), 200);
  TTestStyledNode* element = t.Element;
  // The children leave Box before it is deleted, so the element survives. From then on t.Box must
  // not be used.
  t.Box->MoveChildrento(other, -1);
  t.Root->DeleteChild(t.Box);
  element->Container = other;
  // This has to run before the width is read again. Half of the new container's 600 is 300.
  element->BaseStyle()->SetPointers();
  EXPECT_EQ(element->BaseStyle()->Width.GetPixels(), 300);
}

// A style's lengths share their bases by group: binding one base moves exactly the lengths of its
// group, and a copy of a length is loose, with neither the style's zoom nor its base.
TEST(ElementStylePointers, BindingABaseMovesItsGroupAlone) {
  // Half of 80 is 40, which neither Box's width (200) nor its height (150) gives, so a length
  // reading 40 has taken this base. It is declared outside the loop and outlives the styles
  // pointing to it.
  const float base = 80;
  const struct {
    const char* name;
    TMeasure TStyleMeasures::*bound;
    std::vector<TMeasure TStyleMeasures::*> moved;
  } cases[] = {
      {"width", &TStyleMeasures::Width, {&TStyleMeasures::Width}},
      {"height", &TStyleMeasures::Height, {&TStyleMeasures::Height}},
      {"left",
       &TStyleMeasures::Left,
       {&TStyleMeasures::Left, &TStyleMeasures::Right, &TStyleMeasures::MinWidth, &TStyleMeasures::MaxWidth}},
      {"top", &TStyleMeasures::Top, {&TStyleMeasures::Top, &TStyleMeasures::Bottom}},
      {"min-height", &TStyleMeasures::MinHeight, {&TStyleMeasures::MinHeight, &TStyleMeasures::MaxHeight}},
      {"text-indent", &TStyleMeasures::TextIndent, {&TStyleMeasures::TextIndent}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPointerTree t;
    // Binding comes before parsing here, so the bases must survive a later Parse.
    t.S().SetPointers();
    for (int32_t i = 0; i < TStyleMeasures::kCount; ++i)
      if (i != TStyleMeasures::kFontSizeIndex) t.S().Measure(i).Parse(u"50%");
    t.S().SetPercentBase(t.S().*c.bound, &base);
    // The check works both ways: lengths listed in the case must read 40 and the others must not.
    // For "left", MinWidth and MaxWidth move along while Width stays at 200.
    for (TMeasure TStyleMeasures::*m :
         {&TStyleMeasures::Width, &TStyleMeasures::Height, &TStyleMeasures::Left, &TStyleMeasures::Right,
          &TStyleMeasures::Top, &TStyleMeasures::Bottom, &TStyleMeasures::MinWidth, &TStyleMeasures::MaxWidth,
          &TStyleMeasures::MinHeight, &TStyleMeasures::MaxHeight})
      EXPECT_EQ((t.S().*m).GetPixels() == 40, std::ranges::count(c.moved, m) == 1);
    // Margins share the base of TextIndent. Binding any other group leaves this one at half of
    // Box's 400.
    EXPECT_EQ(t.S().Margin[1].GetPixels(), c.bound == &TStyleMeasures::TextIndent ? 40 : 200);
  }
  TPointerTree t;
  t.S().Zoom = 2;
  t.S().Width.Parse(u"10px");
  t.S().SetPointers();
  // The owning style supplies the zoom: 10px reads 20 through the style, but the copy has no owner
  // and reads 10.
  const TMeasure copy = t.S().Width;
  EXPECT_EQ(t.S().Width.GetPixels(), 20);
  EXPECT_EQ(copy.GetPixels(), 10);
  EXPECT_EQ(copy.OwnerStyle(), nullptr);
  EXPECT_EQ(t.S().Width.OwnerStyle(), &t.S());
}

}  // namespace
}  // namespace vexo::tests
