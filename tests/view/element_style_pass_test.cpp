// The element style pass over parsed documents: tree pseudo-classes and the edits that move them,
// inline sheets shared through the cache, the result rules, the flags of the finishing steps, the
// document's root style and its entry points. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document_fixture.h"
#include "style_pass_fixture.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

// Colours hold the alpha in the top byte, then red, green and blue, so the opaque #ff0000 is
// 0xFFFF0000.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF008000;

// E(id) gives the element and S(id) its computed style. Restyle() runs the pass over what is
// marked as changed and returns whether the result counts as a change.
class StylePassTest : public StyledDocumentTest {
 protected:
  TCSSPseudo PC(const String& Id) { return E(Id).CurrentPC(); }
  // Every element finds its container, as the display fix-ups do once they run in the pass.
  void FindContainers() {
    // The walk starts behind the document itself, which has no parent to search.
    for (TElement* e = Doc.NextElement(); e; e = e->NextElement())
      e->FindContainer();
  }
};

TEST_F(StylePassTest, EveryElementGetsItsStyleAsTheDocumentParses) {
  // No Restyle() follows: the styles checked below must already be there when Parse returns.
  Doc.Parse(
      u"<style>.c{color:#ff0000} #i{display:inline-block}</style>"
      u"<div id=d><p id=p class=c>x<span id=s>y</span></p><b id=i></b></div>");
  EXPECT_EQ(S(u"d").fDisplay, dsBlock);
  EXPECT_EQ(S(u"p").fTextColor, kRed);
  EXPECT_EQ(S(u"s").fTextColor, kRed) << "inherited";
  EXPECT_EQ(S(u"s").fDisplay, dsInline);
  EXPECT_EQ(S(u"i").fDisplay, dsInlineBlock);
  EXPECT_TRUE(S(u"i").TextStyle.Contains(hfsBold));
  // Text elements are exempt, since they show their parent's style and need no calculation of
  // their own.
  for (TElement* e = &Doc; e; e = e->NextElement())
    EXPECT_TRUE(e->IsText() || e->GetStyleCalculated()) << Utf8(e->fTag);
  EXPECT_FALSE(Doc.Changed());
}

TEST_F(StylePassTest, ScriptStyleAndCommentNodesShowNothing) {
  Doc.Parse(u"<p id=p>x<!-- c --></p><style id=st>p{}</style><script id=sc>var a;</script>");
  for (const String id : {u"st", u"sc"}) {
    SCOPED_TRACE(Utf8(id));
    EXPECT_EQ(S(id).fDisplay, dsNone);
    EXPECT_TRUE(E(id).GetStyleCalculated());
    EXPECT_FALSE(E(id).Visible());
  }
  // The comment is child 1, after the text "x"; its tag is "!".
  const TElement& comment = *E(u"p").E_(1);
  ASSERT_EQ(comment.fTag, u"!");
  EXPECT_EQ(comment.BaseStyle()->fDisplay, dsNone);
}

TEST_F(StylePassTest, TreePseudoClasses) {
  Doc.Parse(
      u"<a id=a0>x</a><a id=a1 href=#>y</a>"
      u"<ul id=u><li id=l1>1</li><li id=l2>2</li><li id=l3>3</li></ul>"
      u"<div id=o><p id=only>z</p></div><div id=e></div>"
      u"<div><!-- first --><p id=afterComment>w</p><!-- last --></div>"
      u"<div><b id=b1></b><i id=i1></i><b id=b2></b><i id=i2></i></div>");
  // Expected is the complete set and is compared for equality, so a pseudo-class too many fails as
  // well as a missing one.
  struct Case {
    const char16_t* Id;
    TCSSPseudo Expected;
  };
  // An anchor is a link only with an href, so a0 gets no pcLink. The type counts by tag: i1 is the
  // second child but the first "i", while b2 follows b1 and is neither first nor last. The div "e"
  // comes after the div "o", so it is only empty.
  const Case cases[] = {
      {u"a0", {pcFirstChild, pcFirstOfType}},
      {u"a1", {pcLink}},
      {u"l1", {pcFirstChild, pcFirstOfType}},
      {u"l2", {}},
      {u"l3", {pcLastChild}},
      {u"only", {pcFirstChild, pcLastChild, pcOnlyChild, pcFirstOfType}},
      {u"e", {pcEmpty}},
      // Comments take no place among the children, as in browsers.
      {u"afterComment", {pcFirstChild, pcLastChild, pcOnlyChild, pcFirstOfType}},
      {u"b1", {pcFirstChild, pcFirstOfType, pcEmpty}},
      {u"i1", {pcFirstOfType, pcEmpty}},
      {u"b2", {pcEmpty}},
      {u"i2", {pcLastChild, pcEmpty}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PC(c.Id), c.Expected) << Utf8(c.Id);
}

TEST_F(StylePassTest, TreePseudoClassesFollowEditsAndLeaveDynamicOnes) {
  Doc.Parse(
      u"<style>li:first-child{color:#ff0000} div:empty{color:#008000}</style>"
      u"<ul id=u><li id=l1>1</li><li id=l2>2</li></ul><div id=e></div>");
  // Hover is set by hand on this element alone. The edits below recompute the tree pseudo-classes
  // and must leave this one in place.
  E(u"l1").SetPseudoClass(pcHover, true, false);
  Restyle();
  ASSERT_EQ(S(u"l1").fTextColor, kRed);
  ASSERT_EQ(S(u"e").fTextColor, kGreen);

  TElement* added = Doc.CreateElement(u"li");
  // The new item goes in front of l1, which takes both first-child and first-of-type away from l1.
  E(u"u").InsertBefore(&E(u"l1"), added);
  E(u"e").Add(Doc.CreateTextNode(u"now full"));
  Restyle();
  // Restyled though nothing marked it: its place among its siblings changed.
  EXPECT_EQ(PC(u"l1"), TCSSPseudo({pcHover}));
  // The rule li:first-child has to stop matching l1 in the same pass in which it starts matching
  // the new item.
  EXPECT_NE(S(u"l1").fTextColor, kRed);
  EXPECT_TRUE(added->CurrentPC().Contains(pcFirstChild));
  EXPECT_EQ(added->BaseStyle()->fTextColor, kRed);
  EXPECT_FALSE(PC(u"e").Contains(pcEmpty));
  EXPECT_NE(S(u"e").fTextColor, kGreen);
}

TEST_F(StylePassTest, EqualStyleAttributesShareOneCachedSheet) {
  Doc.Parse(
      u"<p id=a style='color:#ff0000;margin-top:3px'>x</p><p id=b "
      u"style='color:#ff0000;margin-top:3px'>y</p>");
  // The raw pointer is kept for comparison. It can still be read after "a" has moved to another
  // sheet, because the cache keeps the sheet alive.
  TCSSStyleSheet* shared = E(u"a").SelfStyleSheet.get();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(E(u"b").SelfStyleSheet.get(), shared);
  EXPECT_TRUE(E(u"a").SelfStyleSheet.Shared());
  // Both elements refer to the sheet, so the count is at least 2. The exact number is left open
  // and only compared with itself later.
  const int32_t count = shared->RefCounter.load();
  EXPECT_GE(count, 2);

  // A new style text gives "a" a different sheet; editing the shared one in place would recolour
  // "b" too.
  E(u"a").SetSelfStyle(u"color:#008000");
  E(u"a").StyleChanged();
  Restyle();
  EXPECT_NE(E(u"a").SelfStyleSheet.get(), shared);
  EXPECT_EQ(S(u"a").fTextColor, kGreen);
  EXPECT_EQ(E(u"b").SelfStyleSheet.get(), shared) << "the other element keeps the shared sheet";
  EXPECT_EQ(S(u"b").fTextColor, kRed);
  EXPECT_EQ(S(u"b").Margin[0].GetPixels(), 3);
  EXPECT_EQ(shared->RefCounter.load(), count) << "never decremented: the cache owns the sheet";
}

TEST_F(StylePassTest, AVirtualStyleMakesASheetOfTheElementsOwn) {
  Doc.Parse(u"<p id=a style='color:#ff0000'>x</p><p id=b style='color:#ff0000'>y</p>");
  E(u"a").AddVirtualCSS(u"margin-top:4px");
  // The attribute equals that of "b", so parsing gave both the same sheet. Dropping it makes the
  // next pass build one from the attribute and the virtual style together.
  E(u"a").ClearSelfStyleSheet();
  Doc.RecalcStyles();
  EXPECT_FALSE(E(u"a").SelfStyleSheet.Shared());
  EXPECT_NE(E(u"a").SelfStyleSheet.get(), E(u"b").SelfStyleSheet.get());
  EXPECT_EQ(S(u"a").Margin[0].GetPixels(), 4);
  EXPECT_EQ(S(u"a").fTextColor, kRed) << "the attribute is read beside the virtual style";
}

// The result of a restyle: drawn elements compare with their saved style, others only their
// display; layout differences mark the document for new layout.
TEST_F(StylePassTest, ResultRules) {
  // Drawn sets efDrawn before the restyle, Changed is what Restyle() must return, and NeedRecalc
  // is whether the document must ask for new layout.
  struct Case {
    const char* Name;
    bool Drawn;
    const char16_t* NewStyle;
    bool Changed;
    bool NeedRecalc;
  };
  // A new colour on a drawn element is a change without new layout, while a width needs both. On
  // an element not drawn the same new colour goes unreported, but a switch to display:none still
  // counts and asks for layout.
  const Case cases[] = {
      {"drawn, unchanged", true, u"color:#ff0000", false, false},
      {"drawn, paint only", true, u"color:#008000", true, false},
      {"drawn, layout", true, u"color:#ff0000;width:10px", true, true},
      {"drawn, display", true, u"color:#ff0000;display:inline", true, true},
      {"not drawn, paint", false, u"color:#008000", false, false},
      {"not drawn, display", false, u"color:#ff0000;display:none", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Parsing afresh for each case keeps flags and saved styles of the case before out of this
    // one.
    Doc.Parse(u"<div><p id=p style='color:#ff0000'>x</p></div>");
    if (c.Drawn) E(u"p").Flags.Include(efDrawn);
    // Parsing may have asked for layout already; with the request cleared, what is read below
    // comes from this restyle.
    Doc.SetNeedRecalc(false);
    E(u"p").SetSelfStyle(c.NewStyle);
    E(u"p").StyleChanged();
    // StyleChanged() marks the document as well as the element, and the pass takes the mark away
    // again.
    EXPECT_TRUE(Doc.Changed());
    EXPECT_EQ(Restyle(), c.Changed);
    EXPECT_EQ(Doc.NeedRecalc(), c.NeedRecalc);
    EXPECT_FALSE(Doc.Changed());
    EXPECT_EQ(S(u"p").Old, nullptr) << "no transitions: the saved style goes";
  }
}

// An element not drawn since its last restyle keeps its saved style while it declares transitions.
TEST_F(StylePassTest, AStyleCounterChangeIsAChange) {
  Doc.Parse(u"<p id=p style='transition:width 1s'>x</p>");
  // The saved style is built by hand as an equal copy, from the element's own style class, and Old
  // owns it. After the Assign, the counter set below is the only difference.
  S(u"p").Old.reset(E(u"p").GetStyleClass()->Create());
  S(u"p").Old->Assign(S(u"p"));
  S(u"p").Old->StyleCounter = 7;
  E(u"p").StyleChanged();
  // No declaration has changed, so the differing counter alone makes the pass report a change.
  EXPECT_TRUE(Restyle());
  ASSERT_NE(S(u"p").Old, nullptr) << "kept while transitions are declared";
  EXPECT_EQ(S(u"p").Old->StyleCounter, S(u"p").StyleCounter);
}

// The pass hands each child its container from its parent; every element, text included, holds
// the one a search up the tree finds.
TEST_F(StylePassTest, ContainersHandedDownAreTheOnesASearchFinds) {
  Doc.Parse(
      u"<div id=d><span id=a>t<b id=b>u<i id=i>v<span id=f style='float:left'><em id=e>w</em></span>"
      u"<span id=ab style='position:absolute'><u id=u>x</u></span></i></b></span>"
      u"<p id=r style='position:relative'><span id=s><a id=fx style='position:fixed'>y</a></span></p></div>");
  // FindContainer() overwrites the container, so the one handed down is read first. Where both
  // agree the walk changes nothing; the label tells the two calls apart in a failure message.
  const auto expectSearchAgrees = [this](const char* When) {
    for (TElement* e = Doc.NextElement(); e; e = e->NextElement()) {
      TStyledHTMLNode* handed = e->Container;
      e->FindContainer();
      EXPECT_EQ(e->Container, handed)
          << When << ": " << Utf8(e->Tag()) << " " << Utf8(e->GetAttribute(u"id"));
    }
  };
  expectSearchAgrees("parsed");
  EXPECT_EQ(E(u"i").Container, &E(u"d")) << "past three inline ancestors";
  // A float holds its own content although it is a span, and so does the absolute box in the next
  // check.
  EXPECT_EQ(E(u"e").Container, &E(u"f"));
  EXPECT_EQ(E(u"u").Container, &E(u"ab"));
  EXPECT_EQ(E(u"ab").Container, &Doc) << "no positioned ancestor";
  // A positioned box skips the inline "s" and takes the relative paragraph, the nearest positioned
  // ancestor.
  EXPECT_EQ(E(u"fx").Container, &E(u"r"));
  EXPECT_EQ(E(u"s").Container, &E(u"r"));

  // Only the float is restyled: its kept ancestors still hand their containers down.
  E(u"f").SetSelfStyle(u"");
  // With its style emptied the float is a plain inline span again, so "e" must now find the block
  // "d" beyond it.
  E(u"f").StyleChanged();
  Restyle();
  EXPECT_EQ(E(u"e").Container, &E(u"d"));
  expectSearchAgrees("restyled");
}

// A moved subtree leaves its old block: elements deep inside it must stop naming that block, which
// may be freed before the next pass reads their containers.
TEST_F(StylePassTest, AMovedSubtreeFindsItsNewContainersAllTheWayDown) {
  Doc.Parse(u"<div id=old><span id=s><b id=b><i id=i>x</i></b></span></div><div id=new></div>");
  // The old container is asserted first; otherwise the checks after the move would prove nothing.
  ASSERT_EQ(E(u"i").Container, &E(u"old"));
  // Adding a node that already has a parent moves it. No restyle follows, so the move itself must
  // renew the containers down to "i".
  E(u"new").Add(&E(u"s"));
  EXPECT_EQ(E(u"s").Container, &E(u"new"));
  EXPECT_EQ(E(u"b").Container, &E(u"new"));
  EXPECT_EQ(E(u"i").Container, &E(u"new"));
}

TEST_F(StylePassTest, FlagsOfTheFinishingSteps) {
  Doc.Parse(
      u"<div id=box><div id=n style='display:none'><span id=c>x</span></div>"
      u"<p id=h style='visibility:hidden'>h</p>"
      u"<p id=bg style='background-color:#ff0000'>b</p><p id=bd style='border:1px solid black'>b</p>"
      u"<p id=pb style='page-break-before:always'>b</p>"
      u"<div id=rel style='position:relative'></div>"
      u"<div id=fx style='position:fixed'></div><div id=run style='position:running(head)'></div>"
      u"<div id=fc><p id=fl style='float:left'>f</p></div></div><div id=other></div>");
  // Some flags are set on other elements than the one being styled, such as the block container of
  // a float, so the containers are found before all styles are computed again.
  FindContainers();
  Doc.RecalcStyles();
  EXPECT_TRUE(E(u"box").Visible());
  EXPECT_FALSE(E(u"n").Visible());
  EXPECT_FALSE(E(u"c").Visible()) << "under an element that is not shown";
  // A hidden box keeps its place in the layout but still counts as not visible.
  EXPECT_FALSE(E(u"h").Visible());
  EXPECT_TRUE(E(u"bg").Flags.Contains(efHasBackground));
  EXPECT_FALSE(E(u"bd").Flags.Contains(efHasBackground));
  EXPECT_TRUE(E(u"bd").Flags.Contains(efHasBorder));
  // A forced page break sets the border flag too, although the paragraph declares no border.
  EXPECT_TRUE(E(u"pb").Flags.Contains(efHasBorder));
  EXPECT_FALSE(E(u"bg").Flags.Contains(efHasBorder));
  EXPECT_TRUE(Doc.HasFixedElements);
  // The document has been styled twice by now, by Parse and by RecalcStyles, and the running
  // element must still be listed once.
  ASSERT_EQ(Doc.RunningElements().size(), 1u);
  EXPECT_EQ(Doc.RunningElements()[0], &E(u"run"));
  // The flag is set on the positioned, running and floating boxes themselves and on their
  // ancestors: "fc" has it through "fl". A relative box counts as well.
  for (const String id : {u"rel", u"fx", u"run", u"fl", u"fc", u"box"})
    EXPECT_TRUE(E(id).Flags.Contains(efHasOutOfFlowElements)) << Utf8(id);
  for (const String id : {u"bg", u"other"})
    EXPECT_FALSE(E(id).Flags.Contains(efHasOutOfFlowElements)) << Utf8(id);
  // The float flag goes to the block container of the float, not to the float itself.
  TStyledHTMLNode* block = E(u"fl").BlockContainer();
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->Flags.Contains(efHasFloatElements));

  E(u"rel").SetSelfStyle(u"");
  E(u"rel").StyleChanged();
  Restyle();
  EXPECT_FALSE(E(u"rel").Flags.Contains(efHasOutOfFlowElements)) << "cleared when restyled";
}

TEST_F(StylePassTest, RightToLeftListsSwapTheirPaddings) {
  Doc.Parse(
      u"<ul id=u style='direction:rtl'><li>x</li></ul><div id=d "
      u"style='direction:rtl;padding-left:7px'></div>");
  // Sides are numbered top, right, bottom, left. The default 40 px on the left of a list moves
  // from side 3 to side 1 when the direction is right to left.
  EXPECT_EQ(S(u"u").Padding[1].GetPixels(), 40);
  EXPECT_EQ(S(u"u").Padding[3].GetPixels(), 0);
  EXPECT_EQ(S(u"d").Padding[3].GetPixels(), 7) << "only lists and quotes swap";
}

TEST_F(StylePassTest, PagedContentZoomScalesFixedLengths) {
  // Both settings come before Parse, because the styles are computed while parsing.
  Doc.Paged = true;
  Doc.ContentZoom = 0.5f;
  Doc.Parse(
      u"<div id=d style='margin:10px 20% 10px auto;padding:8px;height:40px'></div>"
      u"<img id=i style='height:40px;margin-top:6px'>");
  // At a zoom of 0.5 the fixed lengths halve: margin 10 to 5, padding 8 to 4, height 40 to 20.
  // Percentages and auto have no fixed length to scale.
  EXPECT_FLOAT_EQ(S(u"d").Margin[0].Value(), 5);
  EXPECT_FLOAT_EQ(S(u"d").Margin[1].Value(), 20) << "relative";
  EXPECT_TRUE(S(u"d").Margin[3].GetAuto());
  EXPECT_FLOAT_EQ(S(u"d").Padding[2].Value(), 4);
  EXPECT_FLOAT_EQ(S(u"d").Height.Value(), 20);
  EXPECT_FLOAT_EQ(S(u"i").Height.Value(), 40) << "an image keeps its height";
  // Only the height of an image is exempt; its margin is halved from 6 to 3.
  EXPECT_FLOAT_EQ(S(u"i").Margin[0].Value(), 3);
}

TEST_F(StylePassTest, TheDocumentStylesNothingWhilePainting) {
  Doc.Parse(u"<p id=p style='color:#ff0000'>x</p>");
  E(u"p").SetSelfStyle(u"color:#008000");
  E(u"p").StyleChanged();
  // While painting, the pass returns at once with nothing changed. The document stays marked, so
  // the same edit takes effect in the first pass after painting.
  Doc.Painting = true;
  EXPECT_FALSE(Restyle());
  EXPECT_EQ(S(u"p").fTextColor, kRed);
  EXPECT_TRUE(Doc.Changed());
  Doc.Painting = false;
  Restyle();
  EXPECT_EQ(S(u"p").fTextColor, kGreen);
}

TEST_F(StylePassTest, TheBodyBackgroundBecomesTheDocuments) {
  Doc.Parse(u"<body style='background-color:#ff0000'><p>x</p></body>");
  EXPECT_EQ(Doc.BaseStyle()->fBackground->Color, kRed);

  THtDocument other;
  other.DefaultBackgroundColor = 0xFF0000FF;
  // The conversion inverts the three colour bytes, so the default 0xFF0000FF becomes 0xFFFFFF00.
  // The red of the body would have become 0xFF00FFFF, which tells the two apart in the check
  // below.
  other.SetColorConversion([](uint32_t& Color) { Color ^= 0x00FFFFFF; });
  other.Parse(u"<body style='background-color:#ff0000'><p>x</p></body>");
  EXPECT_EQ(other.BaseStyle()->fBackground->Color, 0xFFFFFF00u)
      << "the document's colour, converted, no longer equals the default: it stays";
}

// Text after the end tag keeps the "html" element below the document, which is then its canvas:
// the page's root rules style the element once, and its background covers the canvas.
TEST_F(StylePassTest, AKeptHtmlElementTakesTheRootRulesAlone) {
  Doc.Parse(
      u"<html><head><style>html { background-color: #ff0000; border: 5px solid; font-size: 200% }</style>"
      u"</head><body><p>x</p></body></html>\n");
  const TElement* html = Doc.RootElementChild();
  ASSERT_NE(html, nullptr);
  // The border of the html rule belongs to the element alone and must not appear on the document a
  // second time.
  EXPECT_FALSE(Doc.BaseStyle()->BorderPresent());
  // The 200% is taken from the document's size, as from a parent's.
  EXPECT_EQ(Doc.BaseStyle()->IntFontSize * 2, html->BaseStyle()->IntFontSize);
  // The background is the one declaration of the rule that is expected on the document as well.
  EXPECT_EQ(Doc.BaseStyle()->fBackground->Color, kRed);
}

TEST_F(StylePassTest, RootFontFromTheDefaultSize) {
  // A default size of 0 means none is set, and the root falls back to 13 pt. Other values are
  // pixels, turned into points by three quarters: 16 gives 12 and 20 gives 15.
  struct Case {
    float DefaultFontSize;
    float Points;
    float IntFontSize;
  };
  // 13 pt is 17.33 px, whole 17; 14 px gives 10.5 pt, rounded half to even.
  const Case cases[] = {{0, 13, 17}, {14, 10, 14}, {16, 12, 16}, {20, 15, 20}};
  // In the 14 px case the pixel size stays 14, although the rounded 10 pt would be only 13.33 px:
  // it comes from the default size and not from the rounded points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DefaultFontSize);
    THtDocument doc;
    doc.DefaultFontSize = c.DefaultFontSize;
    doc.Parse(u"<p id=p style='font-size:50%'>x</p>");
    const TBaseElementStyle& root = *doc.BaseStyle();
    EXPECT_EQ(root.FontSize.MUnit(), muPt);
    EXPECT_FLOAT_EQ(root.FontSize.Value(), c.Points);
    EXPECT_FLOAT_EQ(root.IntFontSize, c.IntFontSize);
    // Half of the root size must still leave a size above zero in each case.
    EXPECT_GT(doc.GetElementbyId(u"p")->BaseStyle()->IntFontSize, 0) << "text never vanishes";
  }
}

// Browsers size the generic monospace family alone at 13 px where the others get 16 px: sizes
// that are not absolute follow the family in and out of it, absolute ones stay.
TEST_F(StylePassTest, TheGenericMonospaceFamilyAloneTakesItsSmallerDefaultSize) {
  // Outer and Inner are the style attributes of a div and of the span inside it, followed by the
  // pixel sizes expected for each.
  struct Case {
    const char16_t* Outer;
    const char16_t* Inner;
    float OuterPixels;
    float InnerPixels;
  };
  // Relative sizes keep their factor and change the base: 2em is 26 in monospace and 32 in serif.
  // A size from 20px stays absolute, so 150% of it is 30 even in monospace. A list with a second
  // family, or the quoted name, is not the generic family alone and keeps 16.
  const Case cases[] = {
      {u"font-family:monospace", u"", 13, 13},
      {u"font-family:monospace", u"font-size:2em", 13, 26},
      {u"font-family:monospace", u"font-family:serif", 13, 16},
      {u"font-family:monospace", u"font-family:monospace", 13, 13},
      {u"font-family:monospace, serif", u"", 16, 16},
      {u"font-family:'monospace'", u"", 16, 16},
      {u"font:2em monospace", u"font-family:serif", 26, 32},
      {u"font-family:monospace;font-size:20px", u"font-family:serif", 20, 20},
      {u"font-size:20px", u"font-family:monospace;font-size:150%", 20, 30},
      {u"font-size:2em", u"font-family:monospace", 32, 26},
      {u"font-family:monospace", u"font:inherit", 13, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(String(c.Outer) + u" / " + c.Inner));
    THtDocument doc;
    // The attributes stand in double quotes because one of the styles contains single quotes.
    doc.Parse(u"<div id=o style=\"" + String(c.Outer) + u"\"><span id=i style=\"" + String(c.Inner) +
              u"\">x</span></div>");
    EXPECT_FLOAT_EQ(doc.GetElementbyId(u"o")->BaseStyle()->IntFontSize, c.OuterPixels);
    EXPECT_FLOAT_EQ(doc.GetElementbyId(u"i")->BaseStyle()->IntFontSize, c.InnerPixels);
  }
}

TEST_F(StylePassTest, TheDocumentsColoursGoThroughTheConversion) {
  Doc.DefaultTextColor = 0xFF102030;
  // The conversion fills the blue byte, so 0xFF102030 becomes 0xFF1020FF. The paragraph inherits
  // the converted colour, and converting it twice would give the same value.
  Doc.SetColorConversion([](uint32_t& Color) { Color |= 0x000000FF; });
  Doc.Opacity = 0.5f;
  Doc.Parse(u"<p id=p>x</p>");
  EXPECT_EQ(Doc.BaseStyle()->fTextColor, 0xFF1020FFu);
  EXPECT_EQ(S(u"p").fTextColor, 0xFF1020FFu);
  EXPECT_FLOAT_EQ(Doc.BaseStyle()->fOpacity, 0.5f);
}

TEST_F(StylePassTest, RecalcStylesRestylesEveryElement) {
  Doc.Parse(u"<div id=d><p id=p>x</p></div>");
  // A rule added straight to the sheet marks no element, so the pass that follows finds nothing to
  // do.
  Doc.Styles->Parse(u"p{color:#ff0000}");
  EXPECT_FALSE(Restyle()) << "every style was still calculated";
  EXPECT_NE(S(u"p").fTextColor, kRed);
  // RecalcStyles() runs the pass itself; no Restyle() is needed after it.
  Doc.RecalcStyles();
  EXPECT_EQ(S(u"p").fTextColor, kRed);
}

TEST_F(StylePassTest, ARestyledParentRestylesItsSubtreeOnly) {
  Doc.Parse(u"<div id=a><p id=pa>x</p></div><div id=b><p id=pb>y</p></div><div id=c><p id=pc>z</p></div>");
  // The rule arrives after parsing, so red text shows exactly which paragraphs were styled again.
  Doc.Styles->Parse(u"p{color:#ff0000}");
  // The mark on "a" reaches "pa" from above and also "b", its next sibling, with "pb" inside. It
  // goes no further, so "c" keeps its old styles.
  E(u"a").StyleChanged();
  Restyle();
  EXPECT_EQ(S(u"pa").fTextColor, kRed);
  EXPECT_EQ(S(u"pb").fTextColor, kRed) << "the next sibling of a changed element is restyled too";
  EXPECT_NE(S(u"pc").fTextColor, kRed);
}

TEST_F(StylePassTest, StyleChangedMarksTheNextSibling) {
  Doc.Parse(u"<p id=a>x</p><p id=b>y</p><p id=c>z</p>");
  // No pass runs here, so the marks can be read. The next sibling is marked because a sibling
  // selector may depend on this element; the one after it is not.
  E(u"a").StyleChanged();
  EXPECT_FALSE(E(u"a").GetStyleCalculated());
  EXPECT_FALSE(E(u"b").GetStyleCalculated());
  EXPECT_TRUE(E(u"c").GetStyleCalculated());
  EXPECT_TRUE(Doc.Changed());
}

TEST_F(StylePassTest, SetPseudoClassRecursive) {
  Doc.Parse(u"<div id=d><p id=p><b id=b>x</b></p></div><p id=o>y</p>");
  // The second argument switches the class on or off, the third extends the change to the
  // descendants.
  E(u"d").SetPseudoClass(pcActive, true, true);
  for (const String id : {u"d", u"p", u"b"})
    EXPECT_TRUE(PC(id).Contains(pcActive)) << Utf8(id);
  EXPECT_FALSE(PC(u"o").Contains(pcActive));
  // The descendants are marked for a new style too, not merely given the class.
  EXPECT_FALSE(E(u"b").GetStyleCalculated());
  // Switching off without descending leaves the class on the paragraph below.
  E(u"d").SetPseudoClass(pcActive, false, false);
  EXPECT_FALSE(PC(u"d").Contains(pcActive));
  EXPECT_TRUE(PC(u"p").Contains(pcActive));
}

TEST_F(StylePassTest, ALineBreakHoldsALineFeed) {
  Doc.Parse(u"<p id=p>a<br>b</p>");
  // The break is child 1, between the two texts, and is itself a text element, so the cast must
  // succeed.
  auto* br = dynamic_cast<TTextElement*>(E(u"p").E_(1));
  ASSERT_NE(br, nullptr);
  EXPECT_TRUE(br->IsLineBreak());
  EXPECT_EQ(br->Content(), u"\n");
  EXPECT_FALSE(br->Empty);
  EXPECT_TRUE(br->TextFlags.Contains(tfFontChanged));
  // The pointers are compared: the break refers to the very style object of the paragraph.
  EXPECT_EQ(br->BaseStyle(), E(u"p").BaseStyle()) << "the text shows its parent's style";
}

// Underlines stop at floats, absolute boxes and inline-blocks unless they declare their own, and a
// declared underline keeps the colour of the box that declared it down to its descendants.
TEST_F(StylePassTest, TextDecorationsReachOnlyTheTextOfTheirBox) {
  Doc.Parse(
      u"<style>#a{color:#ff0000;text-decoration:underline} #f{float:right} #b{position:absolute}"
      u" #i{display:inline-block} #o{float:left;text-decoration:underline}"
      u" #c{text-decoration:underline;text-decoration-color:#008000}</style>"
      u"<div id=a><span id=s style='color:#008000'>x<em id=e>y</em></span><span id=f>z</span>"
      u"<span id=b>z</span><span id=i>z</span><span id=o>z</span></div><p id=c>w</p>");
  // Each letter is one id. "s" and "e" are underlined through "a", while "o" floats and is
  // underlined only by its own declaration.
  for (const char id : std::string("aseoc"))
    EXPECT_TRUE(S(String(1, id)).TextStyle.Contains(hfsUnderline)) << id;
  for (const char id : std::string("fbi"))
    EXPECT_FALSE(S(String(1, id)).TextStyle.Contains(hfsUnderline)) << id;
  // The text of "s" is green, yet the line keeps the red of "a", which declared it.
  EXPECT_EQ(S(u"s").TextDecorationColor, kRed) << "the declaring box's colour is inherited";
  EXPECT_EQ(S(u"e").TextDecorationColor, kRed);
  EXPECT_EQ(S(u"o").TextDecorationColor, kRed) << "its own underline, in its own colour";
  EXPECT_EQ(S(u"c").TextDecorationColor, kGreen) << "a declared decoration colour stays";
}

}  // namespace
}  // namespace vexo::tests
