// What a style takes from its parent's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "style_page.h"
#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

// A root (the document's stand-in), a parent element and the child that inherits.
struct TInheritTree {
  // Root is the one owning pointer here; Parent and Child are plain pointers into its tree and are
  // valid only as long as it lives.
  std::unique_ptr<TTestStyledNode> Root = std::make_unique<TTestStyledNode>();
  TTestStyledNode* Parent;
  TTestStyledNode* Child;

  explicit TInheritTree(const String& ChildTag) {
    Root->SetTag(u"html");
    Root->CreateStyle();
    // Both forms of the font size are set by hand: the measure, and the pixel number that a
    // relative size is resolved against. The expected values below build on this 16.
    Root->BaseStyle()->FontSize.SetPixels(16);
    Root->BaseStyle()->IntFontSize = 16;
    Parent = Root->Add(u"div");
    Child = Parent->Add(ChildTag);
  }
  TBaseElementStyle& P() { return *Parent->BaseStyle(); }
  TBaseElementStyle& C() { return *Child->BaseStyle(); }
  void Inherit() {
    // Inherit leaves some fields alone, such as the zoom when the parent's is 1. Without the
    // Reset, values from an earlier run would remain in the child.
    C().Reset();
    C().Inherit(P());
  }
};

TEST(ElementStyleInherit, Steps) {
  const struct {
    const char* Case;
    const char16_t* ChildTag;
    bool Quirks;
    // Setup changes the parent or the root after the tree is built and before the child inherits;
    // Check then reads the child.
    std::function<void(TInheritTree&)> Setup;
    std::function<void(TInheritTree&)> Check;
  } cases[] = {
      {"a percentage font size is taken resolved", u"p", false,
       [](auto& t) {
         t.P().FontSize.Parse(u"150%");
         // Parsing gives just the number and the unit, so the base is bound by hand: 150% of the
         // root's 16 is 24.
         t.P().SetPercentBase(t.P().FontSize, &t.Root->BaseStyle()->IntFontSize);
       },
       [](auto& t) {
         // The child gets 24 pixels, not 150%. Copied as a percentage, the size would be applied
         // once more and give 36.
         EXPECT_EQ(t.C().FontSize.fMUnit, muPX);
         EXPECT_FLOAT_EQ(t.C().FontSize.fValue, 24);
         EXPECT_EQ(t.C().IntFontSize, 24);
         EXPECT_EQ(t.C().FontSize.OwnerStyle(), &t.C());
       }},
      {"an em font size is taken resolved", u"p", false, [](auto& t) { t.P().FontSize.Parse(u"1.25em"); },
       [](auto& t) {
         // 1.25 times 16 is 20, stored in pixels for the same reason.
         EXPECT_EQ(t.C().FontSize.fMUnit, muPX);
         EXPECT_FLOAT_EQ(t.C().FontSize.fValue, 20);
       }},
      {"a point font size is copied", u"p", false, [](auto& t) { t.P().FontSize.Parse(u"12pt"); },
       [](auto& t) {
         // A point size depends on no font, so it can be copied with its unit; 12 points are 16
         // pixels at 96 per inch.
         EXPECT_EQ(t.C().FontSize.fMUnit, muPt);
         EXPECT_EQ(t.C().FontSize.fValue, 12);
         EXPECT_EQ(t.C().IntFontSize, 16);
       }},
      {"a block takes a centred parent's alignment as centre", u"div", false,
       [](auto& t) { t.P().HAlign = thXCenter; }, [](auto& t) { EXPECT_EQ(t.C().HAlign, thCenter); }},
      {"a table in a centred parent starts at the start", u"table", false,
       [](auto& t) { t.P().HAlign = thCenter; }, [](auto& t) { EXPECT_EQ(t.C().HAlign, thStart); }},
      {"a table takes another alignment", u"table", false, [](auto& t) { t.P().HAlign = thRightJustify; },
       [](auto& t) { EXPECT_EQ(t.C().HAlign, thRightJustify); }},
      {"a table in quirks mode starts at the start", u"table", true,
       [](auto& t) { t.P().HAlign = thRightJustify; }, [](auto& t) { EXPECT_EQ(t.C().HAlign, thStart); }},
      {"an auto line height stays the child's", u"p", false, [](auto&) {},
       [](auto& t) { EXPECT_TRUE(t.C().LineHeight.GetAuto()); }},
      {"a line height is copied with unit and flags", u"p", false,
       [](auto& t) {
         // A line height without a unit is a factor and stays one, so each element applies it to
         // its own font size.
         t.P().LineHeight.fValue = 1.5f;
         t.P().LineHeight.fMUnit = muNone;
         t.P().LineHeight.Flags = {mfNotAuto};
       },
       [](auto& t) {
         EXPECT_EQ(t.C().LineHeight.fValue, 1.5f);
         EXPECT_EQ(t.C().LineHeight.fMUnit, muNone);
         // The value comes from the parent, but its base is the child's own font size.
         EXPECT_EQ(t.C().LineHeight.PercentBase(), &t.C().IntFontSize);
       }},
      {"a line height relative to the font is taken in the parent's pixels", u"p", false,
       [](auto& t) {
         t.P().IntFontSize = 20;
         t.P().LineHeight.Parse(u"150%");
       },
       [](auto& t) {
         // Unlike the plain factor, a percentage is fixed on the parent: 150% of 20 gives 30
         // pixels, whatever the child's font size is.
         EXPECT_EQ(t.C().LineHeight.fMUnit, muPX);
         EXPECT_FLOAT_EQ(t.C().LineHeight.fValue, 30);
       }},
      {"a text indent is taken in whole pixels", u"p", false,
       [](auto& t) { t.P().TextIndent.Parse(u"10.6px"); },
       [](auto& t) {
         // 10.6 is rounded to 11, not cut to 10.
         EXPECT_EQ(t.C().TextIndent.fValue, 11);
         EXPECT_EQ(t.C().TextIndent.fMUnit, muPX);
       }},
      {"subscript is inherited", u"span", false, [](auto& t) { t.P().VAlign = vaSub; },
       [](auto& t) { EXPECT_EQ(t.C().VAlign, vaSub); }},
      {"middle is not", u"span", false, [](auto& t) { t.P().VAlign = vaMiddle; },
       [](auto& t) { EXPECT_EQ(t.C().VAlign, vaBaseLine); }},
      {"a table in quirks mode takes the root's colour and font size", u"table", true,
       [](auto& t) {
         // Root and parent get different colours, so the check can tell which of them the table
         // took its colour from.
         t.Root->BaseStyle()->fTextColor = 0xFFFF0000;
         t.P().fTextColor = 0xFF0000FF;
         t.P().WhiteSpace = wsPre;
         t.P().FontSize.SetPixels(32);
       },
       [](auto& t) {
         EXPECT_EQ(t.C().TextColor(), 0xFFFF0000);
         // The parent's wsPre is dropped as well, and the font size is the root's 16 instead of
         // the parent's 32.
         EXPECT_EQ(t.C().WhiteSpace, wsNormal);
         EXPECT_EQ(t.C().FontSize.GetPixels(), 16);
         EXPECT_EQ(t.C().IntFontSize, 16);
       }},
      {"a table in standards mode takes the parent's font size", u"table", false,
       [](auto& t) { t.P().FontSize.SetPixels(32); }, [](auto& t) { EXPECT_EQ(t.C().IntFontSize, 32); }},
      {"other elements in quirks mode take the parent's colour and font size", u"div", true,
       [](auto& t) {
         // The setup has the same conflict between root and parent as for the table, but a div
         // takes the parent's side: the quirk depends on the tag as well as on the mode.
         t.Root->BaseStyle()->fTextColor = 0xFFFF0000;
         t.P().fTextColor = 0xFF0000FF;
         t.P().TextStyle = {hfsItalic};
         t.P().FontSize.SetPixels(32);
       },
       [](auto& t) {
         EXPECT_EQ(t.C().TextColor(), 0xFF0000FF);
         EXPECT_EQ(t.C().TextStyle, THtFontStyles{hfsItalic});
         EXPECT_EQ(t.C().IntFontSize, 32);
       }},
      {"avoid page breaks inside is inherited", u"p", false, [](auto& t) { t.P().PageBreakInside = pbAvoid; },
       [](auto& t) { EXPECT_EQ(t.C().PageBreakInside, pbAvoid); }},
      {"other page breaks inside are not", u"p", false, [](auto& t) { t.P().PageBreakInside = pbAlways; },
       [](auto& t) { EXPECT_EQ(t.C().PageBreakInside, pbAuto); }},
      {"a zoom is inherited", u"p", false, [](auto& t) { t.P().Zoom = 2; },
       [](auto& t) { EXPECT_EQ(t.C().Zoom, 2); }},
      {"z-index, opacity, list style, direction and the rest", u"p", false,
       [](auto& t) {
         t.P().ZIndex = 15;
         t.P().fOpacity = 0.5f;
         t.P().ListStyleType = lstSquare;
         t.P().Direction = cdRTL;
         t.P().ContentEditable = true;
         t.P().PointerEvents = peNone;
         t.P().FontName = u"Courier New";
         t.P().Visibility = cvHidden;
       },
       [](auto& t) {
         EXPECT_EQ(t.C().ZIndex, 15);
         EXPECT_EQ(t.C().Opacity(), 0.5f);
         EXPECT_EQ(t.C().ListStyleType, lstSquare);
         EXPECT_EQ(t.C().Direction, cdRTL);
         EXPECT_TRUE(t.C().ContentEditable);
         EXPECT_EQ(t.C().PointerEvents, peNone);
         EXPECT_EQ(t.C().FontName, u"Courier New");
         // Visibility is the exception in this list: the parent is hidden, but the child's own
         // field stays visible.
         EXPECT_EQ(t.C().Visibility, cvVisible);
       }},
      {"letter- and word-spacing are inherited as lengths", u"table", true,
       [](auto& t) {
         // The row uses a table in quirks mode, where colour, white space and font size are cut
         // off from the parent. The spacings still pass, a negative one included.
         t.P().LetterSpacing.SetPixels(3);
         t.P().WordSpacing.SetPixels(-2);
       },
       [](auto& t) {
         EXPECT_FLOAT_EQ(t.C().LetterSpacing.GetFPixels(), 3);
         EXPECT_FLOAT_EQ(t.C().WordSpacing.GetFPixels(), -2);
       }},
      {"normal spacing stays normal", u"p", false, [](auto&) {},
       [](auto& t) {
         // Normal spacing is the auto state, and the child has to keep it as such and not as a
         // length of 0.
         EXPECT_TRUE(t.C().LetterSpacing.GetAuto());
         EXPECT_TRUE(t.C().WordSpacing.GetAuto());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TInheritTree tree(c.ChildTag);
    // The mode is set on the root alone and has to be there before Inherit runs, as the result for
    // a table depends on it.
    tree.Root->Quirks = c.Quirks;
    c.Setup(tree);
    tree.Inherit();
    c.Check(tree);
  }
}

TEST(ElementStyleInherit, TextShadowIsCopiedWhenTheParentHasOne) {
  TInheritTree tree(u"p");
  tree.Inherit();
  EXPECT_FALSE(tree.C().TextShadow);
  TElementShadow& shadow = tree.P().CreateTextShadow();
  shadow.Color = 0xFF808080;
  shadow.Opacity = 1;
  shadow.HOffset.SetPixels(1);
  shadow.VOffset.SetPixels(2);
  shadow.Blur.SetPixels(3);
  // The second run resets the child first and then finds a shadow on the parent, which the first
  // run did not.
  tree.Inherit();
  ASSERT_TRUE(tree.C().TextShadow);
  EXPECT_TRUE(tree.C().TextShadow->Same(shadow));
  // The child has a shadow of its own, whose measures point to the child's style; sharing the
  // parent's would tie them to the wrong one.
  EXPECT_EQ(tree.C().TextShadow->Blur.Style, &tree.C());
}

TEST(ElementStyleInherit, ZoomOfOneLeavesTheChildsZoom) {
  TInheritTree tree(u"p");
  // The steps are spelled out because the tree's own Inherit would reset the zoom of 1.5 just
  // before inheriting. A parent zoom of 1 is not written to the child.
  tree.C().Reset();
  tree.C().Zoom = 1.5f;
  tree.C().Inherit(tree.P());
  EXPECT_EQ(tree.C().Zoom, 1.5f);
}

// Sizes relative to the parent's or the root's font size take one step up through what Inherit
// recorded; without the record they walk up the tree. Both must give the same pixels, at every
// depth of a chain that mixes em, %, rem and zoom.
TEST(ElementStyleInherit, RecordedSizesAnswerAsTheWalkUp) {
  String html;
  // No div is closed, so each one nests in the one before. Of every five, three are plain, the
  // fourth is sized in rem and the fifth in percent.
  for (int32_t i = 0; i < 40; ++i)
    html += i % 5 == 3 ? u"<div class=r>" : i % 5 == 4 ? u"<div class=p>" : u"<div>";
  TStylePage page(html,
                  u"div { font-size: 1.13em; zoom: 1.1; margin-left: 2rem } .r { font-size: 0.9rem } "
                  u".p { font-size: 93% }");
  int32_t checked = 0;
  for (THtNode* node = page.Root->NextNode(); node; node = node->NextNode()) {
    // The cast holds because the page builds its nodes as TTestStyledNode.
    TBaseElementStyle& style = static_cast<TTestStyledNode*>(node)->Style();
    // Without a record, both readings would take the walk up and the comparison would prove
    // nothing.
    ASSERT_TRUE(style.fInherited);
    const TMeasure& size = style.FontSize;
    const int32_t whole = size.GetPixels();
    const float fpixels = size.GetFPixels();
    // The left margin is 2rem, which depends on the root's font size and so tests the other half
    // of the record.
    const float rem = style.Margin[3].GetFPixels();
    // Dropping the record makes the same three reads take the walk. Nodes further down still have
    // their own record when their turn comes.
    style.fInherited.reset();
    EXPECT_EQ(size.GetPixels(), whole) << checked;
    // The floats are compared exactly, so both ways have to round at the same steps, even 40
    // levels down.
    EXPECT_EQ(size.GetFPixels(), fpixels) << checked;
    EXPECT_EQ(style.Margin[3].GetFPixels(), rem) << checked;
    ++checked;
  }
  // This guards against a loop that ends early and so passes with too few nodes checked.
  EXPECT_EQ(checked, 40);
}

// "inherit" takes the parent's font size over what an earlier declaration or the default sheet set:
// a heading stays at its parent's size, and a size relative to the parent's parent is resolved.
TEST(ElementStyleInherit, InheritedFontSizeOverridesEarlierDeclarations) {
  TStylePage page(
      u"<div id=d><h1 id=h>x</h1><p id=p>y</p><span id=s>z</span></div>",
      u"#d { font-size: 150% } h1 { font-size: inherit } "
      u"p { font-size: 60px; font-size: inherit } span { font-size: 3em } #s { font-size: inherit }");
  for (const char16_t* id : {u"h", u"p", u"s"}) {
    // The three get there by different ways, over the default heading size, over 60px and over
    // 3em, and all end at the 24 pixels that 150% of 16 gives the parent.
    EXPECT_EQ(page.Style(id).FontSize.GetPixels(), 24) << rtl::UTF8Encode(id);
    EXPECT_EQ(page.Style(id).FontSize.fMUnit, muPX) << rtl::UTF8Encode(id);
  }
}

// "inherit" takes the parent's background colour over an earlier declaration; below a parent without
// one, it takes none.
TEST(ElementStyleInherit, InheritedBackgroundColorOverridesEarlierDeclarations) {
  TStylePage page(u"<div id=d><p id=p>x</p></div><div><p id=q>y</p></div>",
                  u"#d { background-color: green } p { background-color: red; background-color: inherit }");
  EXPECT_EQ(page.Style(u"p").Background().Color, 0xFF008000u);
  // The red is gone too: "inherit" from a parent without a colour clears the earlier declaration
  // and does not fall back to it.
  EXPECT_FALSE(page.Style(u"q").BackgroundPresent());
}

// The shorthand's "inherit" takes the parent's whole background over an earlier declaration, not a
// tiling keyword; below a parent without one, it takes none.
TEST(ElementStyleInherit, InheritedBackgroundShorthandOverridesEarlierDeclarations) {
  TStylePage page(u"<div id=d><p id=p>x</p></div><div><p id=q>y</p></div>",
                  u"#d { background: green url(a.png) no-repeat fixed } "
                  u"p { background: red url(b.png); background: inherit }");
  const TElementBackground& inherited = page.Style(u"p").Background();
  EXPECT_EQ(inherited.Color, 0xFF008000u);
  // The image comes from the parent as well and replaces b.png; the repeat and the attachment
  // below come along, although the rule for p names neither.
  EXPECT_EQ(inherited.Image, u"a.png");
  EXPECT_EQ(inherited.BgRepeat, brNoRepeat);
  EXPECT_EQ(inherited.Attachment, baFixed);
  EXPECT_FALSE(page.Style(u"q").BackgroundPresent());
}

// An increment reaches the nearest holder above however deep it sits; below no holder the first
// item starts a counter of its own, which its following siblings count on.
TEST(ElementStyleInherit, CounterIncrementsReachTheHolderAbove) {
  TStylePage page(u"<div><ol id=o><li><div><div><li></div></div></ol></div><ul id=u><li id=a><li></ul>",
                  u"ol { counter-reset: item 5 } li { counter-increment: item }");
  ASSERT_EQ(page.Node(u"o").Counters.size(), 1u);
  // The start value 5 plus one for the outer item and one for the item nested two divs deeper
  // makes 7.
  EXPECT_EQ(page.Node(u"o").Counters[0].Value, 7);
  // The counter belongs to the first item and not to the list around it.
  EXPECT_TRUE(page.Node(u"u").Counters.empty());
  ASSERT_EQ(page.Node(u"a").Counters.size(), 1u);
  // The first item starts its counter and brings it to 1; its sibling counts on the same one and
  // makes it 2.
  EXPECT_EQ(page.Node(u"a").Counters[0].Value, 2);
}

}  // namespace
}  // namespace vexo::tests
