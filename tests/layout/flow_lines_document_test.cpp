// Lines of parsed paragraphs whose text elements cut their own blocks, in pinned fonts: where the
// lines break, how high they are and where the words go. The breaks and lefts agree with a
// browser given the same font (its advance is 12.0078 px, so within 1 px).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// Runs Run on a thread of its own; when it has not returned within a minute (a line layout that
// loops never does), the test fails and the program ends.
template <class TRun>
void ExpectEnds(TRun Run) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ended = done->get_future();
  std::thread([done, Run] {
    Run();
    done->set_value();
  }).detach();
  if (ended.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    ADD_FAILURE() << "the line layout did not end";
    std::_Exit(1);
  }
}

class ParagraphLines : public ::testing::Test {
 protected:
  // A paragraph "p" of Style holding Html, its boxes built and its lines broken.
  TFlow& Lay(const String& Style, const String& Html,
             const String& Font = u"font-size:20px;font-family:'Liberation Mono';line-height:initial") {
    Doc = ParseAndStyle(
        u"<body style=\"margin:0;" + Font + u"\"><div id=p style='" + Style + u"'>" + Html + u"</div>", 800);
    BuildBoxes(*Doc);
    TFlow& flow = *P().SelfFlow;
    flow.CalcLines();
    return flow;
  }
  TElement& P() { return *Doc->GetElementbyId(u"p"); }
  // The shown text of each line.
  static std::vector<std::string> LineTexts(TFlow& Flow) {
    std::vector<std::string> lines(static_cast<size_t>(Flow.LineCount()));
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (b->IsText() && !b->Flags.Contains(trfHidden) && !b->IsLineBreak())
        lines.at(static_cast<size_t>(b->Line)) += rtl::UTF8Encode(b->DisplayText());
    return lines;
  }
  static std::vector<float> Heights(TFlow& Flow) {
    std::vector<float> heights;
    for (int32_t i = 0; i < Flow.LineCount(); ++i)
      heights.push_back(Flow.GetLine(i)->Height);
    return heights;
  }
  // The lefts of the words (text that is no blank) on Line.
  static std::vector<float> WordLefts(TFlow& Flow, int32_t Line) {
    std::vector<float> lefts;
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (b->Line == Line && b->IsText() && !b->Flags.Contains(trfBlank)) lefts.push_back(b->Left);
    return lefts;
  }

  std::unique_ptr<THtDocument> Doc;
};

TEST_F(ParagraphLines, BreakAndHeightAsTheWhiteSpaceLineHeightAndWordWrapSay) {
  struct Case {
    const char16_t* Style;
    const char16_t* Html;
    std::vector<std::string> Lines;
    std::vector<float> Heights;
  };
  const Case cases[] = {
      {u"width:50px", u"aaa bbb ccc", {"aaa ", "bbb ", "ccc"}, {23, 23, 23}},
      {u"width:50px;white-space:nowrap", u"aaa bbb ccc", {"aaa bbb ccc"}, {23}},
      {u"width:50px;line-height:30px", u"a<br>b", {"a", "b"}, {30, 30}},
      // "normal" is 1.2 times the font size, as a number is.
      {u"line-height:normal", u"ab", {"ab"}, {24}},
      {u"line-height:1.5", u"ab", {"ab"}, {30}},
      {u"width:50px;word-wrap:break-word", u"aaaaaaaaaa", {"aaaa", "aaaa", "aa"}, {23, 23, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style) + " " + rtl::UTF8Encode(c.Html));
    TFlow& flow = Lay(c.Style, c.Html);
    EXPECT_EQ(LineTexts(flow), c.Lines);
    EXPECT_EQ(Heights(flow), c.Heights);
  }
}

TEST_F(ParagraphLines, ABreakWordBlockThatCannotBeCutStaysWholeOnItsLine) {
  // Not one character fits in 5 px: the line must still take the block, or no line ever would.
  ExpectEnds([this] { Lay(u"width:5px;word-wrap:break-word", u"a bbbbb"); });
  EXPECT_EQ(LineTexts(*P().SelfFlow), (std::vector<std::string>{"a ", "bbbbb"}));
}

TEST_F(ParagraphLines, AutoLineHeightIsTheFontsRoundedUpToATenth) {
  // Liberation Sans 16 is 18.4 high: 19 here where a browser gives 18.
  EXPECT_EQ(Heights(Lay(u"", u"ab", u"font-size:16px;font-family:'Liberation Sans';line-height:initial")),
            std::vector<float>{19});
}

TEST_F(ParagraphLines, PreservedSpacesKeepTheirWidth) {
  TFlow& flow = Lay(u"white-space:pre", u"a  b");
  EXPECT_EQ(flow.GetLine(0)->Width, 48);
}

TEST_F(ParagraphLines, JustifiedLinesFillTheWidthAgainOnASecondPass) {
  TFlow& flow = Lay(u"width:100px;text-align:justify", u"aa bb cc dd ee");
  EXPECT_EQ(WordLefts(flow, 0), (std::vector<float>{0, 38, 76}));
  EXPECT_EQ(WordLefts(flow, 1), (std::vector<float>{0, 36}));
  P().InnerWidth = 98;
  flow.CalcLines();
  EXPECT_EQ(LineTexts(flow)[0], "aa bb cc ");
}

TEST_F(ParagraphLines, RightToLeftTextStartsAtTheRight) {
  TFlow& flow = Lay(u"width:200px;direction:rtl;text-align:right", u"abc");
  EXPECT_EQ(WordLefts(flow, 0), std::vector<float>{164});
}

}  // namespace
}  // namespace vexo::tests
