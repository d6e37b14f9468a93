// Copying a panel's selection or whole page to the clipboard as HTML and text.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "vexo/core/io/clipboard.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

using PanelClipboardTest = PanelTest;

// The markup between the fragment markers of an "HTML Format" block.
String Fragment(const String& Block) {
  const String start = u"<!--StartFragment-->";
  const size_t from = Block.find(start);
  const size_t to = Block.find(u"<!--EndFragment-->");
  if (from == String::npos || to == String::npos) return u"<no markers>";
  return rtl::Trim(Block.substr(from + start.size(), to - from - start.size()));
}

TEST_F(PanelClipboardTest, TheSelectionOrThePageGoAsHtmlAndText) {
  THtPanel& panel = MakePanel(300, 100, hsbNone, u"<p>one <b>two</b></p>");
  panel.SetEnableSelection(true);
  THtDocument& doc = *panel.Doc();
  THtClipboard::SetHTML(u"", u"before");
  panel.CopySelectiontoClipboard();
  EXPECT_EQ(THtClipboard::GetText(), u"before") << "an empty selection copies nothing";

  // From the start of "one " to the end of "two".
  int32_t position = 1;
  TElement* one = doc.FindText(u"one", position, &doc, true, false);
  position = 1;
  TElement* two = doc.FindText(u"two", position, &doc, true, false);
  ASSERT_TRUE(one && two);
  doc.Selection->SetStartElement(one);
  doc.Selection->SetEndElement(two);
  doc.Selection->StartPos = 1;
  doc.Selection->EndPos = 4;
  const String selectedHtml = doc.GetSelectedHTML();
  ASSERT_NE(selectedHtml.find(u"<b>two</b>"), String::npos);
  panel.CopySelectiontoClipboard();
  EXPECT_EQ(Fragment(THtClipboard::GetHTML()), rtl::Trim(selectedHtml));
  EXPECT_EQ(THtClipboard::GetText(), u"one two");

  doc.Selection->Clear();
  panel.CopytoClipboard();
  EXPECT_EQ(Fragment(THtClipboard::GetHTML()), rtl::Trim(doc.GetOuterHTML()));
  EXPECT_EQ(THtClipboard::GetText(), u"one two");
}

}  // namespace
}  // namespace vexo::tests
