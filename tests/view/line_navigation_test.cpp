#include "navigation_fixture.h"

namespace vexo::tests {
namespace {

using LineNavigation = NavigationTest;

// An inline-block with two lines inside a paragraph, a paragraph after it, a nested block.
constexpr char16_t kNested[] =
    u"<p>one <b>two</b> th<span style=\"display:inline-block\">in<br>ner</span>ree<br>four</p>"
    u"<div>five<div><div>six</div></div></div>";

TEST_F(LineNavigation, NextAndPreviousWalkNestedFlowsAsOneChain) {
  Load(kNested);
  EXPECT_EQ(Walk(Find("[body]"), &THtLineBlock::Next),
            "[body] [p] one   <b two b>   th [span] in / ner ree / four [div] five [div] [div] six");
  // Backwards the containers' own boxes are stepped over, up to the root.
  EXPECT_EQ(Walk(Find("six"), &THtLineBlock::Previous), "six five four / ree ner / in th   b> two <b   one");
  // From the inline-block's last block out to the block after the inline-block, and back in.
  EXPECT_EQ(Name(Find("ner")->Next()), "ree");
  EXPECT_EQ(Name(Find("ree")->Previous()), "ner");
  EXPECT_EQ(Name(Find("[body]")->Last()), "six");
  EXPECT_EQ(Name(Find("[span]")->Last()), "ner");
  EXPECT_EQ(Name(Find("six")->Last()), "six");
}

TEST_F(LineNavigation, ContainersWithoutBlocksEndNoWalk) {
  // The inner div's flow stays empty (its blank collapses): the walk backwards stops at its box
  // rather than ending.
  Load(u"<div>a</div><div> </div><div>b</div>");
  EXPECT_EQ(Walk(Find("b"), &THtLineBlock::Previous), "b [div] a");
  EXPECT_EQ(Walk(Find("a"), &THtLineBlock::Next), "a [div] [div] b");
  // The root has no box of its own: past its last block there is nothing.
  EXPECT_EQ(Find("b")->Next(), nullptr);
}

TEST_F(LineNavigation, VisibleNeighboursSkipMarkersBoxesAndHiddenBlocks) {
  // The bold markers, the inline-block's box and the absolutely placed box stand on no line; the
  // replaced box does.
  Load(
      u"<p>aa <b>bb</b> <nav-box style=\"width:5px;height:5px\"></nav-box>"
      u"<span style=\"display:inline-block\">dd</span>"
      u"<nav-box style=\"position:absolute;width:5px;height:5px\"></nav-box>ee</p>");
  Find(" ")->Flags.Include(trfHidden);
  EXPECT_EQ(Walk(Find("aa"), &THtLineBlock::NextVisible), "aa bb   [nav-box] dd ee");
  EXPECT_EQ(Walk(Find("ee"), &THtLineBlock::PreviousVisible), "ee dd [nav-box]   bb aa");
}

TEST_F(LineNavigation, EveryBlockOfALineFindsTheWholeLine) {
  Load(u"<p>one <b>two</b><br>three four</p>");
  const struct {
    std::string Block, Start, End, Text;
  } cases[] = {
      {"one", "one", "two", "one two"},
      {"two", "one", "two", "one two"},
      {"three", "three", "four", "three four"},
      {"four", "three", "four", "three four"},
  };
  for (const auto& c : cases) {
    THtLineBlock* B = Find(c.Block);
    EXPECT_EQ(Name(B->LineStart()), c.Start) << c.Block;
    EXPECT_EQ(Name(B->LineEnd()), c.End) << c.Block;
    EXPECT_EQ(rtl::UTF8Encode(B->FullLineText()), c.Text) << c.Block;
  }
}

TEST_F(LineNavigation, ALineEndingInABoxEndsAtItsLineBreak) {
  Load(u"<p>ab <nav-box style=\"width:5px;height:5px\"></nav-box><br>cd<br>ef</p>");
  EXPECT_EQ(Name(Find("ab")->LineEnd()), "/");
  // A line of text ends at its last text.
  EXPECT_EQ(Name(Find("cd")->LineEnd()), "cd");
  EXPECT_EQ(Name(Find("cd")->LineStart()), "cd");
}

TEST_F(LineNavigation, SameLineAcrossContainers) {
  Load(kNested);
  const struct {
    std::string A, B;
    bool Same;
  } cases[] = {
      {"one", "th", true},     // one container
      {"one", "four", false},  // the next line of it
      {"in", "ree", true},     // the inline-block's first line sits on the outer line
      {"ner", "th", true},     // and so does its second
      {"ner", "four", false},
      {"five", "six", false},  // a block between: no common line, although both are on line 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(c.A)->SameLine(*Find(c.B)), c.Same) << c.A << " " << c.B;
    EXPECT_EQ(Find(c.B)->SameLine(*Find(c.A)), c.Same) << c.B << " " << c.A;
  }
}

TEST_F(LineNavigation, NearestBlockToAnX) {
  for (const bool rightToLeft : {false, true}) {
    Load(rightToLeft
             ? u"<p id=p style=\"margin-left:100px;direction:rtl\">\u05d0\u05d1 \u05d2\u05d3 \u05d4\u05d5</p>"
             : u"<p id=p style=\"margin-left:100px\">ab cd ef</p>");
    TElement& text = *Doc->GetElementbyId(u"p")->E_(0);
    THtLineBlock* first = text.LineBlocks.GetBlock(0);
    THtLineBlock* middle = text.LineBlocks.GetBlock(2);
    THtLineBlock* last = text.LineBlocks.GetBlock(4);
    const float origin = text.GetRealLeft();
    const float before = rightToLeft ? first->Left + first->Width + 3 : first->Left - 3;
    const float past = rightToLeft ? -50 : 900;
    SCOPED_TRACE(rightToLeft ? "rtl" : "ltr");
    EXPECT_EQ(middle->Nearestto(origin + before), first);
    EXPECT_EQ(first->Nearestto(origin + middle->Left + 1), middle);
    EXPECT_EQ(first->Nearestto(origin + past), last);
  }
}

}  // namespace
}  // namespace vexo::tests
