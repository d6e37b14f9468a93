// Sizes of elements with a natural size, as images report theirs: inline they are replaced boxes,
// as blocks the intrinsic branch of the block sizes. Values worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "layout_document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/intrinsic_size.h"

namespace vexo::tests {

// An element of a given natural size; replaced content when inline.
class TNaturalSizeElement : public TElement {
  VEXO_CLASS_META(TNaturalSizeElement, TElementClass)

 public:
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override {
    Width = Natural.Width;
    Height = Natural.Height;
    Proportional = Natural.Proportional;
    return true;
  }
  bool IsReplacedElement() override { return true; }

  TIntrinsicSize Natural;
};
VEXO_IMPLEMENT_CLASS_OF(TNaturalSizeElement, TElement, TElementClass)

namespace {

constexpr TIntrinsicSize kWide{100, 50, true};

struct NaturalCase {
  const char* Name;
  TIntrinsicSize Natural;
  const char16_t* Style;
  float ContentZoom;
  float Width;
  float Height;
};

class NaturalSizes : public ::testing::TestWithParam<NaturalCase> {};

TEST_P(NaturalSizes, InnerSize) {
  const NaturalCase& c = GetParam();
  auto doc = ParseAndStyle(u"<body style='margin:0'><div id=c style='width:800px'></div>", 800);
  auto* e = static_cast<TNaturalSizeElement*>(
      doc->GetElementbyId(u"c")->AddChild(&TNaturalSizeElement::StaticClass()));
  e->Natural = c.Natural;
  e->SetSelfStyle(c.Style);
  doc->CalcStyle(doc->Styles.get());
  doc->ContentZoom = c.ContentZoom;
  BuildBoxes(*doc);
  EXPECT_FLOAT_EQ(e->InnerWidth, c.Width);
  EXPECT_FLOAT_EQ(e->InnerHeight, c.Height);
}

const NaturalCase kNaturalCases[] = {
    // Inline, replaced.
    {"WidthSet", kWide, u"width:200px", 1, 200, 100},
    {"WidthSetUnderMaxWidth", kWide, u"width:200px;max-width:150px", 1, 150, 75},
    {"Zoomed", kWide, u"zoom:2", 1, 200, 100},
    {"ZoomedInAZoomedDocument", kWide, u"zoom:2", 1.5f, 300, 150},
    // The width that follows a set height is not limited.
    {"HeightSetWidthUnlimited", kWide, u"height:100px;max-width:150px", 1, 200, 100},
    // Blocks.
    {"BlockWidthSet", kWide, u"display:block;width:200px", 1, 200, 100},
    {"BlockNatural", kWide, u"display:block", 1.5f, 150, 75},
    {"BlockHeightSetWidthLimited", kWide, u"display:block;height:100px;max-width:150px", 1, 150, 100},
    // The maximum first, the height following it; then the minimum, which the height does not follow.
    {"BlockMaxBeforeMin", kWide, u"display:block;max-width:60px;min-width:80px", 1, 80, 30},
    {"BlockMaxHeightPullsWidth", kWide, u"display:block;max-height:25px", 1, 50, 25},
    // A zero side gives no ratio: the open side keeps its natural size.
    {"BlockZeroHeight", {100, 0, true}, u"display:block;height:40px", 1, 100, 40},
    {"BlockZeroWidth", {0, 50, true}, u"display:block;width:200px", 1, 200, 50},
    {"BlockNotProportional", {100, 50, false}, u"display:block;width:200px", 1, 200, 50},
};

INSTANTIATE_TEST_SUITE_P(Natural, NaturalSizes, ::testing::ValuesIn(kNaturalCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vexo::tests
