#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "input_page.h"
#include "input_support.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"

namespace vexo::tests {
namespace {

// Every run of space, TAB, CR and LF as one space, the ends trimmed.
std::string Collapsed(const String& s) {
  std::string out;
  for (const char c : rtl::UTF8Encode(s)) {
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!space)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Two ends: the ids of elements whose first child is the end, and the positions.
struct TEnds {
  const char16_t* Start;
  int32_t StartPos;
  const char16_t* End;
  int32_t EndPos;
};

class Selection : public ::testing::Test {
 protected:
  void Load(const String& Html) {
    fPage = std::make_unique<TInputPage>(Html);
    Doc().EnableSelection = true;
  }
  THtDocument& Doc() const { return fPage->Doc(); }
  TDocSelection& Sel() const { return *Doc().Selection; }
  TElement& ById(const String& Id) const { return fPage->ById(Id); }
  // The id'd element's text child.
  TElement& Text(const String& Id, int32_t Index = 0) const { return *ById(Id).E_(Index); }
  // A fresh selection, as a press starts one.
  void Select(TElement& Start, int32_t StartPos, TElement& End, int32_t EndPos) const {
    Sel().Clear();
    Sel().SetStartElement(&Start);
    Sel().StartPos = StartPos;
    Sel().SetEndElement(&End);
    Sel().EndPos = EndPos;
  }
  void Select(const TEnds& Ends) const {
    Select(Text(Ends.Start), Ends.StartPos, Text(Ends.End), Ends.EndPos);
  }
  // The ends as "start:position-end:position", elements named as the input logs name them and text
  // by its quoted content.
  std::string Ends() const {
    const auto name = [](TElement* E) {
      return E && E->IsText() ? "'" + rtl::UTF8Encode(E->Content()) + "'" : ElementName(E);
    };
    return name(Sel().StartElement()) + ":" + std::to_string(Sel().StartPos) + "-" +
           name(Sel().EndElement()) + ":" + std::to_string(Sel().EndPos);
  }

  std::unique_ptr<TInputPage> fPage;
};

TEST_F(Selection, EmptyAndInvertedCompareElementsThenPositions) {
  Load(u"<p id=a>abc</p><p id=b>def</p>");
  EXPECT_TRUE(Sel().Empty());
  EXPECT_FALSE(Sel().Inverted());
  struct Case {
    TEnds Ends;
    bool Empty;
    bool Inverted;
  };
  for (const Case& c : {Case{u"a", 2, u"a", 2, true, false}, Case{u"a", 3, u"a", 1, false, true},
                        Case{u"a", 1, u"a", 3, false, false}, Case{u"b", 1, u"a", 3, false, true},
                        Case{u"a", 3, u"b", 1, false, false}}) {
    Select(c.Ends);
    SCOPED_TRACE(Ends());
    EXPECT_EQ(Sel().Empty(), c.Empty);
    EXPECT_EQ(Sel().Inverted(), c.Inverted);
  }
  Sel().Clear();
  EXPECT_EQ(Ends(), "nil:0-nil:0");
  EXPECT_FALSE(Sel().CellMode());
}

TEST_F(Selection, CellModeFollowsTheEnds) {
  Load(
      u"<p id=p>x</p><table><tr><td id=a1>a</td><td id=a2>b</td><td id=a3><table><tr><td id=n1>n</td>"
      u"</tr></table></td></tr><tr><td id=b1>c</td><td id=b2>d</td></tr></table><p id=q>y</p>");
  // Different cells: the ends become the cells.
  Select(Text(u"a1"), 1, Text(u"b2"), 1);
  EXPECT_EQ(Ends(), "a1:0-b2:1");
  EXPECT_TRUE(Sel().CellMode());
  EXPECT_TRUE(Sel().SingleTable());
  // A cell of a nested table is replaced by the outer cell holding that table.
  Select(Text(u"a1"), 1, Text(u"n1"), 1);
  EXPECT_EQ(Ends(), "a1:0-a3:1");
  EXPECT_TRUE(Sel().SingleTable());
  // Back into the start cell: cell mode sticks, one cell is not empty.
  Sel().SetEndElement(&Text(u"a1"));
  EXPECT_EQ(Ends(), "a1:0-a1:1");
  EXPECT_TRUE(Sel().CellMode());
  EXPECT_FALSE(Sel().Empty());
  // Neither end in a cell: off.
  Select(Text(u"p"), 1, Text(u"q"), 1);
  EXPECT_FALSE(Sel().CellMode());
  EXPECT_FALSE(Sel().SingleTable());
  // From outside into a cell whose neighbour is wholly selected: on, the ends kept.
  Select(Text(u"p"), 1, Text(u"a2"), 1);
  EXPECT_TRUE(Sel().CellMode());
  EXPECT_EQ(Ends(), "'x':1-'b':1");
  // A fresh start in a cell without cell mode on stays plain.
  Select(Text(u"a1"), 1, Text(u"a1"), 1);
  EXPECT_FALSE(Sel().CellMode());
}

TEST_F(Selection, SingleTableCellModeSelectsTheRectangle) {
  Load(
      u"<table id=t><col id=c0><col id=c1><col id=c2><col id=c3><col id=c4>"
      u"<tr id=r0><td id=x00>a</td><td id=x01>b</td><td id=x02>c</td><td id=x03 colspan=2>d</td></tr>"
      u"<tr id=r1><td id=x10>e</td><td id=x11>f</td><td id=x12>g</td><td id=x13>h</td><td id=x14>i</td></tr>"
      u"<tr id=r2><td id=x20>j</td><td id=x21>k</td><td id=x22>l</td><td id=x23>m</td><td id=x24>n</td></tr>"
      u"</table>");
  Select(Text(u"x01"), 1, Text(u"x13"), 1);
  EXPECT_EQ(Sel().SelectedRows(), 2);
  EXPECT_EQ(Sel().SelectedCols(), 3);
  EXPECT_EQ(Sel().SelectedTable(), &ById(u"t"));
  struct Case {
    const char16_t* Id;
    bool Selected;
  };
  for (const Case& c :
       {Case{u"x00", false}, Case{u"x01", true}, Case{u"x03", true}, Case{u"x10", false}, Case{u"x12", true},
        Case{u"x13", true}, Case{u"x14", false}, Case{u"x21", false}, Case{u"r0", false}, Case{u"r1", true},
        Case{u"r2", false}, Case{u"c0", false}, Case{u"c1", true}, Case{u"c3", true}, Case{u"c4", false}}) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Id));
    EXPECT_EQ(Sel().InSelection(&ById(c.Id)), c.Selected);
  }
  EXPECT_TRUE(Sel().InSelection(&Text(u"x12")));
  // Column 1 to column 3 spanning two: four columns.
  Select(Text(u"x01"), 1, Text(u"x03"), 1);
  EXPECT_EQ(Sel().SelectedCols(), 4);
  EXPECT_EQ(Sel().SelectedRows(), 1);
  EXPECT_EQ(Sel().FirstCell(), &ById(u"x01"));
  EXPECT_EQ(Sel().LastCell(), &ById(u"x03"));
}

// A replaced element, as images and controls are.
class TReplacedElement : public TElement {
 public:
  bool IsReplacedElement() override { return true; }
};

TEST_F(Selection, CellModeAcrossTables) {
  Load(
      u"<table id=t1><tr><td id=a>a</td><td id=b><table id=n><tr><td id=nc>n</td></tr></table></td></tr>"
      u"</table><p id=p>x</p><table id=t2><tr><td id=c><b id=cb>c</b></td><td id=d>d</td></tr></table>");
  Select(Text(u"a"), 1, Text(u"cb"), 1);
  EXPECT_EQ(Ends(), "a:0-c:1");
  EXPECT_TRUE(Sel().CellMode());
  EXPECT_FALSE(Sel().SingleTable());
  EXPECT_TRUE(Sel().InSelection(&ById(u"p")));
  // Inside the later end cell, after it in document order.
  EXPECT_TRUE(Sel().InSelection(&ById(u"cb")));
  EXPECT_FALSE(Sel().InSelection(&ById(u"d")));
  EXPECT_TRUE(Sel().PartiallyInSelection(&ById(u"t2")));
  EXPECT_TRUE(Sel().FullSelected(&ById(u"t1")));
  EXPECT_FALSE(Sel().FullSelected(&ById(u"d")));
  for (const auto& [id, top] : {std::pair{u"a", true}, std::pair{u"nc", false}, std::pair{u"d", true}}) {
    SCOPED_TRACE(rtl::UTF8Encode(id));
    EXPECT_EQ(Sel().IsTopSelectedCell(&ById(id)), top);
  }
  EXPECT_EQ(Sel().SelectedTable(), nullptr);
  EXPECT_EQ(Sel().SelectedRows(), 0);
}

TEST_F(Selection, InSelectionAtTheEnds) {
  Load(u"<p id=p><span id=i1></span>ab<b id=b>cd</b><i id=i>ef</i> <span id=i2></span></p><p id=q>   gh</p>");
  // The spans stand in for images: the tree takes the replaced elements in their place.
  for (const char16_t* id : {u"i1", u"i2"}) {
    TElement& span = ById(id);
    TElement* replaced = ById(u"p").InsertBefore(&span, new TReplacedElement);
    replaced->SetAttribute(u"id", id);
    span.SetAttribute(u"id", u"");
  }
  // After the first image: not selected; before the second: selected.
  Select(ById(u"i1"), 1, ById(u"i2"), 0);
  EXPECT_FALSE(Sel().InSelection(&ById(u"i1")));
  EXPECT_TRUE(Sel().InSelection(&Text(u"b")));
  EXPECT_TRUE(Sel().InSelection(&ById(u"i2")));
  EXPECT_FALSE(Sel().InSelection(&ById(u"q")));
  Select(ById(u"i1"), 0, ById(u"i2"), 1);
  EXPECT_TRUE(Sel().InSelection(&ById(u"i1")));
  // A text end is selected only from its first visible character.
  auto& gh = static_cast<TTextElement&>(Text(u"q"));
  ASSERT_EQ(gh.FirstChar(), 4);
  Select(Text(u"b"), 1, gh, 3);
  EXPECT_FALSE(Sel().InSelection(&gh));
  EXPECT_TRUE(Sel().InSelection(&ById(u"q")));
  Sel().EndPos = 4;
  EXPECT_TRUE(Sel().InSelection(&gh));
  // Partly: an end inside the element.
  Select(Text(u"b"), 2, Text(u"i"), 1);
  EXPECT_TRUE(Sel().PartiallyInSelection(&ById(u"p")));
  EXPECT_TRUE(Sel().PartiallyInSelection(&ById(u"b")));
  EXPECT_FALSE(Sel().PartiallyInSelection(&ById(u"q")));
}

TEST_F(Selection, FullSelectedClimbsThroughFormattingTags) {
  Load(
      u"<div id=d><p id=p><b id=b><i id=i>abc</i></b> def <a id=a>gh</a></p>"
      u"<ul id=ul><li id=li>one</li></ul><blockquote id=bq>quote</blockquote></div><p id=z>z</p>");
  struct Case {
    TEnds Ends;
    const char16_t* Element;
    bool Full;
  };
  TElement& def = *ById(u"p").E_(1);
  Select(Text(u"i"), 1, Text(u"a"), 3);
  EXPECT_TRUE(Sel().FullSelected(&ById(u"p")));
  EXPECT_TRUE(Sel().FullSelected(&ById(u"b")));
  EXPECT_TRUE(Sel().FullSelected(&def));
  EXPECT_TRUE(Sel().FullSelected(&ById(u"a")));
  EXPECT_FALSE(Sel().FullSelected(&ById(u"d")));
  for (const Case& c : {Case{u"i", 2, u"a", 3, u"p", false}, Case{u"i", 2, u"a", 3, u"a", true},
                        Case{u"i", 1, u"a", 2, u"p", false}, Case{u"li", 1, u"bq", 6, u"ul", true},
                        Case{u"li", 1, u"bq", 6, u"bq", true}, Case{u"li", 1, u"bq", 5, u"bq", false},
                        Case{u"i", 1, u"z", 1, u"d", false}}) {
    Select(c.Ends);
    SCOPED_TRACE(Ends() + " " + rtl::UTF8Encode(c.Element));
    EXPECT_EQ(Sel().FullSelected(&ById(c.Element)), c.Full);
  }
  // A text start after its first character is not whole.
  Select(Text(u"i"), 2, Text(u"a"), 3);
  EXPECT_FALSE(Sel().FullSelected(&Text(u"i")));
  EXPECT_TRUE(Sel().FullSelected(&def));
}

TEST_F(Selection, WordsSelectAndAnswerForTheSelection) {
  Load(u"<p id=p>one two three</p>");
  auto& text = static_cast<TTextElement&>(Text(u"p"));
  THtWord word;
  ASSERT_TRUE(text.CharBlock(5)->GetWord(word));
  EXPECT_FALSE(word.InSelection());
  word.Select();
  EXPECT_EQ(Ends(), "'one two three':5-'one two three':8");
  EXPECT_TRUE(word.InSelection());
  EXPECT_EQ(rtl::UTF8Encode(Sel().Text()), "two");
  Select(text, 1, text, 3);
  // The whole element is in the selection, whichever of its words is asked.
  EXPECT_TRUE(word.InSelection());
  // The paragraph around a text.
  Load(u"<ul><li id=l>one <b id=b>two</b></li></ul>");
  static_cast<TTextElement&>(Text(u"b")).SelectPara();
  EXPECT_EQ(Ends(), "'one ':1-'two':4");
  Load(u"<p id=p>one</p><p id=q>two</p>");
  ASSERT_TRUE(static_cast<TTextElement&>(Text(u"q")).CharBlock(1)->GetWord(word));
  Select(Text(u"p"), 1, Text(u"p"), 3);
  EXPECT_FALSE(word.InSelection());
}

TEST_F(Selection, LengthsFontsAndTopElements) {
  Load(
      u"<div id=d><p id=a>abc def</p><p id=b>ghi <span id=h style=\"display:none\">hidden</span></p></div>"
      u"<p id=c style=\"font-family:monospace\">jkl</p>");
  Select(Text(u"a"), 2, Text(u"b"), 3);
  EXPECT_EQ(Sel().VisibleLength(), 2 + 4 + 2);
  EXPECT_EQ(Sel().TopElement(), &ById(u"d"));
  EXPECT_EQ(Sel().SelectedFontCount(), 1);
  EXPECT_EQ(Sel().LastSelected(), &Text(u"b"));
  Select(Text(u"a"), 2, Text(u"c"), 2);
  EXPECT_EQ(Sel().SelectedFontCount(), 2);
  EXPECT_EQ(Sel().TopElement(), Doc().Body());
  // An end without blocks adds nothing, nor anything between.
  Select(Text(u"a"), 2, Text(u"h"), 3);
  EXPECT_EQ(Sel().VisibleLength(), 2);
}

TEST_F(Selection, SelectedHTMLOfChildrenReadsTheCurrentSelection) {
  Load(u"<p id=a>abc <b>d&amp;f</b> ghi</p>");
  Select(Text(u"a"), 2, Text(u"a", 2), 2);
  TFastString html(64);
  ById(u"a").FastSelectedHTML(html);
  EXPECT_EQ(rtl::UTF8Encode(html.AsString()), "bc <b>d&amp;f</b> ");
  // Changed since the last paint, with no refresh by the text itself.
  Doc().EnableSelection = false;
  Select(Text(u"a"), 1, Text(u"a"), 3);
  TFastString changed(64);
  ById(u"a").FastSelectedHTML(changed);
  EXPECT_EQ(rtl::UTF8Encode(changed.AsString()), "ab");
}

TEST_F(Selection, TouchHandleToleranceShrinksWithZoom) {
  Load(u"<p id=p>abc</p>");
  Select(Text(u"p"), 1, Text(u"p"), 3);
  Sel().LeftPoint = {100, 100};
  Sel().RightPoint = {200, 300};
  struct Case {
    float Scale;
    float X;
    float Y;
    bool Hit;
    bool Left;
  };
  for (const Case& c :
       {Case{1, 160, 160, false, false}, Case{1, 150, 100, true, true}, Case{1, 250, 350, true, false},
        Case{1, 251, 300, false, false}, Case{2, 135, 135, true, true}, Case{2, 136, 100, false, false},
        Case{0, 50, 50, true, true}, Case{std::numeric_limits<float>::quiet_NaN(), 50, 50, true, true}}) {
    Doc().Surface->SetScale(c.Scale);
    bool left = !c.Left;
    SCOPED_TRACE(std::to_string(c.Scale) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(Sel().AtPoint(c.X, c.Y, left), c.Hit);
    if (c.Hit) {
      EXPECT_EQ(left, c.Left);
    }
  }
  // Both handles on one line: the nearer one, the right one on a tie.
  Doc().Surface->SetScale(1);
  Sel().RightPoint = {200, 100};
  bool left = false;
  EXPECT_TRUE(Sel().AtPoint(120, 140, left));
  EXPECT_TRUE(left);
  EXPECT_TRUE(Sel().AtPoint(150, 100, left));
  EXPECT_FALSE(left);
  EXPECT_FALSE(Sel().AtPoint(150, 151, left));
}

TEST_F(Selection, APressOnAPaintedHandleDragsThatEnd) {
  Load(u"<p id=p>abcdef ghijkl</p>");
  Doc().SetTouchEnabled(true);
  TElement& text = Text(u"p");
  Select(text, 2, text, 10);
  fPage->Paint();
  const rtl::TPointF left = Sel().LeftPoint;
  const rtl::TPointF right = Sel().RightPoint;
  EXPECT_LT(left.X + 20, right.X);
  EXPECT_EQ(left.Y, right.Y);
  // The left handle of a forward selection: the selection turns so that the dragged end is its end.
  const auto x = rtl::SaturatedRound(left.X) - 4;
  const auto y = rtl::SaturatedRound(left.Y);
  Press(Doc(), x, y);
  EXPECT_EQ(Doc().TouchMarkerTracking, tmLeft);
  EXPECT_EQ(Ends(), "'abcdef ghijkl':10-'abcdef ghijkl':2");
  // Releasing ends the drag and keeps the selection.
  Release(Doc(), x, y);
  EXPECT_EQ(Doc().TouchMarkerTracking, tmNone);
  EXPECT_FALSE(Sel().Empty());
  // Turned, the selection still has its left handle at its earlier end.
  fPage->Paint();
  EXPECT_EQ(Sel().LeftPoint.X, left.X);
  EXPECT_EQ(Sel().RightPoint.X, right.X);
  // A release away from both handles clears it.
  Release(Doc(), x, y + 200);
  EXPECT_TRUE(Sel().Empty());
}

TEST_F(Selection, AbsolutePositionsSurviveReparsing) {
  struct Case {
    const char16_t* Html;
    TEnds Ends;
    int32_t AbsoluteStart;
    int32_t AbsoluteEnd;
    const char* Restored;
  };
  for (const Case& c : {
           Case{u"<p id=a>abc</p><p id=b>def</p>", u"a", 2, u"b", 3, 2, 6, "'abc':2-'def':3"},
           Case{u"<p id=a>abc</p><p id=b>def</p>", u"b", 3, u"a", 2, 2, 6, "'abc':2-'def':3"},
           Case{u"<p id=a>ab<b id=b>cd</b>ef</p>", u"b", 1, u"b", 3, 3, 5, "'cd':1-'cd':3"},
           Case{u"<table><tr><td id=a>ab</td><td id=b>cd</td></tr></table>", u"a", 1, u"a", 2, 2, 3,
                "'ab':1-'ab':2"},
           // The start leaves out the collapsed white space before the first visible character and
           // the end does not, so leading white space does not come back where it was.
           Case{u"<p id=a>   abc</p><p id=b>def</p>", u"a", 5, u"b", 2, 2, 5, "'   abc':4-'def':2"},
       }) {
    Load(c.Html);
    Select(c.Ends);
    SCOPED_TRACE(Ends());
    EXPECT_EQ(Sel().AbsoluteStart(), c.AbsoluteStart);
    EXPECT_EQ(Sel().AbsoluteEnd(), c.AbsoluteEnd);
    Sel().SaveSelection();
    Doc().SetInnerHTML(c.Html);
    fPage->Paint();
    EXPECT_TRUE(Sel().Empty());
    Sel().RestoreSelection();
    EXPECT_EQ(Ends(), c.Restored);
  }
  // Nothing saved: restoring clears.
  Load(u"<p id=a>abc</p>");
  Sel().SaveSelection();
  Select(Text(u"a"), 1, Text(u"a"), 2);
  Sel().RestoreSelection();
  EXPECT_TRUE(Sel().Empty());
}

TEST_F(Selection, ShrinktoTextMovesTheEndsOntoText) {
  Load(u"<p id=a>abc</p><div id=d><p id=b>def</p></div><p id=c>ghi</p>");
  // Forward: a start after its text's end moves on, a block end moves back onto text.
  Select(Text(u"a"), 4, ById(u"d"), 0);
  Sel().ShrinktoText();
  EXPECT_EQ(Ends(), "'abc':4-'abc':4");
  Select(ById(u"d"), 0, ById(u"c"), 0);
  Sel().ShrinktoText();
  EXPECT_EQ(Ends(), "'def':0-'def':4");
  // Inverted: the later start moves back to a last character, the earlier end forwards.
  Select(ById(u"c"), 0, ById(u"d"), 0);
  Sel().ShrinktoText();
  EXPECT_EQ(Ends(), "'def':3-'def':0");
  // Both at the body: the end goes to the document's last node.
  Select(*Doc().Body(), 0, *Doc().Body(), 1);
  Sel().ShrinktoText();
  EXPECT_EQ(Ends(), "'abc':0-'ghi':1");
}

TEST_F(Selection, SetTextReplacesWithinOneTextElementOnly) {
  Load(u"<p id=a>abcdef</p><p id=b>ghi</p>");
  Select(Text(u"a"), 5, Text(u"a"), 2);
  Sel().SetText(u"XY");
  EXPECT_EQ(rtl::UTF8Encode(Text(u"a").Content()), "aXYef");
  EXPECT_EQ(Ends(), "'aXYef':2-'aXYef':5");
  // A word replaced: selected, its text set, the selection cleared.
  static_cast<TTextElement&>(Text(u"b")).ReplaceWordAt(2, u"jkl");
  EXPECT_EQ(rtl::UTF8Encode(Text(u"b").Content()), "jkl");
  EXPECT_TRUE(Sel().Empty());
  Select(Text(u"a"), 2, Text(u"b"), 2);
  Sel().SetText(u"Z");
  EXPECT_EQ(rtl::UTF8Encode(Text(u"a").Content()), "aXYef");
  EXPECT_EQ(rtl::UTF8Encode(Text(u"b").Content()), "jkl");
}

TEST_F(Selection, SelectedTextBreaksBlocksAndSpacesCells) {
  Load(
      u"<div id=d><p id=a>abc</p><p id=b>def <b>gh</b></p><table><tr><td id=c>x</td><td id=e>y</td></tr>"
      u"</table><p id=f>one<br>two</p></div>");
  struct Case {
    TEnds Ends;
    const char* Text;
  };
  for (const Case& c : {Case{u"a", 2, u"a", 3, "b"}, Case{u"a", 2, u"b", 3, "bc\r\nde"},
                        Case{u"b", 3, u"a", 2, "bc\r\nde"}, Case{u"b", 1, u"f", 2, "def gh \r\nx y\r\no"}}) {
    Select(c.Ends);
    SCOPED_TRACE(Ends());
    EXPECT_EQ(rtl::UTF8Encode(Doc().GetSelectedText()), c.Text);
  }
  // Everything: no empty line before the first block.
  Sel().SelectAll();
  EXPECT_TRUE(Sel().AllSelected());
  // A cell's space comes before the break its table leaves pending.
  EXPECT_EQ(rtl::UTF8Encode(Sel().Text()), "abc\r\ndef gh \r\nx y\r\none\r\ntwo");
}

TEST_F(Selection, SelectedHTMLKeepsTheTagsThatCarryTheSelection) {
  struct Case {
    const char16_t* Html;
    TEnds Ends;
    const char* SelectedHTML;
    const char* SelectedText;
  };
  for (const Case& c : {
           // Inside one paragraph: the inline content only; formatting tags are kept.
           Case{u"<p id=a>abc <b id=b>d&amp;f</b> ghi</p>", u"a", 2, u"b", 3, "bc <b id=\"b\">d&amp;</b>",
                "bc d&"},
           // The start's parent keeps its tag; a later partly selected one does not.
           Case{u"<p id=a>x<em id=e>abc</em>y</p>", u"e", 2, u"e", 3, "<em id=\"e\">b</em>", "b"},
           Case{u"<p id=a>x<em id=e>abc</em>y</p>", u"a", 1, u"e", 3, "xab", "xab"},
           // Across paragraphs: both with their tags.
           Case{u"<p id=a>abc</p><p id=b>d&lt;f</p>", u"a", 2, u"b", 3,
                "<p id=\"a\">bc</p><p id=\"b\">d&lt;</p>", "bc\r\nd<"},
           Case{u"<blockquote id=l>one</blockquote><blockquote id=m>two</blockquote>", u"l", 1, u"m", 2,
                "<blockquote id=\"l\">one</blockquote><blockquote id=\"m\">t</blockquote>", "one\r\nt"},
           // Cell mode: the table, its selected rows and cells.
           Case{u"<table><tr><td id=a>1</td><td id=b>2</td></tr><tr><td id=c>3</td><td "
                u"id=d>4</td></tr></table>",
                u"b", 1, u"d", 1, "<table><tr><td id=\"b\">2</td></tr><tr><td id=\"d\">4</td></tr></table>",
                " 2 \r\n4"},
       }) {
    Load(c.Html);
    Select(c.Ends);
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    const String html = Doc().GetSelectedHTML();
    EXPECT_EQ(rtl::UTF8Encode(html), c.SelectedHTML);
    EXPECT_EQ(rtl::UTF8Encode(Doc().GetSelectedText()), c.SelectedText);
    EXPECT_FALSE(Doc().WritingSelection());
    // The selected HTML reads back as itself (the parser adds a table's implied tbody), with the
    // selected text as its text.
    TInputPage copy(html);
    const bool table = html.starts_with(u"<table>");
    if (!table) {
      EXPECT_EQ(rtl::UTF8Encode(copy.Doc().Body()->GetInnerHTML()), c.SelectedHTML);
    }
    EXPECT_EQ(Collapsed(copy.Doc().Body()->GetInnerText()), Collapsed(Doc().GetSelectedText()));
  }
  Sel().Clear();
  EXPECT_EQ(rtl::UTF8Encode(Doc().GetSelectedHTML()), "");
}

// A writer that raises, as an element whose content cannot be written.
class TFailingElement : public TElement {
 public:
  void FastInnerHTML(TFastString& /*FS*/) const override { throw rtl::Exception(u"cannot write"); }
};

TEST_F(Selection, AWriterThatRaisesLeavesWholeWritingOn) {
  Load(u"<p id=a>abc</p><p id=b>def</p>");
  ById(u"b").InsertBefore(&Text(u"b"), new TFailingElement);
  Select(Text(u"a"), 1, Text(u"b"), 3);
  EXPECT_THROW(Doc().GetSelectedHTML(), rtl::Exception);
  EXPECT_FALSE(Doc().WritingSelection());
}

TEST_F(Selection, DeepChainsAreWrittenToTheDepthLimit) {
  Load(u"<div id=d>x</div>");
  TElement* E = &ById(u"d");
  for (int32_t i = 0; i < 100000; ++i)
    E = static_cast<TElement*>(E->AddChild(&TElement::StaticClass()));
  Sel().SelectAll();
  EXPECT_FALSE(Doc().GetSelectedHTML().empty());
}

}  // namespace
}  // namespace vexo::tests
