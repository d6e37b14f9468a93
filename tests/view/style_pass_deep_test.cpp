// The style pass over trees of any depth and width: no native frame per level, and work in
// proportion to the number of elements (the child positions are found once per parent).
#include <gtest/gtest.h>

#include "element_fixture.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

constexpr int32_t kHuge = 100000;
constexpr uint32_t kDeepRed = 0xFFFF0000;

TEST(StylePassDeep, AHundredThousandLevelsStyle) {
  THtDocument doc;
  doc.Styles->Parse(u"div{color:#ff0000} div div{margin-top:1px} span{display:block}");
  TElement* leaf = &doc;
  for (int32_t i = 0; i < kHuge; ++i) {
    leaf = leaf->AddChild(&TElement::StaticClass());
    leaf->SetTag(i % 2 ? u"div" : u"span");
  }
  leaf->AddChild(&TTextElement::StaticClass())->SetContent(u"deep");
  doc.RecalcStyles();
  EXPECT_TRUE(leaf->GetStyleCalculated());
  EXPECT_EQ(leaf->BaseStyle()->fTextColor, kDeepRed);
  EXPECT_EQ(leaf->BaseStyle()->Margin[0].GetPixels(), 1);
  EXPECT_TRUE(leaf->Visible());
  EXPECT_TRUE(leaf->CurrentPC().Contains(pcOnlyChild));
  leaf->Parent()->StyleChanged();
  doc.CalcStyle(doc.Styles.get());
  EXPECT_TRUE(leaf->GetStyleCalculated());
}

TEST(StylePassDeep, AHundredThousandSiblingsUnderFirstOfType) {
  THtDocument doc;
  doc.Styles->Parse(u"p:first-of-type{color:#ff0000} p:last-child{margin-top:2px}");
  for (int32_t i = 0; i < kHuge; ++i)
    doc.AddChild(&TElement::StaticClass())->SetTag(i == 0 ? u"b" : u"p");
  doc.RecalcStyles();
  EXPECT_NE(doc.E_(0)->BaseStyle()->fTextColor, kDeepRed) << "a b";
  EXPECT_EQ(doc.E_(1)->BaseStyle()->fTextColor, kDeepRed);
  EXPECT_NE(doc.E_(2)->BaseStyle()->fTextColor, kDeepRed);
  EXPECT_EQ(doc.E_(kHuge - 1)->BaseStyle()->Margin[0].GetPixels(), 2);
  EXPECT_TRUE(doc.E_(0)->CurrentPC().Contains(pcFirstChild));
  EXPECT_FALSE(doc.E_(kHuge / 2)->CurrentPC().Contains(pcFirstChild));
}

}  // namespace
}  // namespace vexo::tests
