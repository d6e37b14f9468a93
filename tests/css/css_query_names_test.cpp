// Type names of queries (scripts build them at run time) go into the process-wide tag table only
// within its caps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"
#include "styled_test_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

TEST(CSSQueryNames, InventedTypeNamesStayWithinTheTagTableCap) {
  const auto root = tests::TTestStyledNode::ParseTree(u"<p><b>x</b></p>");
  const int32_t limit = HtGlobalNameLimit();
  const int32_t cap = HtGlobalTagList->Count() + 100;
  SetHtGlobalNameLimit(cap);
  for (int32_t i = 0; i < 2000; ++i) {
    const String name = u"xquery" + rtl::IntToStr(i);
    EXPECT_EQ(root->GetJQueryList(name + u", p > " + name, false)->GetCount(), 0);
  }
  const String longName(HtMaxInternedNameLength + 1, u'q');
  EXPECT_EQ(root->GetJQueryList(longName, false)->GetCount(), 0);
  EXPECT_EQ(root->GetJQueryList(u"p b", false)->GetCount(), 1);
  EXPECT_LE(HtGlobalTagList->Count(), cap);
  SetHtGlobalNameLimit(limit);
  EXPECT_FALSE(HtGlobalTagList->ContainsKey(longName));
}

}  // namespace
}  // namespace vexo
