// The styled node's class: its published properties in the rtl reflection registry, and the
// look-up of styled nodes among plain ones.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "published_member.h"
#include "styled_test_node.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

TEST(StyledNodeRegistration, PublishedPropertiesReadThroughTheSlots) {
  // Registered by vexocore's initialization; a descendant finds its nearest described ancestor.
  const rtl::TTypeInfo* info = rtl::FindClassInfo(&TTestStyledNode::StaticClass());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info, rtl::TypeInfoOf<TStyledHTMLNode>());
  EXPECT_EQ(info->Name(), u"TStyledHTMLNode");

  TTestStyledNode node;
  node.OuterRect = {12.5f, -3, 40, 50};
  node.CreateStyle();
  for (const char16_t* name : {u"RealLeft", u"SurfaceLeft"}) {
    const rtl::TMemberInfo* member = Member(*info, name);
    ASSERT_NE(member, nullptr) << rtl::UTF8Encode(name);
    EXPECT_EQ(member->Visibility(), rtl::mvPublished);
    EXPECT_TRUE(member->IsReadOnly());
    EXPECT_EQ(member->GetValue(&node).AsExtended(), 12.5L);
  }
  for (const char16_t* name : {u"RealTop", u"SurfaceTop"})
    EXPECT_EQ(Member(*info, name)->GetValue(&node).AsExtended(), -3.0L) << rtl::UTF8Encode(name);
  // Page coordinates: the inner box (no edges here) plus the node's real offset, whole pixels.
  EXPECT_EQ(Member(*info, u"PageX")->GetValue(&node).AsOrdinal(), 25);
  EXPECT_EQ(Member(*info, u"PageY")->GetValue(&node).AsOrdinal(), -6);
  EXPECT_EQ(Member(*info, u"BaseStyle")->GetValue(&node).AsObject(), node.BaseStyle());
  EXPECT_EQ(Member(*info, u"FloatMap")->GetValue(&node).AsObject(), nullptr);
  EXPECT_EQ(Member(*info, u"FloatMap")->GetValue(&node).AsObject(), &node.GetFloatMap());
}

// A styled node class that declares no metaclass of its own.
class TUndeclaredStyledNode : public TTestStyledNode {};

TEST(StyledNodeRegistration, StyledNodesAreFoundAsRunTimeTypesFindThem) {
  THtmlNode plain;
  TTestStyledNode derived;
  TUndeclaredStyledNode undeclared;
  for (THtNode* node : std::initializer_list<THtNode*>{nullptr, &plain, &derived, &undeclared}) {
    EXPECT_EQ(AsStyledNode(node), dynamic_cast<TStyledHTMLNode*>(node));
    EXPECT_EQ(AsStyledNode(static_cast<const THtNode*>(node)), dynamic_cast<const TStyledHTMLNode*>(node));
  }
}

}  // namespace
}  // namespace vexo::tests
