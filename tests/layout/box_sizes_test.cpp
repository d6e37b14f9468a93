// Inner widths after box building, against hand values that agree with headless Chromium's
// getBoundingClientRect().width where the rule follows CSS.
#include <gtest/gtest.h>

#include <string>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "layout_document.h"
#include "style/node/box_values.h"
#include "vexo/core/base/text_files.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/layout_limits.h"

namespace vexo::tests {
namespace {

struct SizeCase {
  const char* Name;
  const char16_t* Html;  // the element measured has id t
  float InnerWidth;
  float BoxWidth;  // OuterRect's width
};

class BoxSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BoxSizes, InnerAndOuterWidth) {
  const SizeCase& c = GetParam();
  auto doc = ParseAndStyle(String(u"<body style='margin:0'>") + c.Html, 800);
  BuildBoxes(*doc);
  TElement* t = doc->GetElementbyId(u"t");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->InnerWidth, c.InnerWidth);
  EXPECT_FLOAT_EQ(t->CalcWidth(), c.BoxWidth);
}

const SizeCase kSizeCases[] = {
    {"BorderBox", u"<div id=t style='box-sizing:border-box;width:100px;padding:10px;border:1px solid'></div>",
     78, 100},
    {"PercentWithPadding",
     u"<div style='width:400px'><div id=t style='width:50%;padding:0 10px'></div></div>", 200, 220},
    {"MinBeatsMax", u"<div id=t style='width:50px;min-width:80px;max-width:60px'></div>", 80, 80},
    {"MaxWidthWithPadding", u"<div id=t style='max-width:150px;padding:5px'></div>", 150, 160},
    {"AutoFillsContainer",
     u"<div style='width:300px'><div id=t style='margin:0 7px;padding:10px'></div></div>", 266, 300},
    {"InlineBlockShrinks",
     u"<div id=t style='display:inline-block;padding:0 4px'><span "
     u"style='display:inline-block;width:120px'></span>"
     u"<span style='display:inline-block;width:30px'></span></div>",
     150, 158},
    // A padding box fits its margin box into the container: 300 - 2 * (7 + 5 + 10).
    {"PaddingBoxFits",
     u"<div style='width:300px'><div id=t style='box-sizing:padding-box;padding:10px;border:5px solid;"
     u"margin:0 7px'></div></div>",
     256, 300},
    {"BorderBoxPaddingWiderThanWidth",
     u"<div id=t style='box-sizing:border-box;width:10px;padding:0 20px'></div>", 0, 40},
    {"MarginsWiderThanContainer", u"<div style='width:20px'><div id=t style='margin:0 30px'></div></div>", 0,
     60},
    {"AbsoluteLeftRight",
     u"<div style='position:relative;width:300px'><div id=t style='position:absolute;left:10px;right:20px'>"
     u"</div></div>",
     270, 270},
    // Between the offsets the margins, borders and paddings (20) stand too.
    {"AbsoluteLeftRightWithExtras",
     u"<div style='position:relative;width:300px'><div id=t style='position:absolute;left:10px;right:20px;"
     u"padding:0 5px;border:2px solid;margin:0 3px'></div></div>",
     250, 270},
};

INSTANTIATE_TEST_SUITE_P(Widths, BoxSizes, ::testing::ValuesIn(kSizeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Between top and bottom in a definite containing block stand the element's own extras too, as
// between left and right: CSS gives 200 - 10 - 20 - 2 * (5 + 2 + 3) = 150.
TEST(BoxHeights, AnAbsoluteElementBetweenTwoOffsetsKeepsItsExtrasInside) {
  const struct {
    const char16_t* Style;
    float InnerHeight, BoxHeight;
  } cases[] = {
      {u"", 170, 170},
      {u"padding:5px 0;border:2px solid;margin:3px 0", 150, 170},
      {u"box-sizing:border-box;padding:5px 0;margin:3px 0", 154, 170},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    auto doc = ParseAndStyle(String(u"<body style='margin:0'><div style='position:relative;height:200px'>"
                                    u"<div id=t style='position:absolute;top:10px;bottom:20px;") +
                                 c.Style + u"'></div></div>",
                             800);
    BuildBoxes(*doc);
    TElement* t = doc->GetElementbyId(u"t");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->InnerHeight, c.InnerHeight);
    EXPECT_FLOAT_EQ(t->CalcHeight(), c.BoxHeight);
  }
}

// A percentage height under a body of no height of its own is one of the page, as Chromium gives it
// without a doctype: the block stands 150 pixels high in a 300-pixel page, the next one below it.
TEST(BoxHeights, APercentageOfABodyWithoutHeightIsOneOfThePage) {
  auto doc = ParseAndStyle(
      u"<body style='margin:0'><div id=t style='height:50%'>x</div><div id=next "
      u"style='height:20px'></div>",
      400);
  doc->CalcSize(400, 300);
  EXPECT_FLOAT_EQ(doc->GetElementbyId(u"t")->InnerHeight, 150);
  EXPECT_FLOAT_EQ(DocRect(*doc->GetElementbyId(u"next")).Top, 150);
}

// An absolutely positioned box measures its percentages and the room between its offsets from its
// containing block's padding box (340 x 220 here); a box in the flow from the content box.
TEST(BoxSizes, AnAbsoluteBoxMeasuresFromThePaddingBox) {
  const struct {
    const char16_t* Style;
    float InnerWidth, InnerHeight;
  } cases[] = {
      {u"position:absolute;width:100%;height:50%", 340, 110},
      {u"position:absolute;left:0;right:0;top:0;bottom:0", 340, 220},
      {u"position:absolute;left:10px;right:30px;top:5px;bottom:15px;padding:1px", 298, 198},
      {u"width:100%;height:50%", 300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    auto doc = ParseAndStyle(String(u"<body style='margin:0'><div style='position:relative;width:300px;"
                                    u"height:200px;padding:10px 20px'><div id=t style='") +
                                 c.Style + u"'></div></div>",
                             800);
    LayOut(*doc, 800);
    const TElement* t = doc->GetElementbyId(u"t");
    EXPECT_FLOAT_EQ(t->InnerWidth, c.InnerWidth);
    EXPECT_FLOAT_EQ(t->InnerHeight, c.InnerHeight);
  }
}

// The root's percentage heights are of the 300-pixel viewport, whatever the root's own margins and
// border take from it, as Chromium gives them.
TEST(BoxHeights, TheRootsPercentagesAreOfTheViewport) {
  const struct {
    const char16_t* RootStyle;
    float BorderBoxHeight;
  } cases[] = {
      {u"height:50%", 150 + 20},
      {u"height:10px;min-height:50%", 150 + 20},
      {u"height:250px;max-height:50%", 150 + 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.RootStyle));
    auto doc = ParseAndStyle(String(u"<!DOCTYPE html><html style='margin:50px;border:10px solid;") +
                                 c.RootStyle + u"'><body style='margin:0'>x",
                             400);
    doc->CalcSize(400, 300);
    EXPECT_FLOAT_EQ(DocRect(*doc).Bottom - DocRect(*doc).Top, c.BorderBoxHeight);
  }
}

// The border boxes of layout/box_widths.html (the table's cases that follow CSS, each element named
// by its case) as headless Chromium made them: tools/chromium_rects.sh PAGE 800 wrote the reference.
TEST(BoxSizesChromium, BorderBoxWidthsAgree) {
  const String page = FileToStr(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/layout/box_widths.html"));
  auto doc = ParseAndStyle(page, 800);
  LayOut(*doc, 800);
  const std::vector<TChromiumRow> rows = ReadChromiumRows("layout/box_widths.json");
  ASSERT_FALSE(rows.empty());
  for (const TChromiumRow& row : rows) {
    TElement* e = doc->GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr) << row.Id;
    const TElementStyle& style = *e->Style();
    const float margins = style.Margin[bsLeft].GetPixels() + style.Margin[bsRight].GetPixels();
    EXPECT_FLOAT_EQ(e->CalcWidth() - margins, row.Box[2]) << row.Id;
  }
}

// CalcInnerWidth's automatic widths with the content widths known, as the layout step has them:
// Min and Max stand for the element's MinContentWidth and MaxContentWidth, the container is 300
// wide, definite or not as its own style makes it.
struct AutoWidthCase {
  const char* Name;
  const char16_t* Container;  // the style of the container c
  const char16_t* Style;      // the style of the element t
  bool DefiniteContainer;
  float Min;
  float Max;
  float InnerWidth;
  bool Determined;
};

class AutoWidths : public ::testing::TestWithParam<AutoWidthCase> {};

TEST_P(AutoWidths, InnerWidth) {
  const AutoWidthCase& c = GetParam();
  auto doc = ParseAndStyle(String(u"<body style='margin:0'><div id=c style='") + c.Container +
                               u"'><div id=t style='" + c.Style + u"'>x</div></div>",
                           800);
  BuildBoxes(*doc);
  TElement& container = *doc->GetElementbyId(u"c");
  TElement& t = *doc->GetElementbyId(u"t");
  ASSERT_EQ(t.Container, &container);
  ASSERT_EQ(container.SizeFlags.Contains(sfDefiniteWidth), c.DefiniteContainer);
  container.InnerWidth = 300;
  t.MinContentWidth = c.Min;
  t.MaxContentWidth = c.Max;
  EXPECT_EQ(t.CalcInnerWidth(t.InnerDeltaX() + t.OuterDeltaX()), c.Determined);
  EXPECT_FLOAT_EQ(t.InnerWidth, c.InnerWidth);
}

constexpr const char16_t* kDefinite = u"width:300px;position:relative";
constexpr const char16_t* kIndefinite = u"float:left;position:relative";

const AutoWidthCase kAutoWidthCases[] = {
    {"RoomBetweenMinAndMax", kDefinite, u"display:inline-block", true, 50, 400, 300, false},
    {"MaxBelowRoom", kIndefinite, u"display:inline-block", false, 50, 200, 200, false},
    {"MinAboveRoom", kDefinite, u"float:left", true, 350, 400, 350, false},
    // With the minimum above the maximum the two clamp orders part: a definite container's room
    // may squeeze the maximum, the minimum still wins; an indefinite one keeps the maximum.
    {"MinOverMaxDefinite", kDefinite, u"display:inline-block", true, 250, 100, 250, false},
    {"MinOverMaxIndefinite", kIndefinite, u"display:inline-block", false, 250, 100, 100, false},
    // Positioned by one offset, the element starts that far in: 300 - 10 - margins.
    {"AbsoluteLeftAlone", kDefinite, u"position:absolute;left:10px", true, 0, 1000, 290, false},
    {"AbsoluteRightAlone", kDefinite, u"position:absolute;right:10px;margin:0 5px", true, 0, 1000, 280,
     false},
    {"AbsoluteLeftAloneFits", kDefinite, u"position:absolute;left:10px", true, 0, 120, 120, false},
    {"AbsoluteLeftRight", kDefinite, u"position:absolute;left:10px;right:20px", true, 0, 1000, 270, true},
    {"AbsoluteLeftRightIndefinite", kIndefinite, u"position:absolute;left:10px;right:20px", false, 0, 1000,
     290, false},
};

INSTANTIATE_TEST_SUITE_P(ShrinkToFit, AutoWidths, ::testing::ValuesIn(kAutoWidthCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A running element of a paged document takes the page's width, less its offsets and extras.
TEST(RunningWidth, ABlockTakesThePageWidthLessItsOffsets) {
  auto doc = ParseAndStyle(
      u"<body style='margin:0'><div style='width:300px'><div id=t "
      u"style='position:running(head);left:10px;right:20px;margin:0 5px'>x</div></div>",
      800);
  doc->Paged = true;
  doc->PageWidthPixels = 500;
  TElement& t = *doc->GetElementbyId(u"t");
  t.StyleChanged();
  doc->CalcStyle(doc->Styles.get());
  ASSERT_EQ(t.Style()->Display(), dsBlock);
  BuildBoxes(*doc);
  EXPECT_FLOAT_EQ(t.InnerWidth, 500 - 10 - 10 - 20);
}

}  // namespace
}  // namespace vexo::tests
