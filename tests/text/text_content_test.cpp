// Text content: typed text kept visible with no-break spaces, inner text and HTML, selected text.
#include <gtest/gtest.h>

#include "text_fixture.h"

namespace vexo::tests {
namespace {

// A lone space inside a word pair stays plain, while longer stretches get no-break spaces so that
// collapsing cannot swallow them: two become no-break plus plain. At the text's edge the
// neighbours decide: " a" needs a no-break space when alone, but keeps its plain one amid inline
// text. A typed no-break space between letters turns plain again.
TEST_F(TextTest, TypedSpacesStayVisible) {
  struct {
    const char16_t* typed;
    const char16_t* alone;  // no inline neighbour on either side
    const char16_t* amid;   // inline text on both sides
  } const rows[] = {
      {u"a b", u"a b", u"a b"},
      {u"a  b", u"a\u00A0 b", u"a\u00A0 b"},
      {u"a   b", u"a\u00A0\u00A0 b", u"a\u00A0\u00A0 b"},
      {u"a      b", u"a\u00A0 \u00A0 \u00A0 b", u"a\u00A0 \u00A0 \u00A0 b"},
      {u" a", u"\u00A0a", u" a"},
      {u"a ", u"a\u00A0", u"a "},
      {u"   ", u"\u00A0 \u00A0", u"\u00A0\u00A0 "},
      {u"a\u00A0b", u"a b", u"a b"},
  };
  for (const auto& row : rows) {
    // Built afresh for each row, so no content or flags carry over.
    Build(u"<div id=d>x</div><div id=p><b>x</b><span id=s>y</span><b>z</b></div>");
    TTextElement& alone = Text(u"d");
    alone.SetAndPrepareContent(row.typed);
    EXPECT_EQ(alone.Content(), row.alone) << rtl::UTF8Encode(row.typed);
    TTextElement& amid = Text(u"s");
    amid.SetAndPrepareContent(row.typed);
    EXPECT_EQ(amid.Content(), row.amid) << rtl::UTF8Encode(row.typed);
    // The new content still has to go through layout preparation.
    EXPECT_FALSE(amid.TextFlags.Contains(tfTextPrepared));
  }
  // Under pre nothing collapses, so the text is stored as typed.
  Build(u"<pre id=d>x</pre>");
  Text(u"d").SetAndPrepareContent(u" a  b ");
  EXPECT_EQ(Text(u"d").Content(), u" a  b ");
}

TEST_F(TextTest, InnerTextAndHtml) {
  Build(u"<div id=d>a\nb &lt;c&gt;<br></div><pre id=p>a\nb</pre>");
  TTextElement& text = Text(u"d");
  TTextElement& br = Text(u"d", 1);
  EXPECT_EQ(text.GetInnerText(), u"a b <c>");
  EXPECT_EQ(Text(u"p").GetInnerText(), u"a\nb");
  EXPECT_EQ(br.GetInnerText(), u"\r\n");
  // The raw text is what the blocks show: a collapsed line feed stands for its stretch.
  EXPECT_EQ(text.GetRawInnerText(), u"a\nb <c>");
  // All three calls append to the same buffer, so the expected string is their output in order;
  // the last part comes from the template, which by then replaces the content.
  TFastString html(64);
  text.FastInnerHTML(html);
  br.FastInnerHTML(html);
  text.SetTemplate(u"t&");
  text.FastInnerHTML(html);
  EXPECT_EQ(html.AsString(), u"a\nb &lt;c&gt;<br/>t&amp;");
  EXPECT_EQ(text.GetInnerText(), u"t&");
}

TEST_F(TextTest, SelectedTextReadsDisplayPositions) {
  Build(u"<div id=d style='text-transform:uppercase'>ab&nbsp;c\nd</div>");
  TTextElement& text = Text(u"d");
  EXPECT_EQ(text.SelectedText(), u"");
  // Without this flag the selection is empty, whatever SelStart and SelEnd hold.
  text.TextFlags.Include(tfInSelection);
  text.SelStart = 1;
  // Positions count from 1 and include both ends: a=1, b=2, no-break space=3, c=4, line feed=5,
  // d=6. The plain text shows the transformed letters and blanks as spaces, the HTML the source
  // letters.
  text.SelEnd = 6;
  EXPECT_EQ(text.SelectedText(), u"AB C D");
  EXPECT_EQ(text.SelectedHTMLText(), u"ab\u00A0c\nd");
  text.SelStart = 2;
  text.SelEnd = 4;
  EXPECT_EQ(text.SelectedText(), u"B C");
  EXPECT_EQ(text.SelectedHTMLText(), u"b c");
}

}  // namespace
}  // namespace vexo::tests
