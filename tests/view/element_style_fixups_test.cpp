// The style pass's fix-ups after the declarations: display, float and position combinations,
// painting layers, and the ::before and ::after elements. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "style_pass_fixture.h"

namespace vexo::tests {
namespace {

class StyleFixupsTest : public StyledDocumentTest {
 protected:
  static TElement* Pseudo(TStyledHTMLNode* Node) { return dynamic_cast<TElement*>(Node); }
};

TEST_F(StyleFixupsTest, DisplayFloatAndPositionFixups) {
  Doc.Parse(
      u"<div id=f style='float:left;display:inline'>a</div>"
      u"<span id=a style='position:absolute;display:inline-block'>b</span>"
      u"<div id=t style='display:table'>c</div>"
      u"<table id=tt style='display:table'><tr><td>d</td></tr></table>"
      u"<div id=g style='display:table-row-group'>e</div>"
      u"<span id=r style='position:fixed;display:none'>f</span>"
      u"<div id=it style='float:right;display:inline-table'>g</div>"
      u"<div style='float:right'><span id=inh style='float:inherit'>h</span></div>"
      u"<div style='display:table'><div id=row style='display:table-row'><span id=cell "
      u"style='display:table-cell'>i</span></div></div>"
      u"<table><tbody id=tb><tr id=tr style='display:block'><td id=td style='display:inline'>j</td></tr>"
      u"</tbody><tr><th id=th style='display:table-row'>k</th></tr></table>"
      u"<div style='display:table'><div id=col style='display:table-column'></div>"
      u"<div id=abscol style='display:table-column;position:absolute'></div>"
      u"<div id=fltgroup style='display:table-column-group;float:left'></div></div>"
      u"<div id=fli style='float:left;display:list-item'>l</div>"
      u"<div id=ali style='position:absolute;display:list-item'>m</div>");
  struct Case {
    const char16_t* Id;
    TDisplayStyle Display;
  };
  const Case cases[] = {
      {u"f", dsBlock},
      {u"a", dsBlock},
      // A generic table holding text gets a row and a cell for it; a generic row group outside a
      // table gets a table around it.
      {u"t", dsTable},
      {u"tt", dsTable},
      {u"g", dsTableRowGroup},
      {u"r", dsNone},
      {u"it", dsBlock},
      {u"inh", dsBlock},
      // Generic elements of a whole table become its parts; a table's own parts keep their places.
      {u"row", dsTableRow},
      {u"cell", dsTableCell},
      {u"tb", dsTableRowGroup},
      {u"tr", dsTableRow},
      {u"td", dsTableCell},
      {u"th", dsTableCell},
      // A column shows nothing of its own, unless it floats or is out of flow: then it is a block.
      {u"col", dsNone},
      {u"abscol", dsBlock},
      {u"fltgroup", dsBlock},
      // Out of flow, a list item keeps its marker.
      {u"fli", dsListItem},
      {u"ali", dsListItem},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(c.Id).fDisplay, c.Display) << Utf8(c.Id);
  EXPECT_EQ(S(u"inh").Float, fRight) << "float inherit takes the parent's";
}

TEST_F(StyleFixupsTest, RunningElementsShowOnPagesOnly) {
  Doc.Parse(u"<div id=r style='position:running(head)'>x</div>");
  EXPECT_EQ(S(u"r").fDisplay, dsNone);
  Doc.Paged = true;
  Doc.RecalcStyles();
  Restyle();
  EXPECT_EQ(S(u"r").fDisplay, dsBlock);
}

TEST_F(StyleFixupsTest, ADraggedStaticElementBecomesRelative) {
  Doc.Parse(u"<div id=d>x</div>");
  E(u"d").Flags.Include(efDrag);
  E(u"d").StyleChanged();
  Restyle();
  EXPECT_EQ(S(u"d").fPosition, epRelative);
}

TEST_F(StyleFixupsTest, QuirksTablesLoseTheirPaddings) {
  Doc.Parse(u"<table id=t style='padding:5px'><tr><td>x</td></tr></table>");
  ASSERT_TRUE(Doc.QuirksMode());
  for (int32_t side = 0; side < 4; ++side)
    EXPECT_EQ(S(u"t").Padding[side].fValue, 0) << side;
  Doc.Parse(u"<!DOCTYPE html><table id=t style='padding:5px'><tr><td>x</td></tr></table>");
  ASSERT_FALSE(Doc.QuirksMode());
  EXPECT_EQ(S(u"t").Padding[0].fValue, 5);
}

TEST_F(StyleFixupsTest, Layers) {
  Doc.Parse(
      u"<div id=z style='position:relative;z-index:0'>"
      u"<div id=rel style='position:relative'>a</div><div id=abs style='position:absolute'>b</div>"
      u"<div id=fl style='float:left'>c</div><p id=st>d<span id=in>e</span>"
      u"<span id=zlow style='position:absolute;z-index:-1'>g</span></p></div>"
      u"<div id=top style='position:absolute'>f<span id=low style='position:absolute;z-index:-1'>h</span>"
      u"</div>");
  struct Case {
    const char16_t* Id;
    int32_t ZIndex;
  };
  // Positioned boxes without a z-index share the layer of z-index 0 with the boxes that declare
  // it; a negative z-index goes below the content of the nearest box with a z-index of its own,
  // above that box's own background, or below the root's content. Inside the box of z-index 0 its
  // floats and then its positioned boxes paint in layers of their own, above its content.
  const Case cases[] = {
      {u"st", 10},
      {u"in", 10},
      {u"top", 10},
      {u"low", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(c.Id).ZIndex, c.ZIndex) << Utf8(c.Id);
  const int32_t box = S(u"z").ZIndex, negative = S(u"zlow").ZIndex;
  EXPECT_TRUE(Doc.LayerPaintsBefore(-1, box));
  EXPECT_TRUE(Doc.LayerPaintsBefore(box, negative));
  EXPECT_TRUE(Doc.LayerPaintsBefore(negative, 10));
  const int32_t floating = S(u"fl").ZIndex, positioned = S(u"rel").ZIndex;
  EXPECT_EQ(S(u"abs").ZIndex, positioned);
  EXPECT_TRUE(Doc.LayerPaintsBefore(10, floating));
  EXPECT_TRUE(Doc.LayerPaintsBefore(floating, positioned));
  for (int32_t layer : {-1, box, negative, 10, floating, positioned}) {
    int32_t at;
    EXPECT_TRUE(Doc.LayerList().Find(layer, at)) << layer;
  }
}

// A box of negative z-index paints between its stacking context's own box and that context's
// content, however much of the tree is styled again; an opacity or a transform makes a context.
TEST_F(StyleFixupsTest, NegativeLayersStayBetweenTheirContextsBoxAndContent) {
  Doc.Parse(
      u"<div id=c style='position:relative;z-index:1'><p id=ct>x</p>"
      u"<div><div id=cn style='position:absolute;z-index:-1'>y</div></div></div>"
      u"<div id=o style='opacity:0.5'><div id=on style='position:absolute;z-index:-2'>z</div>"
      u"<p id=ot>w</p></div>"
      u"<div id=m style='transform:rotate(1deg)'><div id=mn style='position:absolute;z-index:-1'>v</div>"
      u"<p id=mt>u</p></div>"
      u"<div style='transform:none'><div id=rn style='position:absolute;z-index:-1'>t</div></div>");
  struct Context {
    const char16_t *Box, *Negative, *Content;
  };
  const Context contexts[] = {{u"c", u"cn", u"ct"}, {u"o", u"on", u"ot"}, {u"m", u"mn", u"mt"}};
  for (const char16_t* restyled : {u"", u"cn", u"c", u"on", u"o", u"mn", u"m"}) {
    SCOPED_TRACE(Utf8(restyled));
    if (*restyled) E(restyled).StyleChanged();
    Restyle();
    for (const Context& c : contexts) {
      EXPECT_TRUE(Doc.LayerPaintsBefore(S(c.Box).ZIndex, S(c.Negative).ZIndex)) << Utf8(c.Box);
      EXPECT_TRUE(Doc.LayerPaintsBefore(S(c.Negative).ZIndex, S(c.Content).ZIndex)) << Utf8(c.Box);
    }
  }
  // "transform: none" makes no context: the negative box inside is the root's.
  EXPECT_EQ(S(u"rn").ZIndex, -1);
}

// The paint order is sorted once and kept while no layer comes into use: layers that come into use
// later, inside a stacking box and in the root's context, take their places in it.
TEST_F(StyleFixupsTest, TheLayerOrderTakesInLayersAddedLater) {
  Doc.Parse(
      u"<div id=c style='position:relative;z-index:2'>c</div><div id=m></div>"
      u"<div id=r style='position:relative;z-index:5'>r</div>");
  ASSERT_EQ(Doc.LayersInPaintOrder().size(), 3U);
  E(u"c").SetInnerHTML(
      u"<span id=high style='position:relative;z-index:9'>h</span><span id=low "
      u"style='position:relative;z-index:1'>l</span>");
  E(u"m").SetInnerHTML(u"<div id=mid style='position:relative;z-index:3'>m</div>");
  Restyle();
  const std::vector<int32_t> order = Doc.LayersInPaintOrder();
  ASSERT_EQ(order.size(), static_cast<size_t>(Doc.LayerList().Count()));
  const auto place = [&order](int32_t Layer) { return std::ranges::find(order, Layer) - order.begin(); };
  EXPECT_EQ(place(0), 0);
  std::vector<ptrdiff_t> places;
  for (const char16_t* id : {u"c", u"low", u"high", u"mid", u"r"})
    places.push_back(place(S(id).ZIndex));
  EXPECT_EQ(std::ranges::adjacent_find(places, std::greater_equal<>()), places.end())
      << testing::PrintToString(places);
  EXPECT_EQ(places.back(), static_cast<ptrdiff_t>(order.size()) - 1);
}

TEST_F(StyleFixupsTest, ZIndexInheritTakesTheZIndexTheParentDeclared) {
  // The parent's layer is no z-index: a parent without one passes on "auto".
  Doc.Parse(
      u"<div id=p style='position:relative;z-index:2'><div id=i "
      u"style='position:absolute;z-index:inherit'></div>"
      u"<div id=a style='position:absolute'></div></div>"
      u"<div id=q style='position:relative'><div id=j "
      u"style='position:absolute;z-index:inherit'></div></div>");
  EXPECT_EQ(E(u"i").OwnZIndex, 12);
  EXPECT_TRUE(Doc.LayerPaintsBefore(S(u"a").ZIndex, S(u"i").ZIndex));
  EXPECT_EQ(E(u"j").OwnZIndex, 0);
}

TEST_F(StyleFixupsTest, TheDraggedElementPaintsOnTopAndPagesPaintInOneLayer) {
  Doc.Parse(u"<div id=d>x</div><div id=r style='position:relative;z-index:3'>y</div>");
  Doc.DragElement = &E(u"d");
  Doc.RecalcStyles();
  Restyle();
  EXPECT_EQ(S(u"d").ZIndex, 1000);
  Doc.DragElement = nullptr;
  Doc.Paged = true;
  Doc.RecalcStyles();
  Restyle();
  EXPECT_EQ(S(u"d").ZIndex, 0);
  EXPECT_EQ(S(u"r").ZIndex, 0);
}

TEST_F(StyleFixupsTest, PseudoElementsShowTheirContent) {
  Doc.Parse(
      u"<style>#p::before{content:'hi';color:#ff0000;float:left} "
      u"#p::after{content:'data:image/png;base64,AA';z-index:5;background-color:#ff0000}"
      u"</style><p id=p>x</p><p id=q>y</p>");
  TElement* before = Pseudo(E(u"p").Before);
  TElement* after = Pseudo(E(u"p").After);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(E(u"q").Before, nullptr);
  EXPECT_EQ(before->Parent(), &E(u"p"));
  EXPECT_EQ(before->IndexInParent(), -1) << "in no child list";
  EXPECT_EQ(before->Index, E(u"p").Index);
  EXPECT_EQ(before->BaseStyle()->fTextColor, 0xFFFF0000);
  EXPECT_EQ(before->BaseStyle()->fDisplay, dsBlock) << "floating";
  ASSERT_EQ(before->GetCount(), 1);
  EXPECT_TRUE(before->E_(0)->IsText());
  EXPECT_EQ(before->E_(0)->Content(), u"hi");
  EXPECT_EQ(before->E_(0)->BaseStyle(), before->BaseStyle()) << "the text shows the pseudo-element's style";
  EXPECT_TRUE(after->Flags.Contains(efHasBackground));
  int32_t at;
  EXPECT_TRUE(Doc.LayerList().Find(15, at)) << "the ::after's own layer";
  ASSERT_EQ(after->GetCount(), 1);
  EXPECT_EQ(after->E_(0)->Tag(), u"img");
  EXPECT_EQ(after->E_(0)->GetAttribute(u"src"), u"data:image/png;base64,AA");
  EXPECT_TRUE(after->E_(0)->GetStyleCalculated());
}

TEST_F(StyleFixupsTest, APseudoElementGoesWhenItsRuleStopsMatching) {
  Doc.Parse(u"<style>.b::before{content:'x'}</style><p id=p class=b>y</p>");
  ASSERT_NE(E(u"p").Before, nullptr);
  Doc.SetNeedRecalc(false);
  E(u"p").SetAttribute(u"class", u"");
  E(u"p").GetClassesHashes();
  E(u"p").StyleChanged();
  Restyle();
  EXPECT_EQ(E(u"p").Before, nullptr);
  EXPECT_TRUE(Doc.NeedRecalc());
}

TEST_F(StyleFixupsTest, ContentOfAnotherKindReplacesTheChild) {
  Doc.Parse(
      u"<style>.t::before{content:'x'} .i::before{content:'data:image/gif,1'}</style><p id=p class=t>y</p>");
  TElement* before = Pseudo(E(u"p").Before);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->E_(0)->IsText());
  E(u"p").SetAttribute(u"class", u"i");
  E(u"p").GetClassesHashes();
  E(u"p").StyleChanged();
  Restyle();
  ASSERT_EQ(E(u"p").Before, before) << "the pseudo-element stays";
  ASSERT_EQ(before->GetCount(), 1);
  EXPECT_FALSE(before->E_(0)->IsText());
  EXPECT_EQ(before->E_(0)->Tag(), u"img");
}

// An image shown by a ::before that every element has would give the image its own ::before.
TEST_F(StyleFixupsTest, AnImageContentGetsNoPseudoElementsOfItsOwn) {
  Doc.Parse(u"<style>*::before{content:'data:image/gif,1'} *::after{content:'z'}</style><p id=p>y</p>");
  TElement* before = Pseudo(E(u"p").Before);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->E_(0)->Before, nullptr);
  ASSERT_NE(E(u"p").After, nullptr) << "the host's ::after list survives the image's restyle";
  EXPECT_EQ(Pseudo(E(u"p").After)->E_(0)->Content(), u"z");
}

}  // namespace
}  // namespace vexo::tests
