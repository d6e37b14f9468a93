// SVG elements in documents: the tags' classes, the SVG style, presentation attributes, the root's
// size and matrix, groups, uses, foreign objects, clip paths, pens and brushes, and hostile trees.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "fixtures_dir.h"
#include "style_pass_fixture.h"
#include "svg_page_fixture.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_containers.h"
#include "vexo/view/svg/svg_foreign_object.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"

namespace vexo::tests {
namespace {

// Fills whatever holds it with pure green, so the pixels show where the foreignObject around it
// was drawn. It is wrapped in String where it is joined to literals, because two character
// pointers cannot be added.
const char16_t* const kGreenBox = u"<div style=\"width:100%;height:100%;background:#00ff00\"></div>";

// ---- Registration.

TEST(SvgElements, EachTagBecomesItsClass) {
  // Holds the class object by reference, since the test compares addresses: the registry must
  // return this very object and not an equal one.
  struct TCase {
    const char16_t* Tag;
    const TElementClass& Class;
  };
  // Some tags share a class, as polygon and polyline or text and tspan do. Clip paths and
  // gradients are registered as plain elements, so code that meets them cannot expect an SVG
  // element.
  const TCase cases[] = {{u"svg", TSVGElement::StaticClass()},
                         {u"g", TSVGGElement::StaticClass()},
                         {u"rect", TSVGRectElement::StaticClass()},
                         {u"line", TSVGLineElement::StaticClass()},
                         {u"path", TSVGPathElement::StaticClass()},
                         {u"polygon", TSVGPolyLineElement::StaticClass()},
                         {u"polyline", TSVGPolyLineElement::StaticClass()},
                         {u"ellipse", TSVGEllipseElement::StaticClass()},
                         {u"circle", TSVGCircleElement::StaticClass()},
                         {u"text", TSVGTextElement::StaticClass()},
                         {u"tspan", TSVGTextElement::StaticClass()},
                         {u"image", TSVGImageElement::StaticClass()},
                         {u"radialelement", TSVGBaseElement::StaticClass()},
                         {u"stop", TSVGBaseElement::StaticClass()},
                         {u"use", TSVGUseElement::StaticClass()},
                         {u"foreignobject", TSVGForeignObject::StaticClass()},
                         {u"clippath", TElement::StaticClass()},
                         {u"lineargradient", TElement::StaticClass()},
                         {u"radialgradient", TElement::StaticClass()},
                         {u"arc", TElement::StaticClass()}};
  for (const TCase& c : cases)
    EXPECT_EQ(HtGetElementClass(c.Tag), &c.Class) << Utf8(c.Tag);
}

TEST(SvgElements, OnlyADirectChildOfARootIsAnSvgLink) {
  TSvgPage page;
  // The same tag in three places: directly below the root, inside a group, and outside the SVG.
  // The class of a link therefore depends on its parent and not on the tag alone.
  page.Load(u"<svg><a id=link></a><g><a id=deep></a></g></svg><a id=html></a>");
  EXPECT_NE(dynamic_cast<TSVGAElement*>(&page.Element(u"link")), nullptr);
  EXPECT_EQ(dynamic_cast<TSVGAElement*>(&page.Element(u"deep")), nullptr);
  EXPECT_EQ(dynamic_cast<TSVGAElement*>(&page.Element(u"html")), nullptr);
  // Shows that the group really is the parent, so the failed cast above comes from the link's
  // place in the tree and not from a tree built differently.
  EXPECT_NE(dynamic_cast<TSVGGElement*>(page.Element(u"deep").Parent()), nullptr);
}

// ---- The SVG style.

TEST(SvgStyle, DeclarationsSetTheirFields) {
  TSvgPage page;
  // The first group gives each property a valid value, the second gives unknown keywords, a fill
  // by URL and "none".
  page.Load(
      u"<svg><g id=a style=\"fill:#ff0000;stroke:#0000ff;stroke-width:3px;fill-opacity:.5;"
      u"stroke-opacity:.25;stop-opacity:.75;stop-color:#00ff00;text-anchor:middle;fill-rule:evenodd;"
      u"dominant-baseline:central;stroke-dasharray:5,3 2;stroke-dashoffset:4px\"></g>"
      u"<g id=b style=\"fill:url(#grad);text-anchor:sideways;dominant-baseline:upside;"
      u"fill-rule:odd;stroke-dasharray:none\"></g></svg>");
  const TSVGElementStyle& a = page.SvgStyle(u"a");
  EXPECT_EQ(a.Fill, 0xFFFF0000u);
  // The fill is also the text colour, so setting one has to show in the other.
  EXPECT_EQ(a.TextColor(), 0xFFFF0000u);
  EXPECT_EQ(a.Stroke, 0xFF0000FFu);
  EXPECT_EQ(a.StrokeWidth.GetPixels(), 3);
  EXPECT_FLOAT_EQ(a.FillOpacity, 0.5f);
  EXPECT_FLOAT_EQ(a.StrokeOpacity, 0.25f);
  EXPECT_FLOAT_EQ(a.StopOpacity, 0.75f);
  EXPECT_EQ(a.StopColor, 0xFF00FF00u);
  EXPECT_EQ(a.TextAnchor, taMiddle);
  EXPECT_EQ(a.FillRule, frEvenOdd);
  EXPECT_EQ(a.DominantBaseline, dbCentral);
  // Commas and blanks both separate the dashes: "5,3 2" makes three numbers.
  EXPECT_EQ(a.StrokeDashArray, (std::vector<float>{5, 3, 2}));
  EXPECT_EQ(a.StrokeDashOffset.GetPixels(), 4);

  // Unknown keywords leave the inherited value; "none" empties the dashes.
  const TSVGElementStyle& b = page.SvgStyle(u"b");
  // The stored reference has lost its url( ) but keeps the '#'.
  EXPECT_EQ(Utf8(b.FillUrl), "#grad");
  EXPECT_EQ(b.Fill, 0xFF000000u) << "a fill by URL leaves the colour";
  EXPECT_EQ(b.TextAnchor, taStart);
  EXPECT_EQ(b.DominantBaseline, dbAuto);
  EXPECT_EQ(b.FillRule, frNonZero);
  EXPECT_TRUE(b.StrokeDashArray.empty());
}

TEST(SvgStyle, DefaultsAndWhatChildrenInherit) {
  TSvgPage page;
  // The values are set on the group alone. The root above it shows the defaults and the path below
  // it, which declares nothing, shows what is inherited.
  page.Load(
      u"<svg id=root style=\"zoom:2\"><g id=g fill=\"#00ff00\" fill-rule=\"evenodd\" stroke=\"red\" "
      u"stroke-dasharray=\"4 2\" text-anchor=\"end\" stop-opacity=\".5\"><path id=p /></g></svg>");
  // Apart from the zoom the root declares nothing, so these are the initial values: black fill, no
  // stroke and full opacities.
  const TSVGElementStyle& root = page.SvgStyle(u"root");
  EXPECT_EQ(root.Fill, 0xFF000000u);
  EXPECT_EQ(root.Stroke, kSvgColorNone);
  EXPECT_FLOAT_EQ(root.FillOpacity, 1);
  EXPECT_FLOAT_EQ(root.StrokeOpacity, 1);
  EXPECT_FLOAT_EQ(root.StopOpacity, 1);
  EXPECT_EQ(root.StrokeWidth.GetPixels(), 2) << "SVG's initial stroke width, zoomed with the root";
  EXPECT_FLOAT_EQ(root.Zoom, 2);

  // Fill, fill rule, stroke, dashes and text anchor come down from the group.
  const TSVGElementStyle& path = page.SvgStyle(u"p");
  EXPECT_EQ(path.Fill, 0xFF00FF00u);
  EXPECT_EQ(path.FillRule, frEvenOdd);
  EXPECT_EQ(path.Stroke, 0xFFFF0000u);
  EXPECT_EQ(path.StrokeDashArray, (std::vector<float>{4, 2}));
  EXPECT_EQ(path.TextAnchor, taEnd);
  EXPECT_FLOAT_EQ(path.StopOpacity, 1) << "stop opacity is not inherited";
  EXPECT_EQ(path.WhiteSpace, wsNowrap);
  EXPECT_FLOAT_EQ(path.Zoom, 1) << "below the root, the ratios zoom";
}

TEST(SvgStyle, AnSvgTransformTurnsAboutTheOrigin) {
  TSvgPage page;
  // The first group turns by its attribute without naming an origin, the second by its style with
  // an origin of its own.
  page.Load(
      u"<svg><g id=g transform=\"rotate(90)\"></g><g id=o style=\"transform:rotate(90);"
      u"transform-origin:10px 20px\"></g></svg>");
  const TTransform& turned = *page.SvgStyle(u"g").Transform;
  EXPECT_EQ(turned.OriginX.GetFPixels(), 0);
  // With the centre flag set the group would turn about the middle of its box, which is the usual
  // CSS default, and not about the origin.
  EXPECT_FALSE(turned.OriginX.Flags.Contains(mfCenter));
  // Starts at -1 so that an origin which was not written cannot pass for the expected 0.
  float ox = -1, oy = -1;
  page.Element(u"g").GetTransformOrigin(ox, oy);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  // An origin given in the style still counts on an SVG element.
  page.Element(u"o").GetTransformOrigin(ox, oy);
  EXPECT_EQ(ox, 10);
  EXPECT_EQ(oy, 20);
}

TEST(SvgStyle, AStyleChangeLeavesNoTraceOfTheOldValues) {
  TSvgPage page;
  page.Load(u"<svg><g id=g style=\"fill:url(#a);stroke-dasharray:1 2;stroke-dashoffset:3px\"></g></svg>");
  // Replaces the whole style attribute, so the URL, the dashes and the dash offset are no longer
  // declared and have to fall back to their initial values.
  page.Element(u"g").SetAttribute(u"style", u"fill:blue");
  // Brings the styles up to date with the new attribute; the style is fetched only after this.
  page.Doc->CalcSize(400, 0);
  const TSVGElementStyle& g = page.SvgStyle(u"g");
  EXPECT_TRUE(g.FillUrl.empty());
  EXPECT_TRUE(g.StrokeDashArray.empty());
  EXPECT_EQ(g.StrokeDashOffset.GetPixels(), 0);
  EXPECT_EQ(g.Fill, 0xFF0000FFu);
}

using SvgTransitions = StyledDocumentTest;

// A fill opacity the style changes is tweened, in the element and in its children's own styles.
TEST_F(SvgTransitions, FillOpacityIsTweenedIntoTheChildren) {
  Doc.Parse(u"<svg><g id=e style='transition:fill-opacity 1s linear'><path id=p /></g></svg>");
  // Nothing is painted in this test, so the drawn flag is set by hand on each element before the
  // change that is to be tweened.
  for (TElement* e = Doc.NextElement(); e; e = e->NextElement())
    e->Flags.Include(efDrawn);
  // The opacity goes from its initial 1 to 0. StyleChanged then marks the element, and the style
  // pass in Restyle starts the tween.
  E(u"e").SetSelfStyle(u"fill-opacity:0;transition:fill-opacity 1s linear");
  E(u"e").StyleChanged();
  Restyle();
  auto& group = dynamic_cast<TSVGElementStyle&>(S(u"e"));
  TAnimatedFloat* tween = nullptr;
  // An animation is recognised by the address of the field it changes. The callback sets tween
  // anew on each call, so returning true has to end the search, or a later animation would clear
  // it; without a match tween stays null.
  Doc.AnyAnimation([&](TAbstractAnimation& A) {
    tween = A.IsProperty(&group.FillOpacity) ? dynamic_cast<TAnimatedFloat*>(&A) : nullptr;
    return tween != nullptr;
  });
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(group.FillOpacity, 1) << "starts where it was";
  // Half of the second has passed on a linear curve from 1 to 0, which gives 0.5. The path's style
  // has to follow at once, as no style pass runs in between.
  tween->NextStep(500);
  EXPECT_FLOAT_EQ(group.FillOpacity, 0.5f);
  EXPECT_FLOAT_EQ(dynamic_cast<TSVGElementStyle&>(S(u"p")).FillOpacity, 0.5f);
}

// ---- Presentation attributes.

TEST(SvgAttributes, AttributesBecomeDeclarations) {
  TSvgPage page;
  page.Load(
      u"<style>#r { left: 20px; top: 7px }</style>"
      u"<svg id=root x=\"3\" viewBox=\"0 0 10 10\" shape-rendering=\"crispEdges\" font-family=\"Liberation "
      u"Serif\">"
      u"<rect id=r x=\"10\" font-family=\"Liberation Sans\" opacity=\".5\"/>"
      u"<stop id=s offset=\"0.5\" dx=\"4\" dy=\"6\" clip-path=\"url(#clip)\"/>"
      u"<foreignobject id=f x=\"5\" y=\"6\" font-size=\"20px\"></foreignobject></svg>");
  const TSVGElementStyle& rect = page.SvgStyle(u"r");
  // The attribute weighs above the sheet's rule for the same property; the rule's other one counts.
  EXPECT_EQ(rect.Left.GetPixels(), 10);
  EXPECT_EQ(rect.Top.GetPixels(), 7);
  // The rect's own attribute wins over the font family it would inherit from the root.
  EXPECT_EQ(Utf8(rect.FontName), "Liberation Sans");
  EXPECT_FLOAT_EQ(rect.Opacity(), 0.5f);

  // Read in the style step, so the style pass keeps them.
  const TSVGElementStyle& stop = page.SvgStyle(u"s");
  EXPECT_FLOAT_EQ(stop.StopOffset.Value(), 0.5f);
  EXPECT_EQ(stop.DX.GetPixels(), 4);
  EXPECT_EQ(stop.DY.GetPixels(), 6);
  // The id comes without the url( ) and the '#', ready for a lookup by id.
  EXPECT_EQ(Utf8(page.Element<TSVGBaseElement>(u"s").ClipPathId()), "clip");
  page.Doc->CalcSize(400, 0);
  EXPECT_FLOAT_EQ(page.SvgStyle(u"s").StopOffset.Value(), 0.5f);

  auto& root = page.Element<TSVGElement>(u"root");
  // Shape rendering is kept on the root element itself, while its x and font family go into its
  // style.
  EXPECT_EQ(root.ShapeRendering, srCrispEdges);
  EXPECT_EQ(root.Style()->Left.GetPixels(), 3);
  EXPECT_EQ(Utf8(root.Style()->FontName), "Liberation Serif");

  // A foreignObject is laid out as an absolutely positioned box whose left and top come from x and
  // y.
  const TElementStyle& foreign = *page.Element(u"f").Style();
  EXPECT_EQ(foreign.Position(), epAbsolute);
  EXPECT_EQ(foreign.Left.GetPixels(), 5);
  EXPECT_EQ(foreign.Top.GetPixels(), 6);
  EXPECT_EQ(foreign.FontSize.GetPixels(), 20);
}

TEST(SvgAttributes, ValuesThatWouldEndTheDeclarationAreDropped) {
  TSvgPage page;
  // The semicolon would end the fill and let position:fixed follow as a declaration of its own.
  // The whole attribute is dropped, so the position stays static and the fill stays the initial
  // black, not red.
  page.Load(u"<svg><g id=g fill=\"red;position:fixed\" transform=\"translate(1,\n2)\"></g></svg>");
  const TSVGElementStyle& g = page.SvgStyle(u"g");
  EXPECT_EQ(g.Position(), epStatic);
  EXPECT_EQ(g.Fill, 0xFF000000u);
  ASSERT_TRUE(g.Transform);
  EXPECT_EQ(g.Transform->Items.size(), 1u) << "a line break in a value is a blank";
}

TEST(SvgAttributes, ClipPathIds) {
  // The id is what follows the '#', with or without url( ) around it, and a file name before it is
  // ignored: "other.svg#x" gives "x". A value without a '#' gives an empty id.
  const std::pair<const char16_t*, const char*> cases[] = {{u"url(#c)", "c"}, {u"url(#a-b)", "a-b"},
                                                           {u"#x", "x"},      {u"url(other.svg#x)", "x"},
                                                           {u"none", ""},     {u"url(c)", ""}};
  for (const auto& [value, id] : cases)
    EXPECT_EQ(Utf8(HtSvgClipPathId(value)), id) << Utf8(value);
}

// ---- The root's size and ratios.

TEST(SvgRoot, IntrinsicSizesAndRatios) {
  // Width and height are the size the root reports; the ratios are the pixels per user unit along
  // each axis.
  struct TCase {
    const char16_t* Attributes;
    float Width, Height;
    double XRatio, YRatio;
  };
  // A missing side follows from the viewBox: width 200 with a box of 100 by 50 gives the height
  // 200 x 50 / 100 = 100 and the ratio 200 / 100 = 2. With both sides at 100 the ratios differ,
  // 100 / 100 = 1 and 100 / 50 = 2. Without a viewBox the missing sides are 300 and 150. A zoom
  // leaves the reported size alone and shows in the ratios only where there is no viewBox. Boxes
  // of no area, with NaN or with three numbers scale nothing.
  const TCase cases[] = {
      {u"", 300, 150, 1, 1},
      {u"width=\"80\"", 80, 150, 1, 1},
      {u"viewBox=\"0 0 100 50\" width=\"200\"", 200, 100, 2, 2},
      {u"viewBox=\"0 0 100 50\" height=\"100\"", 200, 100, 2, 2},
      {u"viewBox=\"0,0,100,50\"", 100, 50, 1, 1},
      {u"viewBox=\"0 0 100 50\" width=\"100\" height=\"100\"", 100, 100, 1, 2},
      {u"viewBox=\"0 0 100 50\" style=\"zoom:2\"", 100, 50, 1, 1},
      {u"style=\"zoom:2\"", 300, 150, 2, 2},
      {u"viewBox=\"0 0 0 0\" width=\"40\"", 40, 150, 1, 1},
      {u"viewBox=\"nan 1 2 3\"", 300, 150, 1, 1},
      {u"viewBox=\"0 0 10\"", 300, 150, 1, 1},
  };
  for (const TCase& c : cases) {
    TSvgPage page;
    page.Load(u"<svg id=s " + String(c.Attributes) + u"></svg>");
    auto& root = page.Element<TSVGElement>(u"s");
    float w = 0, h = 0;
    bool proportional = false;
    ASSERT_TRUE(root.HasIntrinsicSize(w, h, proportional));
    EXPECT_TRUE(proportional);
    EXPECT_EQ(w, c.Width) << Utf8(c.Attributes);
    EXPECT_EQ(h, c.Height) << Utf8(c.Attributes);
    EXPECT_DOUBLE_EQ(root.VXRatio, c.XRatio) << Utf8(c.Attributes);
    EXPECT_DOUBLE_EQ(root.VYRatio, c.YRatio) << Utf8(c.Attributes);
  }
}

TEST(SvgRoot, AViewBoxWithoutAreaTurnsTheRenderingOff) {
  TSvgPage page;
  // A box that reads well but has no width turns rendering off; one holding NaN cannot be read and
  // is ignored, so that root still renders.
  page.Load(
      u"<svg id=off viewBox=\"0 0 0 10\" width=\"50\" height=\"50\"><foreignObject width=\"50\" "
      u"height=\"50\">" +
      String(kGreenBox) + u"</foreignObject></svg>" + u"<svg id=nan viewBox=\"0 0 nan 5\"></svg>");
  EXPECT_TRUE(page.Element<TSVGElement>(u"off").RenderingDisabled());
  EXPECT_FALSE(page.Element<TSVGElement>(u"nan").RenderingDisabled());
  page.Paint(100, 100);
  // The green box would fill the 50 by 50 root, so this pixel would be green if anything were
  // drawn.
  EXPECT_FALSE(page.Green(25, 25));
}

// ---- Transform lists.

TEST(SvgBase, TransformListsAsMatrices) {
  struct TCase {
    const char16_t* Text;
    THtMatrixData Expected;
  };
  // In a list the last transform meets the point first: "translate(10,0) scale(2)" keeps the move
  // at 10, where the other order would make it 20. One number in scale counts for both axes, and
  // one in translate leaves y at 0. Two moves add up: 3 + 7 = 10 and 4 + 8 = 12.
  const TCase cases[] = {
      {u"translate(10,0) scale(2)", {2, 0, 0, 2, 10, 0}},
      {u"scale(2,1)", {2, 0, 0, 1, 0, 0}},
      {u"translate(5)", {1, 0, 0, 1, 5, 0}},
      {u"rotate(90)", {0, 1, -1, 0, 0, 0}},
      {u"scale(1) rotate(0)", {1, 0, 0, 1, 0, 0}},
      {u"matrix(1,2,3,4,5,6)", {1, 2, 3, 4, 5, 6}},
      {u"translate(3,4) matrix(1,0,0,1,7,8)", {1, 0, 0, 1, 10, 12}},
  };
  TSvgPage page;
  page.Load(u"<svg><g id=g></g></svg>");
  const auto& g = page.Element<TSVGBaseElement>(u"g");
  for (const TCase& c : cases) {
    const std::unique_ptr<THtMatrix> M = g.CreateTransformMatrix(c.Text);
    ASSERT_TRUE(M) << Utf8(c.Text);
    const THtMatrixData d = HtMatrixDataOf(*M);
    const float got[] = {d.m11, d.m12, d.m21, d.m22, d.m31, d.m32};
    const float want[] = {c.Expected.m11, c.Expected.m12, c.Expected.m21,
                          c.Expected.m22, c.Expected.m31, c.Expected.m32};
    // Compared with a tolerance, because the cosine of a right angle does not come out as exactly
    // 0 in floating point.
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR(got[i], want[i], 1e-5) << Utf8(c.Text) << " value " << i;
  }
  // Text without a transform gives a null pointer and not an identity matrix, so a caller has to
  // test the result.
  EXPECT_FALSE(g.CreateTransformMatrix(u""));
  EXPECT_FALSE(g.CreateTransformMatrix(u"none"));
}

// ---- Pens and brushes.

TEST(SvgBase, PenAndBrushColoursWithOpacities) {
  struct TCase {
    const char16_t* Attributes;
    uint32_t Brush;  // 0: no brush made
    uint32_t Pen;    // 0: no pen made
  };
  // The opacities multiply into the alpha: .5 x .5 x 255 = 63.75, rounded to 0x40. The element's
  // opacity also reaches the default black fill, .5 x 255 = 127.5, which becomes 0x80. A stroke
  // width of 0 does not stop CheckPen from making a pen.
  const TCase cases[] = {
      {u"", 0xFF000000, 0},
      {u"fill=\"none\" stroke=\"#0000ff\"", 0, 0xFF0000FF},
      {u"fill=\"#ff0000\" fill-opacity=\".5\" opacity=\".5\"", 0x40FF0000, 0},
      {u"stroke=\"#0000ff\" stroke-opacity=\"0\"", 0xFF000000, 0},
      {u"stroke=\"#0000ff\" stroke-opacity=\".5\" opacity=\".5\"", 0x80000000, 0x400000FF},
      {u"fill=\"transparent\" stroke=\"#0000ff\" stroke-width=\"0\"", 0, 0xFF0000FF},
  };
  for (const TCase& c : cases) {
    TSvgPage page;
    page.Load(u"<svg><path id=p " + String(c.Attributes) + u"/></svg>");
    auto& path = page.Element<TSVGBaseElement>(u"p");
    // Both start out empty and stay so when there is nothing to paint with, which the table writes
    // as 0.
    std::unique_ptr<THtBrush> brush;
    std::unique_ptr<THtPen> pen;
    path.CheckBrush(brush);
    path.CheckPen(pen);
    EXPECT_EQ(brush ? brush->Color() : 0u, c.Brush) << Utf8(c.Attributes);
    EXPECT_EQ(pen ? pen->Color() : 0u, c.Pen) << Utf8(c.Attributes);
    EXPECT_EQ(path.HasFill(), c.Brush != 0) << Utf8(c.Attributes);
  }
}

TEST(SvgBase, PensTakeWidthDashesAndNewColours) {
  TSvgPage page;
  page.Load(
      u"<svg><path id=p stroke=\"#0000ff\" stroke-width=\"3\" stroke-dasharray=\"4,2\" "
      u"style=\"stroke-dashoffset:2.7px\"/><path id=none stroke-width=\"0\" stroke=\"red\"/></svg>");
  auto& path = page.Element<TSVGBaseElement>(u"p");
  std::unique_ptr<THtPen> pen;
  path.CheckPen(pen);
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->Width(), 3);
  // The offset reaches the pen in whole pixels, with 2.7 cut down to 2.
  EXPECT_EQ(pen->DashOffset(), 2);
  EXPECT_TRUE(path.HasStroke());
  // A stroke with a colour but no width does not count as one.
  EXPECT_FALSE(page.Element<TSVGBaseElement>(u"none").HasStroke());
  // A kept pen is recoloured, also to nothing.
  path.SetAttribute(u"stroke", u"none");
  page.Doc->CalcSize(400, 0);
  path.CheckPen(pen);
  ASSERT_TRUE(pen);
  // A pen that exists is therefore no proof of a stroke; its colour or HasStroke has to be asked.
  EXPECT_EQ(pen->Color(), 0u);
  EXPECT_FALSE(path.HasStroke());
}

// ---- Geometry and pixels.

// User units land at the content origin plus (p - viewBox origin) times the ratio.
TEST(SvgPixels, AForeignObjectUnderAViewBoxScale) {
  TSvgPage page;
  page.Load(
      u"<div style=\"height:20px\"></div><svg id=s width=\"200\" height=\"100\" viewBox=\"10 0 100 50\" "
      u"style=\"display:block;margin-left:30px\"><foreignObject id=f x=\"20\" y=\"5\" width=\"20\" "
      u"height=\"10\">" +
      String(kGreenBox) + u"</foreignObject></svg>");
  page.Paint();
  // x: 30 + (20 - 10) * 2 = 50 to 90; y: 20 + 5 * 2 = 30 to 50.
  page.ExpectGreenBox(50, 30, 90, 50);

  // The document point of a drawn pixel maps back to the user units it was drawn from.
  rtl::TPointF P{70, 40};
  // Changes the point in place and undoes the drawing: (70 - 30) / 2 + 10 = 30 and (40 - 20) / 2 +
  // 0 = 10.
  page.Element(u"s").TranslatePointtoChildren(P);
  EXPECT_FLOAT_EQ(P.X, 30);
  EXPECT_FLOAT_EQ(P.Y, 10);
  rtl::TRectF R{20, 5, 40, 15};
  // The other direction: the foreignObject's rectangle in user units becomes the box on the page
  // that was checked above.
  page.Element<TSVGElement>(u"s").TranslatetoCanvas(R);
  EXPECT_FLOAT_EQ(R.Left, 50);
  EXPECT_FLOAT_EQ(R.Top, 30);
  EXPECT_FLOAT_EQ(R.Right, 90);
  EXPECT_FLOAT_EQ(R.Bottom, 50);
}

TEST(SvgPixels, ANestedRootDrawsAtItsOwnXAndY) {
  TSvgPage page;
  // Both roots scale by two, 200 / 100 outside and 40 / 20 inside, so one inner unit covers four
  // pixels and the box of 10 units is 40 pixels wide.
  page.Load(
      u"<svg width=\"200\" height=\"200\" viewBox=\"0 0 100 100\" style=\"display:block\"><g>"
      u"<svg id=n x=\"20\" y=\"30\" width=\"40\" height=\"40\" viewBox=\"0 0 20 20\">"
      u"<foreignObject x=\"5\" y=\"5\" width=\"10\" height=\"10\">" +
      String(kGreenBox) + u"</foreignObject></svg></g></svg>");
  page.Paint();
  // The root counts as nested although a group lies between it and the outer root.
  EXPECT_TRUE(page.Element<TSVGElement>(u"n").Nested);
  // Outer user (20 + 5 * 2, 30 + 5 * 2) = (30, 40) to (50, 60), times 2.
  page.ExpectGreenBox(60, 80, 100, 120);
}

TEST(SvgPixels, GroupsTransformAndHideTheirChildren) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"100\" height=\"100\" style=\"display:block\">"
      u"<g transform=\"translate(50,10)\"><foreignObject width=\"10\" height=\"10\">" +
      String(kGreenBox) +
      u"</foreignObject></g><g visibility=\"hidden\" style=\"visibility:hidden\">"
      u"<foreignObject y=\"60\" width=\"10\" height=\"10\">" +
      String(kGreenBox) + u"</foreignObject></g></svg>");
  page.Paint();
  page.ExpectGreenBox(50, 10, 60, 20);
  // Here the first box would lie if the group's translation were ignored.
  EXPECT_FALSE(page.Green(5, 5));
  // The hidden group's box would cover 60 to 70 down the page, so this pixel would show it.
  EXPECT_FALSE(page.Green(5, 65));
}

TEST(SvgPixels, AUseDrawsItsTargetMovedByXAndY) {
  TSvgPage page;
  // The first use names p and moves it. The second has a file name before the '#', and must not
  // fall back on the p of this document. The third names an id that no element has.
  page.Load(
      u"<svg id=s width=\"100\" height=\"100\" style=\"display:block\"><g id=p><foreignObject "
      u"width=\"10\" height=\"10\">" +
      String(kGreenBox) +
      u"</foreignObject></g><use xlink:href=\"#p\" x=\"50\" y=\"20\" /><use xlink:href=\"other.svg#p\" "
      u"y=\"60\" /><use xlink:href=\"#nothing\" x=\"80\" /></svg>");
  page.Paint();
  // The group is still drawn at its own place, since a use adds a copy and does not move its
  // target.
  EXPECT_TRUE(page.Green(5, 5));
  page.ExpectGreenBox(50, 20, 60, 30);
  EXPECT_FALSE(page.Green(5, 65)) << "an external reference names nothing";
  EXPECT_FALSE(page.Green(85, 5));
}

TEST(SvgPixels, ClipPaths) {
  TSvgPage page;
  // A clip path reference that names nothing clips nothing; one whose path has no geometry clips
  // everything away.
  page.Load(
      u"<svg width=\"100\" height=\"100\" style=\"display:block\"><clippath id=c><path id=cp /></clippath>"
      u"<g id=missing clip-path=\"url(#gone)\"><foreignObject width=\"10\" height=\"10\">" +
      String(kGreenBox) +
      u"</foreignObject></g><g id=empty clip-path=\"url(#c)\"><foreignObject x=\"50\" "
      u"width=\"10\" height=\"10\">" +
      String(kGreenBox) + u"</foreignObject></g></svg>");
  page.Paint();
  EXPECT_TRUE(page.Green(5, 5));
  EXPECT_FALSE(page.Green(55, 5));
  auto& clipped = page.Element<TSVGBaseElement>(u"empty");
  // The lookup gives the path inside the clippath element and not the clippath itself.
  EXPECT_EQ(clipped.ClipPathElement(), &page.Element(u"cp"));
  EXPECT_EQ(page.Element<TSVGBaseElement>(u"missing").ClipPathElement(), nullptr);

  // Deleted after a paint, the clip path is looked up again: the group now clips nothing.
  page.Element(u"c").SetOuterHTML(u"");
  page.Doc->CalcSize(400, 0);
  // The path went away together with the clippath around it, so a pointer kept from the first
  // paint would now dangle.
  EXPECT_EQ(clipped.ClipPathElement(), nullptr);
  page.Paint();
  EXPECT_TRUE(page.Green(55, 5));
}

TEST(SvgPixels, HitsGoThroughGroupsToTheirChildren) {
  TSvgPage page;
  page.Load(
      u"<svg id=s width=\"100\" height=\"100\" viewBox=\"0 0 50 50\" style=\"display:block;margin:8px\">"
      u"<g id=g><foreignObject id=f x=\"10\" y=\"10\" width=\"20\" height=\"20\"><div id=box "
      u"style=\"height:100%\"></div></foreignObject></g></svg>");
  page.Paint();
  // In user units, as the root hands points to its children.
  auto& group = page.Element(u"g");
  // The group has no shape of its own: a point hits it when it hits a child, here the
  // foreignObject from 10 to 30 on both axes.
  EXPECT_TRUE(group.HitTest(15, 15, false, false));
  EXPECT_FALSE(group.HitTest(5, 5, false, false));
  EXPECT_FALSE(group.HitTest(15, 15, false, true));
  // On the page: user (10, 10) to (30, 30) lies at 8 + 2 x user.
  EXPECT_EQ(page.Doc->GetElementAt(30, 30, u"div", u""), &page.Element(u"box"));
  // The box covers 28 to 68 on the page, so 30 and 66 lie inside it and 24 and 72 outside.
  EXPECT_EQ(page.Doc->GetElementAt(66, 66, u"div", u""), &page.Element(u"box"));
  EXPECT_EQ(page.Doc->GetElementAt(24, 24, u"div", u""), nullptr);
  EXPECT_EQ(page.Doc->GetElementAt(72, 40, u"div", u""), nullptr);
}

// ---- SVG image files.

rtl::TBytes FileBytes(const std::filesystem::path& Path) {
  // Opened as binary so that no byte is translated. A file that cannot be opened gives empty bytes
  // and not an error.
  std::ifstream in(Path, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(in), {});
}

// librsvg's size of the file: the width and height of the PNG rsvg-convert writes.
std::pair<int, int> LibrsvgSize(const std::filesystem::path& Svg) {
  // The process id in the name keeps test runs at the same time from writing over each other's
  // picture.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() /
      ("vexo-svg-" + std::to_string(::getpid()) + "-" + Svg.stem().string() + ".png");
  const std::string command = "rsvg-convert -o '" + png.string() + "' '" + Svg.string() + "'";
  // No image has a side of -1, so a failed conversion shows up as a mismatch in the comparison.
  if (std::system(command.c_str()) != 0) return {-1, -1};
  const rtl::TBytes header = FileBytes(png);
  std::filesystem::remove(png);
  if (header.size() < 24) return {-1, -1};
  // Reads four bytes with the highest first, the order PNG uses for its numbers. The width stands
  // at byte 16 and the height at byte 20, after the signature and the start of the header chunk,
  // so 24 bytes are enough.
  const auto side = [&header](size_t At) {
    return header[At] << 24 | header[At + 1] << 16 | header[At + 2] << 8 | header[At + 3];
  };
  return {side(16), side(20)};
}

// Files drawn as images take the root's size from width, height and viewBox as librsvg does.
TEST(SvgImages, FilesTakeTheRootsSize) {
  struct TCase {
    const char* File;
    int Width, Height;
  };
  const TCase cases[] = {{"width_and_view_box.svg", 200, 100},
                         {"height_and_view_box.svg", 180, 90},
                         {"view_box_only.svg", 120, 30},
                         {"width_and_height.svg", 64, 48}};
  // The comparison with librsvg is made only where rsvg-convert is installed; the sizes in the
  // table are checked either way.
  const bool librsvg = std::system("command -v rsvg-convert > /dev/null") == 0;
  for (const TCase& c : cases) {
    const std::filesystem::path file =
        std::filesystem::path(vexo::tests::FixturesDir()) / "view" / "svg" / c.File;
    // Starts without any data; HtDrawSvgImage gives the image its size and its picture.
    const rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes());
    HtDrawSvgImage(*image, FileBytes(file));
    EXPECT_EQ(image->Width, c.Width) << c.File;
    EXPECT_EQ(image->Height, c.Height) << c.File;
    if (librsvg) {
      EXPECT_EQ(LibrsvgSize(file), std::make_pair(image->Width, image->Height)) << c.File;
    }
  }
}

// ---- Hostile trees: each paints and ends.

TEST(SvgHostile, UseCyclesDrawNothingOfThemselves) {
  TSvgPage page;
  // Three kinds of cycle: a use that names itself, a use inside the group it names, and two uses
  // that name each other.
  page.Load(
      u"<svg width=\"100\" height=\"100\"><use id=u xlink:href=\"#u\" /><g id=g><use xlink:href=\"#g\" "
      u"/></g><use id=a xlink:href=\"#b\" /><use id=b xlink:href=\"#a\" /></svg>");
  page.Paint();
  // There is nothing to compare: the test passes when Paint comes back and does not follow a cycle
  // for ever.
  SUCCEED();
}

TEST(SvgHostile, AChainOfUsesStopsAtTheBudget) {
  String body = u"<svg id=s width=\"100\" height=\"100\"><g id=l0></g>";
  // Each level holds ten uses of the level below, so the last one alone stands for 10^10 draws of
  // l0. The text grows by ten tags a level while the work grows tenfold.
  for (int level = 1; level <= 10; ++level) {
    body += u"<g id=l" + rtl::IntToStr(level) + u">";
    for (int copy = 0; copy < 10; ++copy)
      body += u"<use xlink:href=\"#l" + rtl::IntToStr(level - 1) + u"\" />";
    body += u"</g>";
  }
  TSvgPage page;
  page.Load(body + u"</svg>");
  page.Paint();
  // The paint has used up the root's budget, so one more draw is refused.
  EXPECT_FALSE(page.Element<TSVGElement>(u"s").TakeUseDraw());
  // The next paint has a budget of its own.
  page.Paint();
  // The same tree uses the whole budget up again, so the second paint ends like the first.
  EXPECT_FALSE(page.Element<TSVGElement>(u"s").TakeUseDraw());
}

TEST(SvgHostile, DeeplyNestedGroups) {
  String open, close;
  // The opening and closing tags are collected apart, so that the foreignObject can be put at the
  // bottom of 5000 groups.
  for (int i = 0; i < 5000; ++i) {
    open += u"<g>";
    close += u"</g>";
  }
  TSvgPage page;
  page.Load(u"<svg width=\"100\" height=\"100\">" + open + u"<foreignObject width=\"10\" height=\"10\">" +
            String(kGreenBox) + u"</foreignObject>" + close + u"</svg>");
  page.Paint();
  // No group moves the box, so it would cover this pixel if drawing got down to it.
  EXPECT_FALSE(page.Green(5, 5)) << "beyond the depth limit nothing is drawn";
}

}  // namespace
}  // namespace vexo::tests
