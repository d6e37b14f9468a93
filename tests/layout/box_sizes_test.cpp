// Inner widths after box building, against hand values that agree with headless Chromium's
// getBoundingClientRect().width where the rule follows CSS.
#include <gtest/gtest.h>

#include <string>

#include "layout_document.h"
#include "vexo/view/element/element.h"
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
};

INSTANTIATE_TEST_SUITE_P(Widths, BoxSizes, ::testing::ValuesIn(kSizeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vexo::tests
