// The document's own flow across parses.
#include <gtest/gtest.h>

#include "vexo/view/document/document.h"
#include "vexo/view/layout/flow.h"

namespace vexo::tests {
namespace {

// Parsing starts the document's own flow afresh.
TEST(DocumentFlow, ParseResetsTheDocumentsFlow) {
  THtDocument doc;
  EXPECT_EQ(doc.SelfFlow, nullptr);
  doc.Parse(u"<p>x</p>");
  ASSERT_NE(doc.SelfFlow, nullptr);
  TFlow& flow = *doc.SelfFlow;
  flow.Line = 1;
  flow.MinWidth = 50;
  doc.Parse(u"<p>y</p>");
  EXPECT_EQ(doc.SelfFlow.get(), &flow);
  EXPECT_EQ(flow.Line, 0);
  EXPECT_EQ(flow.LineCount(), 1);
  EXPECT_FLOAT_EQ(flow.MinWidth, 0);
}

}  // namespace
}  // namespace vexo::tests
