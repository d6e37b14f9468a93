// Text areas shown by a headless host control: the memo each gets, sized by "cols" and "rows",
// scrolled by the style, holding the element's text, and the values and events that pass through it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "decoration_fixture.h"
#include "input_page.h"
#include "logging_canvas.h"
#include "recording_adapter.h"
#include "vexo/vcl/headless.h"
#include "vexo/vcl/memo.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/text_area_element.h"

namespace vexo::tests {
namespace {

TTextAreaElement& Area(TInputPage& Page, const String& Id) {
  return dynamic_cast<TTextAreaElement&>(Page.ById(Id));
}

TEST(TextAreaElement, AMemoSizedByColsAndRowsWithTheElementsText) {
  TInputPage page(
      u"<textarea id=t cols=20 rows=3 style='font-size:10px'>Fish &amp; Chips</textarea>"
      u"<textarea id=h cols=0 rows=x border=0 style='overflow-y:hidden'></textarea>");
  vcl::TMemo& memo = *Area(page, u"t").Control();
  EXPECT_EQ(memo.Parent(), page.Doc().Control());
  EXPECT_EQ(memo.Owner(), page.Doc().Control());
  EXPECT_EQ(memo.Width(), 100);  // half the font size a column
  EXPECT_EQ(memo.Height(), 30);
  EXPECT_EQ(memo.Text(), u"Fish & Chips");
  EXPECT_EQ(memo.ScrollBars(), vcl::ssVertical);
  EXPECT_EQ(memo.BorderStyle(), vcl::bsSingle);
  EXPECT_TRUE(memo.Visible());
  float width = 0, height = 0;
  bool proportional = true;
  EXPECT_TRUE(Area(page, u"t").HasIntrinsicSize(width, height, proportional));
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 32);
  EXPECT_FALSE(proportional);

  // Counts that are no positive integers leave the memo's own size.
  vcl::TMemo& hidden = *Area(page, u"h").Control();
  EXPECT_EQ(hidden.ScrollBars(), vcl::ssNone);
  EXPECT_EQ(hidden.BorderStyle(), vcl::bsNone);
  EXPECT_EQ(hidden.Height(), vcl::TMemo(nullptr).Height());
}

// Without a host window there is no memo; the box still takes the size the attributes ask for.
TEST(TextAreaElement, WithoutAMemoSizedByColsAndRows) {
  rtl::TObject target;
  TDecorationDocument doc(
      u"<textarea id=t cols=30 rows=4 style='font-size:10px'></textarea>"
      u"<textarea id=d style='font-size:10px'></textarea>",
      drawtest::TLogCanvas::StaticClass(), target, 400, 300);
  doc.Doc->CalcSize(400, 0);
  const auto size = [&](const String& Id) {
    float width = 0, height = 0;
    bool proportional = true;
    dynamic_cast<TTextAreaElement&>(*doc.Doc->GetElementbyId(Id))
        .HasIntrinsicSize(width, height, proportional);
    return std::pair{width, height};
  };
  EXPECT_EQ(size(u"t"), (std::pair{150.0F, 40.0F}));
  EXPECT_EQ(size(u"d"), (std::pair{100.0F, 20.0F}));  // 20 columns, 2 rows
}

// Without a memo the text is drawn line by line, as far as the box reaches.
TEST(TextAreaElement, WithoutAMemoDrawsTheLinesThatFit) {
  TLoggedDecorations doc(u"<textarea id=t rows=2>one\r\ntwo\nthree</textarea>");
  doc.Doc->CalcSize(400, 0);
  doc.Log();
  TElement& area = *doc.Doc->GetElementbyId(u"t");
  // The logging canvas's fonts have no metrics: lines 20 pixels apart, the box 2 rows of 16. The
  // font is the cache's, shared with later documents: its line height is put back after the draw.
  THtFont& font = *area.Style()->GetFont();
  const auto lineHeight = font.LineHeight;
  font.LineHeight = 20;
  area.DrawInnerElements(nullptr, area.Style()->ZIndex);
  font.LineHeight = lineHeight;
  std::string drawn;
  std::istringstream log(doc.Log());
  for (std::string line; std::getline(log, line);)
    if (line.rfind("DrawString ", 0) == 0) drawn += line.substr(11, line.find(' ', 11) - 11) + ";";
  EXPECT_EQ(drawn, "one;two;");
}

TEST(TextAreaElement, ValuesEventsAndVisibilityGoThroughTheMemo) {
  TInputPage page(u"<textarea id=t onchange=c()>a</textarea>");
  TRecordingAdapter adapter;
  page.Doc().SetScriptAdapter(&adapter);
  TTextAreaElement& area = Area(page, u"t");
  vcl::TMemo& memo = *area.Control();
  vcl::headless::EnterText(memo, u"one\r\ntwo");
  EXPECT_EQ(area.Value(), u"one\r\ntwo");
  ASSERT_EQ(adapter.Calls.size(), 1U);
  EXPECT_EQ(adapter.Calls[0].Text, u"change");
  area.SetValue(u"set");
  EXPECT_EQ(memo.Text(), u"set");
  area.SetDisabled(true);
  EXPECT_FALSE(memo.Enabled());
  EXPECT_TRUE(area.Disabled());
  page.ById(u"t").SetAttribute(u"style", u"opacity:0");
  page.Paint();
  EXPECT_FALSE(memo.Visible());
}

}  // namespace
}  // namespace vexo::tests
